// The combo box: where its list opens, how it selects, clicks and keys from pushed events, and
// its entry cut to the field.
#include <string>
#include <vector>

#include "EditorWidgetTestSupport.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"

namespace {

class ComboBoxTest : public EditorWidgetTest {
protected:
    ComboBox* MakeBox(float y) {
        auto* box = Place(new ComboBox, {100, y, 150, 25});
        box->Append("Alpha");
        box->Append("Beta");
        box->Append("Gamma");
        box->OnSelectionChanged.push_back(
            [this](int32_t index) { log.push_back("selected " + std::to_string(index)); });
        box->OnPopupClosed.push_back([this] { log.push_back("closed"); });
        box->OnPopupOpening.push_back([this] { log.push_back("opening"); });
        return box;
    }
    std::vector<std::string> log;
};

TEST_F(ComboBoxTest, TheListOpensBelowWhenItFitsAndAboveWhenThereIsMoreRoomThere) {
    struct Case {
        float fieldY;
        float listY, listHeight;
    };
    // Rows of 20 pixels: three rows want 70 pixels; the root is 600 high.
    for (const Case& c : {Case{500, 525, 70}, Case{560, 490, 70}, Case{100, 125, 70}}) {
        SCOPED_TRACE(c.fieldY);
        ComboBox* box = MakeBox(c.fieldY);
        PushClick(120, int32_t(c.fieldY) + 10);
        Pump();
        ASSERT_TRUE(box->IsPopupOpen());
        EXPECT_EQ(box->GetListBox()->GetRowHeight(), 20);
        const TRectF list = box->GetPopup()->GetRect();
        EXPECT_EQ(list.x, 100);
        EXPECT_EQ(list.y, c.listY);
        EXPECT_EQ(list.height, c.listHeight);
        EXPECT_EQ(list.width, 150);
        ScrollPane* popup = box->GetPopup();
        root->RemoveChild(box);
        delete box;
        EXPECT_FALSE(root->HasLayer(popup)) << "a deleted combo box closes its list";
    }
}

TEST_F(ComboBoxTest, AClickOnARowSelectsItClosesTheListAndReportsTheCloseOnce) {
    ComboBox* box = MakeBox(100);
    PushClick(120, 110);
    Pump();
    ASSERT_TRUE(box->IsPopupOpen());
    const TRectF list = box->GetPopup()->GetRect();
    PushClick(150, int32_t(list.y) + 30);
    Pump();
    EXPECT_FALSE(box->IsPopupOpen());
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"opening", "selected 1", "closed"}));
}

TEST_F(ComboBoxTest, ClosingByAClickElsewhereIsSilentAndAClickOnTheFieldReportsIt) {
    ComboBox* box = MakeBox(100);
    Place(new EventRecorder, {500, 300, 200, 200});
    PushClick(120, 110);
    Pump();
    PushClick(600, 400);
    Pump();
    EXPECT_FALSE(box->IsPopupOpen());
    EXPECT_EQ(log, std::vector<std::string>{"opening"});

    PushClick(120, 110);
    Pump();
    ASSERT_TRUE(box->IsPopupOpen());
    PushClick(120, 110);
    Pump();
    EXPECT_FALSE(box->IsPopupOpen()) << "the press on the field only closes the list";
    EXPECT_EQ(log, (std::vector<std::string>{"opening", "opening", "closed"}));

    // The field has the focus now: the arrows move the selection without opening the list.
    PushTap(SDLK_DOWN);
    PushTap(SDLK_DOWN);
    PushTap(SDLK_DOWN);
    PushTap(SDLK_UP);
    Pump();
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"opening", "opening", "closed", "selected 1", "selected 2",
                                             "selected 1"}));
}

// The field shows the chosen entry whole when it fits beside the arrow, else cut with an
// ellipsis clear of the arrow, and whole in the tooltip.
TEST_F(ComboBoxTest, AnEntryWiderThanTheFieldEndsInAnEllipsisBeforeTheArrow) {
    auto& drawn = InstallBlockFonts();
    const std::string text = "Walk to the door";
    struct Case {
        float width;
        const char* shown;
    };
    // The skin leaves 6 pixels before the text and 20 after it, where the arrow's 12 pixels end
    // 5 from the edge. Each byte is 7 pixels wide, the ellipsis 21.
    const Case cases[] = {{150, "Walk to the door"},
                          {138, "Walk to the door"},
                          {137, "Walk to the\xE2\x80\xA6"},
                          {100, "Walk to\xE2\x80\xA6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto* box = Place(new ComboBox, {100, 100, c.width, 25});
        // As a sizer fits it: the skin's paddings.
        box->Fit();
        box->Append(text);
        drawn.clear();
        DrawFrame();
        ASSERT_EQ(drawn.size(), 1u);
        DrawnText shown;
        ASSERT_TRUE(ReadDrawnText(drawn[0], shown)) << drawn[0];
        EXPECT_EQ(shown.text, c.shown);
        EXPECT_EQ(shown.x, 106);
        EXPECT_LE(shown.x + kAdvance * int32_t(shown.text.size()), 100 + int32_t(c.width) - 17)
            << "the text runs under the arrow";
        EXPECT_EQ(box->GetTooltip(), shown.text == text ? "" : text);
        root->RemoveChild(box);
        delete box;
    }
}

TEST(ComboBoxSelection, AppendsSelectByTextAndTheSelectionFollowsInsertAndRemove) {
    ComboBox box;
    std::vector<int32_t> changes;
    box.OnSelectionChanged.push_back([&](int32_t index) { changes.push_back(index); });
    box.AppendStrings({"x", "y"});
    EXPECT_EQ(box.GetSelection(), -1) << "a list of strings selects nothing";
    box.Clear();
    box.Append("one");
    EXPECT_EQ(box.GetSelection(), 0) << "the first entry is selected silently";
    box.Append("two");
    box.Append("one");
    box.SelectByText("one");
    EXPECT_EQ(box.GetSelection(), 2) << "the last equal text wins";
    box.SelectByText("none");
    EXPECT_EQ(box.GetSelection(), 2);
    box.Select(-1);
    box.Select(3);
    EXPECT_EQ(box.GetSelection(), 2);
    EXPECT_TRUE(changes.empty());

    // Entries one, two, one with the last selected.
    box.Insert("zero", 0);
    EXPECT_EQ(box.GetSelection(), 3);
    EXPECT_EQ(box.GetSelectedItem().text, "one");
    box.Insert("end", 4);
    EXPECT_EQ(box.GetSelection(), 3);
    box.Remove(1);
    EXPECT_EQ(box.GetSelection(), 2);
    EXPECT_EQ(box.GetSelectedItem().text, "one");
    box.Remove(2);
    EXPECT_EQ(box.GetSelection(), -1) << "the selected entry went";
    box.Remove(box.GetCount() - 1);
    EXPECT_EQ(box.GetCount(), 2);
    box.Select(1);
    EXPECT_EQ(changes, std::vector<int32_t>{1});
    int tag = 0;
    box.SetClientData(1, &tag);
    EXPECT_EQ(box.FindClientData(&tag), 1);
    EXPECT_EQ(box.FindClientData(nullptr), 0);
}

} // namespace
