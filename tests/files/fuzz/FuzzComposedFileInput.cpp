// Feeds fuzz input through TComposedFile and TFile as a game would read it.
#include "FuzzComposedFileInput.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TMemoryFile.h"
#include "platform/MessageLog.h"

namespace {

// The reader works on files: one scratch file per process, rewritten for each input.
const std::string& ScratchPath() {
    static const std::string path = [] {
        char name[] = "/tmp/qel-fuzz-XXXXXX";
        int handle = mkstemp(name);
        if (handle >= 0) close(handle);
        return std::string(name);
    }();
    return path;
}

void ReadWholeMember(TFile& file) {
    TMemoryBuffer content;
    file.ReadContent(content);
    file.SetDecipherOnRead(true);
    file.Seek(0, 0);
    uint8_t piece[4096];
    while (file.Read(piece, sizeof piece) > 0) {
    }
}

} // namespace

void FuzzComposedFileInput(const uint8_t* data, size_t size) {
    SetLogLevel(-1);
    if (size < 2) return;
    const std::string& path = ScratchPath();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::fwrite(data + 2, 1, size - 2, out);
    std::fclose(out);
    const wxString wxPath = Utf8ToWxString(path);

    if ((data[0] & 1) == 0) {
        TComposedFile container;
        if (!container.Open(wxPath, kFuzzPassword, -1)) return;
        for (int32_t i = 0; i < container.GetCount() && i < 64; ++i) {
            TFile file;
            if (container.OpenMember(file, u"member", i)) ReadWholeMember(file);
            TMemoryFile memory;
            container.ReadMember(memory, u"member", i);
        }
        return;
    }
    TFile file;
    if (!file.OpenWindow(wxPath, kFuzzPassword, 0, int64_t(size - 2))) return;
    file.SetFlags(data[1]);
    file.SetEntryValue(data[0] >> 1);
    ReadWholeMember(file);
}
