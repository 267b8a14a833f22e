// The action page in a real window on the OpenGL renderer under the test's private X server,
// over the demo project's actions and the editor's own definition files, driven by xdotool:
// F3 opens the chooser, a typed search and Enter add the part, Ctrl+Z takes it back; a drag
// from the add button onto an object of a list opens the menu of commands that link it; a
// click on a sound part's play button previews its file at the part's volume and balance; the
// rows inside an If stand one level in, behind the guide bar of that level; an If Orvex body typed
// into its code pane answers the condition and is stored for the game. Screenshots of the page and the chooser are compared with golden pictures.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TActionPartRef.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/actions/ActionCommandSelector.h"
#include "editor/actions/ActionPartLinkOffers.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/blocks/view/QelBlockCtrl.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TTexture.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/InputTranslator.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/editor/EditorDemoProject.h"
#include "tests/editor/controls/RecordingSoundPreview.h"
#include "tests/editor/RendererTestWindow.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 500;
constexpr int32_t kListWidth = 200;
constexpr int32_t kIconSize = 16;

class ActionWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_NE(getcwd(startFolder, sizeof startFolder), nullptr);
        ASSERT_TRUE(screen.Open("actions", kWidth, kHeight, "1024x768x24", error)) << error;
        InstallBlockFonts();
        // The tree's skin has no toolbar pictures: blue squares stand in for them.
        SetSkinRoot(Utf8ToWxString(folder.Os("skin"))); // for this program's run
        screen.gui->SetPictureLoader([this](const std::string& path, float) -> std::shared_ptr<GuiPicture> {
            if (path.find("toolbar") == std::string::npos) return nullptr;
            auto picture = std::make_shared<GuiTexturePicture>();
            picture->texture.reset(screen.device->CreateTexture());
            picture->texture->Create(true, true, false, false, PIXEL_RGBA, kIconSize, kIconSize);
            std::vector<uint8_t> pixels(size_t(kIconSize) * kIconSize * 4);
            for (size_t i = 0; i < pixels.size(); i += 4)
                pixels[i] = 0x40, pixels[i + 1] = 0x80, pixels[i + 2] = 0xC0, pixels[i + 3] = 0xFF;
            picture->texture->UpdateAll(pixels.data());
            picture->width = picture->height = kIconSize;
            return picture;
        });
        skins = std::make_unique<SkinManager>();
        skins->SetSkinDirectory(std::string(QEL_SOURCE_DIR) + "/skins/0/");
        skins->LoadSkin();

        OpenDemoInEditor(folder, game, settings);
        if (HasFatalFailure()) return;
        const std::string xml = std::string(QEL_SOURCE_DIR) + "/xml/";
        ASSERT_TRUE(LoadTemplateXML(ActionPartDocument(), ActionPartTemplates(), Utf8ToWxString(xml + "actionParts.xml")));
        SortActionParts(ActionPartDocument());
        ASSERT_TRUE(LoadTemplateXML(ActionsDocument(), ActionsTemplates(), Utf8ToWxString(xml + "actions.xml")));
        ASSERT_TRUE(LoadLanguage(Utf8ToWxString(xml + "language.2.english.xml")));
        ASSERT_TRUE(LoadValidLinks(Utf8ToWxString(xml + "validlinks.xml")));
        UsedActionParts().clear();

        // The action of the demo with the most parts.
        std::vector<TQelObjRef> actions;
        game.GetObjects(TableId::Actions, actions, false);
        for (const TQelObjRef& candidate : actions)
            if (action.IsEmpty() || candidate.GetListCount(XmlId::ActionActionParts) >
                                        action.GetListCount(XmlId::ActionActionParts))
                action = candidate;
        ASSERT_FALSE(action.IsEmpty());
        ASSERT_TRUE(game.FindObjectByName(u"Hall", TableId::Scenes, hall));

        root = std::make_unique<BaseContainer>();
        root->SetSize(kWidth, kHeight);
        objects = new QelObjListCtrl;
        Place(objects, {0, 0, float(kListWidth), float(kHeight)});
        objectFilter = std::make_unique<TQelObjFilter>(&game, "\\eScenes\\VSceneObjects\\eObjects");
        objects->SetFilter(objectFilter.get(), 1, hall);
        page = new EditorActionProperties("Window");
        Place(page, {float(kListWidth), 0, float(kWidth - kListWidth), float(kHeight)});
        page->SetObject(action);
        page->Layout();
        Paint();
    }
    void TearDown() override {
        root.reset();
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        ClearValidLinkRules();
        ActionPartDocument().clear();
        ActionsDocument().clear();
        ClearLanguageTexts();
        SetEditorSettings(nullptr);
        SetEditorGame(nullptr);
        skins.reset();
        screen.Close();
        EXPECT_EQ(chdir(startFolder), 0);
    }
    void Place(Component* child, TRectF where) {
        root->GetChildren().push_back(child);
        child->SetParent(root.get());
        child->SetRect(where);
        child->Layout();
    }
    std::vector<uint8_t> Paint() {
        return screen.Paint([&] { root->Layout(); root->Draw(); }, true);
    }
    // The window system's pending input into the root, as the editor's loop takes it.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            translator.Translate(event, [&](Event* e) {
                if (e->type == kEventKeyDown && e->control && e->key == kKeyA + ('Z' - 'A')) {
                    EditorUndo();
                    return;
                }
                root->HandleEvent(e);
            });
        }
        FlushLinkNotifications();
        Paint();
    }
    void Run(const std::string& xdotool) {
        const std::string command = "xdotool " + xdotool;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SDL_Delay(50);
        SDL_PumpEvents();
        Pump();
    }
    void Golden(const std::string& name) {
        // Dialogs open with a short animation: its frames go by first.
        for (int frame = 0; frame < 30; ++frame)
            Paint();
        ExpectMatchesGoldenPng(Paint(), kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/" + name,
                               kWidth * kHeight / 200);
    }
    int32_t PartCount() { return action.GetListCount(XmlId::ActionActionParts); }
    std::string At(int32_t x, int32_t y) { return std::to_string(x) + " " + std::to_string(y); }
    // The window position of a point of a component.
    std::string WindowPoint(Component& component, int32_t x, int32_t y) {
        component.LocalToGlobal(x, y);
        return At(x, y);
    }

    char startFolder[4096] = {};
    RendererTestWindow screen;
    TempFolder folder;
    std::unique_ptr<SkinManager> skins;
    TQuelvarineGame game;
    TIniFile settings;
    TQelObjRef action, hall;
    std::unique_ptr<BaseContainer> root;
    std::unique_ptr<TQelObjFilter> objectFilter;
    QelObjListCtrl* objects = nullptr;
    EditorActionProperties* page = nullptr;
    InputTranslator translator;
};

