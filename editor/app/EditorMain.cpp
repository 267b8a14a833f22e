// The editor's start-up as far as the engine is built: crash handlers, the editor log, the
// options and the version output. The main window comes later, so without the version switch
// the editor stops after start-up with a line saying so.
#include "editor/app/EditorMain.h"

#include <cstdio>

#include "editor/app/EditorCrashHandlers.h"
#include "editor/app/EditorVersion.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/TCmdLineParser.h"
#include "platform/TStandardPaths.h"

namespace {

const TCmdLineEntryDesc kEditorOptions[] = {
    {CmdLineSwitch, "b", "build", "start a build", 0, 0},
    {CmdLineOption, "p", "buildplatform", "buildplatform", 0, 0},
    {CmdLineOption, "t", "buildtarget", "buildtarget", 0, 0},
    {CmdLineOption, "dev", "device", "select device", 0, 0},
    {CmdLineSwitch, "v", "version", "get version", 0, 0},
    {CmdLineParam, nullptr, nullptr, "input file", 0, 0},
    {CmdLineEnd, nullptr, nullptr, nullptr, 0, 0},
};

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

} // namespace

int EditorEntry(int argc, const char* const* argv) {
    InstallEditorCrashHandlers();
    FILE* log = StartEditorLog();
    int result = EditorMain(argc, argv);
    SetLogFile(nullptr);
    if (log) std::fclose(log);
    FreeLogBuffer();
    return result;
}

int EditorMain(int argc, const char* const* argv) {
    TCmdLineParser parser(argc, argv);
    parser.SetDesc(kEditorOptions);
    parser.Parse();

    if (parser.Found(u"v")) {
        PrintVersion();
        return 0;
    }
    QEL_LOG(LOG_ERROR, u"qeleditor: this build has no main window yet; the editor cannot be opened");
    return 1;
}
