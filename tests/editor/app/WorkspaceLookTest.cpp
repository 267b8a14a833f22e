// What an author sees of the workspaces in the editor's main window, worked by input alone:
// the scene properties' overlay leaves the screen with its workspace; the scripts' toolbar
// explains its check box and shows its style button's picture; a tooltip opens over a pointer
// that rests still; in a narrow window the texts cut to their room end in an ellipsis: the
// object and action lists' rows (on the screen ending in its dots), an action's parts, the
// scripts' functions outline; the audio mixer names buses, effects and presets in an author's
// words; a picture chosen from outside the project is copied in when the author agrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/bus/AudioBus.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/AudioMixerWorkspace.h"
#include "editor/audio/ReverbPresetTable.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelPathCtrl.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/OptionDialog.h"
#include "gui/widgets/TextBox.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/OverlayHandler.h"
#include "editor/workspaces/SceneToolSelection.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/core/GuiFont.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextMeasure.h"
#include "tests/editor/app/SceneCanvasFixture.h"

namespace {

template <class Kind> void CollectShown(Component& from, std::vector<Kind*>& found) {
    if (!from.IsVisible()) return;
    if (auto* kind = dynamic_cast<Kind*>(&from)) found.push_back(kind);
    if (auto* container = dynamic_cast<Container*>(&from))
        for (Component* child : container->GetChildren())
            CollectShown(*child, found);
}

class WorkspaceLook : public SceneCanvasFixture {
protected:
    void SetUp() override { StartOnTheDemo(); }
    void TearDown() override { StopTheDemo(); }
    // The window as narrow as a laptop's, laid out again.
    void Narrow() {
        windowWidth = 1024, windowHeight = 768;
        SDL_SetWindowSize(frame->GetSdlWindow(), windowWidth, windowHeight);
        input->Turns(5);
    }
    // The rows of the list drawn cut to its width: each shows its whole text or the start of it
    // and an ellipsis, no wider than the list. The rows that end in the ellipsis.
    static int32_t CutRows(ListBox& list) {
        int32_t cut = 0;
        GuiFont* font = GetDefaultFont();
        DataProvider* rows = list.GetDataProvider();
        for (uint64_t row = 0; rows && row < rows->GetCount(false); ++row) {
            const std::string_view shown = list.GetShownRowText(row);
            const std::string whole = rows->GetText(row);
            SCOPED_TRACE(whole);
            if (shown == whole) continue;
            EXPECT_TRUE(shown.ends_with(kEllipsis)) << shown;
            EXPECT_TRUE(whole.starts_with(shown.substr(0, FittedTextKept(shown, whole)))) << shown;
            if (font) {
                EXPECT_LE(font->GetTextWidth(shown), list.GetRect().width) << shown;
            }
            ++cut;
        }
        return cut;
    }
    // On the screen, the list's first row wider than the list ends in the dots of its ellipsis
    // inside the list: the rightmost text pixels of its line lie left of the list's right edge,
    // and those as wide as the ellipsis stand no higher than dots on the line, where a letter cut
    // at the edge would stand a letter's height.
    void ExpectTheCutRowEndsInDots(ListBox& list) {
        DataProvider* rows = list.GetDataProvider();
        uint64_t row = 0;
        GuiFont* font = GetDefaultFont();
        ASSERT_NE(font, nullptr);
        while (row < rows->GetCount(false) && font->GetTextWidth(rows->GetText(row)) <= list.GetRect().width)
            ++row;
        ASSERT_LT(row, rows->GetCount(false)) << "no row is wider than the list";
        int32_t left = 0, top = 0;
        list.LocalToGlobal(left, top);
        top += list.GetRowOffset(int64_t(row)) - list.GetScrollOffset().second;
        left -= list.GetScrollOffset().first;
        const int32_t right = left + int32_t(list.GetRect().width), height = list.GetRowHeight();
        const WindowShot shot = Shot();
        // The row's own colour is the one most of its pixels show.
        std::map<uint32_t, int32_t> colours;
        const auto colourAt = [&](int32_t x, int32_t y) {
            const uint8_t* p = shot.At({x, y});
            return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        };
        for (int32_t y = top; y < top + height; ++y)
            for (int32_t x = left; x < right; ++x)
                ++colours[colourAt(x, y)];
        const auto mostShown = [](const auto& a, const auto& b) { return a.second < b.second; };
        const uint32_t background = std::max_element(colours.begin(), colours.end(), mostShown)->first;
        const auto isText = [&](int32_t x, int32_t y) {
            const uint32_t c = colourAt(x, y);
            int32_t difference = 0;
            for (int32_t shift : {0, 8, 16})
                difference += std::abs(int32_t(c >> shift & 0xFF) - int32_t(background >> shift & 0xFF));
            return difference > 120;
        };
        // Two columns past the edge are searched too; the next widget's text begins further on.
        int32_t rightmost = -1;
        for (int32_t x = left; x < right + 2; ++x)
            for (int32_t y = top; y < top + height; ++y)
                if (isText(x, y)) rightmost = x;
        ASSERT_GE(rightmost, left) << "the row shows no text";
        EXPECT_LT(rightmost, right) << "the row's text reaches past its list";
        // The ellipsis' columns, less its left bearing and a column of the letter before it.
        const int32_t dots = font->GetTextWidth(kEllipsis);
        int32_t highest = top + height, lowest = top - 1;
        for (int32_t x = rightmost - dots + 3; x <= rightmost; ++x)
            for (int32_t y = top; y < top + height; ++y)
                if (isText(x, y)) highest = std::min(highest, y), lowest = std::max(lowest, y);
        EXPECT_LE(lowest - highest + 1, height / 4) << "the row ends in a letter, not in dots";
    }
};

// The scene's properties float over the workspace as a layer of the window; a click on another
// workspace's button takes them off the screen with the workspace, before the pointer moves on.
TEST_F(WorkspaceLook, TheScenePropertiesOverlayLeavesTheScreenWithItsWorkspace) {
    auto* view = OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
    ASSERT_TRUE(view);
    input->ClickOn(*view->settingsPicture);
    ASSERT_TRUE(input->TurnsUntil([&] { return view->scenePropertiesOverlay->IsVisible(); }));
    const auto overlaysShown = [this] {
        int32_t shown = 0;
        BaseContainer* root = frame->GetRoot();
        for (size_t i = 0; i < root->GetLayerCount(); ++i)
            if (root->GetLayer(i)->GetName() == "overlay" && root->GetLayer(i)->IsVisible()) ++shown;
        return shown;
    };
    ASSERT_EQ(overlaysShown(), 1);
    const wxPoint button = EditorInput::CentreOf(
        *frame->GetLeftToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(TableId::Interfaces)));
    input->Click(button);
    ASSERT_TRUE(input->TurnsUntil([] { return CurrentWorkspaceId() == TableId::Interfaces; }));
    input->Turns(2);
    EXPECT_EQ(overlaysShown(), 0) << "the scenes' overlay stays painted over the interfaces";
}