TEST_F(ActionWindowTest, F3OpensTheChooserATypedSearchAndEnterAddTheRowCtrlZTakesItBack) {
    const int32_t before = PartCount();
    ASSERT_GT(before, 0);
    Golden("action-page.png");
    ListBox& list = page->GetPartList();
    // Its rows' text is drawn for the list's own background, which the skin must give.
    EXPECT_NE(list.backgroundColor, kSkinColorUnset);
    Run("mousemove --sync " + WindowPoint(list, 30, list.GetRowOffset(0) + 4));
    Run("click 1");
    EXPECT_EQ(list.GetSelection(), 0);
    Run("key F3");
    Component* focused = root->GetFocusedComponent();
    auto* chooser = focused ? dynamic_cast<ActionCommandSelector*>(focused->GetParent()) : nullptr;
    ASSERT_NE(chooser, nullptr);
    Run("type --delay 20 wait");
    // The window system may still be delivering the last letters.
    for (int i = 0; i < 40 && chooser->GetSearchBox().GetText() != "wait"; ++i) {
        SDL_Delay(25);
        SDL_PumpEvents();
        Pump();
    }
    ASSERT_EQ(chooser->GetSearchBox().GetText(), "wait");
    ASSERT_FALSE(chooser->GetRowCommands().empty());
    const int32_t first = chooser->GetRowCommands().front();
    Golden("action-chooser.png");
    Run("key Down Return");
    ASSERT_EQ(PartCount(), before + 1);
    std::vector<TQelObjRef> parts;
    action.GetLinks(XmlId::ActionActionParts, 1, parts);
    EXPECT_EQ(parts[1].GetInt(XmlId::ActionPartCommand), first); // below the selected row
    Run("key ctrl+z");
    EXPECT_EQ(PartCount(), before);
}

