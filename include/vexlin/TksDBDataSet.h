#pragma once

// A report dataset over a dataset of the engine's own framework (SQL, CSV, in-memory tables).
#include "model/data/TksDBDataSet.h"