// The scripts' toolbar: the definition check box says what a definition script is, and the
// code style is chosen through the skin's picture button, not a text button that looks like a
// tooltip left behind.
TEST_F(WorkspaceLook, TheScriptsToolbarExplainsTheDefinitionBoxAndShowsTheStyleButtonsPicture) {
    ASSERT_TRUE(input->ClickWorkspaceButton(*frame, TableId::Scripts));
    input->Turns(3);
    auto* definition = dynamic_cast<CheckBox*>(FindShown(frame->GetRoot(), [](Component* c) {
        auto* box = dynamic_cast<CheckBox*>(c);
        return box && box->GetLabel() == GetLanguageText("#ScriptTypeDefinition");
    }));
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->GetTooltip(), GetLanguageText("#NoteScriptType"));
    auto* toolbar = dynamic_cast<Container*>(definition->GetParent());
    ASSERT_TRUE(toolbar);
    std::vector<Bitmap*> pictures;
    CollectShown(*toolbar, pictures);
    std::vector<Button*> buttons;
    CollectShown(*toolbar, buttons);
    EXPECT_TRUE(buttons.empty()) << "a text button beside the picture";
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_GT(pictures[0]->GetImageWidth(), 0) << "the style button shows its picture";
}

// A person rests the pointer on a toolbar button and waits: the window, idle otherwise, keeps
// drawing until the button's tooltip opens.
TEST_F(WorkspaceLook, ATooltipOpensOverAPointerRestingStill) {
    auto* view = OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
    ASSERT_TRUE(view);
    Bitmap* button = view->toolbar->GetButtonBitmap(SceneToolSelection::kObjectPolygons);
    ASSERT_TRUE(button);
    const wxPoint at = EditorInput::CentreOf(*button);
    input->Move(at + wxPoint(-2, 0));
    input->Move(at);
    EXPECT_TRUE(TurnsUntil([&] { return button->IsTooltipOpen(); })) << "no tooltip after 30 seconds";
    EXPECT_EQ(button->GetTooltip(), GetLanguageText("#ObjectPolygonTool"));
}

