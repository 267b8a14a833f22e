// The way-system tool on a way system of the hall, through the real command set: the squares
// and their hit test by zoom, chains of clicks, deleting with its relations and group marks,
// the rubber band, the right-button toggle, moves of one point and of a selection, copy and
// paste, the notifications from other editors, and the walking preview with its scale.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/game/GameTableIds.h"
#include "editor/canvas/CanvasAnimation.h"
#include "editor/canvas/TWaypointsTool.h"
#include "gui/core/KeyCodes.h"
#include "script/commands/TCommand.h"
#include "tests/editor/canvas/CanvasTestSettings.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// The clipboard needs a video subsystem: SDL's dummy driver, then the process's own again.
class ClipboardVideo {
public:
    ClipboardVideo() {
        const char* previous = SDL_getenv("SDL_VIDEODRIVER");
        // The text is copied because the pointer from SDL_getenv need not survive the SDL_setenv
        // below. The flag tells an unset variable from an empty one.
        if (previous) saved = previous, hadDriver = true;
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        // SDL returns 0 for success. The result is kept in a member because a constructor cannot
        // end the test itself; the tests assert it first.
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~ClipboardVideo() {
        // The subsystem stops while the dummy driver is still named; only then is the variable put
        // back or removed.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (hadDriver)
            SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    bool ok = false;

private:
    std::string saved;
    bool hadDriver = false;
};

// Drives the tool with mouse and key events on a new, empty way system and checks the project, the
// tool's own lists and the commands on the queue.
class WaypointsToolTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        way = game.CreateObject(TableId::WaySystems, hall, XmlId::SceneWaySystems, false);
        tool = std::make_unique<TWaypointsTool>(&canvas);
        tool->Init(-1, XmlId::WaySystemPoints, wxString(), {});
        tool->SetObject(way, -1);
        tool->Activate();
        // The press that activated the tool went to the tool box; its release adds nothing.
        Send(kEventLeftUp, 0, 0);
    }
    void TearDown() override {
        // The tool goes before the base class takes down the game whose way system it is bound to.
        tool.reset();
        EditorCommandTest::TearDown();
    }
    // Each event is followed by the delivery of link notifications, which is how the tool's lists
    // of points, positions and sizes catch up with the project.
    void Send(uint32_t type, int x, int y, bool left = false, bool right = false) {
        TestEvent e(type, x, y);
        e.left = left;
        e.right = right;
        tool->HandleEvent(&e);
        FlushLinkNotifications();
    }
    void Click(int x, int y) {
        // The move comes first so that the tool has the pointer's place before the press, as it
        // would with a real mouse.
        Send(kEventMouseMove, x, y);
        Send(kEventLeftDown, x, y, true);
        Send(kEventLeftUp, x, y);
    }
    void Drag(wxPoint from, wxPoint to) {
        Send(kEventMouseMove, from.x, from.y);
        Send(kEventLeftDown, from.x, from.y, true);
        Send(kEventMouseMove, to.x, to.y, true);
        Send(kEventLeftUp, to.x, to.y);
    }
    void Key(uint32_t key, bool control = false) {
        TestEvent e(kEventKeyDown, 0, 0, control);
        e.key = key;
        tool->HandleEvent(&e);
        FlushLinkNotifications();
    }
    // Three points in a chain: (100,100) - (200,100) - (200,200).
    void MakeChain() {
        // Each click links its new point to the selected one and then selects the new point, which
        // makes the chain. Afterwards the last point is selected.
        Click(100, 100);
        Click(200, 100);
        Click(200, 200);
        ASSERT_EQ(tool->GetPoints().size(), 3u);
    }
    // Looks the point up by its present place in the list. After a deletion the same index can
    // mean another point, so tests keep Ref texts across such steps.
    TQelObjRef P(size_t i) const { return tool->GetPoints()[i]; }
    // Lists the linked points in stored order, so the comparisons also check the order of the
    // links.
    std::string Relations(const TQelObjRef& point) {
        std::vector<TQelObjRef> list;
        point.GetLinks(XmlId::PointRelations, 0, list);
        std::string text;
        for (const TQelObjRef& other : list)
            text += (text.empty() ? "" : ",") + Ref(other);
        return text;
    }
    // The marks of the commands after the given queue index.
    std::vector<int32_t> MarksSince(int32_t index) {
        // A step of several commands is marked 1 on the first, 0 on those between and 2 on the
        // last; a command on its own has 0. Undo takes such a group as one.
        std::vector<int32_t> marks;
        for (int32_t i = index + 1; i <= Queue().GetCurrentIndex(); ++i)
            marks.push_back(Queue().GetCommand(i)->GetGroupMark());
        return marks;
    }
    std::string LastText() { return WxStringToUtf8(Queue().GetText(Queue().GetCurrentIndex())); }

