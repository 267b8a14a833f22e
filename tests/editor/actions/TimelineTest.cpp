// The timeline: the strip's events passed on, the spinners' edits as events with their guards
// and incomplete texts, the centre copied and pasted through the clipboard (SDL's dummy
// driver), property frames on the strip and the reset question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/actions/TimelineCtrl.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/Spinner.h"
#include "platform/TClipboard.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Each test gets a freshly placed timeline, and the events of its range land in seen_ in order of
// arrival, so a test can check what was sent and also that nothing was sent.
class Timeline : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        timeline = Place(new TimelineCtrl([this] { ++resets; }));
        timeline->SetRect({0, 0, 900, 32});
        // The loop relies on the event constants from kEventFramesMoved to kEventFrameCommand
        // being consecutive. An event type outside that range is not recorded, and the checks for
        // silence would miss it.
        for (uint32_t type = kEventFramesMoved; type <= kEventFrameCommand; ++type)
            timeline->Bind(int32_t(type), [this](Event* event) {
                // The text is copied because the record outlives the event. A null text becomes
                // "", so events that carry just a number can be compared in the same way as the
                // others.
                Seen seen{event->type, event->x, event->wheel, event->text ? wxString(event->text).ToUtf8() : ""};
                // Comparing the target tells the timeline's own events from those that the strip
                // sent and that passed through the timeline.
                seen.fromTimeline = event->target == timeline;
                seen.fromStrip = event->target == timeline->GetFrames();
                seen_.push_back(seen);
                return false;
            });
    }
    static void Type(Spinner& spinner, const std::string& text) {
        // Setting the text is half of an entry. ParseNumber then turns it into the value, and the
        // tests count one event for each call of this helper.
        spinner.SetText(text);
        spinner.ParseNumber();
    }
    // What a spinner's listeners see after a keystroke that leaves the text unreadable.
    static void Edited(Spinner& spinner, const std::string& text) {
        // ParseNumber is left out on purpose: the callbacks get the number the spinner still
        // holds, so a listener that looked at the number alone would send an event for a text such
        // as "-".
        spinner.SetText(text);
        for (const auto& callback : spinner.valueCallbacks)
            callback(spinner.GetValue());
    }

    // The recorder fills the first four fields by brace initialisation, so their order here must
    // match the order there. The two flags are set afterwards.
    struct Seen {
        uint32_t type;
        int32_t x;
        int32_t wheel;
        std::string text;
        bool fromTimeline = false;
        bool fromStrip = false;
    };
    std::vector<Seen> seen_;
    TimelineCtrl* timeline = nullptr;
    int32_t resets = 0;
};

TEST_F(Timeline, TheStripsEventsReachTheTimelinesHandlersUnchanged) {
    timeline->SetFrameCount(5);
    timeline->SetCurrentFrame(1);
    TimelineFramesCtrl& strip = *timeline->GetFrames();
    strip.SetRect({0, 0, 300, 32});
    Event press(kEventLeftDown);
    // The point comes to x = 34 and has to fall on frame 3. The current frame is 1, so the press
    // is a real change.
    press.x = 3 + 9 * 3 + 4;
    strip.HandleEvent(&press);
    Event release(kEventLeftUp);
    strip.HandleEvent(&release);
    SendKey(strip, kKeyDelete, {}, kEventKeyUp);
    // Three inputs give two events: a press and release on the same spot count as one frame change
    // and not as a move of frames.
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].type, kEventCurrentFrameChanged);
    EXPECT_EQ(seen_[0].x, 3);
    EXPECT_TRUE(seen_[0].fromStrip);
    EXPECT_EQ(seen_[1].type, kEventFrameCommand);
    EXPECT_EQ(seen_[1].wheel, kFrameCommandDelete);
    EXPECT_EQ(timeline->GetCurrentFrame(), 3);
    // The count is still 5 after the delete command. The timeline reports the request and leaves
    // the frames as they are.
    EXPECT_EQ(timeline->GetFrameCount(), 5);
}

TEST_F(Timeline, SpinnerEditsSendTheirGroupsEventAndIncompleteTextsStaySilent) {
    // These values supply the untouched halves of the pairs below: 8 comes back in "-5,8" and 1 in
    // "1,30".
    timeline->SetFramePosition(0, 8);
    timeline->SetCenter(1, 2);
    timeline->SetPause(-1);
    timeline->SetWalkStep(0);
    ASSERT_TRUE(seen_.empty()) << "the setters send nothing";
    EXPECT_EQ(timeline->GetCenterYSpinner()->GetText(), "2");

    // An empty text and a lone minus are what the box holds on the way to typing "-5". Sending an
    // event for them would report a number the user has not finished.
    Edited(*timeline->GetFrameXSpinner(), "");
    Edited(*timeline->GetFrameXSpinner(), "-");
    EXPECT_TRUE(seen_.empty());
    Type(*timeline->GetFrameXSpinner(), "-5");
    Type(*timeline->GetCenterYSpinner(), "30");
    Type(*timeline->pauseSpinner, "250");
    Type(*timeline->walkStepSpinner, "-4");
    ASSERT_EQ(seen_.size(), 4u);
    // Pairs travel as text "x,y" with the event's x left at 0, while single values travel in x
    // with an empty text. A handler has to know which form its event type uses.
    const struct {
        uint32_t type;
        int32_t x;
        const char* text;
    } expected[] = {{kEventFramePositionChanged, 0, "-5,8"},
                    {kEventCenterChanged, 0, "1,30"},
                    {kEventPauseChanged, 250, ""},
                    {kEventWalkStepChanged, -4, ""}};
    for (size_t i = 0; i < seen_.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen_[i].type, expected[i].type);
        EXPECT_EQ(seen_[i].x, expected[i].x);
        EXPECT_EQ(seen_[i].text, expected[i].text);
        EXPECT_TRUE(seen_[i].fromTimeline);
    }
    // The lower limit has to admit -1, which SetPause accepts above.
    EXPECT_EQ(timeline->pauseSpinner->GetMinimum(), -1);
    EXPECT_EQ(timeline->pauseSpinner->GetMaximum(), 99999999);
}

