#pragma once

#include <string>

class TksBand;

// The name of the band view a run-time band was built from; empty for a band built from none.
std::string BandViewName(const TksBand &band);
