#pragma once

// The system's message and display texts, one table kept in one place per subsystem. Every text a
// user sees comes from here, letter for letter. Each subsystem adds to its own header below.
#include "resources/vx_const_app.h"
#include "resources/vx_const_barcode.h"
#include "resources/vx_const_controls.h"
#include "resources/vx_const_designer.h"
#include "resources/vx_const_engine.h"
#include "resources/vx_const_export.h"
#include "resources/vx_const_files.h"
#include "resources/vx_const_model.h"
#include "resources/vx_const_output.h"
#include "resources/vx_const_pdf.h"
#include "resources/vx_const_platform.h"
#include "resources/vx_const_preview.h"
#include "resources/vx_const_script.h"
