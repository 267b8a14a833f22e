// Test helper: runs work in a child process that is killed (SIGKILL, no clean-up of any kind)
// the moment a file replacement reaches the given step, as a program dies that the power or
// the user ends mid-save.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/FileReplacement.h"

// True when the child was killed at the step.
inline bool KilledAtStep(FileReplaceStep step, const std::function<void()>& work) {
    static FileReplaceStep chosen;
    chosen = step;
    const pid_t child = fork();
    if (child == 0) {
        SetFileReplaceStepHook([](FileReplaceStep reached) {
            if (reached == chosen) kill(getpid(), SIGKILL);
        });
        work();
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

constexpr FileReplaceStep kEveryReplaceStep[] = {FileReplaceStep::TemporaryOpened,
                                                 FileReplaceStep::TemporaryWritten, FileReplaceStep::BackupKept,
                                                 FileReplaceStep::Replaced};
