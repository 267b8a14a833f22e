// Log level names and the message log file of the player's start-up.
#include "platform/LogStartupOptions.h"

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/TStandardPaths.h"

// level is written only when a name matches, so a caller's default survives an unknown one.
bool LogLevelFromName(const wxString& name, int32_t& level) {
    static const char16_t* const kNames[] = {u"Error", u"Warning", u"Info", u"Max"};
    for (int32_t i = 0; i < 4; ++i) {
        if (name.CompareNoCase(kNames[i]) == 0) {
            level = i;
            return true;
        }
    }
    return false;
}

FILE* OpenMessageLogFile(const wxString& logFileOption) {
    const wxString path =
        logFileOption.empty() ? TStandardPaths().GetLogDir() + u"messages.log" : logFileOption;
    FILE* file = std::fopen(ToOsPath(path).c_str(), "w+");
    if (file) SetLogFile(file);
    return file;
}

void CloseMessageLogFile(FILE* file) {
    // Detached first, under the log's lock, so that no other thread's line goes to a closed
    // stream. A null file is allowed and skips only the fclose.
    SetLogFile(nullptr);
    if (file) std::fclose(file);
    FreeLogBuffer();
}
