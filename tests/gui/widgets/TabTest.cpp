// Tabs: the bar's and the notebook's indices, the close and pin zones of a tab, the extra
// spacing applied once, titles shortened inside tabs that a narrow bar narrows (told apart where
// they shorten alike), a notebook page that gets its events in the frame it is drawn in, and the
// skin's pictures of the marks.
#include "WidgetTestSupport.h"

#include <filesystem>

#include "gui/core/BaseContainer.h"
#include "gui/core/SkinManager.h"
#include "gui/widgets/Notebook.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"

namespace {

using Tabs = WidgetTest;

TEST_F(Tabs, PressesInTheIconZonesRunOnlyTheirCallbacks) {
    struct Case {
        bool pinnable, closable;
        int32_t x;
        const char* ran;
    } cases[] = {
        {true, true, 95, "close"},  {true, true, 80, "pin"},    {true, true, 50, "click"},
        {false, true, 80, "click"}, {true, false, 95, "click"}, {false, false, 95, "click"},
    };
    for (const Case& c : cases) {
        std::string ran;
        TabButton tab(
            "Tab", "tab", [&] { ran += "click"; }, 0);
        tab.SetRect({0, 0, 100, 25});
        tab.pinCallbacks.push_back([&] { ran += "pin"; });
        tab.closeCallbacks.push_back([&] { ran += "close"; });
        if (c.pinnable) tab.EnablePin();
        if (c.closable) tab.EnableClose();
        Send(tab, kEventMouseMove, c.x, 5);
        EXPECT_TRUE(Send(tab, kEventLeftDown, c.x, 5));
        EXPECT_EQ(ran, c.ran) << "x " << c.x << " pin " << c.pinnable << " close " << c.closable;
    }
}

TEST_F(Tabs, TheExtraSpacingWidensTheRightMarginOnTheFirstFitOnly) {
    TabButton tab("Tab", "tab", nullptr, 6);
    tab.marginRight = 2;
    tab.Fit();
    tab.Fit();
    EXPECT_EQ(tab.marginRight, 8);
    EXPECT_EQ(tab.GetPreferredSize(), std::make_pair(float(3 * kAdvance), float(kLineHeight)));
}

TEST_F(Tabs, ATabBarRemembersTheLastClickedTab) {
    TabBar bar(false, "tabs", "tab");
    bar.SetRect({0, 0, 300, 25});
    for (const char* label : {"One", "Two", "Three"})
        bar.AddTab(new TabButton(label, "tab", nullptr, 0));
    Send(*bar.GetChildren()[2], kEventLeftDown);
    EXPECT_EQ(bar.GetSelection(), 2);
    bar.Fit();
    EXPECT_EQ(bar.GetPreferredSize(), std::make_pair(kUnsetSize, float(kLineHeight)));
}

TEST_F(Tabs, ANarrowBarShortensEachTitleWithAnEllipsisAndItsTooltipShowsTheWholeTitle) {
    BaseContainer root;
    root.SetSize(400, 100);
    auto* bar = new TabBar(false, "tabs", "tab");
    bar->SetParent(&root);
    root.GetChildren().push_back(bar);
    for (const char* label : {"Objects", "Way systems", "Actions"})
        bar->AddTab(new TabButton(label, "tab", nullptr, 0));
    const auto tab = [&](size_t i) { return static_cast<TabButton*>(bar->GetChildren()[i]); };
    const auto scissors = [&](float width) {
        bar->SetRect({0, 0, width, 25});
        bar->Layout();
        graphics.calls.clear();
        DrawAt(*bar);
        std::vector<std::string> found;
        for (const std::string& call : graphics.calls)
            if (call.starts_with("scissor")) found.push_back(call);
        return found;
    };
    // 7 + 11 + 7 letters of 7 pixels do not fit into 120: each tab gets 40, room for two
    // letters and the ellipsis, and still clips what it draws to itself.
    const std::vector<std::string> narrow = scissors(120);
    ASSERT_EQ(narrow.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(narrow[2 * i].starts_with("scissor ")) << narrow[2 * i];
        EXPECT_EQ(narrow[2 * i + 1], "scissor off");
    }
    const char* ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(tab(0)->GetShownLabel(), std::string("Ob") + ellipsis);
    EXPECT_EQ(tab(1)->GetShownLabel(), std::string("Wa") + ellipsis);
    EXPECT_EQ(tab(1)->GetTooltip(), "Way systems");

    // Hovered long enough, the shortened tab shows its whole title.
    TabButton& ways = *tab(1);
    Send(ways, kEventEnter, 5, 5);
    Send(ways, kEventMouseMove, 5, 5);
    for (int i = 0; i < 31; ++i)
        DrawAt(*bar);
    ASSERT_TRUE(ways.IsTooltipOpen());
    Send(ways, kEventLeave, 5, 5);
    EXPECT_FALSE(ways.IsTooltipOpen());

    // Wide enough, every tab takes the width of its title, shows it whole and has no tooltip.
    EXPECT_TRUE(scissors(300).empty());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tab(i)->GetShownLabel(), tab(i)->GetLabel());
        EXPECT_EQ(tab(i)->GetRect().width, float(kAdvance * tab(i)->GetLabel().size()));
        EXPECT_TRUE(tab(i)->GetTooltip().empty());
    }
}

