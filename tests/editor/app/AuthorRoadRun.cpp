// A small game made from nothing in the editor and played, by input alone: the editor's main
// window in a private X server with its own main loop takes only pushed SDL motion, buttons,
// keys and text, at places read from the editor's layout. One case per stage of the author's
// road, in order, on one editor: a new game from the home page into an empty folder; a scene
// with a background picture, a walkable area and a way system of two points; an object with a
// picture dragged into place and its polygon; a character whose standing and walking
// animations get their frames through the frame dialog; a left-click action on the object
// with a text part; save, close and reopen; the build with the plain exporter. The last case
// plays the packed game in the player by input alone. Each stage checks what the author sees.
// Its own program: the player starts and stops SDL itself.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/dialogs/BuildRuleTable.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "data/game/TTextRef.h"
#include "editor/actions/ActionCommandSelector.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/actions/TimelineCtrl.h"
#include "editor/actions/TimelineFramesCtrl.h"
#include "editor/app/DlgPosSelectionAdapter.h"
#include "editor/app/EditorMainLoop.h"
#include "editor/app/MainFrameServices.h"
#include "editor/app/MenuOverlayHandler.h"
#include "editor/app/TMainFrame.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/dialogs/DlgChooseQelObjAdv.h"
#include "editor/build/PlatformExporter.h"
#include "editor/dialogs/DlgBuild.h"
#include "editor/dialogs/DlgBuildProgress.h"
#include "editor/dialogs/DlgLoadGraphic.h"
#include "editor/controls/LinkChooser.h"
#include "editor/dialogs/LinkChooserDialogs.h"
#include "editor/dialogs/DlgNewGameInfo.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorGameProperties.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/EditorSceneProperties.h"
#include "editor/properties/animation/AnimationToolbar.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/workspaces/CharactersWorkspace.h"
#include "editor/workspaces/OverlayHandler.h"
#include "editor/workspaces/SceneToolSelection.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "files/TSprite.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "gui/editorwidgets/ModalLoop.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/Spinner.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerRuntime.h"
#include "player/input/TPlayerLoop.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/texts/TGText.h"
#include "tests/editor/CanvasInputSteps.h"
#include "tests/editor/app/SceneCanvasFixture.h"
#include "tests/player/GameClickEvents.h"

namespace {

// The pictures' colours, 0x00BBGGRR as the canvas checks read them.
constexpr uint32_t kFloorColour = 0x306040, kCrateColour = 0x2020D0, kHeroColour = 0xD02020;
constexpr int32_t kSceneWidth = 640, kSceneHeight = 480;
constexpr const char* kLine = "It is locked.";

// An RGB picture of one colour written as PNG (through the netpbm tools).
void WritePng(const std::string& path, int32_t width, int32_t height, uint32_t colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string ppm = path + ".ppm";
    {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        const char pixel[3] = {char(colour & 0xFF), char(colour >> 8 & 0xFF), char(colour >> 16 & 0xFF)};
        for (int32_t i = 0; i < width * height; ++i)
            out.write(pixel, 3);
    }
    const std::string command = "pnmtopng '" + ppm + "' > '" + path + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::filesystem::remove(ppm);
}

// The first shown component of the kind that passes the test.
template <class Kind> Kind* FindShownOf(Component* from, const std::function<bool(Kind*)>& test = nullptr) {
    return static_cast<Kind*>(FindShown(from, [&](Component* c) {
        auto* kind = dynamic_cast<Kind*>(c);
        return kind && (!test || test(kind));
    }));
}
Button* ButtonLabelled(Component* from, const char* key) {
    const std::string label = GetLanguageText(key);
    return FindShownOf<Button>(from, [&](Button* b) { return b->GetLabel() == label; });
}
Label* LabelReading(Component* from, const char* key) {
    const std::string text = GetLanguageText(key);
    return FindShownOf<Label>(from, [&](Label* l) { return l->GetText() == text; });
}

// The editor of the whole road, started by the first stage and ended by the play stage.
class RoadEditor : public SceneCanvasFixture {
public:
    void TestBody() override {}
    using MainWindowFixture::folder;
    using MainWindowFixture::frame;
    using MainWindowFixture::graphics;
    using MainWindowFixture::TurnsUntil;
    using MainWindowFixture::state;
    using MainWindowFixture::Screenshot;
    using MainWindowFixture::windowWidth;
    using SceneCanvasFixture::AddThroughList;
    using SceneCanvasFixture::AsRead;
    using SceneCanvasFixture::Centre;
    using SceneCanvasFixture::DrawAndSeePolygon;
    using SceneCanvasFixture::input;
    using SceneCanvasFixture::NewLink;
    using SceneCanvasFixture::PictureOf;
    using SceneCanvasFixture::Shot;

    void Start() {
        windowWidth = 1600, windowHeight = 1000;
        // The window's services as the editor installs them, before the frame sets itself up.
        StartMainWindow([this] { InstallMainFrameServices(frame); });
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        InitEditorCommandSystem(GetEditorGame());
        DlgPosSelectionAdapter::Install();
        InstallLinkChooserDialogs();
        frame->UpdateTitle(u"", false);
        SDL_SetWindowSize(frame->GetSdlWindow(), windowWidth, windowHeight);
        input = std::make_unique<EditorInput>(frame->GetWindowId(),
                                              [this] { return EditorMainLoopTurn(*graphics, state); });
        input->Turns(5);
    }
    void Stop() {
        if (!frame) return;
        SetModalFrame(nullptr);
        input.reset();
        SetLinkChooserFactory(nullptr);
        DlgPosSelectionAdapter::Uninstall();
        UninstallMainFrameServices();
        ShutdownEditorCommandSystem();
        StopMainWindow();
        frame = nullptr;
    }

