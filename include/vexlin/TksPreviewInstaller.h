#pragma once

// Lets reports open preview windows (vexlin::Engine holds one).
#include "preview/TksPreviewInstaller.h"
