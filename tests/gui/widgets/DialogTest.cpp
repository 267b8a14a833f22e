// Dialogs: the 13-drawing opening and closing animations, the place and size they open at, edge drags
// that keep the minimum size with the opposite edge fixed, Escape on key-up only, message and
// option results, and a progress dialog that cannot be closed while its job runs and goes once
// the job is done.
#include <atomic>
#include <chrono>
#include <thread>

#include "WidgetTestSupport.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/SkinSheet.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/OptionDialog.h"
#include "gui/widgets/ProgressDialog.h"
#include "tests/platform/TempFolder.h"

namespace {

// Tells when it is destroyed.
template <typename Base> class Tracked : public Base {
public:
    // The member is a reference bound to the caller's flag, so the flag must outlive the dialog.
    // The fixture's root outlives the locals of a test, so a test that shows a tracked dialog
    // there has to see it destroyed before returning.
    template <typename... Args>
    Tracked(bool& destroyed, Args&&... args) : Base(std::forward<Args>(args)...), destroyed(destroyed) {}
    // Runs before the destructor of Base, so the flag marks the start of the destruction. It is
    // reached through a Component or Dialog pointer too, because override requires a virtual
    // destructor in Base.
    ~Tracked() override { destroyed = true; }
    bool& destroyed;
};

class Dialogs : public WidgetTest {
protected:
    Dialogs() { root.SetRect({0, 0, 800, 600}); }
    // The animations advance by drawings, not by time, so a test can stop at an exact step without
    // waiting.
    void Draws(int count) {
        for (int i = 0; i < count; ++i)
            root.Draw();
    }
    // Finds direct children of the content only, in child order. Tests index the result, so the
    // order in which a dialog adds its buttons matters to them.
    std::vector<Button*> Buttons(Dialog& dialog) {
        std::vector<Button*> found;
        for (Component* child : dialog.GetContent()->GetChildren())
            if (auto* button = dynamic_cast<Button*>(child)) found.push_back(button);
        return found;
    }
    // Sends the release alone, with no press before it; several tests depend on that difference.
    bool KeyUp(Dialog& dialog, uint32_t key) { return Send(dialog, kEventKeyUp, 0, 0, key); }
    BaseContainer root;
};

// Compares without tolerance on purpose: after the opening the transform has to be exactly the
// default one, not merely close to it.
bool SameMatrix(const GuiTransform& a, const GuiTransform& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

TEST_F(Dialogs, OpeningAndClosingTake13DrawingsEach) {
    bool destroyed = false;
    auto* dialog = new Tracked<Dialog>(destroyed, "Title");
    dialog->Show(&root);
    // Centred in a root 800 wide, x 100 means that a dialog without a size of its own is 600 wide.
    EXPECT_EQ(dialog->GetRect().x, 100);
    Draws(12);
    EXPECT_EQ(dialog->GetAnimationState(), Dialog::kOpening);
    Draws(1);
    EXPECT_EQ(dialog->GetAnimationState(), Dialog::kIdle);
    EXPECT_TRUE(SameMatrix(CurrentGuiTransform(), GuiTransform()));

    dialog->Close(0);
    // Close takes the dialog out of the layers at once, yet the root goes on drawing it for the 13
    // steps of the closing animation. Even then it isn't deleted during a drawing but at the next
    // event the root handles, so the pointer stays valid up to the mouse move below.
    EXPECT_FALSE(root.HasLayer(dialog));
    EXPECT_EQ(dialog->GetAnimationState(), Dialog::kClosing);
    Draws(13);
    EXPECT_FALSE(destroyed);
    Send(root, kEventMouseMove, 1, 1);
    EXPECT_TRUE(destroyed);
}

// Centred in the window; along a side where the dialog is larger than the window it shrinks to
// the window, so that its title bar and every control at its far sides stay on screen.
TEST_F(Dialogs, ADialogOpensCentredAndNoLargerThanTheWindow) {
    // Each axis is treated separately. A side that fits is placed at half the remaining space,
    // (800 - 400) / 2 = 200; a larger one starts at 0 and takes the window's length. In the third
    // row the width shrinks from 900 to 300 while the height stays 200, at (600 - 200) / 2 = 200.
    const struct {
        float windowWidth, windowHeight, width, height, x, y, fittedWidth, fittedHeight;
    } cases[] = {{800, 600, 400, 200, 200, 200, 400, 200},
                 {300, 200, 900, 600, 0, 0, 300, 200},
                 {300, 600, 900, 200, 0, 200, 300, 200},
                 {800, 200, 400, 600, 200, 0, 400, 200},
                 {400, 400, 400, 400, 0, 0, 400, 400}};
    for (const auto& c : cases) {
        BaseContainer small;
        small.SetRect({0, 0, c.windowWidth, c.windowHeight});
        for (const bool modal : {false, true}) {
            auto* dialog = new Dialog("Title");
            dialog->SetRect({0, 0, c.width, c.height});
            if (modal)
                dialog->ShowModal(&small, nullptr);
            else
                dialog->Show(&small);
            const TRectF& rect = dialog->GetRect();
            EXPECT_EQ(rect.x, c.x) << c.width << " in " << c.windowWidth << " modal " << modal;
            EXPECT_EQ(rect.y, c.y) << c.height << " in " << c.windowHeight << " modal " << modal;
            EXPECT_EQ(rect.width, c.fittedWidth) << c.width << " in " << c.windowWidth << " modal " << modal;
            EXPECT_EQ(rect.height, c.fittedHeight) << c.height << " in " << c.windowHeight << " modal " << modal;
            // The checks come first because the event after Close destroys this dialog, which was
            // never drawn. The second pass of the loop then starts with no dialog left in the
            // window.
            dialog->Close(0);
            Send(small, kEventMouseMove, 1, 1);
        }
    }
}

TEST_F(Dialogs, ADialogClosedBeforeItsFirstDrawingGoesAtTheNextEvent) {
    bool destroyed = false;
    auto* dialog = new Tracked<Dialog>(destroyed, "Title");
    // Starts at a value no dialog here reports, so the check also proves that the callback ran,
    // and ran within Close itself.
    int result = -1;
    dialog->ShowModal(&root, [&](int32_t r) { result = r; });
    // No drawing has happened, so there is no closing animation to wait for and a single event is
    // enough to delete the dialog.
    dialog->Close(1);
    EXPECT_EQ(result, 1);
    Send(root, kEventMouseMove, 1, 1);
    EXPECT_TRUE(destroyed);
}

TEST_F(Dialogs, EdgeDragsKeepTheMinimumSizeWithTheOppositeEdgeFixed) {
    // The dialog has no parent: events go straight to it, nothing centres it, and the test's scope
    // owns it. Pointer positions are relative to its top left corner.
    Dialog dialog("Title");
    dialog.SetRect({100, 100, 400, 400});
    EXPECT_TRUE(Send(dialog, kEventLeftDown, 1, 200));
    // The left edge would land at 100 + 250 = 350 and leave a width of 150. The minimum is 300 and
    // the right edge stays at 500, so x stops at 500 - 300 = 200.
    Send(dialog, kEventMouseMove, 250, 200);
    EXPECT_EQ(dialog.GetRect().x, 200);
    EXPECT_EQ(dialog.GetRect().width, 300);
    Send(dialog, kEventLeftUp, 250, 200);

    // The right edge dragged to 100 pixels: the width stays 300.
    Send(dialog, kEventLeftDown, 299, 200);
    Send(dialog, kEventMouseMove, 100, 200);
    EXPECT_EQ(dialog.GetRect().width, 300);
    // The button is still held after the move that was cut short. The width follows the pointer
    // again as soon as it is beyond the minimum, without an offset left over from the earlier
    // move.
    Send(dialog, kEventMouseMove, 350, 200);
    EXPECT_EQ(dialog.GetRect().width, 350);
    Send(dialog, kEventLeftUp, 350, 200);

    Send(dialog, kEventLeftDown, 150, 1);
    // The same rule for the height: the bottom edge stays at 500, so the top stops at 500 - 300 =
    // 200.
    Send(dialog, kEventMouseMove, 150, 201);
    EXPECT_EQ(dialog.GetRect().y, 200);
    EXPECT_EQ(dialog.GetRect().height, 300);
}

TEST_F(Dialogs, WithAutoHeightNoEdgeCanBeDragged) {
    Dialog dialog("Title");
    dialog.SetAutoHeight();
    dialog.SetRect({100, 100, 400, 400});
    Send(dialog, kEventLeftDown, 1, 200);
    // These are the press and move that resize the dialog in the test above. Automatic height
    // turns off dragging at the sides as well, not just at the top and bottom.
    Send(dialog, kEventMouseMove, 250, 200);
    EXPECT_EQ(dialog.GetRect().x, 100);
    EXPECT_EQ(dialog.GetRect().width, 400);
}

TEST_F(Dialogs, EscapeClosesOnKeyUpOnlyAndOnlyWhenCloseIsEnabled) {
    auto* dialog = new Dialog("Title");
    std::vector<int32_t> results;
    dialog->ShowModal(&root, [&](int32_t r) { results.push_back(r); });
    // The press is reported as not handled and closes nothing. The release below is enough on its
    // own, unlike Return on a message, which needs both.
    EXPECT_FALSE(Send(*dialog, kEventKeyDown, 0, 0, kKeyEscape));
    dialog->SetCloseEnabled(false);
    KeyUp(*dialog, kKeyEscape);
    EXPECT_TRUE(root.HasLayer(dialog));
    EXPECT_TRUE(results.empty());
    dialog->SetCloseEnabled(true);
    EXPECT_TRUE(KeyUp(*dialog, kKeyEscape));
    EXPECT_FALSE(root.HasLayer(dialog));
    EXPECT_EQ(results, std::vector<int32_t>{0});
}

TEST_F(Dialogs, MessageDialogButtonsReportOneForYesOrOkAndZeroForNo) {
    // Created before any labels are set, so its single button shows an empty one. The labels are
    // shared by message dialogs rather than held by each, which is also why they are set back to
    // empty at the end: they would carry over into other tests.
    MessageDialog unlabelled("Text", "Title", false);
    ASSERT_EQ(Buttons(unlabelled).size(), 1u);
    EXPECT_EQ(Buttons(unlabelled)[0]->GetLabel(), "");

    SetMessageDialogLabels("OK", "Yes", "No");
    for (int which = 0; which < 2; ++which) {
        auto* dialog = new MessageDialog("Really?", "Title", true);
        int32_t result = -1;
        dialog->ShowModal(&root, [&](int32_t r) { result = r; });
        const std::vector<Button*> buttons = Buttons(*dialog);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->GetLabel(), "Yes");
        EXPECT_EQ(buttons[1]->GetLabel(), "No");
        // The release alone counts as a click on the button. Yes comes first in the content and
        // reports 1, No comes second and reports 0.
        Send(*buttons[size_t(which)], kEventLeftUp);
        EXPECT_EQ(result, which == 0 ? 1 : 0);
    }
    SetMessageDialogLabels("", "", "");
}

TEST_F(Dialogs, ReturnPressedAndReleasedOnAMessageIsOkButAnswersNoQuestion) {
    for (const uint32_t key : {uint32_t(kKeyReturn), uint32_t(kKeyPadEnter)}) {
        auto* message = new MessageDialog("Done", "Title", false);
        std::vector<int32_t> results;
        message->ShowModal(&root, [&](int32_t r) { results.push_back(r); });
        // A lone release must not close the message, since the Return that opened it may still be
        // held down at that moment. Only a press the dialog has received itself makes the
        // following release count as OK.
        KeyUp(*message, key);
        EXPECT_TRUE(root.HasLayer(message)) << "the release of the Return that opened it";
        Send(*message, kEventKeyDown, 0, 0, key);
        KeyUp(*message, key);
        EXPECT_FALSE(root.HasLayer(message));
        EXPECT_EQ(results, std::vector<int32_t>{1});
    }
    auto* question = new MessageDialog("Really?", "Title", true);
    question->ShowModal(&root, nullptr);
    Send(*question, kEventKeyDown, 0, 0, kKeyReturn);
    KeyUp(*question, kKeyReturn);
    EXPECT_TRUE(root.HasLayer(question)) << "a question waits for Yes or No";
    question->Close(0);
}

TEST_F(Dialogs, AMessageDialogsHeightFollowsItsContent) {
    auto* dialog = new MessageDialog("One line", "Title", false);
    dialog->ShowModal(&root, nullptr);
    const float content = dialog->GetContent()->GetPreferredSize().second;
    // The content's preferred height is cut to whole pixels, so 120.7 would give 120. Being below
    // 600 shows that the height isn't merely the window's limit.
    EXPECT_EQ(dialog->GetRect().height, float(int32_t(content)));
    EXPECT_LT(dialog->GetRect().height, 600);
}

TEST_F(Dialogs, OptionButtonsReportTheirPlaceInTheArgumentList) {
    // Blank labels create no button but still count as places. C is therefore the second button
    // and has the option number 2, counted from 0 in the argument list.
    auto* dialog = new OptionDialog("Pick", "Title", "A", "", "C", "");
    int32_t result = -1;
    dialog->ShowModal(&root, [&](int32_t r) { result = r; });
    const std::vector<Button*> buttons = Buttons(*dialog);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1]->GetLabel(), "C");
    Send(*buttons[1], kEventLeftUp);
    EXPECT_EQ(result, 1);
    // The dialog can still be asked after it has closed, because it is deleted only when the root
    // handles its next event, and the click went to the button directly.
    EXPECT_EQ(dialog->GetChosenOption(), 2);

    auto* escaped = new OptionDialog("Pick", "Title", "A", "B", "", "");
    escaped->ShowModal(&root, [&](int32_t r) { result = r; });
    KeyUp(*escaped, kKeyEscape);
    EXPECT_EQ(result, 0);
    // Escape chooses nothing, which is -1 rather than 0, because 0 is the first option.
    EXPECT_EQ(escaped->GetChosenOption(), -1);
}

