#pragma once

// The engine's state after a run: ksErrorOccurred and ksErrorText tell why a preparation failed.
#include "model/TksGlobals.h"