    // The editor ended and started again in this process, on the same settings and screen.
    void Restart() {
        Stop();
        display.Stop();
        graphics = std::make_unique<EditorGraphics>();
        state = EditorLoopState();
        Start();
    }
    // A label of the main menu, the menu opened by its button.
    void ChooseFromMenu(const char* key) {
        input->ClickOn(*frame->GetLeftToolbar()->GetButtonBitmap(frame->GetMenuButton()));
        ASSERT_TRUE(TurnsUntil([&] { return frame->GetMenuOverlay()->IsVisible(); }));
        input->Turns(10);
        Label* entry = LabelReading(frame->GetMenuOverlay(), key);
        ASSERT_NE(entry, nullptr) << key;
        input->ClickOn(*entry);
    }
    template <class View> View* OpenWorkspace(int32_t id) {
        EXPECT_TRUE(input->ClickWorkspaceButton(*frame, id)) << id;
        input->Turns(3);
        return FindShownOf<View>(frame->GetRoot());
    }
    // The title as the next paint writes it.
    std::string Title() {
        Screenshot();
        return frame->GetTitleText();
    }
    // A picture typed into the file chooser a path control's browse button opens.
    void ChoosePicture(QelPathCtrl& path, const std::string& file) {
        InstallModalFramePainter(*graphics);
        input->ChooseFile(*path.GetBrowseButton(), file);
        input->Turns(3);
        SetModalFrame(nullptr);
    }

    // A number typed into a field: a click, Ctrl+A over the old text, the digits, Enter.
    void TypeNumber(Component& field, int32_t value) {
        input->ClickOn(field);
        input->WithControl(SDLK_a);
        input->Text(std::to_string(value));
        input->Tap(SDLK_RETURN);
    }
    // A link field's button opens the chooser, whose target list takes a click on the object's
    // row and whose OK closes it.
    void ChooseLink(QelLinkCtrl& link, const TQelObjRef& object) {
        input->ClickOn(*link.GetLinkButton());
        auto* chooser = dynamic_cast<DlgChooseQelObjAdv*>(frame->GetRoot()->GetTopLayer());
        ASSERT_NE(chooser, nullptr) << "no chooser";
        EXPECT_EQ(chooser->GetTitle(), "Choose an object");
        // One list of the scenes: the option's owner list, whose rows are the targets.
        QelObjListCtrl* targets = chooser->IsTargetListShown() ? chooser->GetTargetList() : chooser->GetOwnerList();
        const int32_t row = targets->FindRow(object.GetId());
        ASSERT_GE(row, 0);
        input->ClickRow(*targets, row);
        Button* ok = ButtonLabelled(chooser, "OK");
        ASSERT_NE(ok, nullptr);
        input->ClickOn(*ok);
        ASSERT_TRUE(TurnsUntil([&] { return link.GetLinkedObject() == object; }));
    }
    // A drop-down's entry of that text, chosen by a click on the box and one on the entry.
    void ChooseEntry(ComboBox& box, const std::string& text) {
        input->ClickOn(box);
        ASSERT_TRUE(TurnsUntil([&] { return box.IsPopupOpen(); }));
        ListBox& entries = *box.GetListBox();
        for (int32_t row = 0; row < box.GetCount(); ++row)
            if (box.GetItem(row).text == text) {
                input->Click(EditorInput::OnWindow(entries, {20, entries.GetRowOffset(row) + entries.GetRowHeight() / 2}));
                ASSERT_TRUE(TurnsUntil([&] { return !box.IsPopupOpen(); }));
                return;
            }
        FAIL() << "no entry " << text;
    }
    // The animation's row in the outfit tree, opened down to it and clicked: the page shows it.
    EditorAnimation* OpenAnimation(CharactersWorkspace& view, const TQelObjRef& animation) {
        QelObjTreeCtrl& tree = *view.outfits->GetTree();
        input->Turns(3);
        std::vector<TreeItem*> path;
        TreeItem* item = FindObjectItem(tree, animation);
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        for (TreeItem* above = item->parent; above && above != tree.GetRootItem(); above = above->parent)
            path.insert(path.begin(), above);
        for (TreeItem* above : path)
            if (!above->expanded) input->ClickTreeExpander(tree, above);
        input->ClickTreeRow(tree, item);
        auto* page = dynamic_cast<EditorAnimation*>(view.animationPage);
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && TurnsUntil([&] { return page->GetObject() == animation; }));
        return page;
    }
    // The frame dialog of the animation page's add-frame button takes the picture typed into
    // its chooser, and its OK adds the frame: the strip shows a cell for it and the page's
    // canvas the picture.
    void AddFrame(EditorAnimation& page, const std::string& picture, uint32_t colour) {
        TimelineCtrl& timeline = *page.GetTimeline();
        const int32_t before = timeline.GetFrameCount();
        const TRect strip = OnWindow(*timeline.GetFrames()), canvas = OnWindow(*page.GetCanvas());
        const WindowShot empty = Shot();
        EXPECT_EQ(ColouredPixels(empty, canvas, colour), 0) << "the canvas shows the picture before it is added";
        input->ClickOn(*page.GetToolbar()->GetButtonBitmap(page.GetButtonId(AnimationButton::AddFrame)));
        auto* dialog = dynamic_cast<DlgLoadGraphic*>(frame->GetRoot()->GetTopLayer());
        ASSERT_NE(dialog, nullptr) << "no frame dialog";
        Bitmap* browse = FindShownOf<Bitmap>(dialog, [](Bitmap* b) { return b->GetTooltip() == GetLanguageText("BrowsePath"); });
        ASSERT_NE(browse, nullptr);
        InstallModalFramePainter(*graphics);
        input->ChooseFile(*browse, picture);
        SetModalFrame(nullptr);
        ASSERT_TRUE(TurnsUntil([&] { return !dialog->GetPathBox()->GetText().empty(); }));
        Button* ok = ButtonLabelled(dialog, "OK");
        ASSERT_NE(ok, nullptr);
        input->ClickOn(*ok);
        ASSERT_TRUE(TurnsUntil([&] { return timeline.GetFrameCount() == before + 1; }));
        // The dialog's closing animation goes by.
        ASSERT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
        input->Turns(30);
        const WindowShot added = Shot();
        const TRect firstCell(strip.x, strip.y, 14, strip.height);
        EXPECT_GT(added.Difference(firstCell, empty), 10.0) << "no new cell in the strip";
        EXPECT_GT(ColouredPixels(added, canvas, colour), 100) << "the canvas does not show the new frame";
    }
    static TRect OnWindow(Component& component) {
        const wxPoint at = EditorInput::OnWindow(component, {0, 0});
        return TRect(at.x, at.y, int32_t(component.GetRect().width), int32_t(component.GetRect().height));
    }
    static int32_t ColouredPixels(const WindowShot& shot, TRect r, uint32_t colour) {
        int32_t count = 0;
        for (int32_t y = r.y; y < r.y + r.height; ++y)
            for (int32_t x = r.x; x < r.x + r.width; ++x)
                if (shot.HasColour({x, y}, colour)) ++count;
        return count;
    }

