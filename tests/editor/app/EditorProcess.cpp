// Starting qeleditor as a child process with its output on a pipe.
#include "tests/editor/app/EditorProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

EditorRun RunEditorProcess(const std::vector<std::string>& arguments,
                           const std::function<void(const std::string&, pid_t)>& watch) {
    int pipeEnds[2];
    EditorRun run;
    if (pipe(pipeEnds) != 0) return run;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        // The whole run is leak-checked: a leak report ends it with a failure status. What the X
        // and GL driver libraries keep to the process end the editor names itself.
        setenv("ASAN_OPTIONS", "detect_leaks=1:intercept_tls_get_addr=0", 1);
        unsetenv("SDL_VIDEODRIVER");
        std::vector<char*> argv{const_cast<char*>(QEL_EDITOR)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(QEL_EDITOR, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, size_t(n));
        if (watch) watch(run.output, child);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