    RecordingPaintBox canvas;
    std::unique_ptr<TWaypointsTool> tool;
    TQelObjRef way;
};

TEST_F(WaypointsToolTest, SquaresGrowWhenZoomedOutAndTheFirstPointWins) {
    struct Case {
        float zoom;
        // At zoom 1 and above the square is 5 wide and starts 2 before the point. Below that both
        // are divided by the zoom: at 0.5 it is 10 wide from 96, at 0.25 it is 20 wide from 92.
        TRect square;
    } cases[] = {
        {1.0f, {98, 98, 5, 5}}, {0.5f, {96, 96, 10, 10}}, {2.0f, {98, 98, 5, 5}}, {0.25f, {92, 92, 20, 20}}};
    for (const Case& c : cases) {
        canvas.viewZoom = c.zoom;
        const TRect r = tool->PointSquare({100, 100});
        EXPECT_EQ(r.x, c.square.x) << c.zoom;
        EXPECT_EQ(r.width, c.square.width) << c.zoom;
    }
    canvas.viewZoom = 1;
    Click(100, 100);
    // A right press on empty canvas drops the selection, so the next click adds a point without a
    // link.
    Send(kEventRightDown, 500, 500, false, true);
    Click(104, 100);
    ASSERT_EQ(tool->GetPoints().size(), 2u);
    // Both squares hold (102, 100): the first in the list is found.
    EXPECT_EQ(tool->FindPointAt({102, 100}), 0);
    EXPECT_EQ(tool->FindPointAt({106, 100}), 1);
    // The right edge counts as inside: the second square starts at 102 and is 5 wide, so 107 still
    // hits and 108 does not.
    EXPECT_EQ(tool->FindPointAt({107, 100}), 1);
    EXPECT_EQ(tool->FindPointAt({108, 100}), -1);
    canvas.viewZoom = 0.5f;
    EXPECT_EQ(tool->FindPointAt({95, 100}), -1);
    // At half zoom the first square starts at 96, so 95 misses and 96 hits.
    EXPECT_EQ(tool->FindPointAt({96, 100}), 0);
    // The bounds stay 5 x 5 at every zoom.
    const TRect bounds = tool->GetBounds({96, 100});
    // The zoom is still 0.5 here, where the hit square would start at 96 and be 10 wide.
    EXPECT_EQ(bounds.x, 98);
    EXPECT_EQ(bounds.width, 5);
}

