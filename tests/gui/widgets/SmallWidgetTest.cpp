// The small pieces: bitmaps (their size rule, the failed load, the disabled look), the
// right-hand text, picture lists, rectangle utilities, containers with fixed sizes, the
// one-child switcher and the resizer handle.
#include "WidgetTestSupport.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/TPointF.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/CssContainer.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/LabelWithRightText.h"
#include "gui/widgets/PictureList.h"
#include "gui/widgets/ResizerHandle.h"
#include "gui/widgets/SwitchableComponent.h"
#include "tests/platform/LogRecorder.h"

namespace {

// These tests build one small widget at a time, send it events or draw it, and read the result
// from its state or from the calls the graphics object records. The fixture gives the graphics
// object sizes for three picture names; a name it does not list, such as missing.png, serves as
// the failed load. The UI scale is shared by all widgets, so a test that needs another scale sets
// it before building them.
class SmallWidgets : public WidgetTest {
protected:
    SmallWidgets() {
        graphics.pictureSizes["icon.png"] = {16, 8};
        graphics.pictureSizes["icon.svg"] = {30, 30};
        graphics.pictureSizes["icon-off.png"] = {16, 8};
    }
    // The scale outlives the fixture, so it goes back to 1 here, even after a failed assertion;
    // otherwise the sizes expected by later tests in the same process would be off.
    ~SmallWidgets() override { SetUiScale(1.0f); }
    // Keeps only the picture calls, in drawing order, so that the tests do not depend on whatever
    // else the graphics object records.
    std::vector<std::string> Pictures() const {
        std::vector<std::string> drawn;
        for (const std::string& call : graphics.calls)
            if (call.starts_with("picture ")) drawn.push_back(call);
        return drawn;
    }
};

TEST_F(SmallWidgets, ABitmapScalesRasterPicturesButNotVectorOnes) {
    SetUiScale(2.0f);
    Bitmap raster("icon.png", "");
    // The image size already includes the scale: 16 by 8 at scale 2 gives 32 by 16, while the svg
    // keeps its 30.
    EXPECT_EQ(raster.GetImageWidth(), 32);
    EXPECT_EQ(raster.GetImageHeight(), 16);
    EXPECT_EQ(raster.GetPreferredSize(), std::make_pair(32.0f, 16.0f));
    Bitmap vector("icon.svg", "");
    EXPECT_EQ(vector.GetImageWidth(), 30);
}

TEST_F(SmallWidgets, ABitmapThatCannotLoadIsLoggedAndDrawsNoPicture) {
    // The recorder has to exist before the bitmaps: both messages are expected before anything is
    // drawn, so the loading happens during construction.
    LogRecorder log(0);
    Bitmap missing("missing.png", "");
    // An engine path is logged in the system's form.
    Bitmap cached("\\tmp\\cache\\1.png", "");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"couldn't load missing.png", "couldn't load /tmp/cache/1.png"}));
    missing.SetRect({0, 0, 20, 20});
    missing.Draw();
    EXPECT_TRUE(Pictures().empty());
}

TEST_F(SmallWidgets, ADisabledBitmapShowsItsDisabledPictureOrAGreyHalf) {
    Bitmap withOwn("icon.png", "icon-off.png");
    withOwn.Disable();
    withOwn.Draw();
    Bitmap grey("icon.png", "");
    grey.Disable();
    grey.Draw();
    const std::vector<std::string> drawn = Pictures();
    ASSERT_EQ(drawn.size(), 2u);
    // Both pictures measure 16 by 8, so only the end of the line tells the cases apart: the
    // bitmap's own disabled picture is drawn at full opacity with program 0, the normal one at 0.5
    // with program 3.
    EXPECT_EQ(drawn[0], "picture 0 0 16 8 from 0 0 16 8 16777215 1 program 0");
    EXPECT_EQ(drawn[1], "picture 0 0 16 8 from 0 0 16 8 16777215 0.5 program 3");
}

TEST_F(SmallWidgets, BitmapClicksComeFromReleasesAndSpaceWhileEnabled) {
    Bitmap bitmap("icon.png", "");
    int clicks = 0;
    bitmap.clickCallbacks.push_back([&] { ++clicks; });
    EXPECT_TRUE(Send(bitmap, kEventLeftUp));
    EXPECT_TRUE(Send(bitmap, kEventKeyUp, 0, 0, kKeySpace));
    // Escape is consumed like Space but is no click, and so is the release on the disabled bitmap
    // below; the two clicks counted come from the first release and from Space.
    EXPECT_TRUE(Send(bitmap, kEventKeyUp, 0, 0, kKeyEscape));
    bitmap.Disable();
    EXPECT_TRUE(Send(bitmap, kEventLeftUp));
    EXPECT_EQ(clicks, 2);
    // A bound handler that consumes the event comes first.
    bitmap.SetEnabled(true);
    bitmap.Bind(kEventLeftUp, [](Event*) { return true; });
    Send(bitmap, kEventLeftUp);
    EXPECT_EQ(clicks, 2);
}

