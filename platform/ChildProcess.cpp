// Child processes over posix_spawn and pipes, and work done in a forked copy of this process.
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

extern char** environ;

namespace {

struct ArgumentVector {
    std::vector<std::string> words;
    std::vector<char*> pointers;

    explicit ArgumentVector(const std::vector<wxString>& arguments) {
        for (size_t i = 0; i < arguments.size(); ++i)
            words.push_back(i == 0 ? ToOsPath(arguments[i]) : arguments[i].ToUtf8());
        for (std::string& word : words)
            pointers.push_back(word.data());
        pointers.push_back(nullptr);
    }
};

// This process's environment with the given variables set (replacing those of the same name).
struct Environment {
    std::vector<std::string> entries;
    std::vector<char*> pointers;

    explicit Environment(const ProcessEnvironment& added) {
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            bool replaced = false;
            for (const auto& [name, value] : added)
                replaced = replaced || entry.compare(0, name.size() + 1, name + "=") == 0;
            if (!replaced) entries.push_back(entry);
        }
        for (const auto& [name, value] : added)
            entries.push_back(name + "=" + value);
        for (std::string& entry : entries)
            pointers.push_back(entry.data());
        pointers.push_back(nullptr);
    }
};

int Spawn(pid_t& pid, const std::vector<wxString>& arguments, const posix_spawn_file_actions_t* actions,
          const ProcessEnvironment& added = {}) {
    if (arguments.empty() || arguments[0].empty()) return ENOENT;
    ArgumentVector argv(arguments);
    Environment environment(added);
    return ::posix_spawnp(&pid, argv.pointers[0], actions, nullptr, argv.pointers.data(),
                          environment.pointers.data());
}

// The exit status a wait reported; 128 plus the signal's number when a signal ended the program.
int32_t ExitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

int32_t WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return ExitStatusOf(status);
}

// Nobody waits for a detached child, so reap it on a thread of its own.
void ReapLater(pid_t pid) {
    std::thread([pid] { WaitFor(pid); }).detach();
}

} // namespace

std::vector<wxString> SplitCommandLine(const wxString& commandLine) {
    std::vector<wxString> words;
    wxString word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        const char16_t c = commandLine[i];
        if (c == u'\\') {
            // Backslashes are literal unless a quote follows them: then each pair gives one
            // backslash, and an odd one left over makes the quote literal.
            size_t run = 0;
            while (i + run < commandLine.size() && commandLine[i + run] == u'\\')
                ++run;
            const bool beforeQuote = i + run < commandLine.size() && commandLine[i + run] == u'"';
            word.append(beforeQuote ? run / 2 : run, u'\\');
            inWord = true;
            i += run - 1;
            if (beforeQuote && run % 2 == 1) {
                word.push_back(u'"');
                ++i;
            }
        } else if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == u' ' || c == u'\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

int32_t RunProcess(const std::vector<wxString>& arguments) {
    pid_t pid = 0;
    const int error = Spawn(pid, arguments, nullptr);
    if (error == 0) ReapLater(pid);
    return error;
}

int32_t RunProcess(const wxString& commandLine) {
    return RunProcess(SplitCommandLine(commandLine));
}

int32_t RunProcessCaptureOutput(const std::vector<wxString>& arguments, std::string& output) {
    return RunProgram(arguments, {}, output) < 0 ? -1 : 0;
}

int32_t RunProgram(const std::vector<wxString>& arguments, const ProcessEnvironment& environment,
                   std::string& output) {
    int out[2], in[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        QEL_LOG(LOG_ERROR, u"StdoutRd CreatePipe");
        return -1;
    }
    if (::pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        QEL_LOG(LOG_ERROR, u"Stdin CreatePipe");
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    pid_t pid = 0;
    const int error = Spawn(pid, arguments, &actions, environment);
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copies; closing ours gives it end of input at once and lets
    // our read see end of output when it ends.
    ::close(in[0]);
    ::close(in[1]);
    ::close(out[1]);
    if (error != 0) {
        ::close(out[0]);
        QEL_LOG(LOG_ERROR, u"CreateProcess");
        return -1;
    }
    // Read while the child runs: a full pipe would otherwise stall it for ever.
    std::string collected;
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], block, sizeof block);
        if (n > 0)
            collected.append(block, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(out[0]);
    const int32_t status = WaitFor(pid);
    output += collected;
    return status;
}

int32_t RunProcessCaptureOutput(const wxString& commandLine, std::string& output) {
    return RunProcessCaptureOutput(SplitCommandLine(commandLine), output);
}

int32_t RunInChildProcess(const std::function<int()>& body, int timeoutSeconds) {
    const pid_t pid = ::fork();
    if (pid < 0) return kChildNotStarted;
    if (pid == 0) {
        // The program's own crash reports are not for the copy, nor a core dump: its crash is
        // a result.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        for (const int fatal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(fatal, SIG_DFL);
        ::_exit(body() & 0xFF);
    }
    // Short work is common: the first looks come soon, later ones less often.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    auto pause = std::chrono::microseconds(200);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return kChildNotStarted;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            WaitFor(pid);
            return kChildTimedOut;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
    return ExitStatusOf(status);
}
