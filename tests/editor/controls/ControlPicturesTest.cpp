// The pictures the field controls load from the skin's icon folder ship with the skin: the
// fader's knob and groove and the flag of no language, each a PNG that fits its control.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ControlTestGame.h"
#include "devtools/SkinFolders.h"
#include "editor/controls/QelFaderCtrl.h"
#include "editor/controls/QelLangTextCtrl.h"

namespace {

using ControlPictures = ControlTest;

// Width and height from a PNG file's header; 0, 0 when the file is none.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::string(header + 1, header + 4) != "PNG")
        return {0, 0};
    const auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    return {word(16), word(20)};
}

// The paths the controls asked the graphics for, with "/" separators (the skin root is the
// working folder, so they are relative to the tree's root).
std::vector<std::string> LoadedPaths(const RecordingGraphics& graphics) {
    std::vector<std::string> paths;
    for (const std::string& call : graphics.calls)
        if (call.rfind("load ", 0) == 0) {
            std::string path = call.substr(5);
            std::replace(path.begin(), path.end(), '\\', '/');
            paths.push_back(path);
        }
    return paths;
}

TEST_F(ControlPictures, TheFaderAndTheFlagOfNoLanguageArePicturesOfTheSkin) {
    graphics.calls.clear();
    const QelFaderCtrl fader(true);
    const QelLangTextCtrl text(false);
    const std::string icons = GetSkinIconDirectory();
    const std::vector<std::string> loaded = LoadedPaths(graphics);
    ASSERT_EQ(loaded, (std::vector<std::string>{icons + "smallfader.png", icons + "faderbgv.png",
                                                icons + "languages/lang_none.png"}));
    const auto knob = PngSize(QEL_SOURCE_DIR "/" + loaded[0]);
    const auto groove = PngSize(QEL_SOURCE_DIR "/" + loaded[1]);
    const auto flag = PngSize(QEL_SOURCE_DIR "/" + loaded[2]);
    // The knob stands over a thinner groove within the fader's 30 units; the flag sits beside a
    // line of text.
    EXPECT_GT(knob.first, 0u);
    EXPECT_LE(knob.second, 30u);
    EXPECT_GT(groove.first, 0u);
    EXPECT_LT(groove.second, knob.second);
    EXPECT_GT(flag.first, 0u);
    EXPECT_LE(flag.second, 16u);
}

} // namespace
