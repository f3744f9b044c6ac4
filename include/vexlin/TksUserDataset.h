#pragma once

// A report dataset whose records are what the application's events say they are.
#include "model/data/TksUserDataset.h"