    std::string project, packed;
    TQelObjRef scene, crate, hero;
};

// The stages share one editor; each starts only where the one before ended.
class AuthorRoad : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        if (road) road->Stop();
        road.reset();
    }
    // Every stage after the first needs the stages before it.
    void Begin(int32_t stage) {
        ASSERT_EQ(reached, stage) << "the road stopped at stage " << reached;
        ASSERT_TRUE(road);
    }
    void Passed(int32_t stage) {
        if (!HasFailure()) reached = stage + 1;
    }
    static RoadEditor& R() { return *road; }
    static EditorInput& In() { return *road->input; }
    static TMainFrame& Frame() { return *road->frame; }

    static inline std::unique_ptr<RoadEditor> road;
    static inline int32_t reached = 0;
};

// No project yet: the home page's "New game", its note's OK, and the file typed into the save
// chooser make and save the empty game there; the game's page shows, the title names the new
// file without the modified mark.
TEST_F(AuthorRoad, ANewGameFromTheHomePageIsSavedIntoAnEmptyFolder) {
    road = std::make_unique<RoadEditor>();
    R().Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(Begin(0));
    const std::string folder = R().folder.Os("road");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(std::filesystem::is_empty(folder));
    ASSERT_EQ(CurrentWorkspaceId(), -2);
    Label* link = LabelReading(Frame().GetRoot(), "#StartupNewGame");
    ASSERT_NE(link, nullptr);
    In().ClickOn(*link);
    auto* note = dynamic_cast<DlgNewGameInfo*>(Frame().GetRoot()->GetTopLayer());
    ASSERT_NE(note, nullptr) << "no note before the new game";
    Button* ok = ButtonLabelled(note, "OK");
    ASSERT_NE(ok, nullptr);
    R().project = folder + "/Road.qed";
    InstallModalFramePainter(*R().graphics);
    In().ChooseFile(*ok, R().project);
    ASSERT_TRUE(R().TurnsUntil([&] { return std::filesystem::exists(R().project) && !Frame().IsLoadingOrSaving(); }));
    SetModalFrame(nullptr);
    ASSERT_TRUE(R().TurnsUntil([&] { return CurrentWorkspaceId() != -2; }));
    const std::string title = R().Title();
    EXPECT_NE(title.find("Road.qed"), std::string::npos) << title;
    EXPECT_EQ(title.find('*'), std::string::npos) << title;
    std::vector<TQelObjRef> scenes;
    GetEditorGame()->GetGameObject().GetLinksSorted(XmlId::GameSceneLinks, scenes);
    EXPECT_TRUE(scenes.empty());
    // It builds from the command line with the default rules, and its lines have a font, whose
    // file lies beside the project.
    TStringList rules;
    GetEditorGame()->GetGameObject().GetStringList(XmlId::GameBuildRules, rules);
    ASSERT_EQ(rules.size(), DefaultBuildRules().size());
    for (size_t i = 0; i < rules.size(); ++i)
        EXPECT_EQ(std::string(rules[i].CStr()), DefaultBuildRules()[i]);
    std::vector<TQelObjRef> fonts;
    GetEditorGame()->GetGameObject().GetLinksSorted(XmlId::GameFontLinks, fonts);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_TRUE(fonts[0].GetBool(XmlId::FontTrueTypeFont));
    const std::string fontPath = fonts[0].GetPath(XmlId::FontTrueTypeFontPath).ToUtf8();
    ASSERT_EQ(fontPath.rfind("fonts\\", 0), 0u) << fontPath;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/fonts/" + fontPath.substr(6))) << fontPath;
    EXPECT_EQ(GetEditorGame()->GetGameObject().GetLink(XmlId::GameObjectFont), fonts[0]);
    Passed(0);
}

