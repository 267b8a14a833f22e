// The array editor of list-valued settings: each element type's rows, edits in place, adding,
// deleting, toggling and choosing, each reported to the owner exactly once.
#include <gtest/gtest.h>

#include "editor/components/ArrayEditor.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/ListBox.h"

namespace {

// Exercises ArrayEditor on a JSON array and checks the row texts, the stored values and the number
// of reports. Edited holds the parsed document, the editor working on it and a count of change
// callbacks. Its callbacks capture this, so an Edited has to stay where it was constructed. Tests
// act on the editor or its list and then compare the document and writes.
struct Edited {
    explicit Edited(int32_t type, const char* json = "[]", const ComponentEnumeration* enumeration = nullptr) {
        document.Parse(json);
        editor = std::make_unique<ArrayEditor>(document, type, enumeration, [this]() -> rapidjson::Value& { return document; });
        editor->changeCallbacks.push_back([this](int32_t) { ++writes; });
    }
    std::string Row(uint64_t row) { return editor->GetText(row); }

    rapidjson::Document document;
    // Declared after document, so it is destroyed first, while the document its callback returns
    // still exists.
    std::unique_ptr<ArrayEditor> editor;
    int32_t writes = 0;
};

TEST(ArrayEditor, EachElementTypeShowsAndTakesItsRows) {
    const ComponentEnumeration moods{{"Calm", 0}, {"Angry", 5}};
    struct Case {
        int32_t type;
        const char* added;  // the row of a new element
        const char* typed;  // an edit of that row
        const char* shown;  // the row after the edit
    } cases[] = {
        {kSettingBoolArray, "false", "true", "false"}, // booleans are toggled, not typed
        {kSettingIntArray, "0", "12abc", "12"},
        {kSettingFloatArray, "0", "0.1", "0.1"},
        {kSettingEnumArray, "Calm", "Angry", "Calm"},  // chosen, not typed
        {kSettingStringArray, "", "it's \"here\"", "it's \"here\""},
        {kSettingPointArray, "0,0", "12,-3", "12,-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Edited edited(c.type, "[]", &moods);
        edited.editor->AddElement();
        ASSERT_EQ(edited.editor->GetCount(false), 1u);
        EXPECT_EQ(edited.Row(0), c.added);
        edited.editor->SetText(0, c.typed);
        EXPECT_EQ(edited.Row(0), c.shown);
        const bool typed = c.type != kSettingBoolArray && c.type != kSettingEnumArray;
        // Adding reports once and an accepted typed edit once more. For booleans and enumerations
        // the typed text must change nothing and report nothing, which leaves one.
        EXPECT_EQ(edited.writes, typed ? 2 : 1);
    }
}

TEST(ArrayEditor, StoredValuesKeepTheirElementEncodings) {
    Edited floats(kSettingFloatArray, "[1]");
    floats.editor->SetText(0, "0.1");
    // The value is rounded to float before it is stored as a double: 0.1f widens to about
    // 0.100000001, which is not equal to 0.1.
    EXPECT_EQ(floats.document[0].GetDouble(), double(0.1f));
    Edited points(kSettingPointArray, R"([{"x":1,"y":2}])");
    // Text that gives no point leaves the old one in place and is not reported.
    points.editor->SetText(0, "nothing");
    EXPECT_EQ(points.Row(0), "1,2");
    EXPECT_EQ(points.writes, 0);
    points.editor->SetText(0, "12,-3");
    EXPECT_TRUE(points.document[0]["x"].IsInt());
    EXPECT_EQ(points.document[0]["y"].GetInt(), -3);
    const ComponentEnumeration moods{{"Calm", 0}, {"Angry", 5}};
    // No entry of moods has the value 7, so that row shows a question mark, while 5 finds its
    // name.
    Edited unknown(kSettingEnumArray, "[7,5]", &moods);
    EXPECT_EQ(unknown.Row(0), "?");
    EXPECT_EQ(unknown.Row(1), "Angry");
    unknown.editor->GetList()->SetSelection(0);
    // The argument is the position in the enumeration, not the value: entry 1 is Angry, so 5 is
    // stored.
    unknown.editor->ChooseEntry(1);
    EXPECT_EQ(unknown.document[0].GetInt(), 5);
    EXPECT_EQ(unknown.writes, 1);
}

TEST(ArrayEditor, TogglesAndDeletesReportOnceEach) {
    Edited flags(kSettingBoolArray, "[true,false,true]");
    flags.editor->GetList()->SetSelection(1);
    flags.editor->ToggleSelected();
    EXPECT_TRUE(flags.document[1].IsTrue());
    flags.editor->ToggleSelected();
    EXPECT_TRUE(flags.document[1].IsFalse());
    EXPECT_EQ(flags.writes, 2);
    flags.editor->DeleteElement();
    ASSERT_EQ(flags.document.Size(), 2u);
    // The middle element went, so the last one, true, has moved up to index 1.
    EXPECT_TRUE(flags.document[1].IsTrue());
    EXPECT_EQ(flags.writes, 3);
    // Nothing selected: nothing goes, the owner still hears of it.
    flags.editor->DeleteElement();
    EXPECT_EQ(flags.document.Size(), 2u);
    EXPECT_EQ(flags.writes, 4);
}

// The add button is a push button: every click adds an element, the first one included.
TEST(ArrayEditor, TheAddButtonAddsOnEveryClick) {
    Edited numbers(kSettingIntArray);
    Toolbar* toolbar = nullptr;
    for (Component* child : numbers.editor->GetChildren())
        if (!toolbar) toolbar = dynamic_cast<Toolbar*>(child);
    ASSERT_NE(toolbar, nullptr);
    // The toolbar identifies the clicked button by its bitmap; button 0 is the one that adds.
    toolbar->OnButtonClicked(toolbar->GetButtonBitmap(0));
    toolbar->OnButtonClicked(toolbar->GetButtonBitmap(0));
    EXPECT_EQ(numbers.document.Size(), 2u);
    EXPECT_EQ(numbers.writes, 2);
}

TEST(ArrayEditor, TheChoicesOpenAboveARowNearTheWindowsBottom) {
    // Below the row the list would end at 120 + 200 = 320, inside the 800 of the window, so it
    // opens at the row's bottom edge.
    EXPECT_EQ(EnumerationPopupTop(800, 100, 120, 200), 120);
    // Here it would end at 670 + 200 = 870, past 800, so it opens above the row instead, at 650 -
    // 200 = 450.
    EXPECT_EQ(EnumerationPopupTop(800, 650, 670, 200), 450);
}

} // namespace
