// One fuzz input for the TrueType reader: loaded from a file of its own, measured, shaped.
#include <cstdio>
#include <string>

#include "platform/MessageLog.h"
#include "tests/platform/fuzz/FuzzInputFile.h"
#include "tests/text/fuzz/TextFuzzSteps.h"
#include "text/TFreetypeFont.h"

void FuzzTrueTypeInput(const uint8_t* data, size_t size) {
    // The path is chosen once and the file rewritten for each input; if writing fails, the input
    // is skipped.
    static const std::string path = FuzzInputPath("font.ttf");
    if (!WriteFuzzInput(path, data, size)) return;
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    {
        // The inner scope destroys the font before its file is removed.
        TFreetypeFont font;
        if (font.Load(Utf8ToWxString(path), 24, 0xffffff, true, 2.0f, 0, false, wxPoint(0, 0), 0)) {
            // Mixes characters of one, two, three and four UTF-8 bytes; the shaping call below
            // takes right-to-left Arabic instead.
            font.GetTextWidth("Hello, AVAWa\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
            std::vector<ShapedGlyph> glyphs;
            font.ShapeGlyphs(u"\u0645\u0631\u062d\u0628\u0627", glyphs);
        }
    }
    SetLogLevel(level);
    std::remove(path.c_str());
}
