// The inspector object and its window: its settings in the editor's folder, Tab, the routing
// of SDL events between the inspector and the game, the letters of the tab buttons, the UI
// scale and how pages install and stop their hooks.
#include <filesystem>

#include "InspectorTestSupport.h"
#include "devtools/InspectorPages.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"
#include "gui/widgets/TextBox.h"
#include "platform/ContainerMode.h"
#include "platform/TStandardPaths.h"

namespace {

// Events made by hand go straight into FilterEvent, whose answer is the routing: true when the
// inspector takes the event, false when the game may have it. The helpers start from a zeroed
// event and fill just the fields a test needs. Tests about construction and the first show make
// the inspector themselves; the others begin with Shown(). Routing depends on earlier calls, since
// the last pointer motion, the open page and the focused field all affect what happens to the next
// event. SelectedTab() reads back which page a key or letter opened.
SDL_Event RoutingKey(uint32_t type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

// The text is cut to the event's fixed array and keeps its closing zero, so an overlong string is
// shortened and cannot run past the event.
SDL_Event RoutingText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    return event;
}

SDL_Event RoutingButton(uint32_t type, int32_t x, int32_t y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event RoutingMotion(int32_t x, int32_t y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

class InspectorRouting : public InspectorTest {
protected:
    // The index of the selected tab button.
    int32_t SelectedTab() {
        // The result is a position in the list AllInPage returns, the same numbering the tests
        // pass to PressTab. It is -1 when no button is selected.
        const std::vector<TabButton*> tabs = AllInPage<TabButton>();
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i]->IsSelected()) return int32_t(i);
        return -1;
    }
    // Where things are on a 1280 x 720 screen: the dialog covers the middle 70 %.
    static constexpr int32_t kGameX = 20, kGameY = 700, kDialogX = 640, kDialogY = 360;
};

} // namespace

// The player makes no editor's folder on a machine that has none: the settings are only read.
TEST_F(InspectorRouting, TheConstructorMakesNoEditorsFolderAndWritesNothing) {
    // Read before the inspector exists, so that the last check would notice a constructor that
    // redirects the folders for the whole process.
    const wxString gameFolder = TStandardPaths().GetConfigDir();
    inspector = std::make_unique<TDebugInspector>(control, nullptr, nullptr);
    const std::filesystem::path editorFolder = home.Os("data") + "/Quelvarine Editor";
    EXPECT_FALSE(std::filesystem::exists(editorFolder));
    wxString font;
    EXPECT_FALSE(inspector->GetSettings().Read(u"Settings/Font", font));
    EXPECT_EQ(TStandardPaths().GetConfigDir(), gameFolder) << "the process-wide folders are untouched";
}

TEST_F(InspectorRouting, TheEditorsFontSettingsAreRead) {
    std::filesystem::create_directories(home.Os("data") + "/Quelvarine Editor");
    // The ini file is in place before the inspector is constructed, as its settings come from the
    // editor's folder.
    WriteBytes(home.Os("data") + "/Quelvarine Editor/qeleditor.ini", "[Settings]\nFontSize=21\n");
    inspector = std::make_unique<TDebugInspector>(control, nullptr, nullptr);
    int32_t size = 0;
    EXPECT_TRUE(inspector->GetSettings().ReadInt(u"Settings/FontSize", size));
    EXPECT_EQ(size, 21);
}

// The inspector's code is drawn in the editor's code font: a file that is there, in the
// program's folder or among the system's fonts, whatever the settings name.
TEST_F(InspectorRouting, TheCodeFontIsAFileThatExists) {
    std::filesystem::create_directories(home.Os("data") + "/Quelvarine Editor");
    for (const char* settings : {"", "[Settings]\nFont=consolas.ttf\n", "[Settings]\nFont=DejaVuSansMono.ttf\n"}) {
        SCOPED_TRACE(settings);
        WriteBytes(home.Os("data") + "/Quelvarine Editor/qeleditor.ini", settings);
        // The new inspector is fully constructed before the assignment destroys the one from the
        // previous round, so for a moment two of them exist.
        inspector = std::make_unique<TDebugInspector>(control, nullptr, nullptr);
        Shown();
        EXPECT_TRUE(std::filesystem::is_regular_file(CodeFontPath())) << CodeFontPath();
        // The second settings name consolas.ttf, and even then the path must lead to another font
        // file that exists.
        EXPECT_EQ(CodeFontPath().find("consolas"), std::string::npos);
    }
}

