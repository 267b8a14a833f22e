// The animation studio: the comparison list of a character's outfits, headings that keep the
// previous choice, a mirrored comparison through the temporary animation, play, pause and
// resume, the opacity labels, the cross dragged in centre mode and written by OK as one undo
// step, and the studio opened again after another project (its temporary animation found anew).
#include <gtest/gtest.h>

#include "data/model/TQuelvarineObject.h"
#include "editor/actions/studio/DlgAnimationStudio.h"
#include "editor/actions/studio/FrameEditorDialogs.h"
#include "editor/dialogs/DlgLoadGraphic.h"
#include "editor/dialogs/DlgLoadSequence.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/AnimationLoading.h"
#include "editor/properties/animation/FrameDialogOperations.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace {

// The edited animation is "Walk". A second outfit, "Hat", holds "Yawn" and "Wave", and "Wave"
// mirrors "Stand" from the first one's neighbour "Coat", so the comparison list has several
// headings and one mirrored entry to work with.
class AnimationStudio : public FrameEditingTest {
protected:
    void SetUp() override {
        FrameEditingTest::SetUp();
        InstallBlockFonts();
        // Fixed language texts give the headings and the empty entry known wording, such as "---
        // Outfit: Hat ---" and "(none)", which the tests look up by text.
        SetLanguageText("Outfit", "Outfit");
        SetLanguageText("EmptyLink", "(none)");
        SetSprites(walk, {"w0", "w1", "w2"});
        // The centre 5,6 is the untouched value that the tests expect whenever nothing was moved
        // or the dialog was cancelled.
        walk.SetPoint(XmlId::AnimationCenter, wxPoint(5, 6), 0);
        stand = Add(outfit, XmlId::OutfitStandingAnimations, "Stand");
        talk = Add(outfit, XmlId::OutfitTalkAnimations, "Talk");
        coat2 = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        coat2.SetName(TUtf8String("Hat"));
        random = Add(coat2, XmlId::OutfitRandomAnimations, "Yawn");
        mirror = Add(coat2, XmlId::OutfitCharacterAnimations, "Wave");
        SetSprites(stand, {"s0", "s1"});
        // "Wave" is given no sprites here, just the link to "Stand", so whatever is played for it
        // has to come from s0 and s1.
        mirror.StoreLink(XmlId::AnimationMirror, stand, false, false);
        state = game.CreateActiveObject(TableId::ActiveAnimations, walk);
        running = std::make_unique<TEditableAnimation>(state, walk);
        // Frame 2 is the last of three and differs from the start, so a test can tell a restored
        // frame from a restarted animation.
        running->SetCurrentFrame(2);
        root.SetRect({0, 0, 1000, 800});
    }
    void TearDown() override {
        // The running animation works on objects of the game, so it is released before the base
        // fixture cleans up.
        running.reset();
        ResetTempMirroredAnimation();
        FrameEditingTest::TearDown();
    }
    TQelObjRef Add(const TQelObjRef& owner, int32_t field, const char* name) {
        TQelObjRef made = game.CreateObject(TableId::Animations, owner, field, false);
        made.SetName(TUtf8String(name));
        // A new outfit brings default animations: only ours stay in the lists.
        return made;
    }
    static std::vector<std::string> Texts(const ComboBox& list) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            texts.push_back(list.GetItem(i).text);
        return texts;
    }
    // A missing text gives -1, which is below every position. In the order checks a missing entry
    // therefore fails when it stands on the right-hand side.
    static int32_t IndexOf(const ComboBox& list, const std::string& text) {
        for (int32_t i = 0; i < list.GetCount(); ++i)
            if (list.GetItem(i).text == text) return i;
        return -1;
    }
    // The handler takes no argument and reads the list itself, so the selection has to be set
    // before it is called.
    static void Choose(DlgAnimationStudio& studio, const std::string& text) {
        studio.GetComparisonList()->SetSelection(IndexOf(*studio.GetComparisonList(), text));
        studio.OnCompareSelected();
    }
    // The button is flipped before the handler runs, as a click would leave it. Two calls with
    // kPlay therefore mean play and then pause.
    static void Toggle(DlgAnimationStudio& studio, bool edited, DlgAnimationStudio::PlayButton button) {
        Toolbar* toolbar = edited ? studio.GetEditedToolbar() : studio.GetComparisonToolbar();
        const int32_t id = studio.GetButtonId(edited, button);
        toolbar->SetButtonChecked(id, !toolbar->IsButtonChecked(id));
        studio.OnPlayButton(edited, button);
    }

    RecordingGraphics graphics;
    BaseContainer root;
    TQelObjRef stand, talk, coat2, random, mirror, state;
    std::unique_ptr<TEditableAnimation> running;
};