TEST_F(WaypointsToolTest, ThreeClicksLayAChainUndoneAndRedoneOnePointAtATime) {
    const int32_t start = Queue().GetCurrentIndex();
    Click(100, 100);
    // The first point takes two commands and has nothing to link to.
    EXPECT_EQ(MarksSince(start), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(WxStringToUtf8(Queue().GetCommand(start + 1)->GetDescription()), "CmdWayPointAddedHall");
    const int32_t second = Queue().GetCurrentIndex();
    Click(200, 100);
    // With a point selected the step grows to four commands, because the two points are also
    // linked, each to the other.
    EXPECT_EQ(MarksSince(second), (std::vector<int32_t>{1, 0, 0, 2}));
    Click(200, 200);
    ASSERT_EQ(tool->GetPoints().size(), 3u);
    EXPECT_EQ(tool->GetSelectedIndex(), 2);
    // Links are kept at both ends, so the middle point names two neighbours and the end points one
    // each.
    EXPECT_EQ(Relations(P(0)), Ref(P(1)));
    EXPECT_EQ(Relations(P(1)), Ref(P(0)) + "," + Ref(P(2)));
    EXPECT_EQ(Relations(P(2)), Ref(P(1)));
    EXPECT_EQ(P(2).GetPoint(XmlId::PointPosition), wxPoint(200, 200));
    EXPECT_EQ(way.GetListCount(XmlId::WaySystemPoints), 3);

    // Handles of deleted objects go empty; the objects come back with their ids.
    const std::string first = Ref(P(0)), middle = Ref(P(1)), third = Ref(P(2));
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(tool->GetPoints().size(), 2u);
    // Undoing the third click also removes the link that it had left on the middle point.
    EXPECT_EQ(Relations(P(1)), first);
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    ASSERT_EQ(tool->GetPoints().size(), 3u);
    // Redo gives the point its former id, so commands further on that name it by id still fit.
    EXPECT_EQ(Ref(P(2)), third);
    EXPECT_EQ(tool->GetPositions()[2], wxPoint(200, 200));
    EXPECT_EQ(Relations(P(1)), first + "," + third);
    EXPECT_EQ(Ref(P(1)), middle);
}

TEST_F(WaypointsToolTest, DeletingCleansTheRelationsAsOneStep) {
    MakeChain();
    const std::string first = Ref(P(0)), middle = Ref(P(1)), last = Ref(P(2));
    // A click on an existing point selects it and adds none.
    Click(200, 100);
    ASSERT_EQ(tool->GetSelectedIndex(), 1);
    int32_t before = Queue().GetCurrentIndex();
    Key(kKeyDelete);
    // Two commands for the two neighbours and then the deletion itself, which comes last as the
    // next check shows.
    EXPECT_EQ(MarksSince(before), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(LastText(), "deleteObject(" + middle + ")");
    EXPECT_EQ(Relations(P(0)), "");
    EXPECT_EQ(Relations(P(1)), "");
    EXPECT_EQ(tool->GetPoints().size(), 2u);
    // The index stays 1 and now stands for the former last point, which moved up.
    EXPECT_EQ(tool->GetSelectedIndex(), 1);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // It comes back at its place in the list, with its links.
    ASSERT_EQ(tool->GetPoints().size(), 3u);
    EXPECT_EQ(Ref(P(1)), middle);
    EXPECT_EQ(Relations(P(0)), middle);
    // The links return in their old order, first before last.
    EXPECT_EQ(Relations(P(1)), first + "," + last);
    EXPECT_EQ(Relations(P(2)), middle);
    EXPECT_EQ(tool->FindPointAt({200, 100}), 1);
    // An unlinked point goes with one command; the selection moves to the new last point.
    Send(kEventRightDown, 500, 500, false, true);
    Click(400, 400);
    ASSERT_EQ(tool->GetSelectedIndex(), 3);
    before = Queue().GetCurrentIndex();
    Key(kKeyDelete);
    EXPECT_EQ(MarksSince(before), (std::vector<int32_t>{0}));
    EXPECT_EQ(tool->GetSelectedIndex(), 2);
}

TEST_F(WaypointsToolTest, ARubberBandSelectsAboveFivePixelsAndClicksBelow) {
    MakeChain();
    Send(kEventRightDown, 500, 500, false, true);
    Drag({90, 90}, {210, 110});
    // The band covers (100,100) and (200,100) but not (200,200), which lies below its edge at 110.
    EXPECT_EQ(tool->GetMultiSelection(), (std::vector<TQelObjRef>{P(0), P(1)}));
    const TRect box = tool->GetSelectionRect();
    EXPECT_EQ(box.x, 100);
    EXPECT_EQ(box.width, 100);
    // The selection's rectangle spans the points themselves, not the band that was drawn: both are
    // at y 100, so the height is 0.
    EXPECT_EQ(box.height, 0);
    EXPECT_EQ(tool->GetSelectedIndex(), -1);
    // Five pixels is a click: a lone point where it ends.
    Drag({300, 300}, {305, 305});
    ASSERT_EQ(tool->GetPoints().size(), 4u);
    EXPECT_EQ(tool->GetPositions()[3], wxPoint(305, 305));
    // The band had cleared the single selection, so the new point has nothing to be linked to.
    EXPECT_EQ(Relations(P(3)), "");
}

TEST_F(WaypointsToolTest, TheRightButtonTogglesOncePerPress) {
    MakeChain();
    Click(100, 100);
    ASSERT_EQ(tool->GetSelectedIndex(), 0);
    const int32_t before = Queue().GetCurrentIndex();
    Send(kEventRightDown, 200, 200, false, true);
    for (int i = 0; i < 3; ++i)
        Send(kEventMouseMove, 200, 200 + i % 2, false, true);
    Send(kEventRightUp, 200, 200);
    // Two commands, one for each end of the link, in spite of the three moves.
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 2);
    EXPECT_EQ(Relations(P(0)), Ref(P(1)) + "," + Ref(P(2)));
    EXPECT_EQ(WxStringToUtf8(Queue().GetCommand(before + 1)->GetDescription()),
              "CmdWayPointLinkModifiedHall");
    // Again: unlinked. The selected point itself changes nothing.
    Send(kEventRightDown, 200, 200, false, true);
    EXPECT_EQ(Relations(P(2)), Ref(P(1)));
    Send(kEventRightDown, 100, 100, false, true);
    // The second press on (200,200) adds two commands; the press on the selected point itself adds
    // none.
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 4);
    ASSERT_TRUE(Queue().Undo());
    // Undo puts the link back in the order in which it was made, after the one to the middle
    // point.
    EXPECT_EQ(Relations(P(2)), Ref(P(1)) + "," + Ref(P(0)));
    // Empty canvas: nothing selected.
    Send(kEventRightDown, 400, 400, false, true);
    EXPECT_EQ(tool->GetSelectedIndex(), -1);
}

