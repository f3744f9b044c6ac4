#pragma once

// The engine's process-wide state, for as long as a program uses the engine (vexlin::Engine holds
// one).
#include "engine/TksReportCore.h"
