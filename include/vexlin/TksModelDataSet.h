#pragma once

// A report dataset over an application's QAbstractItemModel, read in place.
#include "model/data/TksModelDataSet.h"