TEST_F(WaypointsToolTest, MovesAreWrittenOnceAtTheRelease) {
    MakeChain();
    int32_t before = Queue().GetCurrentIndex();
    Drag({100, 100}, {110, 130});
    // One plain command for the whole drag, however many moves come before the release.
    EXPECT_EQ(MarksSince(before), (std::vector<int32_t>{0}));
    EXPECT_EQ(P(0).GetPoint(XmlId::PointPosition), wxPoint(110, 130));
    // A selection drag: the two points in one step.
    Send(kEventRightDown, 500, 500, false, true);
    Drag({190, 90}, {210, 210});
    ASSERT_EQ(tool->GetMultiSelection().size(), 2u);
    before = Queue().GetCurrentIndex();
    // The press at (200,150) is on no point but inside the selection's rectangle, which runs from
    // (200,100) to (200,200) with no width. That takes hold of the selection, and both points move
    // by (5,10).
    Drag({200, 150}, {205, 160});
    // One command per moved point, joined in a group so that one undo sets both back.
    EXPECT_EQ(MarksSince(before), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(P(1).GetPoint(XmlId::PointPosition), wxPoint(205, 110));
    EXPECT_EQ(P(2).GetPoint(XmlId::PointPosition), wxPoint(205, 210));
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // These positions are the tool's own copies, so the undo has to reach it through the
    // notifications.
    EXPECT_EQ(tool->GetPositions()[1], wxPoint(200, 100));
    EXPECT_EQ(tool->GetPositions()[2], wxPoint(200, 200));
    // A point pressed outside the selection ends it: its own move is written.
    Drag({110, 130}, {120, 130});
    // The press on the point at (110,130) is outside the two selected ones, which ends the
    // selection and drags that point alone.
    EXPECT_TRUE(tool->GetMultiSelection().empty());
    EXPECT_EQ(P(0).GetPoint(XmlId::PointPosition), wxPoint(120, 130));
    // The arrow keys move the selected point; with none selected nothing moves.
    Key(kKeyRight);
    EXPECT_EQ(P(0).GetPoint(XmlId::PointPosition), wxPoint(121, 130));
    Send(kEventRightDown, 500, 500, false, true);
    before = Queue().GetCurrentIndex();
    Key(kKeyUp);
    EXPECT_EQ(Queue().GetCurrentIndex(), before);
}

TEST_F(WaypointsToolTest, CopyAfterADeleteTakesThePointsSelected) {
    // Must live to the end of the test, since copy and paste both need the video subsystem.
    const ClipboardVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    MakeChain();
    Send(kEventRightDown, 500, 500, false, true);
    Drag({190, 90}, {210, 210});
    // The deletion comes from outside the tool. The selected points slide from places 1 and 2 to 0
    // and 1, so a selection kept by index would copy the wrong ones.
    ASSERT_TRUE(Run("deleteObject(" + Ref(P(0)) + ")"));
    FlushLinkNotifications();
    ASSERT_EQ(tool->GetPoints().size(), 2u);
    // The two selected points are copied, not the ones now at their former places.
    Key(kKeyA + ('C' - 'A'), true);
    // Letter codes follow one another from kKeyA, so the distance from 'A' gives the key for
    // Ctrl+V, and likewise for Ctrl+C above.
    Key(kKeyA + ('V' - 'A'), true);
    ASSERT_EQ(tool->GetPoints().size(), 4u);
    EXPECT_EQ(tool->GetPositions()[2], wxPoint(0, 0));
    // Pasted points keep their distances but start at the corner: (200,100) and (200,200) become
    // (0,0) and (0,100).
    EXPECT_EQ(tool->GetPositions()[3], wxPoint(0, 100));
}

TEST_F(WaypointsToolTest, PastedPointsGoToTheCornerButNeverMoreThanTenThousand) {
    const ClipboardVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    // Both points lie beyond x 10000, the most that a paste takes off.
    Click(10005, 20);
    Click(10050, 60);
    Send(kEventRightDown, 0, 0, false, true);
    Drag({9990, 0}, {10100, 100});
    ASSERT_EQ(tool->GetMultiSelection().size(), 2u);
    Key(kKeyA + ('C' - 'A'), true);
    Key(kKeyA + ('V' - 'A'), true);
    ASSERT_EQ(tool->GetPoints().size(), 4u);
    // The smallest x is 10005 but only 10000 is taken off, which leaves 5 and 50. The smallest y,
    // 20, is taken off in full: 20 becomes 0 and 60 becomes 40.
    EXPECT_EQ(P(2).GetPoint(XmlId::PointPosition), wxPoint(5, 0));
    EXPECT_EQ(P(3).GetPoint(XmlId::PointPosition), wxPoint(50, 40));
    EXPECT_EQ(tool->GetPositions()[3], wxPoint(50, 40));
    // The pasted points become the selection in place of the copied ones.
    EXPECT_EQ(tool->GetMultiSelection(), (std::vector<TQelObjRef>{P(2), P(3)}));
    EXPECT_EQ(tool->GetSelectionRect().width, 50);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // Creating and placing both points is one step, so a single undo removes them.
    EXPECT_EQ(tool->GetPoints().size(), 2u);
}

TEST_F(WaypointsToolTest, ThePreviewWalksAtThePointerScaledByTheWaySystem) {
    const TQelObjRef character =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    // The character's own factor of 200 percent is applied on top of the scale from the way
    // system.
    character.SetBool(XmlId::CharacterScale, true, 0);
    character.SetInt(XmlId::CharacterScaleFactor, 200, 0);
    const TQelObjRef outfit = game.CreateObject(TableId::Outfits, character, XmlId::CharacterOutfits, false);
    const TQelObjRef walk =
        game.CreateObject(TableId::Animations, outfit, XmlId::OutfitWalkAnimations, false);
    TSpriteList frames(1);
    frames[0].SetPath(u"walk0.png");
    // The size is set by hand, so the test needs no picture file.
    frames[0].SetSize(20, 40);
    walk.SetSpriteList(XmlId::AnimationSprites, frames, 0);
    // The centre is at the feet, the middle of the lower edge of the 20 x 40 frame.
    walk.SetPoint(XmlId::AnimationCenter, wxPoint(10, 40), 0);
    Click(100, 100);
    Send(kEventRightDown, 0, 0, false, true);
    Click(100, 300);
    // Sizes are set by command from outside the tool, so the check of GetSizes also shows that it
    // follows such changes.
    ASSERT_TRUE(Run("setValue(VPointSize,25," + Ref(P(0)) + ")"));
    ASSERT_TRUE(Run("setValue(VPointSize,50," + Ref(P(1)) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(tool->GetSizes(), (std::vector<int32_t>{25, 50}));

    const int32_t before = game.GetObjectCount(TableId::ActiveAnimations);
    tool->SetPreviewAnimation(walk);
    ASSERT_NE(tool->GetPreview(), nullptr);
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveAnimations), before + 1);
    // Halfway between the points at y 100 and y 300, so the scale lies halfway between 25 and 50.
    Send(kEventMouseMove, 150, 200);
    canvas.mouseInside = true;
    tool->Draw(&canvas);
    // Scale 37.5 % at y 200, doubled by the character: the centre lands on the pointer.
    ASSERT_FALSE(canvas.calls.empty());
    // 37.5 doubled is 75 percent, so the centre (10,40) becomes (7.5,30). From the pointer at
    // (150,200) that gives 142.5, rounded to 143, and 170.
    EXPECT_EQ(canvas.calls[0], "picture walk0.png 143,170 100");
    canvas.calls.clear();
    canvas.mouseInside = false;
    tool->Draw(&canvas);
    // With the pointer outside the canvas the walking figure is left out; other things may still
    // be drawn.
    EXPECT_TRUE(canvas.calls.empty() || canvas.calls[0].rfind("picture", 0) != 0);
    // The editor-made running object goes with its preview.
    tool->SetPreviewAnimation(TQelObjRef());
    // An empty reference ends the preview and brings the count of running objects back to where it
    // was.
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveAnimations), before);
}

} // namespace
