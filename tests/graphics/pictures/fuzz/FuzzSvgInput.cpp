// The fuzz step of the SVG reader.
#include <string>

#include "FuzzPictureInput.h"
#include "files/TFile.h"
#include "graphics/pictures/TPictureMEM.h"
#include "graphics/pictures/TPictureSVG.h"
#include "platform/MessageLog.h"
#include "tests/platform/fuzz/FuzzInputFile.h"

// librsvg lays out text through fontconfig, whose font list lives until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

void FuzzSvgInput(const uint8_t* data, size_t size) {
    // Larger pictures are sound but slow the search down.
    constexpr int64_t kMaxPixels = 1 << 18;
    static const std::string path = FuzzInputPath("picture.svg");
    if (!WriteFuzzInput(path, data, size)) return;
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    {
        TFile stream;
        TPictureSVG reader;
        int32_t width = 0, height = 0;
        if (stream.Open(Utf8ToWxString(path)) && reader.ReadHeader(stream, width, height) && width > 0 &&
            height > 0 && int64_t(width) * height <= kMaxPixels) {
            TPictureMEM picture;
            picture.SetSize(width, height);
            if (picture.AllocatePixels(true)) reader.ReadImage(stream, picture);
        }
        reader.Close();
    }
    SetLogLevel(level);
    std::remove(path.c_str());
}
