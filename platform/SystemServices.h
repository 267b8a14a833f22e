// Small operating-system services: opening a document or web address with its default
// program, the user's login name, the millisecond clock and an empty start-up hook.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

// Hands the target to xdg-open as a single argument, detached; a failed start is logged and
// gives false (what xdg-open does afterwards is not followed).
bool OpenWithShell(const wxString& target);
// USER (or LOGNAME); empty when neither is set.
wxString GetEnvironmentUserName();
// Milliseconds since the SDL timer started.
uint64_t GetTicks();
void EmptyPlatformHook();
