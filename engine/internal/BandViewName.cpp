#include "engine/internal/BandViewName.h"

// Seam: run-time bands are built by the band engine, which answers this from its band view.
// Until it exists no view has a parent band, so nothing asks.
std::string BandViewName(const TksBand &band)
{
    return std::string();
}
