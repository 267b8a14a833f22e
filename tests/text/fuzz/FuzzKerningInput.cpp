// One fuzz input for the kerning text of a bitmap font, measured afterwards.
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "platform/MessageLog.h"
#include "tests/text/fuzz/TextFuzzSteps.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"

// The game, manager and font are set up on the first call and kept for the whole process, so later
// inputs replace only the kerning string.
void FuzzKerningInput(const uint8_t* data, size_t size) {
    static TQuelvarineGame* game = new TQuelvarineGame();
    static TFontManager* manager = new TFontManager();
    static TQelObjRef font = [] {
        TQelObjRef created = game->CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
        created.SetName(TUtf8String("fuzzed"));
        created.SetString(XmlId::FontAlphabet, wxString(u"ABC"), 0);
        // One rectangle per letter of the alphabet, in the same order: A, B, C.
        created.SetRectList(XmlId::FontLetters,
                            {TRect(0, 0, 10, 16), TRect(10, 0, 12, 16), TRect(22, 0, 9, 16)}, 0);
        return created;
    }();
    const int32_t level = GetLogLevel();
    // Logging is silenced while the input is processed and restored at the end.
    SetLogLevel(-1);
    font.SetString(XmlId::FontKerning, Utf8ToWxString(std::string(reinterpret_cast<const char*>(data), size)),
                   0);
    // Built anew for each input, after the kerning string is set, so no earlier reader is reused.
    TCFont reader(font, manager);
    int32_t width = 0, height = 0;
    // The text puts different letter pairs side by side and includes a space, which the alphabet
    // lacks.
    reader.GetTextExtent(u"ABCAB CBA", width, height);
    SetLogLevel(level);
}
