// ToShownPath: a path as a person reads it (log lines, messages, reports): the OS form. The
// engine's own form with backslashes stays inside.
#pragma once

#include "platform/PathFunctions.h"
#include "platform/wxString.h"

inline wxString ToShownPath(const wxString& path) {
    return Utf8ToWxString(ToOsPath(path));
}
