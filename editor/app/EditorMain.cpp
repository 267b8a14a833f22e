// The editor's start-up: crash handlers, the editor log, the options and the version output;
// then either the command-line build, shown in the build progress dialog of an editor window
// (or, without a display, reported to the log), or the main window with the project named on
// the command line loaded behind its overlay, until the last window closes.
#include "editor/app/EditorMain.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include <SDL2/SDL.h>

#include <algorithm>

#include "devtools/SkinFolders.h"
#include "editor/actions/DlgEditAction.h"
#include "editor/app/BuildLogReporter.h"
#include "editor/app/CommandLineBuild.h"
#include "editor/app/DlgPosSelectionAdapter.h"
#include "editor/app/EditorCrashHandlers.h"
#include "editor/app/EditorGameNatives.h"
#include "editor/app/EditorGraphics.h"
#include "editor/app/EditorMainLoop.h"
#include "editor/app/EditorOptions.h"
#include "editor/app/EditorSound.h"
#include "editor/app/EditorUiScale.h"
#include "editor/app/EditorVersion.h"
#include "editor/app/EditorWindowList.h"
#include "editor/app/MainFrameServices.h"
#include "editor/app/QelWindow.h"
#include "editor/app/TMainFrame.h"
#include "editor/blocks/BlockClasses.h"
#include "editor/build/BuildProgress.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/components/PluginSettingsSheet.h"
#include "editor/debugger/DebugServer.h"
#include "editor/dialogs/BuildThread.h"
#include "editor/dialogs/DlgBuildProgress.h"
#include "editor/dialogs/FilterPathConstraintEditor.h"
#include "editor/dialogs/LinkChooserDialogs.h"
#include "editor/dialogs/TextFilterChooserDialog.h"
#include "editor/objects/EditorAnimationMedia.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/SearchWorkers.h"
#include "editor/objects/ToolkitLabels.h"
#include "editor/online/EditorPluginLoader.h"
#include "files/TempFiles.h"
#include "gui/skin/UiScale.h"
#include "platform/credentials/SecretServiceCredentialStore.h"
#include "platform/DisplayConnection.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/PostedEvents.h"
#include "platform/ShownPath.h"
#include "platform/TStandardPaths.h"
#include "platform/ThreadServices.h"
#include "script/orvex/library/BuiltinLibrary.h"

