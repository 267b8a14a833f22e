// A script editor under a root with the Lua language service, in a skin whose script colours
// are numbered, so that a span's colour names its colour.
#pragma once

#include <map>
#include <set>

#include "gui/core/BaseContainer.h"
#include "gui/core/SkinManager.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScriptEditor.h"
#include "script/services/LuaLangInterface.h"
#include "script/services/LuaProjectIndex.h"
#include "tests/gui/widgets/EditTestSupport.h"

// Puts a script editor of fixed size under a root, gives it the Lua service and turns what the
// service produces into strings that tests can compare. The names listed here are registered as
// script colours numbered by their place, and ColorName uses the same list to turn a span's number
// back into a name. Load attaches a plain service if there is none, so a test that wants an index
// or a game calls Attach first.
inline const std::vector<std::string>& ScriptColorNames() {
    static const std::vector<std::string> names = {"foreground", "keyword", "string",  "knownglobal",
                                                   "comment",    "unknown", "upvalue", "field",
                                                   "warning",    "error",   "scope"};
    return names;
}

// An index of names with their assignment flags and child names.
class FakeProjectIndex : public LuaProjectIndex {
public:
    bool IsAssigned(const std::string& name) override { return assigned.count(name) != 0; }
    void ForEachName(const std::function<void(const std::string&)>& visit) override {
        for (const auto& name : names)
            visit(name);
    }
    void ForEachChildName(const std::vector<std::string>& path,
                          const std::function<void(const std::string&)>& visit) override {
        // Children exist for paths of one name, such as t; a deeper path like a.b lists nothing. A
        // name without an entry gets an empty one from the map and lists nothing either.
        if (path.size() != 1) return;
        for (const auto& child : children[path[0]])
            visit(child);
    }
    std::vector<std::string> names;
    // Independent of names: a name listed there doesn't count as assigned unless it is put in here
    // too.
    std::set<std::string> assigned;
    std::map<std::string, std::vector<std::string>> children;
};

class LuaServiceTest : public WidgetTest {
protected:
    LuaServiceTest() {
        // Numbers start at 1, so keyword, at index 1, becomes colour 2. Zero belongs to no name
        // and reads as "?".
        for (size_t i = 0; i < ScriptColorNames().size(); i++)
            skins.SetScriptColor(Utf8CStringToWxString(ScriptColorNames()[i].c_str()), uint32_t(i + 1));
        root.SetRect({0, 0, 800, 600});
        editor = new ScriptEditor;
        Adopt(root, editor);
        editor->SetRect({0, 0, 600, 400});
    }
    void Attach(LuaProjectIndex* index = nullptr, TQuelvarine* game = nullptr) {
        // The plain pointer is taken before the move, since owned is empty afterwards. A second
        // Attach destroys the earlier service through the assignment, so pointers to it or its
        // popup must not be kept.
        auto owned = std::make_unique<LuaLangInterface>(editor, index, game);
        service = owned.get();
        editor->languageService = std::move(owned);
    }
    void Load(const std::string& text) {
        if (service == nullptr) Attach();
        editor->ResetText(text);
    }
    // The colour name of the span of the n-th token with the text.
    std::string ColorAt(const std::string& text, int n = 0) const {
        for (const auto& token : service->GetTokens()) {
            // n counts down on matching tokens alone, because the text is compared first: with n =
            // 1 the first match is skipped and the second is used.
            if (token->getText() != text || n-- > 0) continue;
            // A span counts just when it starts exactly where the token does, so a shifted span
            // shows up as "none".
            for (const HighlightSpan& span : editor->spans)
                if (span.start == token->getStartIndex()) return ColorName(span.color);
        }
        return "none";
    }
    static std::string ColorName(uint32_t color) {
        return color >= 1 && color <= ScriptColorNames().size() ? ScriptColorNames()[color - 1] : "?";
    }
    // Each marker as "colour start-end message".
    std::vector<std::string> Markers() const {
        std::vector<std::string> out;
        for (const ScriptMarker& marker : editor->markers)
            out.push_back(ColorName(marker.color) + " " + std::to_string(marker.start) + "-" +
                          std::to_string(marker.end) + (marker.message.empty() ? "" : " " + marker.message));
        return out;
    }
    // The marked texts of the "scope" markers.
    std::vector<std::string> ScopeMarks() const {
        std::vector<std::string> out;
        for (const ScriptMarker& marker : editor->markers)
            if (ColorName(marker.color) == "scope")
                out.push_back(editor->GetText().substr(marker.start, marker.end - marker.start));
        return out;
    }
    // Positions are byte offsets into the text.
    void PutCaret(uint64_t position) { editor->carets[0] = {position, position, position, 0}; }
    void Type(const std::string& ascii) { TypeText(*editor, ascii); }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const CompletionEntry& entry : service->GetPopup().GetEntries())
            rows.push_back(entry.text);
        return rows;
    }
    std::string Selected() const {
        // A negative row means that nothing is selected and gives an empty string. The row also
        // serves as the entry's index, which requires list and entries to keep the same order.
        const int64_t row = service->GetPopup().GetListBox()->GetSelection();
        return row < 0 ? std::string() : service->GetPopup().GetEntries()[size_t(row)].text;
    }

    // Declared before root so that it is destroyed after it, and the widgets don't outlive their
    // skin.
    SkinManager skins;
    BaseContainer root;
    ScriptEditor* editor;
    // Not owning: the editor holds the service, and resetting its languageService leaves this
    // pointer dangling.
    LuaLangInterface* service = nullptr;
};