// The scenes list's add button makes the scene; the scene page's picture chooser gives it the
// background, which the canvas shows; on a new way system its borders take a walkable area
// drawn by clicks and its points two connected points laid by two clicks.
TEST_F(AuthorRoad, ASceneGetsABackgroundAWalkableAreaAndAWaySystemOfTwoPoints) {
    ASSERT_NO_FATAL_FAILURE(Begin(1));
    auto* view = R().OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
    ASSERT_NE(view, nullptr);
    const TQelObjRef game = GetEditorGame()->GetGameObject();
    R().scene = R().AddThroughList(*view->scenes, game, XmlId::GameSceneLinks, "Scene");
    const TQelObjRef scene = R().scene;
    ASSERT_TRUE(scene.IsSet());
    ASSERT_TRUE(R().TurnsUntil([&] { return view->canvas->GetCurrentObject() == scene; }));

    // The background, through the page the settings picture opens.
    const std::string background = R().folder.Os("road/graphics/floor.png");
    WritePng(background, kSceneWidth, kSceneHeight, kFloorColour);
    ASSERT_NE(view->settingsPicture, nullptr);
    In().ClickOn(*view->settingsPicture);
    ASSERT_TRUE(R().TurnsUntil([&] { return view->scenePage->IsVisible() && view->scenePage->GetObject() == scene; }));
    R().ChoosePicture(*view->scenePage->GetSprite(), background);
    ASSERT_TRUE(R().TurnsUntil([&] { return !scene.GetSprite(XmlId::SceneSprite).GetPath().empty(); }));
    EXPECT_EQ(scene.GetSprite(XmlId::SceneSprite).GetPath(), u"graphics\\floor.png");
    // The settings picture's second click puts the page away.
    In().ClickOn(*view->settingsPicture);
    ASSERT_TRUE(R().TurnsUntil([&] { return !view->scenePropertiesOverlay->IsVisible(); }));
    TToolBox& canvas = *view->canvas;
    In().Move(EditorInput::OnCanvas(canvas, {320, 100}));
    EXPECT_TRUE(R().Shot().HasColour(EditorInput::OnCanvas(canvas, {300, 200}), kFloorColour))
        << "the canvas does not show the background";

    // The way system, its walkable area and its two points.
    ASSERT_TRUE(In().ClickDockTab(*view, "way"));
    QelObjTreeCtrl& tree = *view->ways->GetTree();
    TreeItem* folderItem = EditorInput::FindTreeItem(tree, {GetLanguageText("#WaySystems")});
    ASSERT_NE(folderItem, nullptr);
    In().ClickTreeRow(tree, folderItem);
    const std::vector<TQelObjRef> none;
    In().ClickOn(*view->ways->GetToolbar()->GetButtonBitmap(view->ways->GetAddButton()));
    In().Tap(SDLK_ESCAPE);
    const TQelObjRef way = R().NewLink(scene, XmlId::SceneWaySystems, none);
    ASSERT_TRUE(way.IsSet());
    In().Turns(5);
    EXPECT_EQ(scene.GetListCount(XmlId::SceneWaySystems), 1) << "one click, one way system";
    EXPECT_EQ(scene.GetLink(XmlId::SceneCurrentWaySystem), way);
    TreeItem* wayItem = FindObjectItem(tree, way);
    ASSERT_NE(wayItem, nullptr);
    const auto node = [&](const char* key) {
        for (TreeItem* child : wayItem->children)
            if (child->text == GetLanguageText(key)) return child;
        return static_cast<TreeItem*>(nullptr);
    };
    if (!wayItem->expanded) In().ClickTreeExpander(tree, wayItem);
    ASSERT_NE(node("#WayBorders"), nullptr);
    In().ClickTreeRow(tree, node("#WayBorders"));
    R().DrawAndSeePolygon(canvas, way, XmlId::WaySystemBorder, {{20, 300}, {620, 300}, {620, 470}, {20, 470}},
                          {320, 100});
    ASSERT_FALSE(HasFatalFailure());

    In().ClickTreeRow(tree, node("#WayPoints"));
    const std::vector<FloatPoint> laid = {{100, 400}, {500, 400}};
    In().AddWayPoints(canvas, laid);
    std::vector<TQelObjRef> points;
    ASSERT_TRUE(R().TurnsUntil([&] { return way.GetLinksSorted(XmlId::WaySystemPoints, points) && points.size() == 2; }));
    std::vector<TQelObjRef> relations;
    points[0].GetLinksSorted(XmlId::PointRelations, relations);
    EXPECT_EQ(relations, std::vector<TQelObjRef>{points[1]});
    In().Move(EditorInput::OnCanvas(canvas, {320, 100}));
    const wxPoint middle = EditorInput::OnCanvas(canvas, {300, 400});
    EXPECT_GT(R().Shot().WhitePixels(TRect(middle.x - 3, middle.y - 3, 7, 7)), 0) << "no line between the points";
    EXPECT_EQ(scene.GetListCount(XmlId::SceneWaySystems), 1);
    Passed(1);
}

