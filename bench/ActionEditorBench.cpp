// The action editors with 1,000 entries: one field edit of a part of a 1,000-part action shown
// by the action page (the write, the part's description rebuilt and stored as its name, the
// notifications delivered) beside one redraw of a list box of 1,000 plain strings; and the
// command chooser opened over a catalogue of 1,000 definitions with one letter typed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/actions/ActionCommandSelector.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/TextBox.h"
#include "platform/MessageLog.h"
#include "tests/gui/skin/RecordingGraphics.h"

namespace {

constexpr int kEntries = 1000;
constexpr int32_t kPauseCommand = 30;

// Fixed advances, no glyphs: the editors' own work is measured.
class FixedFont : public GuiFont {
public:
    FixedFont() { lineHeight = 14; }
    bool Load(const wxString&, float) override { return true; }
    void DrawText(float, float, std::string_view, float, TextCache*) override {}
    int32_t GetTextWidth(std::string_view text) override { return 7 * int32_t(text.size()); }
};

void InstallFont() {
    static const bool installed = [] {
        SetGuiFontFactory([] { return std::make_unique<FixedFont>(); });
        return true;
    }();
    (void)installed;
}

// One definition per command: a pause-like part (one number, with its name template).
void InstallDefinitions(int count) {
    ActionPartDocument().clear();
    auto groups = std::make_unique<TXMLElement>();
    groups->name = "Groups";
    groups->AddChild("Flow", nullptr);
    ActionPartDocument().push_back(std::move(groups));
    auto parts = std::make_unique<TXMLElement>();
    parts->name = "ActionParts";
    for (int id = 0; id < count; ++id) {
        const std::string name = "Command" + std::to_string(id);
        TXMLElement& definition = parts->AddChild(name, nullptr);
        definition.SetInt("id", id);
        definition.SetString("group", "Flow");
        for (const char* child : {"link1", "link2", "integer1", "integer2", "integer3", "path", "string"})
            definition.AddChild(child, nullptr);
        definition.AddChild("integers", nullptr).SetInt("use", 2);
        definition.GetChild("integer1")->SetInt("max", 100000);
        SetLanguageText(name, "Wait for %int1 milliseconds, step " + std::to_string(id));
    }
    ActionPartDocument().push_back(std::move(parts));
}

struct Editor {
    Editor() {
        SetLogLevel(LOG_ERROR);
        InstallFont();
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        InitEditorCommandSystem(&game);
        root.SetSize(1280, 800);
    }
    ~Editor() {
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        SetEditorGame(nullptr);
        ActionPartDocument().clear();
        ClearLanguageTexts();
    }
    template <typename T> T* Add(T* child, float width, float height) {
        root.GetChildren().push_back(child);
        child->SetParent(&root);
        child->SetRect({0, 0, width, height});
        return child;
    }

    RecordingGraphics graphics;
    TQuelvarineGame game;
    BaseContainer root;
};

void BM_FieldEditInAThousandPartAction(benchmark::State& state) {
    Editor editor;
    InstallDefinitions(kPauseCommand + 1);
    const TQelObjRef action =
        editor.game.CreateObject(TableId::Actions, editor.game.GetGameObject(), XmlId::GameActions, false);
    for (int i = 0; i < kEntries; ++i)
        editor.game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false)
            .SetInt(XmlId::ActionPartCommand, kPauseCommand, 0);
    auto* page = editor.Add(new EditorActionProperties("Bench"), 1280, 800);
    page->Layout();
    page->SetObject(action);
    page->GetPartList().ToggleSelection(kEntries / 2, true);
    QelSpinCtrl& number = *page->GetPartPage().GetIntegerRow(0).numberA;
    int32_t value = 0;
    for (auto _ : state) {
        number.SetValue(++value);
        number.WriteValue();
        FlushLinkNotifications();
    }
    std::vector<TQelObjRef> parts;
    action.GetLinks(XmlId::ActionActionParts, 1, parts);
    if (parts[kEntries / 2].GetName().ToStdString() != "Wait for " + std::to_string(value) + " milliseconds, step 30")
        state.SkipWithError("the part was not renamed");
}
BENCHMARK(BM_FieldEditInAThousandPartAction)->Unit(benchmark::kMillisecond);

void BM_ListBoxRedrawOfAThousandStrings(benchmark::State& state) {
    Editor editor;
    auto* provider = new StringVecDataProvider;
    std::vector<std::string> rows;
    for (int i = 0; i < kEntries; ++i)
        rows.push_back("Wait for " + std::to_string(i) + " milliseconds, step 30");
    provider->SetItems(rows);
    auto* list = editor.Add(new ListBox(provider), 400, 14.0f * kEntries + 100);
    list->Layout();
    for (auto _ : state) {
        list->InvalidateItem(-1);
        list->Draw();
        editor.graphics.calls.clear();
    }
}
BENCHMARK(BM_ListBoxRedrawOfAThousandStrings)->Unit(benchmark::kMillisecond);

void BM_ChooserOpenedAndOneLetterTyped(benchmark::State& state) {
    Editor editor;
    InstallDefinitions(kEntries);
    size_t rows = 0;
    for (auto _ : state) {
        auto* chooser = editor.Add(new ActionCommandSelector, 500, 400);
        chooser->Layout();
        chooser->GetSearchBox().SetText("w");
        chooser->UpdateFilter();
        chooser->GetList().Draw();
        rows = chooser->GetCount(false);
        editor.root.RemoveChild(chooser);
        delete chooser;
        editor.graphics.calls.clear();
    }
    if (rows != size_t(kEntries)) state.SkipWithError("the search did not find every definition");
}
BENCHMARK(BM_ChooserOpenedAndOneLetterTyped)->Unit(benchmark::kMillisecond);

} // namespace