TEST_F(ActionWindowTest, ADragFromTheAddButtonOntoAnObjectOffersTheCommandsThatLinkIt) {
    const int32_t before = PartCount();
    ASSERT_GT(objects->GetCount(false), 0u);
    const TQelObjRef target = objects->GetRowObject(0);
    // The tree's rules: a scene object is the destination of a scene change (the first
    // command), the target of a walk, the source of a sound and more.
    const std::vector<ActionPartLinkOffer> offers = GetActionPartLinkOffers(target, 0);
    ASSERT_GT(offers.size(), 5u);
    EXPECT_EQ(offers.front().commandId, ActionCommand::ChangeScene);
    EXPECT_FALSE(offers.front().altLink);
    Bitmap& add = page->GetAddButton();
    Run("mousemove --sync " + WindowPoint(add, 4, 4));
    Run("mousedown 1");
    Run("mousemove --sync " + WindowPoint(*objects, 40, objects->GetRowOffset(0) + 4));
    Run("mousemove --sync " + WindowPoint(*objects, 50, objects->GetRowOffset(0) + 5));
    Run("mouseup 1");
    Golden("action-drop-menu.png");
    // The menu opens at the drop point; its first entry lies just below it.
    int32_t x = 60, y = objects->GetRowOffset(0) + 14;
    objects->LocalToGlobal(x, y);
    Run("mousemove --sync " + At(x, y));
    Run("click 1");
    ASSERT_EQ(PartCount(), before + 1);
    std::vector<TQelObjRef> parts;
    action.GetLinks(XmlId::ActionActionParts, 1, parts);
    bool linked = false;
    for (const TQelObjRef& part : parts)
        linked = linked || part.GetLink(XmlId::ActionPartLink) == target || part.GetLink(XmlId::ActionPartAltLink) == target;
    EXPECT_TRUE(linked);
    Run("key ctrl+z");
    EXPECT_EQ(PartCount(), before);
}

TEST_F(ActionWindowTest, AClickOnASoundPartsPlayButtonPreviewsItsFile) {
    TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    part.SetInt(XmlId::ActionPartCommand, ActionCommand::PlaySound, 0);
    part.SetPath(XmlId::ActionPartPath, u"sounds\\door.ogg", 0);
    part.SetInt(XmlId::ActionPartInt, 80, 0);
    part.SetInt(XmlId::ActionPartAltInt, -30, 0);
    EditorActionPartProperties& partPage = page->GetPartPage();
    partPage.SetObject(part);
    page->Layout();
    Paint();
    QelPathCtrl& path = partPage.GetPathCtrl();
    ASSERT_TRUE(path.IsVisible());
    Bitmap& play = *path.GetPlayButton();
    ASSERT_TRUE(play.IsVisible());
    RecordingSoundPreview player;
    Run("mousemove --sync " + WindowPoint(play, 4, 4));
    Run("click 1");
    EXPECT_EQ(player.calls, std::vector<std::string>{"play sounds\\door.ogg 80 -30"});
    Run("mousemove --sync " + WindowPoint(*path.GetStopButton(), 4, 4));
    Run("click 1");
    EXPECT_EQ(player.calls, (std::vector<std::string>{"play sounds\\door.ogg 80 -30", "stop 7"}));
}

