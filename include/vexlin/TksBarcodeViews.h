#pragma once

// The barcode view templates may hold (vexlin::Engine registers it).
#include "barcode/TksBarcodeViews.h"