// The objects list's add button makes the crate; its page's chooser gives it a picture, which
// a drag carries from the top left corner onto the floor; the polygon button and five clicks
// draw its polygon around the picture.
TEST_F(AuthorRoad, AnObjectsPictureIsDraggedIntoPlaceAndItsPolygonDrawn) {
    ASSERT_NO_FATAL_FAILURE(Begin(2));
    auto* view = R().OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
    ASSERT_NE(view, nullptr);
    TToolBox& canvas = *view->canvas;
    ASSERT_TRUE(R().TurnsUntil([&] { return canvas.GetCurrentObject() == R().scene; }));
    ASSERT_TRUE(In().ClickDockTab(*view, "objects"));
    R().crate = R().AddThroughList(*view->objects, R().scene, XmlId::SceneObjects);
    const TQelObjRef crate = R().crate;
    ASSERT_TRUE(crate.IsSet());
    ASSERT_TRUE(R().TurnsUntil([&] { return view->objectPage->GetObject() == crate; }));
    const std::string picture = R().folder.Os("road/graphics/crate.png");
    WritePng(picture, 60, 40, kCrateColour);
    R().ChoosePicture(*view->objectPage->GetSprite(), picture);
    ASSERT_TRUE(R().TurnsUntil([&] { return RoadEditor::PictureOf(*view, crate).width > 0; }));
    const TRect start = RoadEditor::PictureOf(*view, crate);
    EXPECT_EQ(wxPoint(start.x, start.y), wxPoint(0, 0));

    // Selected by a click, dragged onto the floor: drawn there, not at the corner any more.
    const FloatPoint grip = RoadEditor::Centre(start), target{400, 330};
    In().SelectByClick(canvas, grip);
    In().Drag(canvas, grip, target);
    const TPointList read = RoadEditor::AsRead(canvas, {grip, target});
    const wxPoint moved = wxPoint(start.x, start.y) + (read[1] - read[0]);
    ASSERT_TRUE(R().TurnsUntil([&] {
        return crate.GetLink(XmlId::ObjectSprite).GetSprite(XmlId::SpriteSprite).GetPosition() == moved;
    }));
    In().Move(EditorInput::OnCanvas(canvas, {320, 100}));
    const WindowShot placed = R().Shot();
    const TRect there = RoadEditor::PictureOf(*view, crate);
    EXPECT_TRUE(placed.HasColour(EditorInput::OnCanvas(canvas, RoadEditor::Centre(there)), kCrateColour))
        << "the crate is not drawn where it was dropped";
    EXPECT_FALSE(placed.HasColour(EditorInput::OnCanvas(canvas, grip), kCrateColour))
        << "the crate is still drawn in the corner";
    // The selected crate shows its frame in the active colours.
    const wxPoint frameTop = EditorInput::OnCanvas(canvas, {float(there.x + there.width / 2), float(there.y)});
    EXPECT_GT(placed.WhitePixels(TRect(frameTop.x - 10, frameTop.y - 1, 20, 3)), 0) << "no selection frame";

    In().ClickOn(*view->toolbar->GetButtonBitmap(SceneToolSelection::kObjectPolygons));
    ASSERT_TRUE(R().TurnsUntil([&] { return view->toolbar->IsButtonChecked(SceneToolSelection::kObjectPolygons); }));
    const TRect r = there;
    R().DrawAndSeePolygon(canvas, crate, XmlId::ObjectPolygon,
                          {{float(r.x - 4), float(r.y - 4)},
                           {float(r.x + r.width + 4), float(r.y - 4)},
                           {float(r.x + r.width + 4), float(r.y + r.height + 4)},
                           {float(r.x - 4), float(r.y + r.height + 4)}},
                          {320, 100});
    // Back to the graphics tool for the stages after.
    In().ClickOn(*view->toolbar->GetButtonBitmap(SceneToolSelection::kGraphics));
    // The walk-to point, typed into the page's position: on the floor before the crate.
    R().TypeNumber(*view->objectPage->GetPosition()->GetXSpinner(), 420);
    R().TypeNumber(*view->objectPage->GetPosition()->GetYSpinner(), 400);
    EXPECT_EQ(crate.GetPoint(XmlId::ObjectPosition), wxPoint(420, 400));
    Passed(2);
}

// The characters list's add button makes the hero with an outfit; the first standing and the
// first walking animation each get a frame through the animation page's add-frame button and
// the frame dialog. The character page's start scene is chosen in the link chooser and the
// start position typed; the game's page makes him the active character and the scene the
// first one.
TEST_F(AuthorRoad, ACharactersStandingAndWalkingAnimationsGetFramesThroughTheFrameDialog) {
    ASSERT_NO_FATAL_FAILURE(Begin(3));
    auto* view = R().OpenWorkspace<CharactersWorkspace>(TableId::Characters);
    ASSERT_NE(view, nullptr);
    const TQelObjRef game = GetEditorGame()->GetGameObject();
    R().hero = R().AddThroughList(*view->characters->GetList(), game, XmlId::GameCharacterLinks);
    const TQelObjRef hero = R().hero;
    ASSERT_TRUE(hero.IsSet());
    // Made through the list, the character speaks in the new game's font.
    std::vector<TQelObjRef> fonts;
    game.GetLinksSorted(XmlId::GameFontLinks, fonts);
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(hero.GetLink(XmlId::CharacterFont), fonts[0]);
    std::vector<TQelObjRef> outfits, standing, walking;
    ASSERT_TRUE(hero.GetLinksSorted(XmlId::CharacterOutfits, outfits) && !outfits.empty());
    ASSERT_TRUE(outfits[0].GetLinksSorted(XmlId::OutfitStandingAnimations, standing) && !standing.empty());
    ASSERT_TRUE(outfits[0].GetLinksSorted(XmlId::OutfitWalkAnimations, walking) && !walking.empty());
    const std::string picture = R().folder.Os("road/graphics/hero.png");
    WritePng(picture, 40, 80, kHeroColour);
    for (const TQelObjRef& animation : {standing[0], walking[0]}) {
        EditorAnimation* page = R().OpenAnimation(*view, animation);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 0);
        R().AddFrame(*page, picture, kHeroColour);
        ASSERT_FALSE(HasFatalFailure());
        TSpriteList sprites;
        animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].GetPath(), u"graphics\\hero.png");
    }

    // Where he starts.
    ASSERT_TRUE(In().ClickDockTab(*view, "properties"));
    EditorCharacterProperties& page = *view->characterPage;
    ASSERT_TRUE(R().TurnsUntil([&] { return page.IsVisible() && page.GetObject() == hero; }));
    R().ChooseLink(*page.GetStartScene(), R().scene);
    ASSERT_FALSE(HasFatalFailure());
    R().TypeNumber(*page.GetStartPosition()->GetXSpinner(), 150);
    R().TypeNumber(*page.GetStartPosition()->GetYSpinner(), 420);
    EXPECT_EQ(hero.GetLink(XmlId::CharacterStartScene), R().scene);
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterStartPos), wxPoint(150, 420));

    // The game's page: the active character and the first scene.
    auto* gamePage = R().OpenWorkspace<EditorGameProperties>(-1);
    ASSERT_NE(gamePage, nullptr);
    const auto linkBox = [&](int32_t field) {
        return FindShownOf<QelLinkComboBox>(gamePage, [field](QelLinkComboBox* box) { return box->GetField() == field; });
    };
    ASSERT_NE(linkBox(XmlId::GameFirstCharacter), nullptr);
    R().ChooseEntry(*linkBox(XmlId::GameFirstCharacter), hero.GetName().ToStdString());
    EXPECT_EQ(game.GetLink(XmlId::GameFirstCharacter), hero);
    ASSERT_NE(linkBox(XmlId::GameFirstScene), nullptr);
    R().ChooseEntry(*linkBox(XmlId::GameFirstScene), R().scene.GetName().ToStdString());
    EXPECT_EQ(game.GetLink(XmlId::GameFirstScene), R().scene);
    R().Screenshot();
    EXPECT_EQ(linkBox(XmlId::GameFirstCharacter)->GetSelectedItem().text, hero.GetName().ToStdString());
    EXPECT_EQ(linkBox(XmlId::GameFirstScene)->GetSelectedItem().text, R().scene.GetName().ToStdString());
    Passed(3);
}

