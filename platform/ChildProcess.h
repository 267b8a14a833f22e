// Starting other programs: detached, or with their output captured. Programs start from an
// argument vector and never through a shell, so no text reaches a command interpreter.
#pragma once

#include <cstdint>
#include <string>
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
