// The private temporary folder and its files.
#include "files/TempFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/TMutex.h"

namespace {

struct TempFolder {
    TMutex lock;
    std::string folder; // OS form, empty until first use
    std::vector<wxString> files;
};

TempFolder& Temp() {
    static TempFolder temp;
    return temp;
}

// Names come from member paths: keep them inside the folder.
wxString SafeName(wxString name) {
    for (char16_t& c : name)
        if (c == u'/' || c == u'\\' || c < 0x20) c = u'_';
    if (name.empty() || name == u"." || name == u"..") name = u"file";
    return name;
}

} // namespace

wxString MakeTempFilePath(const wxString& base, const wxString& extension) {
    TempFolder& temp = Temp();
    TMutexLock lock(temp.lock);
    if (temp.folder.empty()) {
        std::string pattern = ToOsPath(GetTempDirectory()) + "qel-XXXXXX";
        if (!mkdtemp(pattern.data())) return {};
        temp.folder = pattern + "/";
    }
    const wxString name = SafeName(base + extension);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        wxString file = attempt == 0 ? name : wxString::Format(u"%d-%s", attempt, name);
        std::string osPath = temp.folder + file.ToUtf8();
        int handle = ::open(osPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (handle >= 0) {
            ::close(handle);
            wxString path = FromOsPath(osPath);
            temp.files.push_back(path);
            return path;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

void DeleteTempFiles() {
    TempFolder& temp = Temp();
    TMutexLock lock(temp.lock);
    for (const wxString& file : temp.files)
        RemoveFile(file);
    temp.files.clear();
    if (!temp.folder.empty()) ::rmdir(temp.folder.c_str());
    temp.folder.clear();
}