TEST_F(InspectorRouting, TabOpensAndClosesExceptInAPackedGameOrInATextBox) {
    inspector = std::make_unique<TDebugInspector>(control, nullptr, nullptr);
    // The mode is switched on for a single event and off again before the checks, so the Tab
    // presses further down act as in an unpacked game.
    SetContainerMode(true);
    inspector->FilterEvent(RoutingKey(SDL_KEYDOWN, SDLK_TAB));
    SetContainerMode(false);
    EXPECT_FALSE(inspector->IsVisible());
    EXPECT_FALSE(inspector->IsBuilt()) << "nothing is built before the first show";

    inspector->FilterEvent(RoutingKey(SDL_KEYDOWN, SDLK_TAB));
    EXPECT_TRUE(inspector->IsVisible());
    EXPECT_TRUE(inspector->IsBuilt());
    EXPECT_EQ(SelectedTab(), 0) << "the Overview is pressed at the first show";

    // This page has a text box that can take the focus. While it has it, Tab belongs to the box
    // and must not close the window.
    inspector->PressTab(2);
    TextBox* search = InPage<TextBox>();
    ASSERT_NE(search, nullptr);
    search->SetFocus();
    inspector->FilterEvent(RoutingKey(SDL_KEYDOWN, SDLK_TAB));
    EXPECT_TRUE(inspector->IsVisible()) << "Tab stays in the text box";

    // Leaving the page also ends the text box's claim on Tab: the very next press closes the
    // window.
    inspector->PressTab(0);
    inspector->FilterEvent(RoutingKey(SDL_KEYDOWN, SDLK_TAB));
    EXPECT_FALSE(inspector->IsVisible());
    // The point lies where an open dialog would take the press, so false here comes from the
    // window being closed and not from the place.
    EXPECT_FALSE(inspector->FilterEvent(RoutingButton(SDL_MOUSEBUTTONDOWN, kDialogX, kDialogY)))
        << "a closed inspector takes nothing";
}

TEST_F(InspectorRouting, TheGameGetsEventsOverTheGameAreaAndTheStripButNotOverTheDialog) {
    Shown();
    const struct {
        const char* where;
        int32_t x, y;
        bool taken;
    } places[] = {{"game area", kGameX, kGameY, false}, {"dialog", kDialogX, kDialogY, true}};
    for (const auto& place : places) {
        // Key events carry no position, so Space is routed by where the pointer was last seen.
        // Without this motion the key checks would depend on the previous place in the table.
        inspector->FilterEvent(RoutingMotion(place.x, place.y));
        for (const SDL_Event& event :
             {RoutingButton(SDL_MOUSEBUTTONDOWN, place.x, place.y),
              RoutingButton(SDL_MOUSEBUTTONUP, place.x, place.y), RoutingKey(SDL_KEYDOWN, SDLK_SPACE),
              RoutingKey(SDL_KEYUP, SDLK_SPACE)})
            EXPECT_EQ(inspector->FilterEvent(event), place.taken) << place.where << " " << event.type;
    }
    // The strip's labels sit at the top left.
    EXPECT_FALSE(inspector->FilterEvent(RoutingButton(SDL_MOUSEBUTTONDOWN, 3, 3))) << "strip";
}

