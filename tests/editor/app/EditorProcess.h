// qeleditor run as a process by the tests: its arguments, its output (the log lines come on
// standard output) and its exit status.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct EditorRun {
    int status = -1;
    std::string output;
};

// The editor with these arguments, on the test's display (or none when DISPLAY is unset);
// watch sees the output so far after each read.
EditorRun RunEditorProcess(const std::vector<std::string>& arguments,
                           const std::function<void(const std::string&, pid_t)>& watch = nullptr);
