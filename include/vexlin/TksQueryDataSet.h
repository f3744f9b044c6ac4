#pragma once

// A report dataset over a QSqlQuery the application made.
#include "model/data/TksQueryDataSet.h"
