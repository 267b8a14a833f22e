// SavegameFunctionNames: the handler names of a savegame checked against the engine's globals.
#include "runtime/control/SavegameFunctionNames.h"

#include <memory>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "lua/LuaEnvironment.h"
#include "runtime/texts/TextMarkupLayout.h"
#include "text/markup/HoverTag.h"

namespace {

// A hover tag's inner tag may be a hover tag again.
bool HoverTagsCallGameFunctions(const FXTag* tag, wxString& foreign) {
    // Follows the chain of nested hover tags inwards and ends at the first tag of another kind, or
    // at none. The kind is tested before the cast to HoverTag.
    for (; tag && tag->kind == FXTag::kHover; tag = static_cast<const HoverTag*>(tag)->inner.get()) {
        const HoverTag& hover = *static_cast<const HoverTag*>(tag);
        for (const std::string* handler : {&hover.hoverHandler, &hover.clickHandler}) {
            const wxString name = Utf8ToWxString(*handler);
            if (IsGameFunctionName(name)) continue;
            // Written only on failure, so the caller's string keeps its value when the handlers
            // pass.
            foreign = name;
            return false;
        }
    }
    return true;
}

} // namespace

// The empty name is let through before the lookup, since it stands for no function at all.
bool IsGameFunctionName(const wxString& name) {
    return name.empty() || !IsBuiltinGlobal(name);
}

bool SavedTextsCallGameFunctions(TQuelvarine& game, wxString& foreign) {
    std::vector<TQelObjRef> texts;
    game.GetObjects(TableId::ActiveTexts, texts, false);
    for (const TQelObjRef& state : texts) {
        // The current and the remaining text are separate fields of the record, and either can
        // carry hover tags, so both are read.
        for (const int32_t field : {XmlId::TextCurrentText, XmlId::TextRemainingText}) {
            wxString text = state.GetString(field);
            std::vector<std::unique_ptr<FXTag>> tags;
            std::vector<int32_t> lineBreaks;
            std::vector<wxString> lines;
            // Run for the tags alone; the lines and line breaks it fills are dropped with the
            // loop's locals.
            LayoutTaggedText(tags, lineBreaks, text, lines, -1, nullptr);
            for (const std::unique_ptr<FXTag>& tag : tags)
                if (!HoverTagsCallGameFunctions(tag.get(), foreign)) return false;
        }
    }
    return true;
}