TEST_F(Timeline, TheCentreIsCopiedAndOnlyTwoIntegersArePasted) {
    // SDL's clipboard functions need an initialised video subsystem, so without one the rest of
    // the test would prove nothing.
    ASSERT_TRUE(StartDummyVideo());
    timeline->SetCenter(3, 4);
    Spinner& centerX = *timeline->GetCenterXSpinner();
    // Letters are counted from A, so A + 2 is C and A + 21 below is V. The key goes to the X
    // spinner alone, yet both halves are copied.
    EXPECT_TRUE(SendKey(centerX, kKeyA + 2, kControl));
    wxString copied;
    TClipboard::Get().GetText(copied);
    EXPECT_EQ(copied.ToUtf8(), "3,4");

    // The first text is no number at all. In the other two, one half does not fit 32 bits, first X
    // and then Y, so each half's range is tried.
    for (const std::string refused : {"abc", "99999999999,1", "1,-99999999999"}) {
        SCOPED_TRACE(refused);
        // A refused paste still changes the text of X, so each round starts again from 3,4.
        timeline->SetCenter(3, 4);
        TClipboard::Get().SetText(Utf8ToWxString(refused));
        SendKey(centerX, kKeyA + 21, kControl);
        EXPECT_NE(centerX.GetText().find(refused), std::string::npos) << "the text box pastes it as text";
        EXPECT_EQ(timeline->GetCenterYSpinner()->GetValue(), 4);
    }
    for (const Seen& s : seen_)
        EXPECT_EQ(s.text.substr(s.text.find(',')), ",4") << "only the text box's own edit of X";
    // Events from the refused texts are dropped here, so that the count of one below covers the
    // accepted paste alone.
    seen_.clear();
    timeline->SetCenter(3, 4);

    TClipboard::Get().SetText(u"12,-7");
    EXPECT_TRUE(SendKey(centerX, kKeyA + 21, kControl));
    EXPECT_EQ(centerX.GetValue(), 12);
    EXPECT_EQ(centerX.GetText(), "12");
    EXPECT_EQ(timeline->GetCenterYSpinner()->GetText(), "-7");
    // The paste changes two spinners but sends one event with the finished pair. An event for each
    // spinner would have reported the halfway state "12,4" first.
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].type, kEventCenterChanged);
    EXPECT_EQ(seen_[0].text, "12,-7");
}

TEST_F(Timeline, PropertyFramesMarkTheirFrameIndices) {
    std::vector<TQelObjRef> frames;
    // The frame with index -1 gets no marker. The others keep the order they were given in, so the
    // result is 4, 1 and not sorted.
    for (int32_t index : {4, -1, 1}) {
        TQelObjRef frame = game.CreateObject(TableId::AnimationFrames, animation, XmlId::AnimationPropertyFrames, false);
        frame.SetInt(XmlId::AnimationFrameIndex, index, 0);
        frames.push_back(frame);
    }
    timeline->SetPropertyFrames(frames);
    EXPECT_EQ(timeline->GetFrames()->GetMarkerFrames(), (std::vector<int32_t>{4, 1}));
}

TEST_F(Timeline, ShowingThePairsAndTheResetQuestion) {
    EXPECT_FALSE(timeline->GetCenterXSpinner()->IsVisible());
    timeline->ShowCenter(true);
    EXPECT_TRUE(timeline->GetCenterXSpinner()->IsVisible());
    EXPECT_FALSE(timeline->GetFrameXSpinner()->IsVisible());
    // The pair is shown first, so that the check proves hiding works and not merely that the pair
    // starts hidden.
    timeline->ShowFramePosition(true);
    timeline->ShowFramePosition(false);
    EXPECT_FALSE(timeline->GetFrameYSpinner()->IsVisible());
    EXPECT_TRUE(timeline->pauseSpinner->IsVisible());

    BaseContainer root;
    root.SetRect({0, 0, 800, 600});
    // The question opens as the top layer of a BaseContainer, so the timeline moves to one.
    // Clearing the list takes it out of its old parent without destroying it.
    parent.GetChildren().clear();
    Adopt(root, timeline);
    // The counter is not reset between rounds, so the order matters: after answer 0 it must still
    // be 0, and after answer 1 exactly 1.
    for (int32_t answer : {0, 1}) {
        timeline->AskResetCharacterMovement();
        auto* question = dynamic_cast<MessageDialog*>(root.GetTopLayer());
        ASSERT_NE(question, nullptr);
        question->Close(answer);
        EXPECT_EQ(resets, answer);
    }
    // The timeline leaves the list before it is deleted, so root is not destroyed while it still
    // holds a dead pointer.
    root.GetChildren().clear();
    delete timeline;
}

} // namespace