// A dialog with a 20-pixel title bar inside 8 pixels of padding, and a 16-pixel close
// button 6 pixels from the top right corner.
class SkinnedDialogs : public Dialogs {
protected:
    // The current sheet is shared by the whole process. It is kept here before LoadSkin in the
    // body replaces it, and the destructor puts it back so that later tests don't run with this
    // skin. The file has to be written before LoadSkin reads it.
    SkinnedDialogs() : previousSheet(CurrentSkinSheet()) {
        manager.SetSkinDirectory(folder.Os() + "/");
        WriteBytes(folder.Os("skin.css"), "dialog { padding: 8px; } dialogtitle { height: 20px; } "
                                          "close { width: 16px; height: 16px; right: 6px; top: 6px; }");
        manager.LoadSkin();
        dialog = new Dialog("Title");
        dialog->ShowModal(&root, [this](int32_t r) { results.push_back(r); });
        // Has to follow ShowModal, which centres the dialog and would overwrite the position.
        dialog->SetRect({200, 100, 400, 400});
    }
    ~SkinnedDialogs() override { SetCurrentSkinSheet(previousSheet); }

    TempFolder folder;
    SkinManager manager;
    std::shared_ptr<SkinSheet> previousSheet;
    Dialog* dialog;
    std::vector<int32_t> results;
};