TEST_F(AnimationStudio, TheListHoldsEveryOutfitsAnimationsButTheEditedOne) {
    DlgAnimationStudio studio(&root);
    studio.SetAnimation(running.get());
    const std::vector<std::string> texts = Texts(*studio.GetComparisonList());
    // The check guards the direct access to the first entries below.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "(none)");
    EXPECT_EQ(texts[1], "--- Outfit: Unnamed ---") << "the character's first outfit";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Walk"), 0) << "the edited animation is left out";
    const auto at = [&](const char* text) { return IndexOf(*studio.GetComparisonList(), text); };
    // Positions are compared with each other and not with fixed numbers, because new outfits bring
    // default animations that may stand between these entries.
    EXPECT_LT(at("--- Outfit: Coat ---"), at("Stand"));
    EXPECT_LT(at("Stand"), at("Talk")) << "walk, standing, talk, random, character";
    EXPECT_LT(at("Talk"), at("--- Outfit: Hat ---"));
    EXPECT_LT(at("--- Outfit: Hat ---"), at("Yawn"));
    EXPECT_LT(at("Yawn"), at("Wave"));
    EXPECT_EQ(studio.GetComparisonList()->GetSelection(), 0);
    float x = 0, y = 0;
    studio.GetCenterPoint(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

TEST_F(AnimationStudio, HeadingsKeepThePreviousChoiceAndTheEmptyEntryEndsTheComparison) {
    DlgAnimationStudio studio(&root);
    studio.SetAnimation(running.get());
    Choose(studio, "Stand");
    TEditableAnimation* chosen = studio.GetComparison();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetAnimationObject(), stand);
    Choose(studio, "--- Outfit: Hat ---");
    // The same pointer is expected, not just an equal animation: choosing a heading must leave the
    // running comparison alone and not build it anew.
    EXPECT_EQ(studio.GetComparison(), chosen);
    // The list itself also goes back to "Stand", so what it shows and what is compared stay in
    // step.
    EXPECT_EQ(studio.GetComparisonList()->GetItem(studio.GetComparisonList()->GetSelection()).text, "Stand");
    Choose(studio, "(none)");
    EXPECT_EQ(studio.GetComparison(), nullptr);
}

TEST_F(AnimationStudio, AMirroredComparisonPlaysTheTemporaryAnimationFlipped) {
    DlgAnimationStudio studio(&root);
    studio.SetAnimation(running.get());
    // The count is taken after SetAnimation, so the difference at the end comes from the
    // comparisons alone.
    const size_t activeBefore = [&] {
        std::vector<TQelObjRef> active;
        game.GetObjects(TableId::ActiveAnimations, active, false);
        return active.size();
    }();
    Choose(studio, "Wave");
    ASSERT_NE(studio.GetComparison(), nullptr);
    const TQelObjRef played = studio.GetComparison()->GetAnimationObject();
    EXPECT_NE(played, mirror);
    EXPECT_TRUE(played->IsTemporary());
    EXPECT_EQ(played.GetName().ToStdString(), "Wave");
    EXPECT_EQ(Sprites(played), "s0 s1");
    TSpriteList sprites;
    played.GetSpriteList(XmlId::AnimationSprites, sprites);
    // The loop would pass on an empty list, but the check for "s0 s1" above has already ruled that
    // out.
    for (const TSprite& sprite : sprites)
        EXPECT_TRUE(sprite.GetFlag2());
    // Going through "Stand" covers both ways a comparison ends: replaced by another one, and
    // closed by the empty entry.
    Choose(studio, "Stand");
    Choose(studio, "(none)");
    std::vector<TQelObjRef> active;
    game.GetObjects(TableId::ActiveAnimations, active, false);
    EXPECT_EQ(active.size(), activeBefore) << "each comparison's state object goes with it";
}

TEST_F(AnimationStudio, PlayPausesAndResumesAndTheDialogPutsTheAnimationBack) {
    {
        // The inner block ends the dialog's life, because its destructor is what puts the
        // animation back. The checks after the block depend on that.
        DlgAnimationStudio studio(&root);
        studio.SetAnimation(running.get());
        Toggle(studio, true, DlgAnimationStudio::kPlay);
        EXPECT_TRUE(state.GetBool(XmlId::AnimationActive));
        running->StepFrame(true);
        EXPECT_EQ(running->GetCurrentSpriteIndex(), 0) << "the first play starts from the beginning";
        // Frame 1 is set by hand so that resuming can be told from restarting, which would go back
        // to 0.
        running->SetCurrentFrame(1);
        Toggle(studio, true, DlgAnimationStudio::kPlay);
        EXPECT_FALSE(state.GetBool(XmlId::AnimationActive));
        Toggle(studio, true, DlgAnimationStudio::kPlay);
        EXPECT_TRUE(state.GetBool(XmlId::AnimationActive));
        EXPECT_EQ(running->GetCurrentSpriteIndex(), 1) << "resumed, not restarted";
        // With the three sprites w0 to w2, the last index is 2.
        studio.OnPlayButton(true, DlgAnimationStudio::kLast);
        EXPECT_EQ(running->GetCurrentSpriteIndex(), 2);
        studio.OnPlayButton(false, DlgAnimationStudio::kNext); // no comparison: nothing
        EXPECT_EQ(studio.GetOpacityLabel(true)->GetText(), "100%");
        // Just the edited side's opacity changes, so the comparison's label must keep its starting
        // text. The test also holds the two spellings apart: "100%" at the start and "50 %" after
        // an edit.
        studio.GetOpacitySpinner(true)->SetText("50");
        studio.GetOpacitySpinner(true)->ParseNumber();
        EXPECT_EQ(studio.GetOpacityLabel(true)->GetText(), "50 %");
        EXPECT_EQ(studio.GetOpacityLabel(false)->GetText(), "100%");
        // The previous button left the animation on frame 2, the very frame to be restored. Moving
        // it to 0 makes the restoring visible.
        running->SetCurrentFrame(0);
    }
    EXPECT_FALSE(state.GetBool(XmlId::AnimationActive));
    EXPECT_EQ(running->GetCurrentSpriteIndex(), 2) << "back on the frame it had";
}

TEST_F(AnimationStudio, TheCrossMovesOnlyInCentreModeAndOkWritesItTruncatedAsOneStep) {
    // The dialog is made with new because the factory below hands it out as if it had just been
    // built. The test does not delete it itself.
    auto* studio = new DlgAnimationStudio(&root);
    studio->SetAnimation(running.get());
    TPaintBox& canvas = *studio->GetPaintBox();
    const auto mouse = [&](uint32_t type, int32_t x, int32_t y) {
        Event event(type);
        event.x = x;
        event.y = y;
        // The left button counts as held for the press and the move and as up for the release, so
        // a move is a drag.
        event.left = type != kEventLeftUp;
        canvas.HandleEvent(&event);
    };
    mouse(kEventLeftDown, 30, 30);
    mouse(kEventLeftUp, 30, 30);
    float x = 0, y = 0;
    studio->GetCenterPoint(x, y);
    EXPECT_EQ(x, 5) << "without centre mode the cross stays";
    Toggle(*studio, true, DlgAnimationStudio::kCentre);
    ASSERT_TRUE(studio->IsCentreMode());
    mouse(kEventLeftDown, 1, 1);
    mouse(kEventMouseMove, 3, 4);
    mouse(kEventLeftUp, 3, 4);
    // The cross lands where the pointer ends, not at the old centre plus the distance dragged. The
    // canvas does the conversion, so the expected value follows its own zoom and offset.
    FloatPoint expected{3, 4};
    canvas.ScreenToCanvas(expected);
    studio->GetCenterPoint(x, y);
    EXPECT_EQ(x, expected.x);
    EXPECT_EQ(y, expected.y);

    IAnimationStudioDialog* made = studio;
    // The first call hands out the prepared dialog and leaves null behind, so a second call cannot
    // return the same object. The lambda refers to a local variable, and so the factory is cleared
    // at the end of the test.
    SetAnimationStudioFactory([&made] { return std::exchange(made, nullptr); });
    // The snapshot and the command position are taken before opening, so a change made by opening
    // the dialog would be counted too.
    const std::string before = Snapshot();
    const int32_t position = NextCommandPosition();
    ASSERT_TRUE(OpenAnimationStudio(Context(walk, 2), *running));
    auto* shown = dynamic_cast<DlgAnimationStudio*>(root.GetTopLayer());
    ASSERT_EQ(shown, studio);
    EXPECT_EQ(shown->GetRect().width, 800);
    // This replaces the dragged position. 12.7 must become 12, where rounding would give 13, and
    // 40.2 becomes 40.
    shown->SetCross(12.7f, 40.2f);
    shown->Close(1);
    FlushLinkNotifications();
    EXPECT_EQ(walk.GetPoint(XmlId::AnimationCenter), wxPoint(12, 40));
    EXPECT_EQ(CommandsFrom(position).size(), 1u);
    EXPECT_FALSE(state.GetBool(XmlId::AnimationActive));
    ExpectOneStep(before, Snapshot());
    SetAnimationStudioFactory(nullptr);
}

TEST_F(AnimationStudio, CancelLeavesTheCentre) {
    // Here the installed factory builds the dialog itself, unlike the test before, which hands
    // over its own.
    InstallAnimationStudio([this] { return &root; });
    ASSERT_TRUE(OpenAnimationStudio(Context(walk, 2), *running));
    auto* shown = dynamic_cast<DlgAnimationStudio*>(root.GetTopLayer());
    ASSERT_NE(shown, nullptr);
    // The cross really moves before the dialog closes with 0, so an unchanged 5,6 shows that the
    // move was dropped and not that there was nothing to write.
    shown->SetCross(1, 1);
    shown->Close(0);
    EXPECT_EQ(walk.GetPoint(XmlId::AnimationCenter), wxPoint(5, 6));
    // The installed lambda captures this fixture, so it must not outlive the test.
    SetAnimationStudioFactory(nullptr);
}

TEST_F(AnimationStudio, AnotherProjectFindsItsOwnTemporaryAnimation) {
    {
        // Choosing "Wave" makes the first project create its temporary animation. The dialog
        // closes before the editor switches to the other game.
        DlgAnimationStudio studio(&root);
        studio.SetAnimation(running.get());
        Choose(studio, "Wave");
        ASSERT_NE(studio.GetComparison(), nullptr);
    }
    running.reset();
    // Another project opened: the first one is gone with its temporary animation.
    auto other = std::make_unique<TQuelvarineGame>();
    SetEditorGame(other.get());
    TQelObjRef hero2 = other->CreateObject(TableId::Characters, other->GetGameObject(), XmlId::GameCharacterLinks, false);
    std::vector<TQelObjRef> outfits;
    hero2.GetLinks(XmlId::CharacterOutfits, 1, outfits);
    // The new character is expected to bring an outfit of its own, and outfits[0] is used right
    // below.
    ASSERT_FALSE(outfits.empty());
    TQelObjRef source = other->CreateObject(TableId::Animations, outfits[0], XmlId::OutfitWalkAnimations, false);
    source.SetName(TUtf8String("Source"));
    TQelObjRef copy = other->CreateObject(TableId::Animations, outfits[0], XmlId::OutfitTalkAnimations, false);
    copy.SetName(TUtf8String("Copy"));
    // "Copy" mirrors "Source" as "Wave" mirrors "Stand", so choosing it needs a temporary
    // animation again.
    copy.StoreLink(XmlId::AnimationMirror, source, false, false);
    TQelObjRef otherState = other->CreateActiveObject(TableId::ActiveAnimations, source);
    // It is declared after the other game and so is destroyed before it, while its objects still
    // exist.
    TEditableAnimation edited(otherState, source);
    {
        DlgAnimationStudio studio(&root);
        studio.SetAnimation(&edited);
        Choose(studio, "Copy");
        ASSERT_NE(studio.GetComparison(), nullptr);
        // A temporary animation kept from the first project would answer with that game here.
        EXPECT_EQ(studio.GetComparison()->GetAnimationObject().GetProject(), other.get());
    }
    // The editor goes back to the fixture's game before the local one is destroyed at the end of
    // the test.
    SetEditorGame(&game);
}

TEST_F(AnimationStudio, TheFrameEditorGetsTheRealDialogs) {
    InstallFrameEditorDialogs([this] { return &root; });
    ISequenceDialog* sequenceDialog = CreateSequenceDialog();
    ASSERT_NE(sequenceDialog, nullptr);
    // The label takes the file name of the last entry without its folder, so "walk\w_09.png" shows
    // as "w_09.png".
    sequenceDialog->SetFiles({{u"walk\\w_01.png", 1}, {u"walk\\w_09.png", 9}});
    // The factory returns an interface. The cast gives null if something other than the real
    // dialog was made.
    auto* shownSequence = dynamic_cast<DlgLoadSequence*>(sequenceDialog);
    ASSERT_NE(shownSequence, nullptr);
    EXPECT_EQ(shownSequence->GetLastLabel()->GetText(), "w_09.png");
    bool confirmed = false;
    sequenceDialog->ShowModal([&](bool ok) { confirmed = ok; });
    ASSERT_EQ(root.GetTopLayer(), shownSequence);
    shownSequence->Close(1);
    EXPECT_TRUE(confirmed);

    IFramePictureDialog* picture = CreateFramePictureDialog();
    ASSERT_NE(picture, nullptr);
    TSprite given;
    given.SetPath(TUtf8String("w0.png"));
    given.SetPosition(wxPoint(2, 3));
    picture->SetSprite(given);
    EXPECT_EQ(picture->GetSprite().GetPosition(), wxPoint(2, 3));
    bool closed = false;
    // The flag is the negated answer: it turns true when the callback runs with false, while a
    // callback that did not run would leave it false.
    picture->ShowModal([&](bool ok) { closed = !ok; });
    dynamic_cast<DlgLoadGraphic*>(picture)->Close(0);
    EXPECT_TRUE(closed);
    // The dialogs were installed with a lambda that captures this fixture, so the factories are
    // cleared before its root goes away.
    SetFramePictureDialogFactory(nullptr);
    SetSequenceDialogFactory(nullptr);
    SetAnimationStudioFactory(nullptr);
}

} // namespace