TEST_F(SmallWidgets, TheRightTextStandsAgainstTheRightEdge) {
    LabelWithRightText entry("Open", "Ctrl+O");
    entry.SetRect({10, 0, 200, 20});
    entry.Fit();
    // The width is that of both texts, 4 + 6 letters, plus a gap of 20.
    EXPECT_EQ(entry.GetPreferredSize(), std::make_pair(float(20 + 10 * kAdvance), float(kLineHeight)));
    auto& log = InstallBlockFonts();
    // Leaves only the text calls of the drawing below. The right text starts at the right edge, 10
    // + 200 = 210, less its 6 letters.
    log.clear();
    DrawAt(entry);
    EXPECT_EQ(log, (std::vector<std::string>{"text 10 0 Open",
                                             "text " + std::to_string(210 - 6 * kAdvance) + " 0 Ctrl+O"}));
}

TEST_F(SmallWidgets, PictureListsKeepTheirIndicesAndDrawAtTheUiScale) {
    SetUiScale(1.5f);
    PictureList list;
    AppendPicture(list, "icon.png");
    // The picture that fails to load still takes index 1, so the svg after it stays at index 2.
    AppendPicture(list, "missing.png");
    AppendPicture(list, "icon.svg");
    ASSERT_EQ(list.size(), 3u);
    // Neither the failed entry nor an index past the end draws anything. Unlike in a Bitmap, the
    // svg is scaled here too: 30 * 1.5 = 45.
    DrawListPicture(list, 1, 0, 0);
    DrawListPicture(list, 7, 0, 0);
    DrawListPicture(list, 2, 5, 6);
    EXPECT_EQ(Pictures(), std::vector<std::string>{"picture 5 6 45 45 from 0 0 30 30 16777215 1 program 0"});
    ClearPictures(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(SmallWidgets, RectangleUtilities) {
    TRectF r{10, 10, 20, 20};
    // The far edge belongs to the rectangle: 10 + 20 = 30 is inside, 30.5 is not.
    EXPECT_TRUE(r.Contains(30, 30));
    EXPECT_FALSE(r.Contains(30.5f, 30));
    r.Inflate(2);
    EXPECT_EQ(std::make_pair(r.x, r.width), std::make_pair(8.0f, 24.0f));
    r.Deflate(2);
    EXPECT_EQ(std::make_pair(r.y, r.height), std::make_pair(10.0f, 20.0f));
    // Extend moves just the edges that the point lies beyond: the left one goes from 10 to 5 and
    // the bottom one from 30 to 40, while right and top stay. The later call with (50, 0) moves
    // the other two.
    r.Extend(5, 40);
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.width, 25);
    EXPECT_EQ(r.y, 10);
    EXPECT_EQ(r.height, 30);
    r.Extend(50, 0);
    EXPECT_EQ(r.width, 45);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.height, 40);
}

TEST_F(SmallWidgets, PointUtilities) {
    const TPointF a{1.5f, 2.25f}, b{3, 4};
    EXPECT_EQ((a + b).x, 4.5f);
    EXPECT_EQ((b - a).y, 1.75f);
    // Equality looks at the whole parts only: both points count as (1, 2), whereas 2.0 differs
    // from 1.
    EXPECT_TRUE((TPointF{1.2f, 2.9f} == TPointF{1.8f, 2.1f}));
    EXPECT_FALSE((TPointF{1.2f, 2.9f} == TPointF{2.0f, 2.1f}));
    EXPECT_TRUE(a.IsBefore(b));
    EXPECT_TRUE((TPointF{3, 1}).IsBefore(b));
    // A point counts as before itself, so IsBefore is no strict ordering and cannot serve as the
    // comparison of std::sort.
    EXPECT_TRUE(b.IsBefore(b));
    EXPECT_FALSE(b.IsBefore(a));
}

TEST_F(SmallWidgets, FixedSizesOfTheSimpleContainers) {
    SetUiScale(2.0f);
    EmptySpace space(7, 9);
    EXPECT_EQ(space.GetPreferredSize(), std::make_pair(7.0f, 9.0f));
    EXPECT_EQ(space.GetMinSize(), std::make_pair(7.0f, 9.0f));
    for (int32_t orientation : {0, 1})
        EXPECT_EQ(Bar(orientation).GetPreferredSize().first, 25);
    CssContainer box("content");
    auto* row = new AlignSizer;
    box.SetSizer(row);
    row->Add(new EmptySpace(50, 10));
    box.paddingLeft = 3, box.paddingRight = 4;
    box.Fit();
    // The row's 50 plus the paddings 3 and 4, none of them scaled. A width from SetWidth is scaled
    // instead, 40 * 2 = 80, and replaces this sum without padding on top.
    EXPECT_EQ(box.GetPreferredSize().first, 57);
    box.SetWidth(40);
    box.Fit();
    EXPECT_EQ(box.GetPreferredSize().first, 80);
}

