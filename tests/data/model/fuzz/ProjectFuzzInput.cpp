// Reading fuzz inputs as project files of the small test schema.
#include "ProjectFuzzInput.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/model/XmlProjectReader.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "tests/data/model/ProjectFileTestSupport.h"

namespace {

// One private folder for the process; each input replaces the file in it.
const std::string& InputFolder() {
    // The folder is made once, on the first input, by the initialiser of a static local. mkdtemp
    // writes the final name over the XXXXXX in place, so the pattern has to be a writable string.
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelfuzz-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    return folder;
}

wxString WriteInput(const uint8_t* data, size_t size, const char* name) {
    const std::string path = InputFolder() + "/" + name;
    // The stream is a temporary that dies at the end of this statement, so the bytes are flushed
    // and the file closed before the path goes back to a reader. Truncating drops the tail of a
    // longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return FromOsPath(path);
}

// Quiet while reading; the fuzzer looks for crashes, not messages.
class Quiet {
public:
    Quiet() : level(GetLogLevel()) { SetLogLevel(-1); }
    ~Quiet() { SetLogLevel(level); }

private:
    int32_t level;
};

// Runs pass 0 and, only when that accepts the file, pass 1 into the same project. The mode is
// static, so it is cleared again or it would reach the loads that follow.
void PlayerPasses(const wxString& path) {
    TQuelvarine::SetPlayerDataMode(true);
    files_test::FileTestProject project;
    if (project.Load(path, u"", false, 0, nullptr, nullptr, nullptr))
        project.Load(path, u"", false, 1, nullptr, nullptr, nullptr);
    TQuelvarine::SetPlayerDataMode(false);
}

} // namespace

void FuzzXmlProjectInput(const uint8_t* data, size_t size) {
    Quiet quiet;
    const wxString path = WriteInput(data, size, "input.qed");
    {
        files_test::FileTestProject project;
        if (project.Load(path, u"", false, 2, nullptr, nullptr, nullptr)) project.SaveToString();
    }
    PlayerPasses(path);
    files_test::FileTestProject clipboard;
    wxString text;
    text.AssignUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    LoadXmlProjectText(clipboard, text);
}

void FuzzBinaryProjectInput(const uint8_t* data, size_t size) {
    Quiet quiet;
    const wxString path = WriteInput(data, size, "input.qeb");
    {
        files_test::FileTestProject project;
        project.Load(path, u"", false, 2, nullptr, nullptr, nullptr);
    }
    PlayerPasses(path);
    files_test::FileTestProject running;
    // The load below reads into this project, so it needs contents beforehand.
    files_test::Populate(running);
    running.Load(path, u"", true, 2, nullptr, nullptr, nullptr);
}
