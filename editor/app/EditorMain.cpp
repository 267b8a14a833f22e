// The editor's start-up as far as the engine is built: crash handlers, the editor log, the
// options, the version output and the command-line build. The main window comes later, so
// the build reports to the log, and without a build the editor stops with a line saying so.
#include "editor/app/EditorMain.h"

#include <csignal>
#include <cstdio>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/BuildLogReporter.h"
#include "editor/app/CommandLineBuild.h"
#include "editor/app/EditorCrashHandlers.h"
#include "editor/app/EditorOptions.h"
#include "editor/app/EditorVersion.h"
#include "editor/build/BuildProgress.h"
#include "editor/dialogs/BuildThread.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/PostedEvents.h"
#include "platform/TStandardPaths.h"
#include "platform/ThreadServices.h"

namespace {

FILE* StartEditorLog() {
    TStandardPaths::SetEditorMode(true);
    SetLogLevel(LOG_INFO);
    wxString path = TStandardPaths().GetLogDir() + u"qeleditor.log";
    FILE* file = std::fopen(ToOsPath(path).c_str(), "w");
    SetLogFile(file);
    return file;
}

void PrintVersion() {
    const EditorVersion& v = GetEditorVersion();
    std::string text =
        wxString::Format(u"%s %d\n%s\n%s", v.version, v.buildNumber, v.buildTime, v.edition).ToUtf8();
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// An interrupt asks the running build to stop, as the dialog's Cancel does.
extern "C" void CancelBuildOnSignal(int) {
    RequestBuildCancel();
}

// Runs the build to its end; 0 when the packed game was written, 1 otherwise.
int RunBuildToEnd(const EditorOptions& options, const TQuelvarine& project) {
    BuildLogReporter reporter;
    std::unique_ptr<BuildThread> thread =
        StartCommandLineBuild(options, project, options.inputFile, &reporter);
    if (!thread) return 1;
    auto previousInterrupt = std::signal(SIGINT, CancelBuildOnSignal);
    auto previousTerminate = std::signal(SIGTERM, CancelBuildOnSignal);
    while (!reporter.Ended()) {
        ProcessPostedEvents();
        if (!reporter.Ended()) SleepMilliseconds(10);
    }
    thread->Wait();
    ProcessPostedEvents();
    std::signal(SIGINT, previousInterrupt);
    std::signal(SIGTERM, previousTerminate);
    const bool built = thread->Succeeded() && !reporter.Cancelled();
    QEL_LOG(built ? LOG_INFO : LOG_ERROR, built ? u"Build finished" : u"Build failed");
    return built ? 0 : 1;
}

} // namespace

int EditorEntry(int argc, const char* const* argv) {
    InstallEditorCrashHandlers();
    // Progress reaches a script that reads the editor's output line by line, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FILE* log = StartEditorLog();
    int result = EditorMain(argc, argv);
    SetLogFile(nullptr);
    if (log) std::fclose(log);
    FreeLogBuffer();
    return result;
}

int EditorMain(int argc, const char* const* argv) {
    const EditorOptions options = ParseEditorOptions(argc, argv);
    if (options.version) {
        PrintVersion();
        return 0;
    }
    if (!options.build || options.inputFile.empty()) {
        QEL_LOG(LOG_ERROR, u"qeleditor: this build has no main window yet; the editor cannot be opened");
        return 1;
    }
    TQuelvarineGame project;
    if (LoadGame(project, options.inputFile, u"", 2, false, nullptr, nullptr) != 1) {
        QEL_LOG(LOG_ERROR, u"Failed to load the project %s; no build started", options.inputFile);
        std::fprintf(stderr, "qeleditor: failed to load the project %s\n",
                     options.inputFile.ToUtf8().c_str());
        return 1;
    }
    return RunBuildToEnd(options, project);
}
