// The canvas in a real window on the OpenGL renderer under the test's private X server: a tool
// box showing the demo's hall at zoom 2 with its objects, driven by SDL input; a drag by the
// window system's own pointer and Ctrl+Z put an object there and back; a polygon drawn, closed,
// reshaped and undone by the pointer; a filled area with a hole; a way system laid by clicks
// with a character's walk previewed at the pointer.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TPolygonTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/canvas/TWaypointsTool.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/InputTranslator.h"
#include "gui/core/KeyCodes.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/EditorDemoProject.h"
#include "tests/editor/canvas/CanvasRendererPictures.h"
#include "tests/editor/RendererTestWindow.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/platform/TempFolder.h"

namespace {

// Window and tool box share this size, so a pointer position in the window is also a position in
// the box.
constexpr int32_t kCanvasWidth = 480, kCanvasHeight = 320;

// Gives each test its own window, demo project and tool box. Run sends real pointer or key input
// and hands it on through Pump, Paint returns the resulting frame, and the tests compare that
// frame or the game's data with what the input should have done.
class CanvasWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The load makes the project's folder the working folder; it goes with each test.
        ASSERT_NE(getcwd(startFolder, sizeof startFolder), nullptr);
        ASSERT_TRUE(screen.Open("canvas", kCanvasWidth, kCanvasHeight, "640x480x24", error)) << error;
        pictures = InstallCanvasRendererPictures(*screen.renderer);

        OpenDemoInEditor(folder, game, settings);
        // A fatal assertion inside a called function leaves only that function, so SetUp has to
        // stop here by itself.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game.FindObjectByName(u"Hall", TableId::Scenes, hall));

        root = std::make_unique<BaseContainer>();
        root->SetSize(kCanvasWidth, kCanvasHeight);
        // The raw pointer is handed to root's child list, and root frees the box; TearDown does
        // not delete it separately.
        box = new TToolBox;
        box->SetParent(root.get());
        root->GetChildren().push_back(box);
        box->SetSize(kCanvasWidth, kCanvasHeight);
        TTool* objects = CreateTool(u"ObjectsTool", box);
        objects->name = u"ObjectsTool";
        objects->Init(XmlId::SceneObjects, 0, u"GraphicsTool",
                      {"Condition=VObjectCondition", "ConditionNegate=VObjectConditionNegate",
                       "DefaultAnimation=VObjectAnimation", "Sprite=VObjectSprite",
                       "SpriteLabel=#SceneObjectSprite", "Animations=VObjectAnimations",
                       "ObjectCenter=VObjectCenter"});
        objects->SetFilter(TQelObjFilter(&game, "\\eScenes"));
        box->AddTool(objects, true, false);
        box->SetBackgroundField(XmlId::SceneSprite);
        box->SetObject(hall);
        // Zoom 2 with the key on the floor (160, 250 in the hall) in view.
        box->SetView(200, 380, 2.0f);
    }
    // This also runs when SetUp stopped halfway. The order matters: the canvas goes while game,
    // settings and renderer still exist, the global settings and game pointers are cleared before
    // the members they point to die, and the picture layer goes before the window that holds its
    // renderer.
    void TearDown() override {
        root.reset();
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        SetEditorSettings(nullptr);
        SetEditorGame(nullptr);
        pictures.reset();
        screen.Close();
        // Leaves the project folder before the folder member is destroyed, and gives the next test
        // the starting folder it expects.
        EXPECT_EQ(chdir(startFolder), 0);
    }

    // The window's frame as the canvas paints it, RGB rows from the top.
    std::vector<uint8_t> Paint() {
        return screen.Paint([&] { root->Draw(); }, false);
    }
    // Delivers the window system's pending input to the canvas; Ctrl+Z undoes as the editor does.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            translator.Translate(event, [&](Event* e) {
                // Z is reached by counting 25 on from kKeyA, which relies on letter key codes
                // being consecutive.
                if (e->type == kEventKeyDown && e->control && e->key == kKeyA + ('Z' - 'A')) {
                    GetCommandQueue()->Undo();
                    // Leaves only the lambda, so the canvas does not see this key press while the
                    // remaining events are still delivered.
                    return;
                }
                root->HandleEvent(e);
            });
        }
        // Flushed after the last event, so that a test reading the tools or the game next sees the
        // changes already passed on.
        FlushLinkNotifications();
    }
    // std::system waits for xdotool to finish, and the short delay gives the X server time to
    // deliver the events before they are pumped. A failing command ends Run but not the test that
    // called it.
    void Run(const std::string& xdotool) {
        const std::string command = "xdotool " + xdotool;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SDL_Delay(50);
        SDL_PumpEvents();
        Pump();
    }
    // If the object is missing, the test is marked as failed but goes on with the reference as the
    // search left it.
    TQelObjRef KeyOnTheFloor() {
        TQelObjRef object;
        EXPECT_TRUE(game.FindObjectByName(u"Key on the floor", TableId::Objects, object));
        return object;
    }

    // Members are destroyed in reverse order: hall goes before game, and game and settings go
    // before folder.
    char startFolder[4096] = {};
    RendererTestWindow screen;
    TempFolder folder;
    std::shared_ptr<void> pictures;
    TQuelvarineGame game;
    TIniFile settings;
    TQelObjRef hall;
    std::unique_ptr<BaseContainer> root;
    // Owned by root, and so invalid once TearDown has reset root.
    TToolBox* box = nullptr;
    InputTranslator translator;
};

