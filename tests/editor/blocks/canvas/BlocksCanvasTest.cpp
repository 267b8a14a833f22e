// The blocks canvas headless: sizes, anchors and hit codes of blocks; frames drawn into a
// recording graphics interface, where layers come in order, curves outside the canvas are
// left out and cached curves are built again only when an end moves; zoom steps about the
// pointer; a release on empty canvas as a click or as the end of a band; double clicks by hit
// code, the right click's selection and the comment-box resizer's zones; read blocks as wide as
// their labels in the block font.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include <algorithm>

#include "devtools/SkinFolders.h"
#include "editor/blocks/BlockCompile.h"
#include "editor/blocks/BlockMemberNames.h"
#include "editor/blocks/canvas/BlockCanvasActions.h"
#include "editor/blocks/canvas/BlockCanvasFonts.h"
#include "editor/blocks/canvas/BlockGeometry.h"
#include "editor/blocks/canvas/BlocksCanvas.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/blocks/canvas/ConnectionCurves.h"
#include "gui/core/KeyCodes.h"
#include "tests/gui/skin/RecordingGraphics.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace {

class BlocksCanvasTest : public BlockGraphTest {
protected:
    // A block whose pins and texts are set in memory, for the geometry alone.
    BlockEditor& Shaped(int32_t kind, int32_t inputs, int32_t outputs, int32_t names, const char* label = nullptr) {
        const TQelObjRef block = Block(kind);
        Load();
        BlockEditor& editor = At(block);
        editor.record.inputs.assign(size_t(inputs), BlockPin{"in", bpType(TypeKind(5))});
        editor.record.outputs.assign(size_t(outputs), BlockPin{"out", bpType(TypeKind(5))});
        editor.record.names.assign(size_t(names), "n");
        editor.compactLabel.reset();
        if (label) editor.compactLabel = label;
        return editor;
    }
};

TEST_F(BlocksCanvasTest, BlockSizesAndPinAnchorsFollowKindPinsAndLabel) {
    const struct {
        int32_t kind, inputs, outputs, names;
        const char* label;
        int32_t width, height, inputAnchorY, outputAnchorX;
    } cases[] = {
        {BlockCall, 2, 1, 0, nullptr, 200, 110, 47, 190},        // rows 2: 30 * 2 + 50
        {BlockCall, 2, 1, 0, "+", 150, 80, 25, 140},              // compact: label width 150, 20 below
        {BlockStringJoin, 3, 1, 0, "", 100, 140, 25, 90},         // empty label 100; "+" adds 30
        {BlockClass, 1, 0, 0, nullptr, 200, 110, 47, 190},        // "+" adds 30
        {BlockMethod, 0, 2, 3, nullptr, 200, 170, 47, 190},       // 30 * names + 80
        {BlockFunctionLiteral, 0, 1, 2, nullptr, 200, 150, 47, 190}, // 30 * names + 90
        {BlockLocalVariable, 1, 1, 0, nullptr, 200, 110, 47, 190},
        {BlockForeach, 2, 3, 0, nullptr, 200, 140, 47, 190},
        {BlockComment, 0, 0, 0, nullptr, 300, 300, 47, 290},      // no stored size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        BlockEditor& block = Shaped(c.kind, c.inputs, c.outputs, c.names, c.label);
        const BlockSize size = GetBlockSize(block);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        EXPECT_EQ(GetPinAnchor(block, 0), wxPoint(10, c.inputAnchorY));
        EXPECT_EQ(GetPinAnchor(block, 1001), wxPoint(c.outputAnchorX, 30 + c.inputAnchorY));
    }
    BlockEditor& sized = Shaped(BlockComment, 0, 0, 0);
    sized.record.width = 420;
    sized.record.height = 90;
    EXPECT_EQ(GetBlockSize(sized).width, 420);
    EXPECT_EQ(GetBlockSize(sized).height, 90);
}