TEST_F(SmallWidgets, TheSwitcherShowsOneComponentInItsPlace) {
    BaseContainer root;
    auto* holder = new Container("holder");
    Adopt(root, holder);
    auto* switcher = new SwitchableComponent(true);
    Adopt(*holder, switcher);
    switcher->SetRect({5, 6, 70, 80});
    auto* first = new EventRecorder;
    switcher->Switch(first);
    // The page takes the switcher's size here, but its parent is the switcher's own parent, not
    // the switcher.
    switcher->Layout();
    EXPECT_EQ(first->GetRect().width, 70);
    EXPECT_EQ(first->GetParent(), holder);
    Send(*switcher, kEventLeftDown, 1, 2);
    ASSERT_FALSE(first->events.empty());
    EXPECT_EQ(first->events.back().type, uint32_t(kEventLeftDown));
    EXPECT_EQ(first->events.back().y, 2);

    // The flag lives outside the component because it is read after the component is gone.
    bool secondDestroyed = false;
    struct Watched : EventRecorder {
        explicit Watched(bool& flag) : flag(flag) {}
        ~Watched() override { flag = true; }
        bool& flag;
    };
    auto* second = new Watched(secondDestroyed);
    switcher->Switch(second);
    EXPECT_EQ(switcher->GetCurrent(), second);
    // The old one goes at the root's next event; the owned current one with the switcher.
    Send(root, kEventMouseMove, 300, 300);
    delete switcher;
    EXPECT_TRUE(secondDestroyed);
}

// A press on the switcher goes on to its page, whose field takes the focus; the switcher
// taking it made the focus bounce between page and switcher until the stack overflowed.
TEST_F(SmallWidgets, APressOnTheSwitcherDoesNotFocusIt) {
    BaseContainer root;
    auto* holder = new Container("holder");
    Adopt(root, holder);
    holder->SetRect({0, 0, 200, 200});
    auto* switcher = new SwitchableComponent(true);
    Adopt(*holder, switcher);
    switcher->SetRect({10, 10, 100, 100});
    auto* page = new Container("page");
    auto* field = new EventRecorder;
    Adopt(*page, field);
    field->SetRect({0, 0, 100, 100});
    switcher->Switch(page);
    switcher->Layout();
    // The pointer moves to the spot before pressing there; (20, 20) in the holder is (10, 10) in
    // the switcher, inside the field.
    Send(*holder, kEventMouseMove, 20, 20);
    Send(*holder, kEventLeftDown, 20, 20);
    // This check alone would also pass if nothing had the focus, so the next one makes sure that
    // the field got it.
    EXPECT_NE(holder->GetFocusedChild(), switcher);
    EXPECT_EQ(holder->GetFocusedComponent(), field);
}

TEST_F(SmallWidgets, AResizerDragChangesTheTargetsWidthNotBelowItsMinimum) {
    Container parent("parent");
    auto* target = new EventRecorder;
    Adopt(parent, target);
    target->SetPreferredSize(100, 50);
    target->SetMinSize(60, 0);
    ResizerHandle handle(target, 0, false);
    EXPECT_EQ(handle.GetPreferredSize().first, 3);
    EXPECT_EQ(handle.GetCursor(nullptr), 8u);
    std::vector<int32_t> reported;
    handle.resizeCallbacks.push_back([&](int32_t width) { reported.push_back(width); });
    Send(handle, kEventLeftDown);
    Send(handle, kEventMouseMove, 15, 0);
    EXPECT_EQ(target->GetPreferredSize().first, 115);
    // The drag asks for far less than the minimum, so the width stops at 60.
    Send(handle, kEventMouseMove, -100, 0);
    EXPECT_EQ(target->GetPreferredSize().first, 60);
    Send(handle, kEventLeftUp);
    // The callback runs once, on release, with the final width; the 115 passed on the way is not
    // reported.
    EXPECT_EQ(reported, std::vector<int32_t>{60});

    // An inverted handle widens its target when dragged left: from the 60 left by the first drag,
    // -10 gives 70.
    ResizerHandle inverted(target, 0, true);
    Send(inverted, kEventLeftDown);
    Send(inverted, kEventMouseMove, -10, 0);
    EXPECT_EQ(target->GetPreferredSize().first, 70);
}

} // namespace