// The crate's actions list's add button makes its left-click action; the action page's add
// button opens the part chooser, where "show text" typed and the text part's row chosen add
// the part, spoken by the active character; the line is typed into the part's text.
TEST_F(AuthorRoad, ALeftClickActionOnTheObjectGetsATextPart) {
    ASSERT_NO_FATAL_FAILURE(Begin(4));
    auto* view = R().OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(In().ClickDockTab(*view, "objects"));
    const TQelObjRef crate = R().crate;
    In().ClickRow(*view->objects, view->objects->FindRow(crate.GetId()));
    ASSERT_TRUE(R().TurnsUntil([&] { return view->objectPage->GetObject() == crate; }));
    ASSERT_TRUE(In().ClickDockTab(*view, "object_actions"));
    const TQelObjRef action = R().AddThroughList(*view->objectActions, crate, XmlId::ObjectActions);
    ASSERT_TRUE(action.IsSet());
    EXPECT_EQ(action.GetInt(XmlId::ActionExecutionType), 7) << "a new object action answers the left click";
    EditorActionProperties& page = *view->objectActionPage;
    ASSERT_TRUE(R().TurnsUntil([&] { return page.IsVisible() && page.GetObject() == action; }));
    EXPECT_EQ(page.GetExecutionTypeControl().GetSelectedItem().text, GetLanguageText("ExecLeftClick"));

    In().ClickOn(page.GetAddButton());
    auto* selector = FindShownOf<ActionCommandSelector>(Frame().GetRoot()->GetTopLayer());
    ASSERT_NE(selector, nullptr) << "no part chooser";
    In().Text("show text");
    ASSERT_TRUE(R().TurnsUntil([&] { return selector->GetSearchBox().GetText() == "show text"; }));
    const std::vector<int32_t>& commands = selector->GetRowCommands();
    const auto textRow = std::find(commands.begin(), commands.end(), 23);
    ASSERT_NE(textRow, commands.end());
    ListBox& rows = selector->GetList();
    const int32_t row = int32_t(textRow - commands.begin());
    In().Click(EditorInput::OnWindow(rows, {30, rows.GetRowOffset(row) + rows.GetRowHeight() / 2}));
    In().Tap(SDLK_RETURN);
    ASSERT_TRUE(R().TurnsUntil([&] { return action.GetListCount(XmlId::ActionActionParts) == 1; }));
    ASSERT_TRUE(R().TurnsUntil([&] { return !Frame().GetRoot()->HasModalLayer(); }));
    std::vector<TQelObjRef> parts;
    action.GetLinksSorted(XmlId::ActionActionParts, parts);
    const TQelObjRef part = parts[0];
    EXPECT_EQ(part.GetInt(XmlId::ActionPartCommand), 23);
    EXPECT_EQ(part.GetLink(XmlId::ActionPartAltLink), R().hero) << "the active character speaks";

    // The line, typed into the part's text; a click on the parts list ends the entry.
    In().Turns(5);
    EditorActionPartProperties& partPage = page.GetPartPage();
    TextBox& line = *partPage.GetLinkText(0).GetTextBox();
    ASSERT_TRUE(line.IsVisible());
    In().ClickOn(line);
    In().Text(kLine);
    In().Click(EditorInput::OnWindow(page.GetPartList(), {30, page.GetPartList().GetRowOffset(0) + 4}));
    ASSERT_TRUE(R().TurnsUntil([&] {
        const TQelObjRef text = part.GetLink(XmlId::ActionPartLink);
        return text.IsSet() && TTextRef(text).GetText() == Utf8ToWxString(kLine);
    }));
    In().Turns(5);
    EXPECT_EQ(line.GetText(), kLine);
    Passed(4);
}

