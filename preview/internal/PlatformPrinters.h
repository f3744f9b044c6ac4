#pragma once

#include "device/TksPrinter.h"
#include "model/TksGlobals.h"

// Whether the platform lists at least one printer: the printer wrapper's list always ends with
// the virtual "Default printer", so any entry before it is a real one.
inline bool PlatformListsPrinters()
{
    return ksPrinter && ksPrinter->PrinterNames().size() > 1;
}