TEST_F(InspectorRouting, UserEventsReachTheGameOnceAndAreNeverQueuedAgain) {
    // The check at the end looks into SDL's own queue, which needs the events subsystem. SDL
    // counts these calls, so the SDL_QuitSubSystem below undoes just this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    Shown();
    inspector->FilterEvent(RoutingMotion(kGameX, kGameY));
    // User events left from earlier would be counted by the peek at the end and look like copies
    // made by the inspector.
    SDL_FlushEvents(SDL_USEREVENT, SDL_LASTEVENT);
    for (uint32_t type :
         {uint32_t(SDL_USEREVENT), uint32_t(SDL_USEREVENT + 1), uint32_t(SDL_USEREVENT + 2)}) {
        SDL_Event event{};
        event.type = type;
        EXPECT_FALSE(inspector->FilterEvent(event));
    }
    SDL_Event queued[4];
    // Peeking counts without removing. Had each of the three events been queued again, the count
    // would be 3, which the four slots can hold; 0 means FilterEvent pushed none.
    EXPECT_EQ(SDL_PeepEvents(queued, 4, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(InspectorRouting, LettersOpenTheirPagesOnlyWithoutAFocusedField) {
    Shown();
    // Each round starts on tab 0, so for q and the empty text an expected 0 means that no other
    // page opened.
    const struct {
        const char* letter;
        int32_t tab;
    } letters[] = {{"x", 11}, {"v", 6}, {"k", 7}, {"e", 12}, {"o", 0}, {"u", 9}, {"q", 0}, {"", 0}};
    for (const auto& entry : letters) {
        inspector->FilterEvent(RoutingText(entry.letter));
        EXPECT_EQ(SelectedTab(), entry.tab) << entry.letter;
        // Back to the first tab, so that a letter that does nothing cannot pass or fail on the
        // page the previous letter opened.
        inspector->PressTab(0);
    }
    inspector->PressTab(3);
    TextBox* search = InPage<TextBox>();
    ASSERT_NE(search, nullptr);
    // Without the focus, x would open tab 11 as in the table above; with it, the selection has to
    // stay at 3.
    search->SetFocus();
    inspector->FilterEvent(RoutingText("x"));
    EXPECT_EQ(SelectedTab(), 3) << "typed into the search box";
}

TEST_F(InspectorRouting, UiScaleBelowOneAndAQuarterIsOne) {
    // The threshold itself counts as scaled: 1.2 falls back to 1, while 1.25 is kept as it is.
    // Larger values pass through without rounding.
    EXPECT_EQ(InspectorUiScale(1.2f), 1.0f);
    EXPECT_EQ(InspectorUiScale(1.25f), 1.25f);
    EXPECT_EQ(InspectorUiScale(0.8f), 1.0f);
    EXPECT_EQ(InspectorUiScale(2.0f), 2.0f);
}

TEST_F(InspectorRouting, ANewPagesHookReplacesTheOldOneBeforeTheNextFrame) {
    Shown();
    int oldHookRuns = 0;
    inspector->SetPageHook([&oldHookRuns] { ++oldHookRuns; });
    Frame();
    EXPECT_EQ(oldHookRuns, 1);
    // The letter opens tab 6, and with that the old page's hook is dropped at once: the first
    // frame after the switch must already leave the count at 1.
    inspector->FilterEvent(RoutingText("v"));
    Frame();
    Frame();
    EXPECT_EQ(oldHookRuns, 1);
}

TEST_F(InspectorRouting, DestroyingTheInspectorNeverCallsThePagesHook) {
    Shown();
    int runs = 0;
    // No frame runs between setting the hook and destroying the inspector, so a count above 0
    // could come only from the destruction itself.
    inspector->SetPageHook([&runs] { ++runs; });
    inspector.reset();
    EXPECT_EQ(runs, 0);
}

TEST_F(InspectorRouting, TheStripUpdatesWhileHiddenOnlyWhenPinned) {
    Shown();
    inspector->SetVisible(false);
    Label* frameTime = Find<Label>(&inspector->GetRoot());
    ASSERT_NE(frameTime, nullptr);
    // The label starts with a placeholder. A frame drawn while the window is hidden leaves it
    // alone, which shows that the strip was not updated.
    EXPECT_EQ(frameTime->GetText(), "00.0ms");
    Frame();
    EXPECT_EQ(frameTime->GetText(), "00.0ms");
    inspector->alwaysShowStatistics = true;
    Frame();
    // The measured time differs from run to run, so the test asks only that the placeholder is
    // gone and that the unit still ends the text.
    EXPECT_NE(frameTime->GetText(), "00.0ms");
    EXPECT_EQ(frameTime->GetText().substr(frameTime->GetText().size() - 2), "ms");
}
