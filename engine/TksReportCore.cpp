#include "engine/TksReportCore.h"

#include "engine/TksGlobals.h"

// Each subsystem adds its singleton here as a std::unique_ptr member, created in the constructor
// in start-up order and published to its global; members are destroyed in reverse order.
struct TksReportCore::Singletons
{
};

TksReportCore::TksReportCore() : FSingletons(std::make_unique<Singletons>()) { }

TksReportCore::~TksReportCore() = default;
