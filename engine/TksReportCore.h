#pragma once

#include <memory>

// Owns the engine's process-wide singletons for as long as it lives and publishes them through
// the ks... globals; its destruction frees them in reverse order and clears the globals. One
// instance lives in every program that uses the engine (the test application, the command-line
// tool, each test program's main), created after the application object.
class TksReportCore
{
public:
    // Which printers the engine sees: the platform's (programs) or only the virtual printer
    // (tests, whose page geometry must not depend on the printers a machine has installed).
    enum class Printers : int { System, VirtualOnly };

    explicit TksReportCore(Printers printers = Printers::System);
    ~TksReportCore();
    TksReportCore(const TksReportCore &) = delete;
    TksReportCore &operator=(const TksReportCore &) = delete;

private:
    struct Singletons;
    std::unique_ptr<Singletons> FSingletons;
};
