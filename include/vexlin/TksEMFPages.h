#pragma once

// The prepared pages of a report (TksReport::EMFPages): how many, and each page's views.
#include "output/TksEMFPages.h"
