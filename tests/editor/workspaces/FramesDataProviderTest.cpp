// The characters workspace's frame list: row texts, frames moved by dragging with their
// records following, and frames deleted one undo step each with the records and walk steps
// renumbered, over the frame-editing game.
#include <gtest/gtest.h>

#include "editor/workspaces/FramesDataProvider.h"
#include "gui/widgets/ListBox.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"

namespace {

// Ties a list box and its provider to a walk of four frames with one record each. The tests call
// the provider directly, then read back sprites, records and queued commands, so a row change is
// checked in the project as well as in the list.
class FramesList : public FrameEditingTest {
protected:
    void SetUp() override {
        FrameEditingTest::SetUp();
        list = new ListBox(provider = new FramesDataProvider);
        provider->ownerList = list;
        // Sprites come first, as each record is added for the index of an existing frame.
        SetSprites(walk, {"F0", "F1", "F2", "F3"});
        for (int32_t i = 0; i < 4; ++i)
            records.push_back(AddPropertyFrame(walk, i));
        provider->SetAnimation(walk);
    }
    void TearDown() override {
        delete list;
        FrameEditingTest::TearDown();
    }
    std::string Rows() {
        std::string rows;
        for (uint64_t i = 0; i < provider->GetCount(false); ++i)
            rows += (rows.empty() ? "" : "|") + std::string(provider->GetText(i));
        return rows;
    }
    // The record that belonged to each frame of [F0..F3], by its new index.
    std::string RecordIndices() {
        // The records keep the frame order of the set-up, so the position is the old frame and the
        // number the new index: "1 0 2 3" says that F0's record now has index 1 and F1's has 0.
        std::string text;
        for (const TQelObjRef& record : records)
            text += (text.empty() ? "" : " ") + std::to_string(record.GetInt(XmlId::AnimationFrameIndex));
        return text;
    }