TEST_F(CanvasWindowTest, TheHallAtZoomTwoWithItsObjects) {
    EXPECT_EQ(box->GetCanvasWidth(), 640);
    // The pointer over the key: its hover frame shows (without delay) over the marquees.
    Run("mousemove --sync 140 140");
    const std::vector<uint8_t> rgb = Paint();
    // Window (10, 12) shows the hall's pixel (105, 196), twice as large.
    TPictureIO hallPicture;
    ASSERT_TRUE(hallPicture.LoadFromFile(FromOsPath(folder.Os("demo/pictures/hall.png")), 2));
    // The colour carries red in its lowest byte, then green, then blue, hence the shifts below.
    // The tolerance of 2 allows for rounding in the renderer.
    const uint32_t expected = hallPicture.GetPixelColor(wxPoint(105, 196), 1.0f);
    // Three bytes per pixel, rows from the top: (12 * 480 + 10) * 3 = 17310.
    const size_t at = (size_t(12) * kCanvasWidth + 10) * 3;
    EXPECT_NEAR(rgb[at], int(expected & 0xFF), 2);
    EXPECT_NEAR(rgb[at + 1], int(expected >> 8 & 0xFF), 2);
    EXPECT_NEAR(rgb[at + 2], int(expected >> 16 & 0xFF), 2);
    // The last argument is half a percent of the frame's 153600 pixels, 768.
    ExpectMatchesGoldenPng(rgb, kCanvasWidth, kCanvasHeight,
                           std::string(QEL_TEST_DATA) + "/editor/canvas-hall.png",
                           kCanvasWidth * kCanvasHeight / 200);
}

TEST_F(CanvasWindowTest, AnInterfaceBarStandsWhereThePlayerDrawsIt) {
    TQelObjRef commands;
    ASSERT_TRUE(game.FindObjectByName(u"Commands", TableId::Interfaces, commands));
    box->SetBackgroundField(XmlId::InterfaceSprite);
    box->SetObject(commands);
    // The demo's bar is 640 x 60 at (0, 300): the canvas reaches to its lower edge.
    EXPECT_EQ(box->GetCanvasWidth(), 640);
    EXPECT_EQ(box->GetCanvasHeight(), 360);
    // At zoom 0.5 without an offset, a window position is half the canvas position, and the whole
    // 640 x 360 canvas fits in the window.
    box->SetView(0, 0, 0.5f);
    const std::vector<uint8_t> rgb = Paint();
    // The first placeholder's dark inside, canvas (424, 330), is at window (212, 165); at the
    // canvas's top, window (212, 15), nothing is drawn.
    const auto pixel = [&](int x, int y) {
        const size_t at = (size_t(y) * kCanvasWidth + x) * 3;
        return std::array<int, 3>{rgb[at], rgb[at + 1], rgb[at + 2]};
    };
    const std::array<int, 3> inside = pixel(212, 165);
    EXPECT_NEAR(inside[0], 30, 3);
    EXPECT_NEAR(inside[1], 25, 3);
    EXPECT_NEAR(inside[2], 20, 3);
    EXPECT_NE(pixel(212, 15), inside);
}

