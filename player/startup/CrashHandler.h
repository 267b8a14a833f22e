// CrashHandler: on a fatal signal (SEGV, BUS, FPE, ILL, ABRT) the player writes a crash report
// "crash-<seconds since 1970>.txt" (signal, fault address, back trace) into a folder, starts the
// configured crash program with the report's path as its last argument, and then dies of the
// signal as it would have without the handler. Everything the handler needs is prepared at
// installation, since little is safe to call inside a signal handler.
#pragma once

#include <vector>

#include "platform/wxString.h"

// program: the program and its arguments as separate words (no shell); empty for none.
void InstallCrashHandler(const wxString& reportFolder, const std::vector<wxString>& program);
// Restores the default actions.
void RemoveCrashHandler();
