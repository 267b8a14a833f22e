// What the program tells about the system it runs on, and the start-up call that asks the
// window system for sharp scaling.
#pragma once

#include "platform/wxString.h"

// The system's name, release and machine (uname), followed by the distribution's
// PRETTY_NAME from /etc/os-release when there is one: "Linux 6.1.0-13-amd64 x86_64 (Debian
// GNU/Linux 12 (bookworm))".
wxString GetOSDescription();

// Nothing to do here: X11 and Wayland windows get their scale from SDL, not from a process
// setting. Kept so that both programs make the same start-up call on every system.
void SetProcessDpiAware();