TEST_F(CanvasWindowTest, ADragAndCtrlZPutTheKeyThereAndBack) {
    const TQelObjRef key = KeyOnTheFloor();
    const TQelObjRef sprite = key.GetLink(XmlId::ObjectSprite);
    ASSERT_FALSE(sprite.IsEmpty());
    // Kept so that the checks measure the move itself and do not depend on where the demo places
    // the key.
    const wxPoint start = sprite.GetSprite(XmlId::SpriteSprite).GetPosition();
    Paint();
    // Canvas (170, 260) is at window (2 * 170 - 200, 2 * 260 - 380).
    Run("mousemove --sync 140 140");
    Run("mousedown 1");
    // The drag goes in two steps of (20, 10) window pixels. Together that is (40, 20), which zoom
    // 2 halves to the (20, 10) expected of the sprite.
    Run("mousemove --sync 160 150");
    Run("mousemove --sync 180 160");
    Run("mouseup 1");
    EXPECT_EQ(sprite.GetSprite(XmlId::SpriteSprite).GetPosition(), start + wxPoint(20, 10));
    const std::vector<uint8_t> dragged = Paint();
    ExpectMatchesGoldenPng(dragged, kCanvasWidth, kCanvasHeight,
                           std::string(QEL_TEST_DATA) + "/editor/canvas-hall-dragged.png",
                           kCanvasWidth * kCanvasHeight / 200);
    // A single undo must take back both pointer moves, so the whole drag has to count as one
    // command.
    Run("key ctrl+z");
    EXPECT_EQ(sprite.GetSprite(XmlId::SpriteSprite).GetPosition(), start);
}

TEST_F(CanvasWindowTest, APolygonIsDrawnClosedReshapedAndUndoneByThePointer) {
    const TQelObjRef key = KeyOnTheFloor();
    auto* polygon = static_cast<TPolygonTool*>(CreateTool(u"PolygonTool", box));
    polygon->tableId = TableId::Objects;
    polygon->Init(-1, XmlId::ObjectPolygon, wxString(), {});
    // Empties the key's polygon first, so that the clicks start a new outline.
    key.SetPointList(XmlId::ObjectPolygon, {}, 0);
    box->AddTool(polygon, true, true);
    polygon->SetObject(key, -1);
    Paint();
    // Window (x, y) is canvas ((x + 200) / 2, (y + 380) / 2).
    for (const char* at : {"100 100", "200 100", "150 200", "101 101"}) {
        Run(std::string("mousemove --sync ") + at);
        Run("click 1");
    }
    // The fourth click, at window (101, 101), falls next to the first corner at (100, 100). It
    // closes the polygon instead of adding a point, which leaves three corners.
    EXPECT_FALSE(polygon->IsCreating());
    TPointList points;
    key.GetPointList(XmlId::ObjectPolygon, points);
    EXPECT_EQ(points, (TPointList{{150, 240}, {200, 240}, {175, 290}}));
    // The outline is drawn (dashed) along the top edge.
    const std::vector<uint8_t> drawn = Paint();
    // Row 100 is canvas y 240, the top edge. The scan stays 10 pixels clear of the corners at 100
    // and 200, and asks for only 30 of 80 pixels because the gaps between dashes do not match.
    int outlinePixels = 0;
    for (int x = 110; x < 190; ++x) {
        const size_t at = (size_t(100) * kCanvasWidth + size_t(x)) * 3;
        outlinePixels += std::abs(drawn[at] - 0xB3) < 8 && std::abs(drawn[at + 1] - 0xB3) < 8;
    }
    EXPECT_GT(outlinePixels, 30);
    // Takes the second corner from window (200, 100) to (220, 120), which is (10, 10) on the
    // canvas: (200, 240) becomes (210, 250).
    Run("mousemove --sync 200 100");
    Run("mousedown 1");
    Run("mousemove --sync 210 110");
    Run("mousemove --sync 220 120");
    Run("mouseup 1");
    key.GetPointList(XmlId::ObjectPolygon, points);
    EXPECT_EQ(points, (TPointList{{150, 240}, {210, 250}, {175, 290}}));
    Run("key ctrl+z");
    key.GetPointList(XmlId::ObjectPolygon, points);
    EXPECT_EQ(points, (TPointList{{150, 240}, {200, 240}, {175, 290}}));
    // The tool holds its own copy of the corners, which must follow the undo as the stored field
    // does.
    EXPECT_EQ(polygon->GetPolygons()[0][1], wxPoint(200, 240));
}

