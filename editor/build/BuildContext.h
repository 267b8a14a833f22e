// BuildContext: what one game build hands from the worker to the platform exporter, and the
// build's report file (written by the build thread and the picture conversion jobs).
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/ContainerPassword.h"
#include "platform/TMutex.h"
#include "platform/wxFile.h"
#include "platform/wxString.h"

class EventHandler;

struct BuildContext {
    wxString iconFile;
    wxString outputFile;
    // Relative to the output folder: the other containers as written, the main one, config.ini.
    std::vector<wxString> writtenFiles;
    std::vector<std::pair<std::string, std::string>> exporterSettings;
    wxFile reportFile;
    EventHandler* progressTarget = nullptr;
    wxString temporaryFolder;
    // The project's folder, ending in a separator: the game's relative paths are read below it.
    wxString sourceFolder;
    // Every container of the build is written with it; the editor's settings can name another.
    wxString containerPassword = DefaultContainerPassword();
    // Report lines come from several threads; each is written whole under this lock.
    TMutex reportLock;
    std::set<wxString> reportedMissing;
    // The report's own name while it is written beside it; empty when it was opened directly.
    wxString reportTarget;
    wxString reportBeside;

    // The report is written beside path and renamed over it when closed, so that a build that
    // is killed leaves the last whole report. False, with the system's reason, when no file
    // could be made there.
    bool OpenReport(const wxString& path, std::string& reason);
    // The report, when closed, is renamed to path instead of its own name.
    void MoveReport(const wxString& path);
    // One line ended by CR LF; nothing when the report is not open.
    void WriteReportLine(const wxString& line);
    // False when the path was reported before: a file met twice is reported once.
    bool FirstReportOf(const wxString& path);
    void CloseReport();
};
