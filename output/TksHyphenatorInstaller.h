#pragma once

#include "device/TksHyphenator.h"

#include <memory>

// Publishes a hyphenator in ksHyphenator for the installer's lifetime and owns it meanwhile; the
// previous one comes back afterwards. Installing checks that the hyphenator is ready: a missing
// library or dictionary raises EHyphenationException naming what is missing, and nothing is
// installed, so wrapping goes on without hyphenation.
class TksHyphenatorInstaller
{
public:
    explicit TksHyphenatorInstaller(std::unique_ptr<TksHyphenator> hyphenator);
    ~TksHyphenatorInstaller();
    TksHyphenatorInstaller(const TksHyphenatorInstaller &) = delete;
    TksHyphenatorInstaller &operator=(const TksHyphenatorInstaller &) = delete;

    TksHyphenator &Hyphenator() { return *FHyphenator; }

private:
    std::unique_ptr<TksHyphenator> FHyphenator;
    TksHyphenator *FPrevious; // not owned
};