// A person works in a window of 1024 pixels: the rows too long for their docks end in an
// ellipsis where the dock ends, in the objects' list, the object's actions, the chosen action's
// parts and the scripts' functions outline.
TEST_F(WorkspaceLook, TextsANarrowWindowCutsEndInAnEllipsis) {
    Narrow();
    TQelObjRef hall, door;
    auto* view = OpenScene(u"Hall", hall);
    ASSERT_TRUE(view);
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Door", TableId::Objects, door));
    input->ClickRow(*view->objects, view->objects->FindRow(door.GetId()));
    ASSERT_TRUE(input->ClickDockTab(*view, "object_actions"));
    input->ClickRow(*view->objectActions, 0);
    input->Turns(3);
    EXPECT_GT(CutRows(*view->objectActions), 0) << "the door's actions fit their dock";
    EXPECT_GT(CutRows(view->objectActionPage->GetPartList()), 0) << "the action's parts fit their dock";
    ExpectTheCutRowEndsInDots(*view->objectActions);

    ASSERT_TRUE(input->ClickWorkspaceButton(*frame, TableId::Scripts));
    input->Turns(3);
    auto* scripts = dynamic_cast<QelObjListCtrl*>(FindShown(frame->GetRoot(), [](Component* c) {
        auto* list = dynamic_cast<QelObjListCtrl*>(c);
        return list && list->GetCount(false) > 0;
    }));
    ASSERT_TRUE(scripts);
    input->ClickRow(*scripts, 0);
    Component* workspace = scripts;
    while (workspace->GetParent() && !dynamic_cast<DockManager*>(workspace))
        workspace = workspace->GetParent();
    // The outline fills once the script's analysis is done.
    const auto outlineCut = [&] {
        std::vector<ListBox*> lists;
        CollectShown(*workspace, lists);
        int32_t cut = 0;
        for (ListBox* list : lists)
            if (list != scripts) cut += CutRows(*list);
        return cut;
    };
    EXPECT_TRUE(TurnsUntil([&] { return outlineCut() > 0; })) << "the functions outline shows its rows whole";
}

// The audio mixer in an author's words: the four volume buses that every game has read as the
// language file words them (their stored names, which the player finds them by, stay, and
// cannot be renamed); an effect offers its kinds and a reverb its presets as words; the
// generator's list has its label; a sound without a file is titled by its name alone.
TEST_F(WorkspaceLook, TheMixerNamesBusesEffectsAndPresetsInWords) {
    TQuelvarine& game = *GetEditorGame();
    const auto make = [&](int32_t kind, const char* name, int32_t field) {
        const TQelObjRef bus = game.CreateObject(TableId::AudioBusses, game.GetGameObject(), field, false);
        bus.SetInt(XmlId::AudioBusType, kind, TQuelvarineObject::kStoreAndNotify);
        bus.SetName(TUtf8String(name));
        return bus;
    };
    const TQelObjRef echo = make(soundengine::kEffectBus, "Hall echo", XmlId::GameAudioMixLinks);
    const TQelObjRef hum = make(soundengine::kGeneratorBus, "Hum", XmlId::GameAudioContainerLinks);
    const TQelObjRef bell = make(soundengine::kSoundBus, "Bell", XmlId::GameAudioContainerLinks);
    auto* view = OpenWorkspace<AudioMixerWorkspace>(TableId::AudioBusses);
    ASSERT_TRUE(view);
    QelObjTreeCtrl& tree = *view->busses->GetTree();
    AudioBusPage& page = *view->page;
    TQelObjRef music;
    for (const char* stored : {"eSoundVolume", "eMusicVolume", "eSpeechVolume", "eMovieVolume"}) {
        TQelObjRef bus;
        ASSERT_TRUE(game.FindObjectByName(Utf8ToWxString(stored), TableId::AudioBusses, bus)) << stored;
        TreeItem* row = FindObjectItem(tree, bus);
        ASSERT_TRUE(row) << stored;
        EXPECT_EQ(row->text, GetLanguageText(stored));
        EXPECT_EQ(row->text.find("Volume"), std::string::npos) << row->text;
        EXPECT_FALSE(tree.CanRenameHandler(row)) << "the player finds " << stored << " by its name";
        if (std::string(stored) == "eMusicVolume") music = bus;
    }
    input->ClickTreeRow(tree, FindObjectItem(tree, music));
    ASSERT_TRUE(input->TurnsUntil([&] { return view->GetPageState().selectedBus == music; }));
    EXPECT_EQ(page.title->GetText(), GetLanguageText("Bus") + ": " + GetLanguageText("eMusicVolume"));
    EXPECT_EQ(music.GetName().ToStdString(), "eMusicVolume");

    input->ClickTreeRow(tree, FindObjectItem(tree, echo));
    ASSERT_TRUE(input->TurnsUntil([&] { return page.presets->IsVisible(); }));
    ComboBox& kinds = *page.effectType;
    ASSERT_EQ(kinds.GetCount(), 10);
    EXPECT_EQ(kinds.GetItem(kinds.GetSelection()).text, GetLanguageText("EffectReverb"));
    for (int32_t i = 0; i < kinds.GetCount(); ++i)
        for (const char* raw : {"EAXReverb", "RingMod", "AutoWah"})
            EXPECT_NE(kinds.GetItem(i).text, raw);
    KeepScreenshot("mixer-effect");
    ComboBox& presets = *page.presets;
    const std::vector<std::string>& names = GetReverbPresetTable().names;
    ASSERT_EQ(presets.GetCount(), int32_t(names.size()));
    for (int32_t i = 0; i < presets.GetCount(); ++i) {
        EXPECT_EQ(presets.GetItem(i).text.find('_'), std::string::npos) << presets.GetItem(i).text;
        EXPECT_NE(presets.GetItem(i).text, names[size_t(i)]);
    }

    input->ClickTreeRow(tree, FindObjectItem(tree, hum));
    ASSERT_TRUE(input->TurnsUntil([&] { return page.generator->IsVisible(); }));
    input->Turns(2);
    ASSERT_TRUE(page.generatorLabel->IsVisible());
    EXPECT_EQ(page.generatorLabel->GetText(), GetLanguageText("GeneratorScript"));
    EXPECT_FALSE(page.eqLabel->IsVisible());
    int32_t labelX = 0, labelY = int32_t(page.generatorLabel->GetRect().height / 2);
    int32_t comboX = 0, comboY = int32_t(page.generator->GetRect().height / 2);
    page.generatorLabel->LocalToGlobal(labelX, labelY);
    page.generator->LocalToGlobal(comboX, comboY);
    EXPECT_LT(labelX, comboX) << "the label stands before its list";
    EXPECT_NEAR(labelY, comboY, page.generator->GetRect().height / 2) << "on its row";

    input->ClickTreeRow(tree, FindObjectItem(tree, bell));
    ASSERT_TRUE(input->TurnsUntil([&] { return view->GetPageState().selectedBus == bell; }));
    EXPECT_EQ(page.title->GetText(), GetLanguageText("Sound") + ": Bell");
    KeepScreenshot("mixer-words");
}