TEST_F(Tabs, TabsNarrowedToOneTitleLeaveOutTheWordsTheyShare) {
    TabBar bar(false, "tabs", "tab");
    for (const char* label : {"Object actions", "Object values", "Effects", "Action", "Action areas"})
        bar.AddTab(new TabButton(label, "tab", nullptr, 0));
    const auto shown = [&](float width) {
        bar.SetRect({0, 0, width, 25});
        bar.Layout();
        DrawAt(bar);
        std::vector<std::string> titles;
        for (Component* tab : bar.GetChildren())
            titles.push_back(static_cast<TabButton*>(tab)->GetShownLabel());
        return titles;
    };
    const auto tooltip = [&](size_t i) { return static_cast<TabButton*>(bar.GetChildren()[i])->GetTooltip(); };
    const std::string e = "\xE2\x80\xA6";
    // 250 pixels: "Effects" and "Action" keep their widths, the three others get 53 each (the
    // ellipsis takes 21), which shortens both "Object" titles to "Obje…": they show what follows
    // the shared word, starting with a capital, and their tooltips the whole title; "Action
    // areas" shortens as any title.
    EXPECT_EQ(shown(250), (std::vector<std::string>{"Actions", "Values", "Effects", "Action", "Acti" + e}));
    EXPECT_EQ(tooltip(0), "Object actions");
    EXPECT_EQ(tooltip(1), "Object values");
    // 30 pixels each: what follows "Object" is shortened in turn; "Action" and "Action areas"
    // meet at "A…": "Action", which is only the shared word, keeps it, "Action areas" drops it.
    EXPECT_EQ(shown(150), (std::vector<std::string>{"A" + e, "V" + e, "E" + e, "A" + e, "A" + e}));
    EXPECT_EQ(tooltip(3), "Action");
    EXPECT_EQ(tooltip(4), "Action areas");
    // Wide enough, every title shows whole again.
    EXPECT_EQ(shown(600), (std::vector<std::string>{"Object actions", "Object values", "Effects", "Action", "Action areas"}));
    EXPECT_TRUE(tooltip(0).empty());
}

TEST_F(Tabs, NarrowedTitlesThatBeginAlikeLeaveOutTheSharedWordsAlsoWhereTheirShortenedTitlesDiffer) {
    TabBar bar(false, "tabs", "tab");
    for (const char* label : {"Object actions", "Object conditions", "Effects"})
        bar.AddTab(new TabButton(label, "tab", nullptr, 0));
    // 220 pixels: "Effects" keeps its 49, the others get 85 each, room for "Object ac…" and
    // "Object co…"; without the shared word both titles fit whole.
    bar.SetRect({0, 0, 220, 25});
    bar.Layout();
    DrawAt(bar);
    std::vector<std::string> titles;
    for (Component* tab : bar.GetChildren())
        titles.push_back(static_cast<TabButton*>(tab)->GetShownLabel());
    EXPECT_EQ(titles, (std::vector<std::string>{"Actions", "Conditions", "Effects"}));
    EXPECT_EQ(static_cast<TabButton*>(bar.GetChildren()[1])->GetTooltip(), "Object conditions");
}