// Ctrl+S saves: the title loses its mark. Ctrl+Q, the menu's Quit, closes the editor without a question;
// started again, the home page's recent file opens the game unmodified, with everything made
// on the road: the canvas shows the crate where it was dropped.
TEST_F(AuthorRoad, TheGameIsSavedClosedAndReopenedWithNothingLost) {
    ASSERT_NO_FATAL_FAILURE(Begin(5));
    EXPECT_NE(R().Title().find('*'), std::string::npos);
    In().WithControl(SDLK_s);
    ASSERT_TRUE(R().TurnsUntil([&] { return R().Title().find('*') == std::string::npos && !Frame().IsLoadingOrSaving(); }))
        << R().Title();
    // The keys arrive together: the loop takes them in one turn, the last it runs.
    for (const auto& [key, down] : {std::pair{SDLK_LCTRL, true}, {SDLK_q, true}, {SDLK_q, false}, {SDLK_LCTRL, false}}) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = Frame().GetWindowId();
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    EXPECT_FALSE(EditorMainLoopTurn(*R().graphics, R().state)) << "the editor did not end";
    EXPECT_TRUE(EditorWindowList::Windows().empty());

    R().Restart();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(CurrentWorkspaceId(), -2);
    Label* recent = FindShownOf<Label>(Frame().GetRoot(), [](Label* l) { return l->GetText() == "Road.qed"; });
    ASSERT_NE(recent, nullptr) << "the home page does not list the game";
    In().ClickOn(*recent);
    ASSERT_TRUE(R().TurnsUntil([&] { return CurrentWorkspaceId() == -1 && !Frame().IsLoadingOrSaving(); }));
    const std::string title = R().Title();
    EXPECT_NE(title.find("Road.qed"), std::string::npos) << title;
    EXPECT_EQ(title.find('*'), std::string::npos) << title;

    TQuelvarineGame& game = *GetEditorGame();
    ASSERT_TRUE(game.FindObjectByName(u"Scene0", TableId::Scenes, R().scene));
    ASSERT_TRUE(game.FindObjectByName(u"Object0", TableId::Objects, R().crate));
    ASSERT_TRUE(game.FindObjectByName(u"Character0", TableId::Characters, R().hero));
    const TQelObjRef gameObject = game.GetGameObject(), scene = R().scene, crate = R().crate;
    EXPECT_EQ(gameObject.GetLink(XmlId::GameFirstScene), scene);
    EXPECT_EQ(gameObject.GetLink(XmlId::GameFirstCharacter), R().hero);
    EXPECT_EQ(scene.GetSprite(XmlId::SceneSprite).GetPath(), u"graphics\\floor.png");
    const TQelObjRef way = scene.GetLink(XmlId::SceneCurrentWaySystem);
    ASSERT_TRUE(way.IsSet());
    EXPECT_EQ(way.GetListCount(XmlId::WaySystemPoints), 2);
    TPointList polygon;
    way.GetPointList(XmlId::WaySystemBorder, polygon);
    EXPECT_EQ(polygon.size(), 4u);
    crate.GetPointList(XmlId::ObjectPolygon, polygon);
    EXPECT_EQ(polygon.size(), 4u);
    std::vector<TQelObjRef> actions, parts;
    ASSERT_TRUE(crate.GetLinksSorted(XmlId::ObjectActions, actions) && actions.size() == 1);
    ASSERT_TRUE(actions[0].GetLinksSorted(XmlId::ActionActionParts, parts) && parts.size() == 1);
    EXPECT_EQ(TTextRef(parts[0].GetLink(XmlId::ActionPartLink)).GetText(), Utf8ToWxString(kLine));
    // One standing and one walking animation with the hero's frame.
    std::vector<TQelObjRef> outfits;
    ASSERT_TRUE(R().hero.GetLinksSorted(XmlId::CharacterOutfits, outfits) && !outfits.empty());
    for (const int32_t field : {XmlId::OutfitStandingAnimations, XmlId::OutfitWalkAnimations}) {
        std::vector<TQelObjRef> animations;
        outfits[0].GetLinksSorted(field, animations);
        int32_t framed = 0;
        for (const TQelObjRef& animation : animations) {
            TSpriteList sprites;
            animation.GetSpriteList(XmlId::AnimationSprites, sprites);
            if (sprites.size() == 1 && sprites[0].GetPath() == u"graphics\\hero.png") ++framed;
        }
        EXPECT_EQ(framed, 1) << field;
    }

    // The scene on the canvas, with the crate where it was dropped.
    auto* view = R().OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
    ASSERT_NE(view, nullptr);
    In().ClickRow(*view->scenes, view->scenes->FindRow(scene.GetId()));
    ASSERT_TRUE(R().TurnsUntil([&] { return view->canvas->GetCurrentObject() == scene; }));
    ASSERT_TRUE(R().TurnsUntil([&] { return RoadEditor::PictureOf(*view, crate).width > 0; }));
    In().Move(EditorInput::OnCanvas(*view->canvas, {320, 100}));
    const TRect there = RoadEditor::PictureOf(*view, crate);
    EXPECT_NE(wxPoint(there.x, there.y), wxPoint(0, 0));
    EXPECT_TRUE(R().Shot().HasColour(EditorInput::OnCanvas(*view->canvas, RoadEditor::Centre(there)), kCrateColour));
    EXPECT_EQ(R().Title().find('*'), std::string::npos) << "choosing the scene modified the game";
    Passed(5);
}

