// One fuzz input for the picture readers.
#include "FuzzPictureInput.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "files/TFile.h"
#include "graphics/pictures/TPictureGIF.h"
#include "graphics/pictures/TPictureJPG.h"
#include "graphics/pictures/TPictureMEM.h"
#include "graphics/pictures/TPicturePCX.h"
#include "graphics/pictures/TPicturePNG.h"
#include "graphics/pictures/TPictureWebP.h"
#include "platform/MessageLog.h"

namespace {
// Larger pictures are sound but slow the search down.
constexpr int64_t kFuzzPictureInputMaxPixels = 1 << 20;

// The first two also read from memory.
constexpr int kMemoryReaders = 2;
// Kinds run from 0 to 4. The two memory readers must keep kinds 0 and 1, because the memory loop
// in FuzzPictureInput starts at 0 and stops at kMemoryReaders.
constexpr int kReaders = 5;

// The default case is the PCX reader, so kind 4 lands there, and so would a kind beyond the list.
std::unique_ptr<TPictureFormat> MakeReader(int kind) {
    switch (kind) {
    case 0: return std::make_unique<TPicturePNG>();
    case 1: return std::make_unique<TPictureWebP>();
    case 2: return std::make_unique<TPictureJPG>();
    case 3: return std::make_unique<TPictureGIF>();
    default: return std::make_unique<TPicturePCX>();
    }
}

void FuzzPictureInputDecode(TPictureFormat& reader, bool ok, int32_t width, int32_t height, TFile* stream) {
    // The product is taken in 64 bits because two large int32_t sizes would overflow. 1024 x 1024
    // just passes and 1025 x 1024 does not; a zero side passes too.
    if (ok && width >= 0 && height >= 0 && int64_t(width) * height <= kFuzzPictureInputMaxPixels) {
        TPictureMEM picture;
        picture.SetSize(width, height);
        if (picture.AllocatePixels(true)) {
            if (stream)
                reader.ReadImage(*stream, picture);
            else
                reader.ReadImageFromMemory(picture);
        }
    }
    // Reached after a failed header or a picture over the limit as well, so Close is also
    // exercised on a half-read reader.
    reader.Close();
}

const std::string& ContainerPath() {
    // The process id keeps fuzzers running side by side from overwriting each other's container.
    static const std::string path = "/tmp/qel-fuzz-picture-" + std::to_string(getpid());
    return path;
}
} // namespace

void FuzzPictureInput(const uint8_t* data, size_t size) {
    // This bound also keeps the casts of size to int32_t below from overflowing.
    if (size > (1u << 20)) return;
    SetLogLevel(-1);
    for (int kind = 0; kind < kMemoryReaders; ++kind) {
        std::unique_ptr<TPictureFormat> reader = MakeReader(kind);
        int32_t width = 0, height = 0;
        const bool ok = reader->ReadHeaderFromMemory(data, int32_t(size), width, height);
        FuzzPictureInputDecode(*reader, ok, width, height, nullptr);
    }
    if (FILE* file = std::fopen(ContainerPath().c_str(), "wb")) {
        std::fwrite("foreign", 1, 7, file);
        std::fwrite(data, 1, size, file);
        std::fwrite("end", 1, 3, file);
        std::fclose(file);
    }
    for (int kind = 0; kind < kReaders; ++kind) {
        TFile stream;
        // Offset 7 is the length of "foreign", and the window's length ends it just before "end".
        if (!stream.OpenWindow(Utf8ToWxString(ContainerPath()), u"", 7, int64_t(size))) break;
        // A new reader for each kind, so nothing left by one decode reaches the next.
        std::unique_ptr<TPictureFormat> reader = MakeReader(kind);
        int32_t width = 0, height = 0;
        const bool ok = reader->ReadHeader(stream, width, height);
        FuzzPictureInputDecode(*reader, ok, width, height, &stream);
    }
    std::remove(ContainerPath().c_str());
}