TEST_F(BlocksCanvasTest, HitCodesOfPinsHeaderRowsAndTheAddButton) {
    const struct {
        int32_t kind, inputs, outputs, names, px, py, hit;
    } cases[] = {
        {BlockCall, 2, 1, 0, 100, 32, kHitBody},      // header, edge included
        {BlockCall, 2, 1, 0, 26, 33, 0},              // first input
        {BlockCall, 2, 1, 0, 27, 63, kHitBody},       // beside the second input
        {BlockCall, 2, 1, 0, 10, 63, 1},
        {BlockCall, 2, 1, 0, 163, 40, 1000},          // w - 37
        {BlockCall, 2, 1, 0, 162, 40, kHitBody},
        {BlockCall, 2, 1, 0, 190, 70, kHitBody},      // no second output
        {BlockClass, 1, 0, 0, 100, 70, kHitAddInput}, // row 1 >= inputs: the "+" in the middle
        {BlockClass, 1, 0, 0, 80, 70, kHitBody},      // w/2 - 20
        {BlockClass, 1, 0, 0, 120, 70, kHitBody},     // w/2 + 20
        {BlockMethod, 0, 1, 2, 100, 50, kHitBody},    // row 0
        {BlockMethod, 0, 1, 2, 100, 70, 2000},        // row 1 -> 2000
        {BlockMethod, 0, 1, 2, 100, 100, 2001},
        {BlockLocalVariable, 1, 1, 0, 100, 70, kHitBody},
        {BlockLocalVariable, 1, 1, 0, 100, 100, 2001}, // row 2
        {BlockForeach, 2, 3, 0, 100, 100, 2001},
        {BlockFunctionLiteral, 0, 1, 2, 100, 70, kHitBody},
        {BlockFunctionLiteral, 0, 1, 2, 100, 100, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.px) + "," + std::to_string(c.py));
        EXPECT_EQ(HitTestBlock(Shaped(c.kind, c.inputs, c.outputs, c.names), c.px, c.py), c.hit);
    }
}

TEST_F(BlocksCanvasTest, HeaderColoursComeFromTheFirstInput) {
    EXPECT_EQ(BlockHeaderColorRgb(Shaped(BlockCall, 0, 1, 0)), 0x000000u);
    BlockEditor& flow = Shaped(BlockCall, 1, 0, 0);
    flow.record.inputs[0].type = bpType(PinFlow);
    EXPECT_EQ(BlockHeaderColorRgb(flow), 0x999999u);
    EXPECT_EQ(BlockHeaderColorRgb(Shaped(BlockCall, 1, 0, 0)), 0x1CE2ADu); // int
    EXPECT_EQ(BlockHeaderColorRgb(Shaped(BlockState, 1, 0, 0)), 0x44FF00u);
    EXPECT_EQ(PinTypeColorRgb(11), 0xED00C6u);
    EXPECT_EQ(PinTypeColorRgb(24), 0u);
    EXPECT_EQ(PinTypeColorRgb(-1), 0u);
    EXPECT_EQ(SwapRedBlue(0x1CE2AD), 0xADE21Cu);
}

TEST_F(BlocksCanvasTest, ZoomStepsStopAtTheRangeAndKeepThePointUnderThePointer) {
    EXPECT_FLOAT_EQ(StepBlockZoom(3.5f, true), 4.0f);
    EXPECT_FLOAT_EQ(StepBlockZoom(0.12f, false), 0.1f);
    EXPECT_FLOAT_EQ(StepBlockZoom(1.0f, false), 0.75f);
    BlocksCanvas canvas;
    canvas.Graph().LoadContainer(container, TQelObjRef());
    for (const auto& [zoom, in] : {std::pair{3.5f, true}, std::pair{0.12f, false}}) {
        canvas.Graph().zoom = zoom;
        canvas.Graph().scroll = {130, -40};
        const wxPoint m{215, 160};
        const float px = float(130 + m.x) / zoom, py = float(-40 + m.y) / zoom;
        canvas.ZoomAt(m, in);
        const BlocksEditor& graph = canvas.Graph();
        EXPECT_NEAR(px * graph.zoom - float(graph.scroll.x), float(m.x), 1.0f);
        EXPECT_NEAR(py * graph.zoom - float(graph.scroll.y), float(m.y), 1.0f);
        EXPECT_FLOAT_EQ(container.GetFloat(XmlId::VBlockContainerZoom), canvas.Graph().zoom);
    }
}

TEST_F(BlocksCanvasTest, AStoredZoomOutsideTheRangeIsBroughtIn) {
    for (const auto& [stored, used] : {std::pair{9.0f, 4.0f}, std::pair{0.01f, 0.1f}, std::pair{2.0f, 2.0f}}) {
        container.SetFloat(XmlId::VBlockContainerZoom, stored, 0);
        Load();
        EXPECT_FLOAT_EQ(canvas->zoom, used);
    }
}