    ListBox* list = nullptr;
    FramesDataProvider* provider = nullptr;
    std::vector<TQelObjRef> records;
};

TEST_F(FramesList, RowsAreNumberedFromZeroWithThreeDigits) {
    EXPECT_EQ(Rows(), "000: F0|001: F1|002: F2|003: F3");
    SetSprites(walk, {"a", "b", "c", "d", "e", "f", "g", "h"});
    // The walk is handed over again after its sprites were replaced. Row 7 is then the last one,
    // and row 8, one past the end, gives an empty text.
    provider->SetAnimation(walk);
    EXPECT_EQ(std::string(provider->GetText(7)), "007: h");
    EXPECT_EQ(std::string(provider->GetText(8)), "");
}

TEST_F(FramesList, AMovedFrameTakesItsRecordsAlongAsOneUndoStep) {
    // MoveFrame(a, b) puts frame a before frame b, with b counted while a is still in place, so 4
    // means the end. For {1, 4}, F1 goes last, F2 and F3 move up one, and the records of F0 to F3
    // read 0, 3, 1, 2.
    const struct {
        int32_t a, b;
        const char* sprites;
        const char* records; // new index of the record of F0, F1, F2, F3
    } cases[] = {
        {0, 2, "F1 F0 F2 F3", "1 0 2 3"},
        {2, 0, "F2 F0 F1 F3", "1 2 0 3"},
        {1, 4, "F0 F2 F3 F1", "0 3 1 2"},
        {3, 1, "F0 F3 F1 F2", "0 2 3 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " before " + std::to_string(c.b));
        const std::string before = Snapshot();
        const int32_t position = NextCommandPosition();
        provider->MoveFrame(c.a, c.b);
        EXPECT_EQ(Sprites(walk), c.sprites);
        EXPECT_EQ(RecordIndices(), c.records);
        const std::vector<std::string> commands = CommandsFrom(position);
        ASSERT_GE(commands.size(), 2u);
        // The first command of a grouped step is marked 1 and the last one 2.
        EXPECT_EQ(commands.front().substr(0, 2), "1 ");
        EXPECT_EQ(commands.back().substr(0, 2), "2 ");
        EXPECT_EQ(LabelAt(position), "Move frame of Walk");
        EXPECT_EQ(Rows().substr(0, 7), std::string("000: ") + c.sprites[0] + c.sprites[1]);
        ExpectOneStep(before, Snapshot());
        // Each case starts from F0 to F3, so the move is taken back before the next one.
        ASSERT_TRUE(EditorUndo());
        FlushLinkNotifications();
        EXPECT_EQ(Sprites(walk), "F0 F1 F2 F3");
    }
}

// MoveItem counts its target once the row is taken out, so a move down needs one less than with
// MoveFrame: MoveItem(0, 1) matches MoveFrame(0, 2).
TEST_F(FramesList, TheListsDragCountsAfterTheRemoval) {
    provider->MoveItem(0, 1); // row 0 dropped before row 2
    EXPECT_EQ(Sprites(walk), "F1 F0 F2 F3");
    provider->MoveItem(2, 0);
    EXPECT_EQ(Sprites(walk), "F2 F1 F0 F3");
    const int32_t position = NextCommandPosition();
    // Both calls name the place the frame already has: index 1 after its removal, or before frame
    // 2.
    provider->MoveItem(1, 1);
    provider->MoveFrame(1, 2);
    EXPECT_EQ(NextCommandPosition(), position) << "a drop in place writes nothing";
}

TEST_F(FramesList, DeletingRowsRemovesExactlyThoseFramesEachAStepOfItsOwn) {
    // The fifth frame has no record, since SetUp added them for frames 0 to 3 only.
    SetSprites(walk, {"F0", "F1", "F2", "F3", "F4"});
    walk.SetFloatList(XmlId::AnimationWalkSteps, TFloatList{10, 11, 12, 13, 14}, 0);
    FlushLinkNotifications();
    const std::string before = Snapshot();
    provider->OnSelectionChanged({1, 3});
    list->SetSelection(1);
    const int32_t position = NextCommandPosition();
    provider->DeleteSelectedFrames();
    EXPECT_EQ(Sprites(walk), "F0 F2 F4");
    EXPECT_EQ(WalkSteps(walk), "10 12 14");
    EXPECT_EQ(FrameIndices(walk), "0 1") << "the records of frames 1 and 3 went, 2 became 1";
    EXPECT_EQ(records[0].GetInt(XmlId::AnimationFrameIndex), 0);
    EXPECT_EQ(records[2].GetInt(XmlId::AnimationFrameIndex), 1);
    EXPECT_EQ(Rows(), "000: F0|001: F2|002: F4");
    EXPECT_TRUE(list->GetSelections().empty());
    const std::vector<std::string> commands = CommandsFrom(position);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().substr(0, 2), "1 ");
    EXPECT_EQ(commands.back().substr(0, 2), "2 ");
    EXPECT_FALSE(LabelAt(Queue().GetCurrentIndex()).empty()) << "the frame's step is labelled";

    // The first undo brings back F3 while F1 stays gone, so row 1 was deleted first and F3 stood
    // at index 2 when its turn came.
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Sprites(walk), "F0 F2 F3 F4") << "one frame per undo step";
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(EditorRedo());
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Sprites(walk), "F0 F2 F4");
}

TEST_F(FramesList, AFrameWithoutRecordsOrStepsIsOneUnmarkedRemoval) {
    TQelObjRef plain = game.CreateObject(TableId::Animations, outfit, XmlId::OutfitWalkAnimations, false);
    SetSprites(plain, {"A", "B"});
    provider->SetAnimation(plain);
    provider->OnSelectionChanged({0});
    const int32_t position = NextCommandPosition();
    provider->DeleteSelectedFrames();
    EXPECT_EQ(CommandsFrom(position),
              (std::vector<std::string>{"0 removeValue(VAnimationSprites,'" + WxStringToUtf8(ObjectIdText(plain)) +
                                        "',{flags=1,index=0})"}));
    EXPECT_EQ(Sprites(plain), "B");
    // A new row 0 exists by now, so this call would remove B if the old selection were still kept.
    provider->DeleteSelectedFrames();
    EXPECT_EQ(Sprites(plain), "B") << "nothing selected any more";
}

} // namespace
