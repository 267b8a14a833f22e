// The property pages: selecting a character on the character page while each of its five font
// combos offers 10,000 fonts (on a new page, on a new page after a change to the project, and
// on the page already showing another character), beside filling five bare combo boxes with
// the same 10,000 names; switching the scene page between 1,000 scenes and menus (the page's
// SetObject, its refresh and layout).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorSceneProperties.h"
#include "gui/editorwidgets/ComboBox.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

constexpr int32_t kFontCount = 10000;
constexpr int32_t kFontCombos = 5;
constexpr int32_t kSceneCount = 1000;

std::string FontName(int32_t i) {
    return "Font " + std::to_string(i);
}

// The editor over a project that the setup function fills; torn down with the object.
class BenchProject {
public:
    BenchProject() {
        SetLogLevel(LOG_ERROR);
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        InitEditorCommandSystem(&game);
        LoadValidLinks(FromOsPath(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml"));
    }
    ~BenchProject() {
        FlushLinkNotifications();
        ClearValidLinkRules();
        ShutdownEditorCommandSystem();
        SetEditorGame(nullptr);
    }
    TQelObjRef Make(int32_t table, const TQelObjRef& parent, int32_t field, const std::string& name) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name.c_str()));
        return object;
    }
    TQuelvarineGame game;
};

void BM_SelectCharacterWithTenThousandFonts(benchmark::State& state) {
    BenchProject project;
    const TQelObjRef gameObject = project.game.GetGameObject();
    std::vector<TQelObjRef> fonts;
    for (int32_t i = 0; i < kFontCount; ++i)
        fonts.push_back(project.Make(TableId::Fonts, gameObject, XmlId::GameFontLinks, FontName(i)));
    const TQelObjRef characters[] = {project.Make(TableId::Characters, gameObject, XmlId::GameCharacterLinks, "Hero"),
                                     project.Make(TableId::Characters, gameObject, XmlId::GameCharacterLinks, "Guard")};
    // Each combo finds its value far down the list.
    for (int32_t field : {XmlId::CharacterFont, XmlId::CharacterInactiveDialogFont, XmlId::CharacterActiveDialogFont,
                          XmlId::CharacterInactiveUsedDialogFont, XmlId::CharacterActiveUsedDialogFont}) {
        characters[0].StoreLink(field, fonts[kFontCount - 1], false, false);
        characters[1].StoreLink(field, fonts[kFontCount / 2], false, false);
    }
    if (state.range(0) == 0) {
        // A page that is new for each selection, over the same project: the combos take the
        // entries the page before them filled.
        for (auto _ : state) {
            EditorCharacterProperties page;
            page.SetObject(characters[0]);
            benchmark::DoNotOptimize(page.GetFont(0)->GetCount());
        }
        return;
    }
    if (state.range(0) == 2) {
        // A new page after each change to the project (a font renamed): the list of 10,000
        // fonts is filled again, once for the five combos.
        int32_t turn = 0;
        for (auto _ : state) {
            state.PauseTiming();
            fonts[0].SetName(TUtf8String(FontName(turn++ & 1).c_str()));
            state.ResumeTiming();
            EditorCharacterProperties page;
            page.SetObject(characters[0]);
            benchmark::DoNotOptimize(page.GetFont(0)->GetCount());
        }
        return;
    }
    {
        EditorCharacterProperties page;
        int32_t turn = 0;
        for (auto _ : state) {
            page.SetObject(characters[turn++ & 1]);
            benchmark::DoNotOptimize(page.GetFont(0)->GetCount());
        }
        const TQelObjRef shown = turn & 1 ? fonts[kFontCount - 1] : fonts[kFontCount / 2];
        if (page.GetFont(0)->GetCount() < kFontCount || page.GetFont(4)->GetSelectedObject() != shown)
            state.SkipWithError("the combo does not offer the fonts");
    }
}
// 0: the page's first selection, 1: the next selections on the same page, 2: the page's first
// selection after a change.
BENCHMARK(BM_SelectCharacterWithTenThousandFonts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FillFiveCombosWithTenThousandNames(benchmark::State& state) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < kFontCount; ++i)
        names.push_back(FontName(i));
    ComboBox combos[kFontCombos];
    for (auto _ : state) {
        for (ComboBox& combo : combos) {
            combo.Clear();
            combo.Append("(none)");
            for (const std::string& name : names)
                combo.Append(name);
        }
        benchmark::DoNotOptimize(combos[0].GetCount());
    }
}
BENCHMARK(BM_FillFiveCombosWithTenThousandNames)->Unit(benchmark::kMillisecond);

void BM_SwitchScenePageBetweenScenesAndMenus(benchmark::State& state) {
    BenchProject project;
    std::vector<TQelObjRef> scenes;
    for (int32_t i = 0; i < kSceneCount; ++i) {
        scenes.push_back(project.Make(TableId::Scenes, project.game.GetGameObject(), XmlId::GameSceneLinks,
                                      "Scene " + std::to_string(i)));
        scenes.back().SetBool(XmlId::SceneIsMenu, i % 2 == 1, 0);
    }
    {
        EditorSceneProperties page;
        page.SetRect({0, 0, 600, 900});
        size_t next = 0;
        for (auto _ : state) {
            page.SetObject(scenes[next]);
            next = (next + 1) % scenes.size();
        }
    }
}
BENCHMARK(BM_SwitchScenePageBetweenScenesAndMenus)->Unit(benchmark::kMicrosecond);

} // namespace
