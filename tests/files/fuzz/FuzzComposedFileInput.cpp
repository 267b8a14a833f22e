// Feeds fuzz input through TComposedFile and TFile as a game would read it.
#include "FuzzComposedFileInput.h"

#include <string>

#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TMemoryFile.h"
#include "platform/MessageLog.h"
#include "tests/platform/fuzz/FuzzInputFile.h"

namespace {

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
    // The reader works on files: one scratch file per process, rewritten for each input.
    static const std::string path = FuzzInputPath("container");
    if (!WriteFuzzInput(path, data + 2, size - 2)) return;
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
