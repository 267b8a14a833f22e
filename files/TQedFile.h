// TQedFile: a TFile that holds a project document: whether it is the binary project form,
// the file-format versions for which fields are read or written, and the savegame mode.
#pragma once

#include <cstdint>

#include "files/TFile.h"

class TQedFile : public TFile {
public:
    // Flag value added to a scrambled binary project file.
    static constexpr int32_t kScrambledFlag = 2;

    TQedFile() = default;
    ~TQedFile() override = default;

    // Reads the first four bytes: "VBIN" or the scrambled mark 03 00 02 05 make the file
    // binary; then rewinds to the window's start.
    void DetectBinary();
    bool IsBinary() const { return binary_; }
    void SetVersions(int32_t readVersion, int32_t writeVersion) {
        readVersion_ = readVersion;
        writeVersion_ = writeVersion;
    }
    // Whether the version in force lies in [first, end); end -1 is open.
    bool IsInVersion(int32_t first, int32_t end) const;
    void SetSaveGameMode(bool on) { saveGameMode_ = on; }
    bool IsSaveGameMode() const { return saveGameMode_; }

private:
    bool binary_ = false;
    int32_t readVersion_ = -1;
    int32_t writeVersion_ = -1;
    bool saveGameMode_ = false;
};