TEST_F(Tabs, ANarrowedTabGivesUpItsSidePaddingBeforeItsTitleIsShortened) {
    TabBar bar(false, "tabs", "tab");
    for (const char* label : {"Objects", "Curves"}) {
        auto* tab = new TabButton(label, "tab", nullptr, 0);
        tab->paddingLeft = tab->paddingRight = 10;
        bar.AddTab(tab);
    }
    const auto tab = [&](size_t i) { return static_cast<TabButton*>(bar.GetChildren()[i]); };
    const auto layOut = [&](float width) {
        bar.SetRect({0, 0, width, 25});
        bar.Layout();
        DrawAt(bar);
    };
    // 131 pixels hold both (49 and 42 pixels of title, 20 of padding each): nothing gives.
    layOut(131);
    EXPECT_EQ(tab(0)->LabelRoom(), 49);
    // 120 pixels: 60 each; "Objects" gives 9 of its padding, "Curves" 2, and both show whole.
    layOut(120);
    EXPECT_EQ(tab(0)->LabelRoom(), 49);
    EXPECT_EQ(tab(1)->LabelRoom(), 42);
    EXPECT_EQ(tab(0)->GetShownLabel(), "Objects");
    EXPECT_EQ(tab(1)->GetShownLabel(), "Curves");
    // 80 pixels: a quarter of the padding stays, and the title is shortened in what is left.
    layOut(80);
    EXPECT_EQ(tab(0)->LabelRoom(), 35);
    EXPECT_EQ(tab(0)->GetShownLabel(), "Ob\xE2\x80\xA6");
}

class Notebooks : public WidgetTest {
protected:
    Notebooks() {
        book.SetRect({0, 0, 300, 200});
        for (EventRecorder*& page : pages) {
            page = new EventRecorder;
            book.AddPage("Page", page);
        }
        book.Layout();
    }
    // A press in the middle of a tab, after the pointer moved there.
    void ClickTab(size_t index) {
        const TRectF r = book.GetTabBar().GetChildren()[index]->GetRect();
        const int32_t x = int32_t(r.x + r.width / 2), y = int32_t(r.y + r.height / 2);
        Send(book, kEventMouseMove, x, y);
        Send(book, kEventLeftDown, x, y);
    }
    Notebook book;
    EventRecorder* pages[2];
};

TEST_F(Notebooks, ClickingTheSecondTabSelectsPageAndTab) {
    ClickTab(1);
    EXPECT_EQ(book.GetSelection(), 1);
    EXPECT_EQ(book.GetTabBar().GetSelection(), 1);
    ClickTab(0);
    EXPECT_EQ(book.GetSelection(), 0);
    EXPECT_EQ(book.GetTabBar().GetSelection(), 0);
}

TEST_F(Notebooks, APageGetsEventsWhereItIsDrawn) {
    pages[0]->events.clear();
    Send(book, kEventLeftDown, 40, 100);
    ASSERT_EQ(pages[0]->events.size(), 1u);
    DrawAt(book);
    ASSERT_EQ(pages[0]->drawnAt.size(), 1u);
    // The press at notebook y 100 lands 100 pixels below the drawn top of the page.
    EXPECT_EQ(pages[0]->events[0].y + pages[0]->drawnAt[0].second, 100);
    EXPECT_EQ(pages[0]->events[0].y, 75);
    EXPECT_EQ(pages[0]->GetRect().height, 175);
    EXPECT_TRUE(pages[1]->events.empty());
}

TEST_F(Notebooks, WithoutPagesOnlyTheTabsAreDrawnAndNoEventIsConsumed) {
    Notebook empty;
    empty.SetRect({0, 0, 300, 200});
    empty.Layout();
    EXPECT_FALSE(Send(empty, kEventLeftDown, 10, 100));
    // A selection past the pages is neither drawn nor fed.
    book.SetSelection(3);
    DrawAt(book);
    EXPECT_FALSE(Send(book, kEventLeftDown, 10, 100));
    EXPECT_TRUE(pages[0]->drawnAt.empty() && pages[1]->drawnAt.empty());
}

} // namespace

// The close and pin marks are pictures of the skin: a tab draws each from its folder.
TEST_F(Tabs, TheCloseAndPinMarksArePicturesOfTheSkin) {
    SkinManager skins;
    const std::string folder = QEL_SOURCE_DIR "/skins/0/";
    skins.SetSkinDirectory(folder);
    TabButton tab("Tab", "tab", nullptr, 0);
    tab.SetRect({0, 0, 100, 25});
    tab.EnablePin();
    tab.EnableClose();
    tab.Draw();
    std::vector<std::string> loaded;
    for (const std::string& call : graphics.calls)
        if (call.rfind("load ", 0) == 0) loaded.push_back(call.substr(5));
    EXPECT_EQ(loaded, (std::vector<std::string>{folder + "close_small.png", folder + "pin_small.png"}));
    for (const std::string& path : loaded)
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}
