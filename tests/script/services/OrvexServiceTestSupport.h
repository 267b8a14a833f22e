// The Lua fixture's skin, root and editor with the Orvex language service, and a block
// container for the stored form.
#pragma once

#include "LuaServiceTestSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "script/services/OrvexLangInterface.h"

class OrvexServiceTest : public LuaServiceTest {
protected:
    void AttachOrvex(bool blockMode = false, uint32_t number = 0, bool returnsValue = false) {
        auto owned = std::make_unique<OrvexLangInterface>(editor, blockMode, number, returnsValue);
        orvex = owned.get();
        editor->languageService = std::move(owned);
    }
    void LoadOrvex(const std::string& text) {
        if (orvex == nullptr) AttachOrvex();
        editor->ResetText(text);
    }
    // The colour name of the span of the n-th token with the text.
    std::string OrvexColorAt(const std::string& text, int n = 0) const {
        for (const auto& token : orvex->GetTokens()) {
            if (token->getText() != text || n-- > 0) continue;
            for (const HighlightSpan& span : editor->spans)
                if (span.start == token->getStartIndex()) return ColorName(span.color);
        }
        return "none";
    }
    // Each row of the completion list as "text|detail|kind".
    std::vector<std::string> Listed() const {
        std::vector<std::string> rows;
        for (const CompletionEntry& entry : orvex->GetPopup().GetEntries())
            rows.push_back(entry.text + "|" + entry.detail + "|" + std::to_string(entry.kind));
        return rows;
    }
    std::string Chosen() const {
        const int64_t row = orvex->GetPopup().GetListBox()->GetSelection();
        return row < 0 ? std::string() : orvex->GetPopup().GetEntries()[size_t(row)].text;
    }
    // Puts the caret just after the first occurrence of the marker text.
    void CaretAfter(const std::string& marker) { PutCaret(editor->GetText().find(marker) + marker.size()); }
    std::string Code() const { return WxStringToUtf8(container.GetString(XmlId::BlockContainerCode)); }

    TQuelvarineGame game;
    TQelObjRef container =
        game.CreateObject(TableId::BlockContainers, game.GetGameObject(), XmlId::GameBlockContainers, false);
    OrvexLangInterface* orvex = nullptr;
};