TEST_F(SkinnedDialogs, TheCloseButtonClosesOnReleaseWithZero) {
    EXPECT_EQ(dialog->GetTitleHeight(), 20);
    const TRectF close = dialog->CloseRect();
    // Relative to the dialog, the button spans 378 to 394 across and 6 to 22 down, so the release
    // at (385, 12) falls inside it.
    EXPECT_EQ(close.x, 400 - 6 - 16);
    EXPECT_EQ(close.y, 6);
    // Pressed inside the content, released over the close button.
    Send(*dialog, kEventMouseMove, 200, 200);
    Send(*dialog, kEventLeftDown, 200, 200);
    // Arriving over the button while the mouse is held doesn't close the dialog; where the release
    // happens decides, not where the press was.
    Send(*dialog, kEventMouseMove, 385, 12);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Send(*dialog, kEventLeftUp, 385, 12));
    EXPECT_EQ(results, std::vector<int32_t>{0});
}

TEST_F(SkinnedDialogs, TheTitleBarMovesTheDialogAndTheEdgesSetTheCursor) {
    Send(*dialog, kEventMouseMove, 100, 10);
    EXPECT_TRUE(Send(*dialog, kEventLeftDown, 100, 10));
    // The pointer moved 30 right and 10 down from where it took hold, so the dialog goes from
    // (200, 100) to (230, 110). It has then caught up with the pointer, which is again at (100,
    // 10) inside it; that is why the release is sent there.
    Send(*dialog, kEventMouseMove, 130, 20);
    EXPECT_EQ(dialog->GetRect().x, 230);
    EXPECT_EQ(dialog->GetRect().y, 110);
    Send(*dialog, kEventLeftUp, 100, 10);
    EXPECT_EQ(dialog->GetRect().width, 400);

    const std::pair<std::pair<int32_t, int32_t>, uint32_t> zones[] = {
        {{2, 200}, 8}, {{398, 200}, 8}, {{200, 2}, 9}, {{200, 398}, 9}, {{200, 200}, 1}};
    for (const auto& [at, cursor] : zones) {
        Send(*dialog, kEventMouseMove, at.first, at.second);
        // The qualified name calls Component's own version, whatever BaseContainer overrides, and
        // so reads the cursor held by the root after the dialog handled the move. No button is
        // pressed: being 2 pixels from an edge is enough.
        EXPECT_EQ(root.Component::GetCursor(nullptr), cursor) << at.first << ", " << at.second;
    }
    EXPECT_TRUE(results.empty());
}

