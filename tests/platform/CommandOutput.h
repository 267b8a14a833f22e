// What a shell command writes to its standard output, whole, and its wait status as pclose gives
// it; no output and status -1 when the command cannot start.
#pragma once

#include <cstdio>
#include <string>

struct CommandResult {
    std::string output;
    int status = -1;
};

inline CommandResult RunAndCapture(const std::string& command) {
    CommandResult run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.output.append(buffer, read);
        run.status = ::pclose(pipe);
    }
    return run;
}

inline std::string CommandOutput(const std::string& command) {
    return RunAndCapture(command).output;
}
