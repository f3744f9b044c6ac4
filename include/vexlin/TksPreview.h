#pragma once

// A panel showing a report's prepared pages inside the application's own window.
#include "preview/TksPreview.h"
