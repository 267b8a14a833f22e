// The build context's report file.
#include "editor/build/BuildContext.h"

void BuildContext::WriteReportLine(const wxString& line) {
    TMutexLock lock(reportLock);
    if (reportFile.IsOpened()) reportFile.WriteLine(line);
}

void BuildContext::CloseReport() {
    TMutexLock lock(reportLock);
    if (!reportFile.IsOpened()) return;
    reportFile.Flush();
    reportFile.Close();
}

bool BuildContext::FirstReportOf(const wxString& path) {
    TMutexLock lock(reportLock);
    return reportedMissing.insert(path).second;
}
