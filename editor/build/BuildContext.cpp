// The build context's report file.
#include "editor/build/BuildContext.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FileFunctions.h"

// Writes the report to a file beside its target, which takes the target's name when the report is
// closed. Every method holds reportLock, so lines, a change of target and the closing cannot
// overlap. A filled reportBeside marks a report that still has to be renamed, and CloseReport
// clears it.
bool BuildContext::OpenReport(const wxString& path, std::string& reason) {
    TMutexLock lock(reportLock);
    // What a killed build left beside the report goes before the new one is made.
    RemoveFilesLeftBeside(path);
    wxString beside;
    FILE* created = CreateFileBeside(path, beside);
    if (!created || std::fclose(created) != 0 || !reportFile.Open(beside, u"a")) {
        // The reason is read before RemoveFile, which could change errno.
        reason = std::strerror(errno);
        if (!beside.empty()) RemoveFile(beside);
        return false;
    }
    reportTarget = path;
    reportBeside = beside;
    return true;
}

void BuildContext::WriteReportLine(const wxString& line) {
    TMutexLock lock(reportLock);
    if (reportFile.IsOpened()) reportFile.WriteLine(line);
}

void BuildContext::MoveReport(const wxString& path) {
    TMutexLock lock(reportLock);
    if (!reportBeside.empty()) reportTarget = path;
}

void BuildContext::CloseReport() {
    TMutexLock lock(reportLock);
    if (!reportFile.IsOpened()) return;
    reportFile.Flush();
    const bool written = reportFile.Close();
    if (reportBeside.empty()) return;
    // A report that was not written whole, or cannot be renamed, is dropped.
    if (!written || !RenameFile(reportBeside, reportTarget)) RemoveFile(reportBeside);
    reportBeside.clear();
}

bool BuildContext::FirstReportOf(const wxString& path) {
    TMutexLock lock(reportLock);
    return reportedMissing.insert(path).second;
}
