#pragma once

// Vexlin's public interface, all of it: an application includes this one header, makes a
// vexlin::Engine after its QApplication, a TksReport owned by a vexlin::Component, the datasets
// its templates name (TksModelDataSet over its own models, TksQueryDataSet over its own queries),
// and loads, prepares, shows, prints or exports. The headers in the folders below this one are
// what these need to compile; they are no interface and may change with any release.

#include "EVexlinException.h"
#include "Engine.h"
#include "TksDBDataSet.h"
#include "TksEMFPages.h"
#include "TksGlobals.h"
#include "TksModelDataSet.h"
#include "TksPreview.h"
#include "TksQueryDataSet.h"
#include "TksReport.h"
#include "TksUserDataset.h"
