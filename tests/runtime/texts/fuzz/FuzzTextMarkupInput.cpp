// The fuzz step of game-text markup, over a bitmap font of three letters for the wrapping.
#include "tests/runtime/texts/fuzz/FuzzTextMarkupInput.h"

#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "platform/MessageLog.h"
#include "runtime/texts/TextMarkupLayout.h"
#include "text/TFontManager.h"

void FuzzTextMarkupInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the life of the process, so later inputs skip the
    // setup. The game must come before the fonts, whose initialiser uses it.
    static TQuelvarineGame* game = new TQuelvarineGame();
    static TFontManager* fonts = [] {
        TQelObjRef font = game->CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
        font.SetString(XmlId::FontAlphabet, wxString(u"abc"), 0);
        // One rectangle per letter of the alphabet, side by side and 8, 9 and 7 wide.
        font.SetRectList(XmlId::FontLetters, {TRect(0, 0, 8, 12), TRect(8, 0, 9, 12), TRect(17, 0, 7, 12)},
                         0);
        auto* manager = new TFontManager();
        manager->LoadFonts({font});
        manager->SelectFont(font, false);
        return manager;
    }();
    // The level is kept so that it can be put back after the input; the layout would otherwise log
    // for each unknown tag.
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    const wxString source = Utf8ToWxString(std::string(reinterpret_cast<const char*>(data), size));
    for (const int32_t width : {-1, 40}) {
        std::vector<std::unique_ptr<FXTag>> tags;
        std::vector<int32_t> lineBreaks;
        std::vector<wxString> lines;
        // A fresh copy for each width, because the layout replaces the markup with plain text.
        wxString text = source;
        LayoutTaggedText(tags, lineBreaks, text, lines, width, fonts);
        for (const auto& tag : tags)
            tag->Advance(0.25f);
        // Runs after a quarter second has passed, so transitions are skipped from partway as well
        // as from their start.
        SkipTransitions(tags);
    }
    SetLogLevel(level);
}
