#pragma once

#include "platform/Exception.h"

namespace vexlin::cli {

// A preparation that did not complete: the report's error text, or why it stopped. The tool
// prints the text and exits with ExitFailure; no output is written.
class PreparationError : public Exception
{
public:
    using Exception::Exception;

    // A run stopped without an error text of its own: STOPREPORT, a cancelled dialog.
    static constexpr char kStopped[] = "The report was stopped before it was complete";
    // Ctrl-C (or a terminate signal) while the report was prepared or written.
    static constexpr char kCancelled[] = "Cancelled";
};

} // namespace vexlin::cli
