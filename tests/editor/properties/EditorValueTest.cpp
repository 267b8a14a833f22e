// The value page: the fixed or random rows by the value, the spinners' range, and its edits.
#include "PageHarness.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/properties/EditorValue.h"
#include "gui/widgets/Label.h"

namespace {

using ValuePage = PageHarness;

// Replaces the box's text by typing, as a person does after selecting it all.
void EditorValueRetype(TextBox& box, const std::string& text) {
    // The old text goes first, so what is typed forms the whole number. Without this, typing 50
    // into a box showing 5 would mix old and new digits.
    box.SetText("");
    // The caret is put at the start explicitly, so the typing does not depend on where it stood in
    // the old text.
    box.carets[0] = {0, 0, 0, 0};
    TypeText(box, text);
}

TEST_F(ValuePage, RowsAndEnablingFollowTheValue) {
    EditorValue* page = Open(new EditorValue);
    const struct {
        const char* name;
        TQelObjRef object;
        std::string heading;
        bool random;
    } cases[] = {
        {"empty handle", TQelObjRef(), "", false},
        {"fixed value", coins, "Coins", false},
        {"random value", dice, "Dice", true},
    };
    // One page serves all three cases in turn, so the last one also checks the change from fixed
    // rows to random ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.object);
        EXPECT_EQ(page->GetHeading()->GetText(), c.heading);
        EXPECT_EQ(page->GetInitialLabel()->IsVisible(), !c.random);
        EXPECT_EQ(page->GetInitialValue()->IsVisible(), !c.random);
        // The casts give labels and spinners one common type, which the braced list needs.
        for (Component* row : {(Component*)page->GetMinimumLabel(), (Component*)page->GetMinimum(),
                               (Component*)page->GetMaximumLabel(), (Component*)page->GetMaximum()})
            EXPECT_EQ(row->IsVisible(), c.random);
        EXPECT_TRUE(page->GetRandom()->IsVisible());
        EXPECT_TRUE(page->GetString()->IsVisible());
        // Visibility and enabling differ for the empty handle: it shows the fixed row, as a fixed
        // value does, but nothing in it can be edited.
        const bool bound = !c.object.IsEmpty();
        EXPECT_EQ(page->GetInitialValue()->IsEnabled(), bound && !c.random);
        EXPECT_EQ(page->GetMinimum()->IsEnabled(), bound && c.random);
        EXPECT_EQ(page->GetMaximum()->IsEnabled(), bound && c.random);
        EXPECT_EQ(page->GetRandom()->IsChecked(), c.random);
    }
}

TEST_F(ValuePage, TickingRandomSwapsTheRowsAndKeepsTheNumbers) {
    EditorValue* page = Open(new EditorValue);
    Select(coins);
    const std::vector<std::string> step = ExpectOneUndoStep([&] { SendKey(*page->GetRandom(), kKeySpace, {}, kEventKeyUp); });
    EXPECT_EQ(step, std::vector<std::string>{"setValue(VValueRandom,true," + Ref(coins) + ")"});
    // The page is read only after the pending notifications are delivered; before that its rows
    // may still show the earlier state.
    FlushLinkNotifications();
    EXPECT_TRUE(page->GetMinimum()->IsVisible());
    EXPECT_FALSE(page->GetInitialValue()->IsVisible()) << "redo left the value random";
    // Ticking the box changes only the random flag. The fixed number 5 stays stored under the
    // hidden row, which is why the undo below can show it again.
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 5);
    EXPECT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_TRUE(page->GetInitialValue()->IsVisible());
    EXPECT_EQ(page->GetInitialValue()->GetValue(), 5);
}

TEST_F(ValuePage, SpinnersWriteTheirFieldClampedAndUncompared) {
    EditorValue* page = Open(new EditorValue);
    Select(coins);
    EXPECT_EQ(ExpectOneUndoStep([&] { SendKey(*page->GetInitialValue(), kKeyUp); }),
              std::vector<std::string>{"setValue(VValueInt,6," + Ref(coins) + ")"});
    // 2100000000 still fits a signed 32-bit integer, whose largest value is 2147483647, so the
    // 2000000000 stored here comes from the spinner's range and not from an overflow.
    EditorValueRetype(*page->GetInitialValue(), "2100000000");
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 2000000000);
    EXPECT_EQ(History().back(), "setValue(VValueInt,2000000000," + Ref(coins) + ")");
    EditorValueRetype(*page->GetInitialValue(), "-2100000000");
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), -2000000000);

    Select(dice);
    EditorValueRetype(*page->GetMinimum(), "50");
    EditorValueRetype(*page->GetMaximum(), "7");
    EXPECT_EQ(dice.GetInt(XmlId::ValueRandomMin), 50) << "a minimum above the maximum is stored as entered";
    EXPECT_EQ(dice.GetInt(XmlId::ValueRandomMax), 7);
    // The step goes from 7 to 8 although the minimum is 50: the maximum is neither raised to the
    // minimum nor refused.
    EXPECT_EQ(ExpectOneUndoStep([&] { SendKey(*page->GetMaximum(), kKeyUp); }),
              std::vector<std::string>{"setValue(VValueRandomMax,8," + Ref(dice) + ")"});
}

TEST_F(ValuePage, TheStringTakesApostrophesBackslashesAndCarriageReturnsByteForByte) {
    EditorValue* page = Open(new EditorValue);
    Select(coins);
    std::vector<std::string> texts = DictionaryWordsWithApostrophe(3);
    ASSERT_EQ(texts.size(), 3u) << "the system dictionary (wamerican) is missing";
    // After C++ escaping this text holds one backslash and two apostrophes. Commands put strings
    // in apostrophes, as the setName call in the next test shows, so these characters need care on
    // the way.
    texts.push_back("back\\slash 'quoted'");
    texts.push_back("carriage\rreturn");
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExpectOneUndoStep([&] {
            page->GetString()->SetText(text);
            page->GetString()->WriteValue();
        });
        // The comparison reads the stored object and not the text box, so a character lost or
        // changed while writing shows up.
        EXPECT_EQ(WxStringToUtf8(coins.GetString(XmlId::ValueString)), text);
    }
}

TEST_F(ValuePage, ARenameElsewhereRetitlesThePage) {
    EditorValue* page = Open(new EditorValue);
    Select(coins);
    // The rename runs as a command of its own and never touches the page, so the new heading can
    // only come from the notification.
    ASSERT_TRUE(Run("setName(" + Ref(coins) + ",'Gold')"));
    FlushLinkNotifications();
    EXPECT_EQ(page->GetHeading()->GetText(), "Gold");
}

} // namespace