class RecordingActions : public BlockCanvasActions {
public:
    void OpenBlockChooser(BlocksEditor&, wxPoint at) override { chooserAt.push_back(at); }
    void EditBlock(BlocksEditor&, BlockEditor& block, int32_t hit) override {
        edited.push_back(std::to_string(block.record.kind) + "@" + std::to_string(hit));
    }
    void DropConnectionOnBlock(BlocksEditor&, BlockEditor& from, int32_t pin, BlockEditor& onto, int32_t hit) override {
        drops.push_back(from.record.funcText + ":" + std::to_string(pin) + ">" + onto.record.funcText + ":" +
                        std::to_string(hit));
    }
    void DropConnectionOnCanvas(BlocksEditor&, BlockEditor& from, int32_t pin, wxPoint at) override {
        drops.push_back(from.record.funcText + ":" + std::to_string(pin) + ">" + std::to_string(at.x) + "," +
                        std::to_string(at.y));
    }
    void DeleteSelected(BlocksEditor& graph) override { deleted += int32_t(graph.Selected().size()); }
    std::vector<wxPoint> chooserAt;
    std::vector<std::string> edited;
    std::vector<std::string> drops;
    int32_t deleted = 0;
};

TEST(BlockResizer, ZonesByBandsAndDraggedEdges) {
    const TRectF r{100, 100, 200, 100};
    const struct {
        float x, y;
        int32_t zone;
    } cases[] = {
        {100, 100, 1}, {200, 100, 2}, {300, 100, 3}, {105, 150, 4}, {200, 150, 0},
        {295, 150, 6}, {100, 200, 7}, {200, 195, 8}, {300, 200, 9}, {99, 150, 0}, {200, 201, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BlockResizer::ZoneAt(r, c.x, c.y, 15), c.zone) << c.x << "," << c.y;

    BlockResizer resizer;
    resizer.active = true;
    resizer.rect = r;
    std::vector<TRectF> changes;
    int32_t finished = 0;
    resizer.changeHandlers.push_back([&](const TRectF& changed) { changes.push_back(changed); });
    resizer.finishHandlers.push_back([&] { ++finished; });
    Event press(kEventLeftDown);
    press.x = 102, press.y = 102;
    EXPECT_TRUE(resizer.HandleEvent(press));
    Event move(kEventMouseMove);
    move.x = 80, move.y = 90;
    EXPECT_TRUE(resizer.HandleEvent(move));
    ASSERT_EQ(changes.size(), 1u);
    // The top-left corner follows; the right and bottom edges stay.
    EXPECT_FLOAT_EQ(changes[0].x, 80);
    EXPECT_FLOAT_EQ(changes[0].y, 90);
    EXPECT_FLOAT_EQ(changes[0].width, 220);
    EXPECT_FLOAT_EQ(changes[0].height, 110);
    Event release(kEventLeftUp);
    EXPECT_TRUE(resizer.HandleEvent(release));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(resizer.dragZone, 0);
}

class CanvasFrameTest : public BlocksCanvasTest {
protected:
    void SetUp() override {
        BlocksCanvasTest::SetUp();
        for (const char* name : {"bbox", "bbox_error", "bboxwhite", "connect", "connect_free", "exec", "exec_con",
                                 "bbox_select"})
            graphics.pictureSizes[GetSkinIconDirectory() + "../behaviours/" + name + ".png"] = {64, 64};
        shown.SetRect({0, 0, 800, 600});
        shown.SetActions(&actions);
    }
    void Frame() {
        graphics.calls.clear();
        shown.Draw();
    }
    int64_t Polylines() const {
        return std::count_if(graphics.calls.begin(), graphics.calls.end(),
                             [](const std::string& call) { return call.rfind("polyline", 0) == 0; });
    }
    // The first call that starts with the text; calls.size() when none.
    size_t First(const std::string& start) const {
        for (size_t i = 0; i < graphics.calls.size(); ++i)
            if (graphics.calls[i].rfind(start, 0) == 0) return i;
        return graphics.calls.size();
    }
    void Press(uint32_t type, int32_t x, int32_t y) {
        Event event(type);
        event.x = x;
        event.y = y;
        shown.HandleEvent(&event);
    }
    RecordingGraphics graphics;
    RecordingActions actions;
    BlocksCanvas shown;
};

TEST_F(CanvasFrameTest, CommentsCurvesAndBlocksAreDrawnInLayersAndCurvesAreCached) {
    const TQelObjRef note = Block(BlockComment, "", "note");
    const TQelObjRef a = Block(BlockLocalVariable, "int", "a"), b = Block(BlockLocalVariable, "int", "b");
    note.SetPoint(XmlId::BlockPosition, {0, 0}, 0);
    a.SetPoint(XmlId::BlockPosition, {20, 20}, 0);
    b.SetPoint(XmlId::BlockPosition, {400, 100}, 0);
    StoreLink(a, 0, b, 0);
    FlushLinkNotifications();
    shown.Graph().LoadContainer(container, TQelObjRef());
    Frame();
    EXPECT_EQ(Polylines(), 1);
    const size_t comment = First("fill"), curve = First("polyline"), frame = First("picture 20 20");
    EXPECT_LT(comment, curve);
    EXPECT_LT(curve, frame);
    EXPECT_EQ(shown.Curves().Tessellations(), 1);
    // The curve is 3 pixels wide at zoom 1 and still at 0.5.
    EXPECT_NE(graphics.calls[curve].find("/3 "), std::string::npos) << graphics.calls[curve];

    // Panning moves the cached mesh: nothing is built again.
    shown.Graph().scroll = {37, 12};
    Frame();
    Frame();
    EXPECT_EQ(Polylines(), 1);
    EXPECT_EQ(shown.Curves().Tessellations(), 1);

    // A moved end builds the curve again, once.
    shown.Graph().Find(b)->y += 40;
    Frame();
    Frame();
    EXPECT_EQ(shown.Curves().Tessellations(), 2);

    shown.Graph().zoom = 0.5f;
    Frame();
    const size_t halfZoom = First("polyline");
    ASSERT_LT(halfZoom, graphics.calls.size());
    EXPECT_NE(graphics.calls[halfZoom].find("/3 "), std::string::npos) << graphics.calls[halfZoom];

    // Both ends outside the canvas: the curve is not drawn, though it crosses it.
    shown.Graph().zoom = 1.0f;
    shown.Graph().Find(a)->x = -900;
    shown.Graph().Find(b)->x = 1700;
    Frame();
    EXPECT_EQ(Polylines(), 0);
}

TEST_F(CanvasFrameTest, AReleaseNearThePressAcrossIsAClickThatOpensTheChooser) {
    Block(BlockLocalVariable, "int", "far");
    shown.Graph().LoadContainer(container, TQelObjRef());
    shown.Graph().Find(shown.Graph().blocks[0]->object)->x = 5000;
    // 4 units across, 300 down: a click at the release point.
    Press(kEventLeftDown, 100, 100);
    Press(kEventMouseMove, 104, 400);
    Press(kEventLeftUp, 104, 400);
    ASSERT_EQ(actions.chooserAt.size(), 1u);
    EXPECT_EQ(actions.chooserAt[0], wxPoint(104, 400));
    EXPECT_EQ(shown.bandStart.x, -1);
    // 5 units across ends a band and opens nothing.
    Press(kEventLeftDown, 100, 100);
    Press(kEventMouseMove, 105, 100);
    Press(kEventLeftUp, 105, 100);
    EXPECT_EQ(actions.chooserAt.size(), 1u);
    EXPECT_EQ(shown.bandStart.x, -1);
    // The click that closed the chooser opens none; the next one does.
    BlockChooserJustClosed() = true;
    Press(kEventLeftDown, 50, 50);
    Press(kEventLeftUp, 50, 50);
    EXPECT_EQ(actions.chooserAt.size(), 1u);
    Press(kEventLeftDown, 50, 50);
    Press(kEventLeftUp, 50, 50);
    EXPECT_EQ(actions.chooserAt.size(), 2u);
}

TEST_F(CanvasFrameTest, DoubleClicksOpenTheDialogOfTheRowTheyHit) {
    const TQelObjRef variable = Block(BlockLocalVariable, "int", "v"), note = Block(BlockComment, "", "note");
    variable.SetPoint(XmlId::BlockPosition, {0, 0}, 0);
    note.SetPoint(XmlId::BlockPosition, {500, 0}, 0);
    FlushLinkNotifications();
    shown.Graph().LoadContainer(container, TQelObjRef());
    const auto doubleClick = [&](int32_t x, int32_t y) {
        Press(kEventMouseMove, x, y);
        Press(kEventDoubleClick, x, y);
    };
    doubleClick(100, 20);  // header of the variable: nothing
    doubleClick(100, 80);  // its row 2, the name
    doubleClick(600, 200); // anywhere on a comment box
    EXPECT_EQ(actions.edited, (std::vector<std::string>{"18@2001", "32@-2"}));
}

TEST_F(CanvasFrameTest, AConnectionDragShowsItsPreviewAndIsHandedOverWhereItEnds) {
    const TQelObjRef a = Block(BlockLocalVariable, "int", "a"), b = Block(BlockLocalVariable, "int", "b");
    a.SetPoint(XmlId::BlockPosition, {0, 0}, 0);
    b.SetPoint(XmlId::BlockPosition, {400, 0}, 0);
    FlushLinkNotifications();
    shown.Graph().LoadContainer(container, TQelObjRef());
    // The pin's type and name under the mouse as a hint.
    Press(kEventMouseMove, 10, 45);
    Frame();
    Press(kEventMouseMove, 10, 45);
    EXPECT_FALSE(shown.hintText.empty());
    // From b's first input: the preview runs from the mouse to the pin.
    Press(kEventMouseMove, 410, 20);
    Press(kEventLeftDown, 410, 20);
    EXPECT_TRUE(shown.connecting);
    Press(kEventMouseMove, 250, 300);
    Frame();
    const size_t preview = First("polyline 250,300");
    ASSERT_LT(preview, graphics.calls.size());
    EXPECT_NE(graphics.calls[preview].find(" 410,25/"), std::string::npos) << graphics.calls[preview];
    Press(kEventLeftUp, 250, 300);
    Press(kEventMouseMove, 410, 20);
    Press(kEventLeftDown, 410, 20);
    Press(kEventMouseMove, 190, 20);
    Press(kEventLeftUp, 190, 20);
    EXPECT_EQ(actions.drops, (std::vector<std::string>{"b:0>250,300", "b:0>a:1000"}));
    EXPECT_FALSE(shown.connecting);
}

TEST_F(CanvasFrameTest, ARightClickOnAnUnselectedBlockSelectsOnlyItAndDeleteDeletesIt) {
    const TQelObjRef a = Block(BlockLocalVariable, "int", "a"), b = Block(BlockLocalVariable, "int", "b");
    a.SetPoint(XmlId::BlockPosition, {0, 0}, 0);
    b.SetPoint(XmlId::BlockPosition, {400, 0}, 0);
    FlushLinkNotifications();
    shown.Graph().LoadContainer(container, TQelObjRef());
    shown.Graph().Find(a)->selected = true;
    Press(kEventMouseMove, 450, 20);
    Press(kEventRightDown, 450, 20);
    Press(kEventRightUp, 450, 20);
    EXPECT_FALSE(shown.Graph().Find(a)->selected);
    EXPECT_TRUE(shown.Graph().Find(b)->selected);
    // The Delete key's release deletes the selection (no confirmation asked by default).
    Event key(kEventKeyUp);
    key.key = kKeyDelete;
    shown.HandleEvent(&key);
    EXPECT_EQ(actions.deleted, 1);
}

TEST_F(CanvasFrameTest, ABandSelectsTouchedBlocksAndADragMovesThemAsOneUndoStep) {
    const TQelObjRef a = Block(BlockLocalVariable, "int", "a"), b = Block(BlockLocalVariable, "int", "b");
    a.SetPoint(XmlId::BlockPosition, {100, 100}, 0);
    b.SetPoint(XmlId::BlockPosition, {400, 100}, 0);
    FlushLinkNotifications();
    shown.Graph().LoadContainer(container, TQelObjRef());
    Press(kEventMouseMove, 50, 50);
    Press(kEventLeftDown, 50, 50);
    Press(kEventMouseMove, 450, 120);
    EXPECT_TRUE(shown.Graph().Find(a)->selected);
    EXPECT_TRUE(shown.Graph().Find(b)->selected);
    Press(kEventLeftUp, 450, 120);
    // Drag both by the header of a.
    const int32_t before = Queue().GetCurrentIndex();
    Press(kEventMouseMove, 150, 110);
    Press(kEventLeftDown, 150, 110);
    Press(kEventMouseMove, 180, 150);
    Press(kEventLeftUp, 180, 150);
    FlushLinkNotifications();
    EXPECT_EQ(a.GetPoint(XmlId::BlockPosition), wxPoint(130, 140));
    EXPECT_EQ(b.GetPoint(XmlId::BlockPosition), wxPoint(430, 140));
    EXPECT_EQ(Queue().GetCurrentIndex() - before, 2);
    Queue().Undo();
    FlushLinkNotifications();
    EXPECT_EQ(a.GetPoint(XmlId::BlockPosition), wxPoint(100, 100));
    EXPECT_EQ(b.GetPoint(XmlId::BlockPosition), wxPoint(400, 100));
    // A click on a header writes nothing.
    const int32_t afterUndo = Queue().GetCurrentIndex();
    Press(kEventMouseMove, 150, 110);
    Press(kEventLeftDown, 150, 110);
    Press(kEventLeftUp, 150, 110);
    EXPECT_EQ(Queue().GetCurrentIndex(), afterUndo);
}

// Frames with a block font that measures text (7 units a byte); last in the program, as the
// canvas keeps that font from then on.
class CanvasTextFrameTest : public CanvasFrameTest {
protected:
    void SetUp() override {
        InstallBlockFonts();
        CanvasFrameTest::SetUp();
    }
};

TEST_F(CanvasTextFrameTest, ReadBlocksAreAsWideAsTheirLabelsFromTheirFirstFrame) {
    // A parameter dragged out of a signature, a member and a static member: each label is
    // measured in the block font, so the output pin stands right of the text, not on it.
    const struct {
        int32_t kind;
        const char *cls, *func, *label;
        int32_t margin;
    } cases[] = {
        {BlockVariableRead, "Scene", "this", "this", 60},
        {BlockMemberRead, "Object", "Position", "Position", 90},
        {BlockStaticMemberRead, "Math", "PI", "Math.PI", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const TQelObjRef block = Block(c.kind, c.cls, c.func);
        shown.Graph().LoadContainer(container, TQelObjRef());
        Frame();
        const BlockEditor& drawn = *shown.Graph().Find(block);
        ASSERT_TRUE(drawn.compactLabel);
        EXPECT_EQ(*drawn.compactLabel, c.label);
        const int32_t text = BlockTextFont()->GetTextWidth(c.label);
        ASSERT_GT(text, 0);
        EXPECT_EQ(GetBlockSize(drawn).width, text + c.margin);
    }
}

// A title longer than the header and a compile message longer than the room to the canvas's
// right edge are cut with an ellipsis where they would run past; the pointer over the block
// shows the whole message, over a block without one the whole title.
TEST_F(CanvasTextFrameTest, ALongTitleAndAMessageAreCutInsideTheBlockAndTheCanvasAndWholeInTheHint) {
    const LanguageTextTable language = CopyLanguageTexts();
    SetLanguageText("BlockNewObject", "New %s");
    const std::string owner = "SceneBehaviourOfTheGardenAndTheHall";
    const TQelObjRef constructor = Block(BlockCall, owner, ".ctor()"), other = Block(BlockCall, owner, ".ctor()");
    constructor.SetPoint(XmlId::BlockPosition, {500, 40}, 0);
    other.SetPoint(XmlId::BlockPosition, {40, 300}, 0);
    FlushLinkNotifications();
    shown.Graph().LoadContainer(container, TQelObjRef());
    const std::string message(120, 'x');
    BlockErrorTable()[constructor.GetId().id] = {message};
    InstallBlockFonts().clear();
    Frame();
    std::vector<std::string> texts;
    for (const std::string& line : InstallBlockFonts())
        if (line.rfind("text ", 0) == 0) texts.push_back(line.substr(line.find(' ', line.find(' ', 5) + 1) + 1));
    const std::string title = ShownCallTitle(owner, ".ctor");
    const auto drawn = [&](const std::string& start) {
        for (const std::string& text : texts)
            if (text.rfind(start, 0) == 0) return text;
        return std::string();
    };
    const std::string shownTitle = drawn(title.substr(0, 10));
    ASSERT_FALSE(shownTitle.empty());
    EXPECT_NE(shownTitle, title);
    EXPECT_TRUE(shownTitle.ends_with("\u2026")) << shownTitle;
    EXPECT_LE(BlockTextFont()->GetTextWidth(shownTitle), 200 - 24);
    const std::string shownMessage = drawn("xxx");
    ASSERT_FALSE(shownMessage.empty());
    EXPECT_LE(500 + BlockTextFont()->GetTextWidth(shownMessage), 800);
    EXPECT_TRUE(shownMessage.ends_with("\u2026")) << shownMessage;

    Press(kEventMouseMove, 520, 60);
    EXPECT_EQ(shown.hintText, message);
    Press(kEventMouseMove, 60, 310);
    EXPECT_EQ(shown.hintText, title);
    BlockErrorTable().clear();
    ReplaceLanguageTexts(language);
}

// A block's title is fitted to its header once: later frames and pointer moves over the header
// measure nothing for it, cut or whole, until the title or the zoom changes, which fit it again.
TEST_F(CanvasTextFrameTest, ATitleIsFittedOnceUntilTheTitleOrTheZoomChanges) {
    const TQelObjRef block = Block(BlockCast, "total");
    block.SetPoint(XmlId::BlockPosition, {40, 40}, 0);
    FlushLinkNotifications();
    shown.Graph().LoadContainer(container, TQelObjRef());
    BlockEditor& editor = *shown.Graph().Find(block);
    const auto titleDrawn = [&] {
        InstallBlockFonts().clear();
        Frame();
        for (const std::string& line : InstallBlockFonts()) {
            DrawnText drawn;
            if (ReadDrawnText(line, drawn) && drawn.text.starts_with("Cast To "))
                return drawn.text;
        }
        return std::string();
    };
    // What a frame and what a move over the header measure once the title was fitted.
    const auto measuredAfterTheFit = [&] {
        titleDrawn();
        int64_t before = BlockFont::measured;
        Frame();
        const int64_t frame = BlockFont::measured - before;
        before = BlockFont::measured;
        Press(kEventMouseMove, 60 - shown.Graph().scroll.x, 50 - shown.Graph().scroll.y);
        return std::pair{frame, BlockFont::measured - before};
    };
    const auto whole = measuredAfterTheFit();
    EXPECT_EQ(titleDrawn(), "Cast To total");
    editor.title = "Cast To " + std::string(60, 'n');
    const auto cut = measuredAfterTheFit();
    EXPECT_EQ(cut, whole) << "a cut title costs a frame and a move no more than a whole one";
    const std::string atOne = titleDrawn();
    EXPECT_TRUE(atOne.ends_with("\u2026")) << atOne;
    EXPECT_EQ(shown.hintText, editor.title);
    shown.Graph().zoom = 2;
    const std::string atTwo = titleDrawn();
    EXPECT_TRUE(atTwo.ends_with("\u2026")) << atTwo;
    EXPECT_GT(atTwo.size(), atOne.size()) << "the wider header holds more of the title";
    editor.title = "Cast To total";
    EXPECT_EQ(titleDrawn(), "Cast To total");
}

// A container stored at zoom 1.5 and loaded again: its first frame's curve starts at the name
// block's output pin, which stands right of the label measured at that zoom.
TEST_F(CanvasTextFrameTest, TheFirstFrameAfterALoadStartsTheCurveOfANameBlockAtItsPin) {
    const TQelObjRef name = Block(BlockVariableRead, "int", "counter"), total = Block(BlockLocalVariable, "int", "total");
    name.SetPoint(XmlId::BlockPosition, {40, 40}, 0);
    total.SetPoint(XmlId::BlockPosition, {400, 40}, 0);
    StoreLink(name, 0, total, 0);
    container.SetFloat(XmlId::VBlockContainerZoom, 1.5f, 0);
    FlushLinkNotifications();
    shown.Graph().LoadContainer(container, TQelObjRef());
    Frame();
    const size_t curve = First("polyline");
    ASSERT_LT(curve, graphics.calls.size());
    const float zoom = shown.Graph().zoom;
    const int32_t width = int32_t(float(BlockTextFont()->GetTextWidth("counter")) / zoom + 60.0f);
    const float pin = (40.0f + float(width) - 10.0f) * zoom - float(shown.Graph().scroll.x);
    const float start = std::stof(graphics.calls[curve].substr(std::string("polyline ").size()));
    EXPECT_NEAR(start, pin, 2.0f) << graphics.calls[curve];
}

} // namespace
