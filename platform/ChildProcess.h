// Starting other programs: detached, or with their output captured. Programs start from an
// argument vector and never through a shell, so no text reaches a command interpreter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/wxString.h"

// Splits a command line into words at spaces and tabs by the usual Windows rules: double
// quotes group a word; backslashes before a double quote are halved, an odd one left over
// making the quote literal; other backslashes are literal. Nothing else is interpreted.
std::vector<wxString> SplitCommandLine(const wxString& commandLine);

// Starts the program (the first word; looked up in PATH when it has no separator) and
// returns at once: 0 when it started, else the system's error number.
int32_t RunProcess(const std::vector<wxString>& arguments);
int32_t RunProcess(const wxString& commandLine);

// Runs the program to its end with standard output and standard error appended to output
// in the order written; standard input is at its end at once. 0, or -1 with a logged
// message when the program could not be started.
int32_t RunProcessCaptureOutput(const std::vector<wxString>& arguments, std::string& output);
int32_t RunProcessCaptureOutput(const wxString& commandLine, std::string& output);

// Variables (name, value) added to a child's environment, replacing those of the same name: a
// secret handed over this way stays off the command line that every process can read.
using ProcessEnvironment = std::vector<std::pair<std::string, std::string>>;
// Runs the program to its end as RunProcessCaptureOutput does, with the variables added to its
// environment; the program's exit status (128 plus the signal's number when a signal ended
// it), or -1 with a logged message when it could not be started.
int32_t RunProgram(const std::vector<wxString>& arguments, const ProcessEnvironment& environment,
                   std::string& output);

// What RunInChildProcess returns when no child could be made, or when the child was not done in
// time (it is killed then).
constexpr int32_t kChildNotStarted = -1;
constexpr int32_t kChildTimedOut = -2;
// Runs body in a child process, a copy of this one made at the call, and returns the child's
// exit status: body's result (0 to 255), or 128 plus the signal's number when a signal ended
// it. A crash or a hang of body therefore ends only the child, without the program's own crash
// handling or a core dump. The child has only the calling thread and leaves without running exit
// handlers; body must not wait for another thread.
int32_t RunInChildProcess(const std::function<int()>& body, int timeoutSeconds);
