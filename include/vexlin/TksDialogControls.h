#pragma once

// The dialog controls templates may ask report parameters with (vexlin::Engine registers them).
#include "controls/TksDialogControls.h"