namespace {

FILE* StartEditorLog() {
    TStandardPaths::SetEditorMode(true);
    SetLogLevel(LOG_INFO);
    wxString path = TStandardPaths().GetLogDir() + u"qeleditor.log";
    FILE* file = std::fopen(ToOsPath(path).c_str(), "w");
    SetLogFile(file);
    return file;
}

// Tests run several editors side by side, each with players of its own: such a run names the
// port of its editor (0: one the system picks) in QEL_DEBUGGER_PORT.
int ListeningPort() {
    const char* given = std::getenv("QEL_DEBUGGER_PORT");
    return given && *given ? std::atoi(given) : kEditorDebuggerPort;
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

// The build without a display: progress to the log; 0 when the packed game was written.
int RunBuildWithoutWindow(CommandLineBuildInputs& inputs) {
    BuildLogReporter reporter;
    BuildThread thread(&reporter, inputs.projectFile, inputs.outputFile, std::move(inputs.exporter),
                       wxPoint(-1, -1), false, false, std::move(inputs.settings));
    if (!thread.Run()) return 1;
    while (!reporter.Ended()) {
        ProcessPostedEvents();
        if (!reporter.Ended()) SleepMilliseconds(10);
    }
    thread.Wait();
    return thread.Succeeded() && !reporter.Cancelled() ? 0 : 1;
}

// The skins and the language files are copied next to the program by the build.
std::string ProgramFolder() {
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "./";
    SDL_free(base);
    return folder;
}

// The build in the progress dialog of an editor window, which closes itself when the build
// ended and so ends the loop; -1 when no window can be opened.
int RunBuildInWindow(const EditorOptions& options, CommandLineBuildInputs& inputs) {
    EditorGraphics::SetContextAttributes();
    EditorGraphics::LogDeviceRequest(options.deviceGiven, options.device);
    SDL_Rect usable{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    auto* window = new QelWindow(std::min(usable.w, 1920), std::min(usable.h, 1080));
    if (!window->IsCreated()) {
        delete window;
        return -1;
    }
    EditorWindowList::Add(window);
    SetToolkitLabels();
    int result = 1;
    {
        EditorGraphics graphics;
        if (graphics.Init(window->GetSdlWindow(), ProgramFolder() + "skins/0/")) {
            auto* dialog = new DlgBuildProgress;
            if (dialog->StartBuild(inputs.projectFile, inputs.outputFile, std::move(inputs.exporter),
                                   wxPoint(-1, -1), false, false, std::move(inputs.settings))) {
                dialog->SetAutoClose(true);
                dialog->ShowModal(window->GetRoot(), [dialog, &result](int32_t) {
                    result = dialog->Succeeded() ? 0 : 1;
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                });
                EditorMainLoop(graphics);
            } else {
                delete dialog;
            }
        }
        // The windows' roots hold skinned widgets: gone before the skin and the device.
        EditorWindowList::Clear();
    }
    return result;
}

// The main window until the last window closes; 1 when it cannot be shown.
int RunEditor(const EditorOptions& options) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Closing the last window asks about a modified project first; the window list ends the
    // loop.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        QEL_LOG(LOG_ERROR, u"Could not initialize SDL: %s", Utf8CStringToWxString(SDL_GetError()));
        return 1;
    }
    const std::string folder = ProgramFolder();
    InitQelEditor(folder);
    InstallEditorGameNatives();
    RegisterBuiltinLibrary(*GetEditorGame());
    InitEditorCommandSystem(GetEditorGame());
    DlgPosSelectionAdapter::Install();
    InstallLinkChooserDialogs();
    InstallFilterPathConstraintEditor();
    InstallTextFilterChooserDialog();
    InstallActionLinkDialog();
    InstallPluginSettingsSheets();
    StartSearchWorkers();
    // The service keys of the online services live in the desktop's secret store.
    static SecretServiceCredentialStore credentials;
    SetCredentialStore(&credentials);
    // The player started with "-deb 127.0.0.1:<port>" connects here; when another editor holds
    // the port, its players would be that editor's, which the status row says.
    const int debuggerPort = ListeningPort();
    const bool debuggerListens = EditorDebugServer().Start(debuggerPort);
    StartEditorSound();
    EditorGraphics::SetContextAttributes();
    EditorGraphics::LogDeviceRequest(options.deviceGiven, options.device);
    SDL_Rect usable{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    auto* frame = new TMainFrame(std::min(usable.w, 1920), std::min(usable.h, 1080));
    int result = 1;
    if (frame->IsCreated()) {
        EditorWindowList::Add(frame);
        InstallMainFrameServices(frame);
        // Animations show the player's 3D models and skeletons.
        InstallEditorAnimationMedia();
        EditorGraphics graphics;
        SetUiScale(ChooseUiScale(DisplayScale(SDL_GetWindowDisplayIndex(frame->GetSdlWindow())),
                                 GetEditorSettings()));
        SetSkinRoot(Utf8ToWxString(folder));
        WatchDisplayConnection(frame->GetSdlWindow());
        if (graphics.Init(frame->GetSdlWindow(), folder + "skins/0/")) {
            frame->SetUp();
            frame->UpdateTitle(u"", false);
            if (!options.inputFile.empty()) frame->LoadGameFile(options.inputFile, nullptr);
            if (!debuggerListens)
                frame->ShowStatus(
                    wxString::Format(Utf8ToWxString(GetLanguageText("#DebuggerPortTaken")), debuggerPort).ToUtf8());
            EditorMainLoop(graphics);
            result = 0;
        }
        if (DisplayConnectionLost())
            QEL_LOG(LOG_WARNING, u"The connection to the display was lost; the editor closes");
        UninstallMainFrameServices();
        // The windows' roots hold skinned widgets: gone before the skin and the device.
        EditorWindowList::Clear();
        // The models live on the device.
        UninstallEditorAnimationMedia();
    } else {
        delete frame;
    }
    StopSearchWorkers();
    EditorDebugServer().Stop();
    StopEditorSound();
    DeleteTempFiles();
    DlgPosSelectionAdapter::Uninstall();
    ShutdownEditorCommandSystem();
    // Plug-in objects and compiled units go before the library's project.
    UnloadEditorPlugins(true);
    ReleaseBlockClasses();
    ReleaseBuiltinLibraryProject();
    ExitQelEditor();
    // SDL's goodbye to a display that is gone would wait for it.
    if (!DisplayConnectionLost()) SDL_Quit();
    return result;
}

// The packed-game build of the project named on the command line; 0 when it was written.
int RunCommandLineBuild(const EditorOptions& options) {
    CommandLineBuildInputs inputs;
    {
        TQuelvarineGame project;
        if (LoadGame(project, options.inputFile, u"", 2, false, nullptr, nullptr) != 1) {
            QEL_LOG(LOG_ERROR, u"Failed to load the project %s; no build started",
                    ToShownPath(options.inputFile));
            return 1;
        }
        if (!PrepareCommandLineBuild(options, project, inputs)) return 1;
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // An interrupt cancels the build (as the dialog's Cancel does) instead of quitting.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto previousInterrupt = std::signal(SIGINT, CancelBuildOnSignal);
    auto previousTerminate = std::signal(SIGTERM, CancelBuildOnSignal);
    int result = -1;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        result = RunBuildInWindow(options, inputs);
        SDL_Quit();
    }
    if (result < 0) {
        QEL_LOG(LOG_INFO, u"No display: the build reports to the log");
        result = RunBuildWithoutWindow(inputs);
    }
    std::signal(SIGINT, previousInterrupt);
    std::signal(SIGTERM, previousTerminate);
    return result;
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
    if (options.help) {
        std::fputs(EditorUsage().c_str(), stdout);
        std::fflush(stdout);
        return 0;
    }
    if (!options.build || options.inputFile.empty()) return RunEditor(options);
    // The build reads the editor's settings (the containers' password among them).
    InitQelEditor(ProgramFolder());
    const int result = RunCommandLineBuild(options);
    ExitQelEditor();
    return result;
}
