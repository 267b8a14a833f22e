// Editable animations: the current frame across inserts and deletes, the stored frame count,
// stepping at the ends, where the first frame is placed at a size, and a random loop's waiting
// that stepping honours only while it is enabled.
#include <gtest/gtest.h>

#include <memory>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/TEditableAnimation.h"
#include "files/TSprite.h"

namespace {

// Edits, steps and places the frames of small animations made for each test. Make stores numbered
// sprite files in a new animation, creates a state object beside it and joins both in an editable
// animation. Tests then act on that object and read the outcome from the path of the current
// picture or from fields of the state. The fixture's references follow the latest Make, so state
// and animation describe the newest editable animation and not an earlier one.
class EditableAnimationTest : public ::testing::Test {
protected:
    std::unique_ptr<TEditableAnimation> Make(int32_t frames) {
        animation = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
        TSpriteList sprites;
        sprites.resize(size_t(frames));
        for (int32_t i = 0; i < frames; ++i)
            sprites[size_t(i)].SetPath(wxString::Format(u"frame%d.png", i));
        // Stored before the editable animation is built on it. Files are numbered from 0, so
        // Make(5) gives frame0.png to frame4.png and a path tells which original frame is meant.
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        state = game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false);
        return std::make_unique<TEditableAnimation>(state, animation);
    }
    static std::string CurrentPath(TEditableAnimation& editable) {
        AnimationPicture* picture = editable.GetCurrentPicture();
        // A missing picture becomes "none", so that one string comparison covers both a wrong
        // frame and no frame.
        return picture ? picture->GetSprite().GetPathRef().CStr() : "none";
    }

    TQuelvarineGame game;
    TQelObjRef animation, state;
};

TEST_F(EditableAnimationTest, TheSameFrameStaysCurrentAcrossEdits) {
    struct Case {
        const char* edit;
        int32_t index;
        int32_t current;
        std::string picture;
    };
    // Each row starts with five frames and frame 2 current. An edit before it moves the index
    // (insert at 0 gives 3, delete at 0 gives 1) while the picture stays frame2.png. Deleting
    // frame 2 itself leaves no current frame, -1. Index 5 equals the count and appends.
    const Case cases[] = {
        {"insert", 0, 3, "frame2.png"},  {"delete", 2, -1, "none"},
        {"delete", 4, 2, "frame2.png"},  {"delete", 0, 1, "frame2.png"},
        {"insert", 5, 2, "frame2.png"},  {"insert", 9, 2, "frame2.png"}, // outside: ignored
        {"delete", -1, 2, "frame2.png"},
    };
    for (const Case& c : cases) {
        // A new animation for each row, so no edit carries over into the next one.
        auto editable = Make(5);
        editable->SetCurrentFrame(2);
        if (std::string(c.edit) == "insert")
            editable->InsertFrame(c.index, TSprite(u"new.png"));
        else
            editable->DeleteFrame(c.index);
        EXPECT_EQ(editable->GetCurrentSpriteIndex(), c.current) << c.edit << " " << c.index;
        EXPECT_EQ(CurrentPath(*editable), c.picture) << c.edit << " " << c.index;
        if (editable->GetFrameCount() != 5) {
            // The field holds the number of frames, not the last index: 6 after an insert, 4 after
            // a delete. Ignored edits leave five frames and are passed over.
            EXPECT_EQ(state.GetInt(XmlId::AnimationLastFrame), editable->GetFrameCount());
        }
    }

    auto last = Make(5);
    last->LastFrame();
    last->DeleteFrame(1);
    // Frame 4 was current; removing frame 1 moves it to index 3, now the last one, so the
    // NextFrame below has nowhere to go.
    EXPECT_EQ(last->GetCurrentSpriteIndex(), 3);
    EXPECT_EQ(CurrentPath(*last), "frame4.png");
    last->NextFrame();
    EXPECT_EQ(last->GetCurrentSpriteIndex(), 3);
    last->FirstFrame();
    last->PreviousFrame();
    EXPECT_EQ(last->GetCurrentSpriteIndex(), 0);
    auto empty = Make(5);
    // -1 means no current frame. The insert at 0 must not shift it to 0, which would select a
    // frame nobody chose.
    empty->SetCurrentFrame(-1);
    empty->InsertFrame(0, TSprite(u"new.png"));
    EXPECT_EQ(empty->GetCurrentSpriteIndex(), -1);
}

TEST_F(EditableAnimationTest, FramesFollowTheSpriteListAndLiveInTheRegistry) {
    auto editable = Make(3);
    EXPECT_EQ(GetEditableAnimations().back(), editable.get());
    editable->SetCurrentFrame(1);
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    sprites[1].SetPath(TUtf8String("other.png"));
    animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    editable->ReloadFrame(1);
    EXPECT_EQ(CurrentPath(*editable), "other.png");
    // Outside the three frames: the call has to be harmless.
    editable->ReloadFrame(7);
    // The registry is shared, so the test compares with the count before the reset instead of
    // expecting a fixed number.
    const size_t live = GetEditableAnimations().size();
    editable.reset();
    EXPECT_EQ(GetEditableAnimations().size(), live - 1);
}

TEST_F(EditableAnimationTest, TheFirstFrameIsPlacedAtTheAnimationsSize) {
    auto editable = Make(2);
    animation.SetPoint(XmlId::AnimationPosition, wxPoint(100, 100), 0);
    animation.SetPoint(XmlId::AnimationCenter, wxPoint(10, 10), 0);
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    sprites[0].SetPosition(wxPoint(30, 50));
    animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    // The sprite's position was changed after Make, so the frame is reloaded before it is placed.
    editable->ReloadFrame(0);
    struct Case {
        float size;
        wxPoint expected;
    };
    // Position plus size percent of the sprite's offset from the centre. At 50: x = 100 + (30 -
    // 10) * 0.5 = 110 and y = 100 + (50 - 10) * 0.5 = 120.
    for (const Case& c :
         {Case{50, wxPoint(110, 120)}, Case{100, wxPoint(120, 140)}, Case{25, wxPoint(105, 110)}}) {
        state.SetFloat(XmlId::AnimationSize, c.size, 0);
        // Asking for the picture also writes the placed position into the state, so this call has
        // to come before the read below.
        ASSERT_NE(editable->GetFirstFramePicture(), nullptr);
        const wxPoint& placed = state.GetPoint(XmlId::AnimationCurrentSpritePos);
        EXPECT_EQ(placed.x, c.expected.x) << c.size;
        EXPECT_EQ(placed.y, c.expected.y) << c.size;
    }
    // Comes last because Make replaces the fixture's state and animation.
    EXPECT_EQ(Make(0)->GetFirstFramePicture(), nullptr);
}

TEST_F(EditableAnimationTest, ARandomLoopsWaitingHoldsTheFramesOnlyWhileEnabled) {
    auto editable = Make(3);
    animation.SetBool(XmlId::AnimationLoopRandom, true, 0);
    editable->Start(false, 100.0f);
    // Without this the steps below would prove nothing about waiting.
    ASSERT_TRUE(state.GetBool(XmlId::AnimationWaiting));
    editable->StepFrame(true);
    EXPECT_EQ(editable->GetCurrentPicture(), nullptr) << "waiting: no frame yet";
    editable->SetWaitingEnabled(false);
    editable->StepFrame(true);
    // The held step did not advance anything, so the first step that counts shows frame 0 and not
    // frame 1.
    EXPECT_EQ(CurrentPath(*editable), "frame0.png");
}

} // namespace