// The body of an If Orvex part returns its condition: typed by keys, it checks without an error
// and its unit is stored in the part's own container, which the game runs.
TEST_F(ActionWindowTest, AnIfOrvexBodyTypedInItsCodePaneIsStoredForTheGame) {
    TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    part.SetInt(XmlId::ActionPartCommand, ActionCommand::IfOrvex, 0);
    EditorActionPartProperties& partPage = page->GetPartPage();
    partPage.SetObject(part);
    page->Layout();
    Paint();
    const TQelObjRef container = part.GetLink(XmlId::ActionPartLink);
    ASSERT_EQ(container.GetId().table, TableId::BlockContainers);
    // An empty body stands for a unit of its own; the typed one replaces it.
    const std::string empty = container.GetString(XmlId::BlockContainerCode).ToUtf8();
    QelScriptCtrl& code = partPage.GetBlockCtrl().CodePane();
    ASSERT_TRUE(code.IsVisible());
    Run("mousemove --sync " + WindowPoint(code, 20, 8));
    Run("click 1");
    const std::string body = "return true;";
    Run("type --delay 20 '" + body + "'");
    for (int i = 0; i < 40 && code.GetText() != body; ++i) {
        SDL_Delay(25);
        SDL_PumpEvents();
        Pump();
    }
    ASSERT_EQ(code.GetText(), body);
    EXPECT_EQ(container.GetString(XmlId::BlockContainerSource).ToUtf8(), body);
    const std::string unit = container.GetString(XmlId::BlockContainerCode).ToUtf8();
    EXPECT_EQ(unit.substr(0, 1), "#") << "the checked body's unit";
    EXPECT_NE(unit, empty) << "the unit of the typed body";
}

// Keypad Enter starts a new line in the code pane as Return does, and the body of two lines is
// stored.
TEST_F(ActionWindowTest, KeypadEnterStartsANewLineInTheCodePane) {
    TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    part.SetInt(XmlId::ActionPartCommand, ActionCommand::ExecOrvex, 0);
    EditorActionPartProperties& partPage = page->GetPartPage();
    partPage.SetObject(part);
    page->Layout();
    Paint();
    QelScriptCtrl& code = partPage.GetBlockCtrl().CodePane();
    ASSERT_TRUE(code.IsVisible());
    Run("mousemove --sync " + WindowPoint(code, 20, 8));
    Run("click 1");
    Run("type --delay 20 'int a = 1;'");
    Run("key KP_Enter");
    Run("type --delay 20 'a = a + 1;'");
    const std::string body = "int a = 1;\na = a + 1;";
    for (int i = 0; i < 40 && code.GetText() != body; ++i) {
        SDL_Delay(25);
        SDL_PumpEvents();
        Pump();
    }
    EXPECT_EQ(code.GetText(), body);
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink).GetString(XmlId::BlockContainerSource).ToUtf8(), "int a = 1;<br/>a = a + 1;");
}

// The If's own row carries its fold icon at the left edge, whole; the row below it is drawn one
// level in, with the first level's guide bar in front of its text.
TEST_F(ActionWindowTest, TheRowsOfAnIfStandOneLevelInBehindTheGuideBar) {
    std::vector<TQelObjRef> parts;
    action.GetLinksSorted(XmlId::ActionActionParts, parts);
    size_t opening = 0;
    while (opening < parts.size() && !TActionPartRef::IsIfCommand(parts[opening].GetInt(XmlId::ActionPartCommand)))
        ++opening;
    ASSERT_LT(opening + 1, parts.size()) << "the demo's longest action opens an If";
    ListBox& list = page->GetPartList();
    // A row away from the If is selected, so that neither row is drawn in the selected state.
    Run("mousemove --sync " + WindowPoint(list, 60, list.GetRowOffset(int64_t(parts.size()) - 1) + 4));
    Run("click 1");
    const std::vector<uint8_t> pixels = Paint();
    const auto pixel = [&](int32_t x, int32_t y) {
        list.LocalToGlobal(x, y);
        // In the toolkit's packing: red + 256 x green + 65536 x blue.
        const size_t at = (size_t(y) * kWidth + size_t(x)) * 3;
        return uint32_t(pixels[at]) | (uint32_t(pixels[at + 1]) << 8) | (uint32_t(pixels[at + 2]) << 16);
    };
    const float scale = GetUiScale();
    const int32_t guideX = int32_t(4 * scale);
    const int32_t inside = list.GetRowOffset(int64_t(opening) + 1) + 2;
    const int32_t ifRow = list.GetRowOffset(int64_t(opening)) + 2;
    EXPECT_EQ(pixel(guideX, inside), 0x145FC5u) << "the first level's guide bar";
    EXPECT_NE(pixel(guideX, ifRow), 0x145FC5u) << "the If itself stands at the outer level";
}

} // namespace