// The build dialog from the menu: the output file chosen through the browse button beside its
// box, the packed-files platform clicked, Build; the progress dialog ends with success and the
// packed game is there.
TEST_F(AuthorRoad, TheGameIsBuiltWithThePlainExporter) {
    ASSERT_NO_FATAL_FAILURE(Begin(6));
    R().ChooseFromMenu("BuildGame...");
    ASSERT_FALSE(HasFatalFailure());
    DlgBuild* build = Frame().GetBuildDialog();
    ASSERT_NE(build, nullptr);
    R().packed = R().folder.Os("packed/Road.qel");
    In().ChooseFile(build->GetBrowseButton(), R().packed);
    // The box shows the chosen file as the system writes it.
    EXPECT_EQ(build->GetOutputFile(), R().packed);
    // The packed-files row is the last: the wheel brings it into the list's view.
    ListBox& platforms = build->GetPlatformList();
    In().Wheel(EditorInput::CentreOf(platforms.GetParent() ? *platforms.GetParent() : platforms), -10);
    In().ClickRow(platforms, kPlatformQelFiles);
    ASSERT_EQ(build->GetSelectedPlatform(), kPlatformQelFiles);
    Button* start = ButtonLabelled(build, "BuildGame");
    ASSERT_NE(start, nullptr);
    In().ClickOn(*start);
    ASSERT_TRUE(R().TurnsUntil([&] { return Frame().GetBuildProgress() && Frame().GetBuildProgress()->GetState().done; }))
        << (Frame().GetBuildProgress() ? "the build did not end" : "no build started");
    const DlgBuildProgress& progress = *Frame().GetBuildProgress();
    std::string log;
    for (const std::string& line : progress.GetState().lines)
        log += line + "\n";
    EXPECT_TRUE(progress.Succeeded()) << log;
    EXPECT_EQ(progress.GetState().percentText, "100 %") << log;
    EXPECT_TRUE(std::filesystem::is_regular_file(R().packed));
    Passed(6);
}

// The player on the packed game, by pointer alone: the hero stands where the author put him in
// the first scene; a click on the floor walks him there (the game has no command interface); a
// click on the crate shows its line at once, as a left-click action runs without a walk.
TEST_F(AuthorRoad, ThePackedGameIsPlayedByInputAlone) {
    ASSERT_NO_FATAL_FAILURE(Begin(7));
    R().Stop();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string log = R().folder.Os("player.log");
    const char* argv[] = {"qelplayer", "-w", "-r", "Game", "-lf", log.c_str(), R().packed.c_str()};
    TPlayer player;
    int exitCode = 0;
    ASSERT_TRUE(InitPlayer(player, 7, argv, exitCode)) << exitCode;
    // The player is shut down whatever the checks found.
    [&] {
        TGameControl& control = player.runtime->Control();
        const auto passes = [&](int32_t count) {
            for (int32_t i = 0; i < count; ++i) {
                ASSERT_TRUE(player.runtime->Loop().RunPass());
                SDL_Delay(5);
            }
        };
        const auto await = [&](const std::function<bool()>& done) {
            const uint32_t end = SDL_GetTicks() + 20000;
            while (!done() && SDL_GetTicks() < end && player.runtime->Loop().RunPass())
                SDL_Delay(5);
            return done();
        };
        const auto click = [&](wxPoint game) {
            PushGamePointer(control, game);
            passes(2);
            PushGameLeftClick(control, game);
            passes(2);
        };
        passes(20);
        ASSERT_EQ(control.GetCurrentScene().GetName().ToStdString(), "Scene0");
        TQelObjRef heroObject;
        ASSERT_TRUE(player.game->FindObjectByName(u"Character0", TableId::Characters, heroObject));
        const TGCharacter* hero = TGCharacter::Find(heroObject);
        ASSERT_NE(hero, nullptr) << "the hero is not in the scene";
        EXPECT_EQ(hero->GetPosition(), wxPoint(150, 420));
        EXPECT_EQ(hero->GetState(), TGCharacter::kStateStanding);
        EXPECT_EQ(hero->GetAnimationKind(), TGCharacter::kStanding);
        EXPECT_FALSE(control.IsTextShown());

        // The floor.
        click({500, 410});
        ASSERT_TRUE(await([&] { return hero->GetState() == TGCharacter::kStateWalking; })) << "he does not walk: " << hero->GetPosition().x << "," << hero->GetPosition().y << " state " << hero->GetState();
        ASSERT_TRUE(await([&] { return hero->GetState() == TGCharacter::kStateStanding; })) << "he does not arrive";
        EXPECT_LT(std::abs(hero->GetPosition().x - 500) + std::abs(hero->GetPosition().y - 410), 20)
            << hero->GetPosition().x << "," << hero->GetPosition().y;

        // The crate, in the middle of its polygon.
        // Presses this far apart are never a double click.
        SDL_Delay(520);
        TQelObjRef crate;
        ASSERT_TRUE(player.game->FindObjectByName(u"Object0", TableId::Objects, crate));
        TPointList polygon;
        crate.GetPointList(XmlId::ObjectPolygon, polygon);
        ASSERT_EQ(polygon.size(), 4u);
        click({(polygon[0].x + polygon[2].x) / 2, (polygon[0].y + polygon[2].y) / 2});
        ASSERT_TRUE(await([&] { return control.IsTextShown(); })) << "no text after the click on the crate";
        const TGText* shown = control.GetCurrentText();
        ASSERT_NE(shown, nullptr);
        ASSERT_FALSE(shown->GetLines().empty());
        EXPECT_EQ(shown->GetLines().front().ToUtf8(), kLine);
        // Laid out in the new game's font: a line without a font has no width and is not seen.
        ASSERT_FALSE(shown->GetLineWidths().empty());
        EXPECT_GT(shown->GetLineWidths().front(), 0);
        // Its letters stand apart: a quarter of the font's size per letter at the least (squeezed
        // together, as the spacing of a picture font draws a TrueType face, they took a tenth).
        std::vector<TQelObjRef> fonts;
        player.game->GetGameObject().GetLinksSorted(XmlId::GameFontLinks, fonts);
        ASSERT_EQ(fonts.size(), 1u);
        const float size = fonts[0].GetFloat(XmlId::FontSize);
        EXPECT_GE(shown->GetLineWidths().front(), int32_t(std::strlen(kLine) * size / 4))
            << "the line is squeezed";
    }();
    ShutdownPlayer(player);
    Passed(7);
}

} // namespace
