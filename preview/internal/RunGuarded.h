#pragma once

#include "platform/UiServices.h"

#include <exception>
#include <string>

// Runs what an event handler does: an error it raises is shown to the user and goes no further,
// since no exception may cross Qt's event loop.
template <class Command> void RunGuarded(Command &&command)
{
    try {
        command();
    } catch (const std::exception &error) {
        vexlin::uiServices().messageBox(std::string(), error.what(), vexlin::MessageIcon::Critical);
    }
}