// The scene's picture taken from a folder outside the project: the window
// asks whether to copy it in, and Yes copies it into the project's "graphics" folder, where the
// scene then takes it from; a second copy of that name gets a name of its own.
TEST_F(WorkspaceLook, APictureFromOutsideTheProjectIsCopiedInWhenTheAuthorAgrees) {
    std::filesystem::create_directories(folder.Os("outside"));
    const std::string picture = folder.Os("outside/sunset.png");
    std::filesystem::copy_file(std::string(QEL_SOURCE_DIR) + "/template/room.png", picture);
    std::filesystem::create_directories(folder.Os("demo/graphics"));
    std::filesystem::copy_file(picture, folder.Os("demo/graphics/sunset.png"));
    auto* view = OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
    ASSERT_TRUE(view);
    TQelObjRef scene;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Hall", TableId::Scenes, scene));
    input->ClickRow(*view->scenes, view->scenes->FindRow(scene.GetId()));
    input->ClickOn(*view->settingsPicture);
    ASSERT_TRUE(input->TurnsUntil([&] { return view->scenePropertiesOverlay->IsVisible(); }));
    input->Turns(3);
    auto* path = dynamic_cast<QelPathCtrl*>(FindShown(view->scenePropertiesOverlay, [](Component* c) {
        auto* control = dynamic_cast<QelPathCtrl*>(c);
        return control && control->GetFileKind() == QelPathCtrl::kPicture;
    }));
    ASSERT_TRUE(path);
    ASSERT_EQ(path->GetObject(), scene);
    // Dropped from a file manager onto the picture's field, as a chosen file is taken.
    input->Move(EditorInput::CentreOf(*path->GetPathBox()));
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = frame->GetWindowId();
    drop.drop.file = SDL_strdup(picture.c_str());
    SDL_PushEvent(&drop);
    OptionDialog* question = nullptr;
    ASSERT_TRUE(input->TurnsUntil([&] { return (question = dynamic_cast<OptionDialog*>(frame->GetRoot()->GetTopLayer())); }));
    input->Turns(30);
    KeepScreenshot("copy-into-project");
    auto* yes = dynamic_cast<Button*>(FindShown(question, [](Component* c) {
        auto* button = dynamic_cast<Button*>(c);
        return button && button->GetLabel() == GetLanguageText("#ButtonYes");
    }));
    ASSERT_TRUE(yes);
    input->ClickOn(*yes);
    ASSERT_TRUE(input->TurnsUntil([&] { return path->GetPathBox()->GetText() == "sunset (2).png"; }))
        << path->GetPathBox()->GetText();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("demo/graphics/sunset (2).png")));
    std::string stored = scene.GetSprite(XmlId::SceneSprite).GetPathRef().ToStdString();
    std::replace(stored.begin(), stored.end(), '/', '\\');
    EXPECT_EQ(stored, "graphics\\sunset (2).png") << "the scene shows the copy";
}

} // namespace
