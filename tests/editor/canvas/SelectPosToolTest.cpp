// The select-position tool: its parameters as the position dialog sets and reads them, the
// point following the left button only, the two markers, and the object's graphic behind them.
#include <gtest/gtest.h>

#include <memory>

#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TSelectPosTool.h"
#include "gui/core/KeyCodes.h"
#include "tests/editor/canvas/GraphicsToolTestScene.h"

namespace {

// Takes the canvas, the door, the key and the sprite from the base fixture and drives the tool
// through the general TTool interface, as a caller with only the factory would.
class SelectPosToolTest : public GraphicsToolTest {
protected:
    std::unique_ptr<TTool> MakeSelectPos() {
        std::unique_ptr<TTool> made(CreateTool(u"SelectPosTool", &canvas));
        // Activation matters for Draw: an inactive tool leaves out the object's graphic.
        made->Activate();
        return made;
    }
    // GetParameter reports an unknown key by returning false. That becomes "none", which cannot be
    // confused with an empty value or a zero.
    static std::string Read(TTool& tool, const char16_t* key) {
        wxString value;
        return tool.GetParameter(key, value) ? WxStringToUtf8(value) : "none";
    }
};

TEST_F(SelectPosToolTest, ParametersAreReadLikeTheDialogWritesThem) {
    const auto pick = MakeSelectPos();
    const struct {
        const char16_t* key;
        const char16_t* value;
        const char16_t* readKey;
        // Keys are matched without regard to case. Numbers are read up to the first character that
        // does not fit: "12abc" gives 12, "abc" gives 0, and a minus sign is accepted. The unknown
        // key z stays unreadable after it is set.
        const char* read;
    } cases[] = {
        {u"x", u"12abc", u"x", "12"}, {u"X", u"7", u"x", "7"},    {u"y", u"abc", u"Y", "0"},
        {u"Y", u"-30", u"y", "-30"},  {u"z", u"5", u"z", "none"},
    };
    // The same tool serves all cases, so X=7 also has to replace the 12 that the first case left
    // in x.
    for (const auto& c : cases) {
        pick->SetParameter(c.key, c.value);
        EXPECT_EQ(Read(*pick, c.readKey), c.read) << WxStringToUtf8(c.key) << "=" << WxStringToUtf8(c.value);
    }
}

TEST_F(SelectPosToolTest, OnlyTheLeftButtonMovesThePoint) {
    const auto pick = MakeSelectPos();
    const auto send = [&](uint32_t type, int x, int y, bool left) {
        TestEvent e(type, x, y);
        e.left = left;
        // Every event carries the left arrow's code, so the key press below is a real arrow key,
        // and it must not move the point either.
        e.key = kKeyLeft;
        // The tool reports true even for the events it ignores.
        EXPECT_TRUE(pick->HandleEvent(&e));
    };
    send(kEventLeftDown, 40, 50, true);
    send(kEventMouseMove, 45, 58, true);
    send(kEventMouseMove, 90, 90, false);
    send(kEventRightDown, 80, 80, false);
    send(kEventKeyDown, 70, 70, false);
    // The last move with the left button held went to (45,58). The later move without it, the
    // right press and the key each carry other coordinates, so any of them taking effect would
    // show here.
    EXPECT_EQ(Read(*pick, u"x"), "45");
    EXPECT_EQ(Read(*pick, u"y"), "58");
}

TEST_F(SelectPosToolTest, TheMarkerIsACrossOrALineAcrossTheCanvas) {
    const auto pick = MakeSelectPos();
    pick->SetParameter(u"x", u"100");
    pick->SetParameter(u"y", u"60");
    pick->Draw(&canvas);
    // The cross reaches 10 pixels each way from (100,60). The comparison is ordered: the vertical
    // line comes first.
    EXPECT_EQ(canvas.lines, (std::vector<std::array<int, 4>>{{100, 50, 100, 70}, {90, 60, 110, 60}}));
    canvas.lines.clear();
    canvas.canvasWidth = 640;
    pick->SetParameter(u"select", u"HORIZONTALLINE");
    pick->Draw(&canvas);
    // The line runs over the full canvas width of 640 at y 60; the x of the point plays no part.
    EXPECT_EQ(canvas.lines, (std::vector<std::array<int, 4>>{{0, 60, 640, 60}}));
    pick->SetParameter(u"select", u"circle");
    EXPECT_EQ(static_cast<TSelectPosTool&>(*pick).GetMarker(), 1);
}

TEST_F(SelectPosToolTest, TheObjectsAnimationOrElseItsSpriteIsShownBehind) {
    const auto pick = MakeSelectPos();
    pick->SetParameter(u"objId", GetObjectIdText(door));
    pick->Draw(&canvas);
    ASSERT_FALSE(canvas.calls.empty());
    // The graphic has to be the first call, since what is drawn later lies on top of it.
    EXPECT_NE(canvas.calls.front().find("frame-9x7.png 10,20 100"), std::string::npos)
        << canvas.calls.front();
    // The key is given a sprite link, so its picture can be shown where the door used an
    // animation.
    key.StoreLink(XmlId::ObjectSprite, doorSprite, false, false);
    pick->SetParameter(u"objId", GetObjectIdText(key));
    // Without clearing, front() would still be the door's picture from the draw before.
    canvas.calls.clear();
    pick->Draw(&canvas);
    EXPECT_NE(canvas.calls.front().find("item-31x21.png 100,50 100"), std::string::npos)
        << canvas.calls.front();
    // An inactive tool shows the marker only.
    pick->Deactivate();
    canvas.calls.clear();
    pick->Draw(&canvas);
    // The object id is still set; only the activation has changed, and exactly the two lines of
    // the cross remain.
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"line", "line"}));
}

} // namespace
