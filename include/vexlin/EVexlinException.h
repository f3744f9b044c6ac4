#pragma once

// The engine's exception: template files that cannot be read, and other load errors.
#include "model/EVexlinException.h"