TEST_F(CanvasWindowTest, AFilledAreaLeavesItsHoleClear) {
    const TQelObjRef key = KeyOnTheFloor();
    // The point (-10000, -10000) separates two outlines: the outer rectangle from (120, 210) to
    // (260, 330), and the hole from (170, 250) to (210, 290).
    key.SetPointList(XmlId::ObjectPolygon,
                     {{120, 210},
                      {260, 210},
                      {260, 330},
                      {120, 330},
                      {-10000, -10000},
                      {170, 250},
                      {210, 250},
                      {210, 290},
                      {170, 290}},
                     0);
    // Painted with the polygon already stored but the area tool not yet added, so the difference
    // between the frames comes from that tool.
    const std::vector<uint8_t> before = Paint();
    TTool* areas = CreateTool(u"ObjectsTool", box);
    areas->Init(XmlId::SceneObjects, XmlId::ObjectPolygon, u"PolygonTool", {"DrawOnlyArea=true"});
    box->AddTool(areas, false, true);
    areas->SetObject(hall, -1);
    const std::vector<uint8_t> after = Paint();
    // Window pixel of canvas (x, y): (2x - 200, 2y - 380); red rises in the area, not in the hole.
    const auto redRise = [&](int x, int y) {
        const size_t at = (size_t(2 * y - 380) * kCanvasWidth + size_t(2 * x - 200)) * 3;
        // Subtracting the change in green cancels an even change in brightness: red and green both
        // up by 30 give 0, while red alone up by 30 gives 30.
        return int(after[at]) - int(before[at]) - (int(after[at + 1]) - int(before[at + 1]));
    };
    EXPECT_GT(redRise(140, 230), 20);
    EXPECT_GT(redRise(240, 310), 20);
    EXPECT_LT(std::abs(redRise(190, 270)), 4);
}

TEST_F(CanvasWindowTest, AWaySystemIsLaidByClicksAndWalkedByThePreview) {
    const TQelObjRef floor = hall.GetLink(XmlId::SceneCurrentWaySystem);
    ASSERT_FALSE(floor.IsEmpty());
    TQelObjRef everyday;
    ASSERT_TRUE(game.FindObjectByName(u"Everyday", TableId::Outfits, everyday));
    std::vector<TQelObjRef> walks;
    everyday.GetLinks(XmlId::OutfitWalkAnimations, 0, walks);
    ASSERT_FALSE(walks.empty());
    auto* ways = static_cast<TWaypointsTool*>(CreateTool(u"WaypointsTool", box));
    ways->Init(-1, XmlId::WaySystemPoints, wxString(), {});
    box->AddTool(ways, true, true);
    ways->SetObject(floor, -1);
    // The demo's way system may already have points. New ones are expected after them, so the
    // checks index from this count.
    const size_t given = ways->GetPoints().size();
    const std::vector<uint8_t> before = Paint();
    // Window (x, y) is canvas ((x + 200) / 2, (y + 380) / 2).
    for (const char* at : {"60 200", "160 200", "160 280"}) {
        Run(std::string("mousemove --sync ") + at);
        Run("click 1");
    }
    ASSERT_EQ(ways->GetPoints().size(), given + 3);
    // Window (60, 200) is canvas (130, 290), and the third click at (160, 280) is (180, 330).
    EXPECT_EQ(ways->GetPositions()[given], wxPoint(130, 290));
    EXPECT_EQ(ways->GetPositions()[given + 2], wxPoint(180, 330));
    std::vector<TQelObjRef> linked;
    // The middle of the three new points must be linked to both the one before and the one after
    // it, hence two links.
    ways->GetPoints()[given + 1].GetLinks(XmlId::PointRelations, 0, linked);
    EXPECT_EQ(linked.size(), 2u);

    ways->SetPreviewAnimation(walks[0]);
    Run("mousemove --sync 300 150");
    const std::vector<uint8_t> walking = Paint();
    const auto changed = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0,
                             int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t at = (size_t(y) * kCanvasWidth + size_t(x)) * 3;
                // A pixel counts when its red and green differences add up to more than 24: 15 and
                // 10 count, 12 and 12 do not. Blue is left out.
                count += std::abs(int(a[at]) - int(b[at])) + std::abs(int(a[at + 1]) - int(b[at + 1])) > 24;
            }
        return count;
    };
    // The new link along window row 200, and the character around the pointer.
    EXPECT_GT(changed(before, walking, 70, 199, 150, 202), 40);
    // The box reaches 90 rows above the pointer at (300, 150) but only 10 below it, as the figure
    // stands mostly above the pointer.
    EXPECT_GT(changed(before, walking, 260, 60, 340, 160), 200);
    ExpectMatchesGoldenPng(walking, kCanvasWidth, kCanvasHeight,
                           std::string(QEL_TEST_DATA) + "/editor/canvas-hall-waysystem.png",
                           kCanvasWidth * kCanvasHeight / 200);
    // An empty reference ends the preview, so the area around the pointer must look nearly as it
    // did before the clicks.
    ways->SetPreviewAnimation(TQelObjRef());
    EXPECT_LT(changed(before, Paint(), 260, 60, 340, 160), 40);
    Run("key ctrl+z");
    // One undo takes back only the last click. The tool's list and the game's stored list must
    // agree on the two points left.
    EXPECT_EQ(ways->GetPoints().size(), given + 2);
    EXPECT_EQ(floor.GetListCount(XmlId::WaySystemPoints), int32_t(given + 2));
}

} // namespace
