// The colour, point and rectangle controls: what they show and the setValue texts they write.
#include "ControlTestGame.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelRectCtrl.h"
#include "gui/widgets/ColorPicker.h"
#include "gui/widgets/Spinner.h"
#include "platform/TClipboard.h"

namespace {

using PanelControls = ControlTest;
constexpr int32_t kPosition = XmlId::AnimationPosition;

// Stands in for typing a number: the text is set first, and parsing it is the step that makes the
// control take the value and write its command.
void Enter(Spinner& spinner, int32_t value) {
    spinner.SetText(std::to_string(value));
    spinner.ParseNumber();
}

TEST_F(PanelControls, ColoursArePackedRedLowestWithAlphaOnlyWhenEnabled) {
    struct Case {
        uint32_t picked;
        bool alpha;
        // Signed, because the alpha byte reaches the sign bit. Red alone is 0x0000FF = 255 and
        // blue alone 0xFF0000 = 16711680. With alpha enabled red becomes 0xFF0000FF, which reads
        // as -16776961 in 32 signed bits: the control writes full alpha though the picked value
        // has none.
        int32_t written;
    } cases[] = {{0x0000FF, false, 255}, {0xFF0000, false, 16711680}, {0x0000FF, true, -16776961}};
    for (const Case& c : cases) {
        QelColorCtrl* colour = Place(new QelColorCtrl);
        if (c.alpha) colour->EnableAlpha();
        colour->SetObject(animation, kLoops);
        colour->GetPicker()->SetColor(c.picked);
        // The callbacks are run by hand after SetColor, since they are what makes the control
        // write its command.
        RunClickCallbacks(colour->GetPicker()->colorChangedCallbacks);
        EXPECT_EQ(History().back(), "setValue(VAnimationNumberOfLoops," + std::to_string(c.written) + "," +
                                        Ref(animation) + ")");
    }
}

TEST_F(PanelControls, APointWritesBothCoordinatesOnlyWhenTheyChanged) {
    animation.SetPoint(kPosition, wxPoint(12, -7), 0);
    QelPointCtrl* point = Place(new QelPointCtrl);
    point->SetObject(animation, kPosition);
    EXPECT_EQ(point->GetXSpinner()->GetValue(), 12);
    EXPECT_EQ(point->GetYSpinner()->GetValue(), -7);
    // Typing the value that is already there must not leave an undo step. The count of 0 also
    // shows that showing the object wrote nothing.
    Enter(*point->GetXSpinner(), 12);
    EXPECT_EQ(Queue().Count(), 0) << "an unchanged value writes nothing";
    // Only x was typed, yet the command carries y too, because the point is written as one value.
    Enter(*point->GetXSpinner(), 30);
    EXPECT_EQ(History().back(), "setValue(VAnimationPosition,{x=30,y=-7}," + Ref(animation) + ")");
    // Clearing a point writes -1 for both coordinates through setValue; it does not use
    // clearValue.
    point->Clear();
    EXPECT_EQ(History().back(), "setValue(VAnimationPosition,{x=-1,y=-1}," + Ref(animation) + ")");
    EXPECT_EQ(point->GetYSpinner()->GetText(), "-1");
}

TEST_F(PanelControls, APointIsCopiedAndPastedAsText) {
    ASSERT_TRUE(StartDummyVideo());
    animation.SetPoint(kPosition, wxPoint(12, -7), 0);
    QelPointCtrl* point = Place(new QelPointCtrl);
    point->SetObject(animation, kPosition);
    // Control+C in the x spinner copies the whole point and not just the number in that box.
    EXPECT_TRUE(SendKey(*point->GetXSpinner(), kKeyA + 2, kControl));
    wxString copied;
    TClipboard::Get().GetText(copied);
    EXPECT_EQ(copied.ToUtf8(), "12,-7");

    // A paste needs two numbers that fit 32 bits: 99999999999 is beyond 2147483647 and is refused
    // in either place. Spaces and trailing text such as "px" are allowed. The accepted text comes
    // last, because the refused ones are checked against the untouched point (12, -7).
    const struct {
        const char* text;
        bool taken;
    } pastes[] = {{"a", false}, {"99999999999,1", false}, {"1,-99999999999", false}, {" 30, 40 px", true}};
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.text);
        TClipboard::Get().SetText(Utf8ToWxString(paste.text));
        Queue().Clear();
        // Control+V. The queue was emptied just before, so the count belongs to this paste alone,
        // and an accepted one writes both coordinates in a single command.
        SendKey(*point->GetXSpinner(), kKeyA + 21, kControl);
        EXPECT_EQ(Queue().Count(), paste.taken ? 1 : 0);
        if (!paste.taken) {
            EXPECT_EQ(animation.GetPoint(kPosition), wxPoint(12, -7));
        }
    }
    EXPECT_EQ(animation.GetPoint(kPosition), wxPoint(30, 40));
    EXPECT_EQ(point->GetXSpinner()->GetText(), "30");
}

TEST_F(PanelControls, ARectangleKeepsItsEdgesAndSizesInStep) {
    const TQelObjRef gameObject = game.GetGameObject();
    gameObject.SetRect(XmlId::GameActionTextRect, TRect(10, 20, 100, 50), 0);
    QelRectCtrl* rect = Place(new QelRectCtrl(false));
    rect->SetObject(gameObject, XmlId::GameActionTextRect);
    // The edges are inclusive: right = 10 + 100 - 1 = 109 and bottom = 20 + 50 - 1 = 69.
    EXPECT_EQ(rect->rightSpinner->GetValue(), 109);
    EXPECT_EQ(rect->bottomSpinner->GetValue(), 69);
    const std::string ref = Ref(gameObject);
    Enter(*rect->widthSpinner, 120);
    EXPECT_EQ(rect->rightSpinner->GetValue(), 129);
    EXPECT_EQ(History().back(), "setValue(VGameActionTextRect,{x=10,y=20,width=120,height=50}," + ref + ")");
    // Typing an edge changes the size and leaves the origin alone: 59 - 10 + 1 = 50. A bottom
    // equal to the top, 20, still gives a height of 1.
    Enter(*rect->rightSpinner, 59);
    EXPECT_EQ(rect->widthSpinner->GetValue(), 50);
    Enter(*rect->bottomSpinner, 20);
    EXPECT_EQ(rect->heightSpinner->GetValue(), 1);
    EXPECT_EQ(History().back(), "setValue(VGameActionTextRect,{x=10,y=20,width=50,height=1}," + ref + ")");
    // The empty rectangle has its origin at -1 and size 0, so the right edge shows -1 + 0 - 1 =
    // -2.
    rect->Clear();
    EXPECT_EQ(History().back(), "setValue(VGameActionTextRect,{x=-1,y=-1,width=0,height=0}," + ref + ")");
    EXPECT_EQ(rect->rightSpinner->GetValue(), -2);
    // One undo takes back the clear only, so the sizes typed before it (50 and 1) return and not
    // the first 100 and 50.
    ASSERT_TRUE(Queue().Undo());
    const TRect restored = gameObject.GetRect(XmlId::GameActionTextRect);
    EXPECT_EQ((std::vector<int32_t>{restored.x, restored.y, restored.width, restored.height}),
              (std::vector<int32_t>{10, 20, 50, 1}));
}

} // namespace
