// Fatal-signal reports written from the signal handler with async-signal-safe calls only.
#include "player/startup/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/PathFunctions.h"

namespace {

// Prepares at installation the storage that a fatal-signal handler needs, then writes a report and
// starts a program from it when one of these signals arrives. InstallCrashHandler fills the
// folder, the argument vector and the alternate stack before it registers OnFatalSignal, because
// the handler reads them as globals. On a signal WriteReport builds the path in reportPath and
// writes the file, RunCrashProgram hands on that same buffer, and the default action then ends the
// process.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kStackSize = 64 * 1024;

std::string crashFolder; // OS form, ending in '/'
std::vector<std::string> programWords;
std::vector<char*> programArgv;      // programWords, the report path slot, null
char reportPath[4096];
std::vector<char> alternateStack;
bool installed = false;

// Appends text to out at length, keeping room for the terminating zero.
void Append(char* out, size_t size, size_t& length, const char* text) {
    while (*text && length + 1 < size) out[length++] = *text++;
    out[length] = 0;
}

void AppendNumber(char* out, size_t size, size_t& length, uint64_t value, int base) {
    // Digits come out lowest first and are reversed below: 31 in base 16 gives 'f', '1', then
    // "1f". Zero still gives one digit. A 64-bit value has at most 20 decimal digits, so both
    // bases used here fit.
    char digits[32];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value);
    char text[33];
    for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
    text[count] = 0;
    Append(out, size, length, text);
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void WriteAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        // write may take fewer bytes than asked, so the rest is sent again; an error leaves the
        // report cut short.
        const ssize_t written = write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= size_t(written);
    }
}

void WriteReport(int signal, const siginfo_t* info) {
    size_t length = 0;
    reportPath[0] = 0;
    Append(reportPath, sizeof reportPath, length, crashFolder.c_str());
    Append(reportPath, sizeof reportPath, length, "crash-");
    AppendNumber(reportPath, sizeof reportPath, length, uint64_t(time(nullptr)), 10);
    Append(reportPath, sizeof reportPath, length, ".txt");
    const int fd = open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    char text[256];
    length = 0;
    Append(text, sizeof text, length, "Signal: ");
    AppendNumber(text, sizeof text, length, uint64_t(signal), 10);
    Append(text, sizeof text, length, " (");
    Append(text, sizeof text, length, SignalName(signal));
    Append(text, sizeof text, length, ")\nAddress: 0x");
    AppendNumber(text, sizeof text, length, uint64_t(uintptr_t(info ? info->si_addr : nullptr)), 16);
    Append(text, sizeof text, length, "\nBack trace:\n");
    WriteAll(fd, text, length);
    void* frames[64];
    // Writes straight to the descriptor, as backtrace_symbols would allocate memory inside the
    // handler.
    backtrace_symbols_fd(frames, backtrace(frames, 64), fd);
    close(fd);
}

void RunCrashProgram() {
    if (programArgv.empty()) return;
    // The slot is the last entry before the null: with one program word the vector has three
    // entries and the slot is index 1.
    programArgv[programArgv.size() - 2] = reportPath;
    const pid_t child = fork();
    if (child == 0) {
        execvp(programArgv[0], programArgv.data());
        // Reached only when execvp fails; the child must not return into the handler or run exit
        // functions.
        _exit(127);
    }
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    WriteReport(signal, info);
    RunCrashProgram();
    // Die of the signal itself, so that the parent sees what happened.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // The signal is blocked while its own handler runs, so this one stays pending and kills the
    // process once the handler returns.
    raise(signal);
}

} // namespace

void InstallCrashHandler(const wxString& reportFolder, const std::vector<wxString>& program) {
    crashFolder = ToOsPath(reportFolder);
    if (!crashFolder.empty() && crashFolder.back() != '/') crashFolder += '/';
    programWords.clear();
    for (const wxString& word : program) programWords.push_back(word.ToUtf8());
    programArgv.clear();
    if (!programWords.empty()) {
        // Pointers are taken only after all words are stored, since a growing programWords would
        // move the strings.
        for (std::string& word : programWords) programArgv.push_back(word.data());
        programArgv.push_back(reportPath);
        programArgv.push_back(nullptr);
    }
    // The first back trace loads the unwinder, which is not safe inside the handler.
    void* frame[1];
    backtrace(frame, 1);

    // Sized once, so a second installation does not move memory already registered. A stack
    // overflow leaves no room for a handler on the normal stack.
    if (alternateStack.empty()) alternateStack.resize(kStackSize);
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
    installed = true;
}

void RemoveCrashHandler() {
    if (!installed) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
    installed = false;
}