TEST_F(Dialogs, AProgressDialogStaysWhileItsJobRunsAndGoesAfterIt) {
    // Atomic because the job reads it on another thread while the test writes it. It must become
    // true before the test ends, since destroying the dialog waits for the job.
    std::atomic<bool> go{false};
    bool destroyed = false;
    auto* dialog = new Tracked<ProgressDialog>(destroyed, "Working", [&] {
        while (!go)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    int called = 0;
    dialog->ShowModal(&root, [&](int32_t) { ++called; });
    EXPECT_EQ(dialog->GetRect().width, 400);
    Draws(2);
    KeyUp(*dialog, kKeyEscape);
    // Both Escape and a direct Close are ignored while the job runs, and neither is remembered:
    // the callback isn't called later, even when the dialog goes.
    dialog->Close(0);
    EXPECT_TRUE(root.HasLayer(dialog));
    EXPECT_TRUE(dialog->IsJobRunning());

    go = true;
    // The moment the job's thread ends isn't known, so the loop draws and sleeps up to 2000 times,
    // at least two seconds, before it gives up. No event is sent: drawing alone is enough to get
    // rid of a finished progress dialog.
    for (int i = 0; i < 2000 && !destroyed; ++i) {
        Draws(1);
        if (!destroyed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(root.HasLayer(dialog));
    EXPECT_EQ(called, 0);
}

TEST_F(Dialogs, DestroyingARootWithARunningProgressDialogWaitsForTheJob) {
    // Declared outside the block so that it outlives the window; the job writes to it through a
    // reference. It is true right after the block only if the window's destruction waited through
    // the job's 20 milliseconds.
    std::atomic<bool> finished{false};
    {
        BaseContainer window;
        window.SetRect({0, 0, 800, 600});
        auto* dialog = new ProgressDialog("Working", [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
        dialog->ShowModal(&window, nullptr);
    }
    EXPECT_TRUE(finished);
}

} // namespace
