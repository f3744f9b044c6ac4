#pragma once

// The report component: load a template, prepare it over the data, show, print, save and export the
// pages.
#include "engine/TksReport.h"
