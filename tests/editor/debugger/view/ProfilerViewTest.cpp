// The profiler workspace: the frames a profiling player sends, ranked and listed; the colours of
// the frame bars and of the section kinds; a frame report read into the tree and the timeline
// (the first ten levels drawn, worker slots in rows of their own); the labels on wide bars; the
// timeline's zoom; the graph following the newest frames; the Lua call tree; and reports that
// end early or name what cannot be.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "devtools/LuaProfiler.h"
#include "devtools/TFrameProfiler.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/ProfileStore.h"
#include "editor/debugger/view/DebuggerView.h"
#include "editor/debugger/view/ProfilerView.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/Viewport.h"
#include "platform/TDebuggerLink.h"
#include "tests/editor/controls/ControlTestGame.h"
#include "tests/gui/skin/RecordingGraphics.h"

namespace {

// Drives the profiler through the process-wide Profiles() and ProfilerState() and checks what
// reaches the list, tree, timeline and graph. Payloads enter either through Receive, which stores
// them under one of these two message codes and then notifies the debugger window, or straight
// through AddFrame, after which SelectProfileFrame has to show the frame. Drawing is checked by
// counting recorded calls, so a recorder is created before the first Paint. Tests that look at a
// widget call Open first, while those for ranking, colours, labels and zoom work without a view.
constexpr uint32_t kFrameCode = TDebuggerLink::Code("PFFR"), kLuaCode = TDebuggerLink::Code("PFLU");

// "ms;" then a section tree of one section per level, then no worker sections.
std::string NestedReport(int levels) {
    // A section is a kind, two numbers, the text's length, the text and then the count of its
    // children. NestedReport(2) gives "12.000000;1;2;12.0;0.0;5;level;1;2;11.0;1.0;5;level;0;0;":
    // each "1;" announces the one section at the next level, the first "0;" ends the innermost
    // one, and the last "0;" is the worker count.
    std::string report = "12.000000;";
    for (int level = 0; level < levels; ++level)
        report += "1;2;" + std::to_string(12 - level) + ".0;" + std::to_string(level) + ".0;5;level;";
    // Each level's own tree ends with the innermost one's empty list.
    return report + "0;0;";
}

std::vector<std::string> ChildTexts(TreeItem* item) {
    std::vector<std::string> texts;
    for (TreeItem* child : item->children)
        texts.push_back(child->text);
    return texts;
}

// Walks depth first and adds a component before its children, so the buttons come out in the order
// of the child lists. The result is appended, so a caller passes an empty vector to get just this
// tree's buttons.
void FindButtons(Component* component, std::vector<Button*>& buttons) {
    if (auto* button = dynamic_cast<Button*>(component)) buttons.push_back(button);
    if (auto* container = dynamic_cast<Container*>(component))
        for (Component* child : container->GetChildren())
            FindButtons(child, buttons);
}

// Follows the first child at each level, which measures the whole depth only for a tree that does
// not branch. The root itself is not counted, so a root without children gives 0.
int32_t Depth(TreeItem* item) {
    int32_t depth = 0;
    for (; !item->children.empty(); item = item->children[0])
        ++depth;
    return depth;
}

class ProfilerWorkspace : public ControlTest {
protected:
    // The store and the view state outlive a test, so both are reset before and after each one.
    // Otherwise frames, a selection or a zoom would carry over into the next test.
    ProfilerWorkspace() {
        Profiles() = ProfileStore();
        ProfilerState() = ProfilerViewState();
    }
    ~ProfilerWorkspace() override {
        Profiles() = ProfileStore();
        ProfilerState() = ProfilerViewState();
    }

    // Needed before a test touches the widgets in ProfilerView(). The start callback only records
    // its options in the fixture, so no player process is launched. Layout runs here so that the
    // widgets have their sizes before anything is painted.
    DockManager* Open() {
        DockManager* view = Place(CreateProfilerView([this](const std::string& options) { started.push_back(options); }));
        view->SetRect({0, 0, 1210, 800});
        view->Layout();
        return view;
    }
    static void Receive(uint32_t code, const std::string& payload, std::vector<int32_t>* workspaces = nullptr) {
        // The payload is stored before the message is handled, because the handler refreshes the
        // view from the store and has to find the new frame or Lua profile there.
        if (code == kFrameCode) Profiles().AddFrame(payload);
        if (code == kLuaCode) Profiles().SetLuaProfile(payload);
        DebuggerWindowHooks hooks;
        // Without a vector the hook stays empty, so a test that passes none also covers handling a
        // message with no workspace switcher installed.
        if (workspaces) hooks.switchWorkspace = [workspaces](int32_t id) { workspaces->push_back(id); };
        HandleDebuggerMessage({code, payload}, hooks);
    }
    static std::vector<std::string> ListRows() {
        DataProvider* provider = ProfilerView().frames->GetDataProvider();
        std::vector<std::string> rows;
        for (uint64_t row = 0; row < provider->GetCount(false); ++row)
            rows.emplace_back(provider->GetText(row));
        return rows;
    }
    static void Paint(Viewport* viewport) {
        // The draw origin is global, so it is put back to zero to keep recorded coordinates
        // independent of earlier drawing. Painting the graph also updates its scroll bar and first
        // visible bar, which the scrolling test relies on.
        DrawOrigin() = {0, 0};
        viewport->Draw();
    }
    static size_t Count(const std::vector<std::string>& calls, const std::string& start) {
        size_t n = 0;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test and adds 1 for each call that begins with the given text.
        for (const std::string& call : calls)
            n += call.rfind(start, 0) == 0;
        return n;
    }

    // Options passed by the start buttons, in click order.
    std::vector<std::string> started;
};

// The ranking holds frame indices, not times. For 5, 9, 7 and 7 ms it is 1, 2, 3, 0: the 9 ms
// frame leads, the two equal ones stay in order of arrival, and the shortest comes last.
TEST_F(ProfilerWorkspace, FramesAreRankedLongestFirstAndEqualTimesKeepTheirOrder) {
    struct Case {
        std::vector<const char*> times;
        std::vector<size_t> ranking;
    } const cases[] = {
        {{"10.0;", "30.0;", "20.0;"}, {1, 2, 0}},
        {{"5.0;", "9.0;", "7.0;", "7.0;"}, {1, 2, 3, 0}},
        {{"3.0;", "3.0;", "3.0;"}, {0, 1, 2}},
        {{"", "x;", "4.5;"}, {2, 0, 1}}, // no time reads as 0
    };
    for (const Case& c : cases) {
        Profiles().ClearFrames();
        for (const char* payload : c.times)
            Profiles().AddFrame(payload);
        EXPECT_EQ(Profiles().sortedIndex, c.ranking) << c.times.size() << " frames from " << c.times[0];
    }
    // Reads the frames that the last case left in the store. Their numbers start at 1 although
    // earlier cases added frames too, so ClearFrames must also restart the numbering.
    EXPECT_EQ(Profiles().labels, (std::vector<std::string>{"Frame 1 0.0ms", "Frame 2 0.0ms", "Frame 3 4.5ms"}));
}

// Past the store's bound the oldest frames go: the list says so in its first row, the frame
// chosen stays chosen under its new index, and the rows below the note choose their frames.
TEST_F(ProfilerWorkspace, FramesLetGoOfAreNotedAtopTheListAndTheChosenFrameStaysChosen) {
    Open();
    // One frame short of the bound, so that the 9 ms frame fills the store exactly and the 2 ms
    // frame after it is the first to overflow it.
    for (size_t i = 0; i + 1 < ProfileStore::kMaxFrames; ++i)
        Profiles().AddFrame("1.0;");
    Receive(kFrameCode, "9.0;");
    SelectProfileFrame(int32_t(ProfileStore::kMaxFrames - 1));
    EXPECT_EQ(ListRows().size(), ProfileStore::kMaxFrames) << "no note before anything went";
    Receive(kFrameCode, "2.0;");
    // Overflow removes a quarter of the bound plus one in a single go, not one frame per arrival.
    // With a bound of 8, the ninth frame would drop 3, and a chosen index of 7 would become 4.
    const uint64_t gone = ProfileStore::kMaxFrames / 4 + 1;
    ASSERT_EQ(Profiles().dropped, gone);
    const std::vector<std::string> rows = ListRows();
    ASSERT_EQ(rows.size(), Profiles().frames.size() + 1);
    EXPECT_EQ(rows[0], GetLanguageTextWith("ProfileFramesDropped%s", std::to_string(gone)));
    // The label keeps the number the frame got on arrival, even though its index in the store has
    // shifted.
    EXPECT_EQ(rows[1], "Frame " + std::to_string(ProfileStore::kMaxFrames) + " 9.0ms");
    EXPECT_EQ(ProfilerState().selectedFrame, int32_t(ProfileStore::kMaxFrames - 1 - gone));
    EXPECT_EQ(Profiles().frames[size_t(ProfilerState().selectedFrame)].payload, "9.0;");
    auto* provider = ProfilerView().frames->GetDataProvider();
    // Row 0 is the note, so row 2 is the second longest frame, the 2 ms one. Without taking off
    // the note's row, the selection would land one rank too low.
    provider->OnSelectionChanged({2});
    EXPECT_EQ(Profiles().frames[size_t(ProfilerState().selectedFrame)].payload, "2.0;");
    provider->OnSelectionChanged({0});
    EXPECT_EQ(Profiles().frames[size_t(ProfilerState().selectedFrame)].payload, "2.0;") << "the note chooses nothing";
}

// The limits belong to the lower band: 20 ms still has the first colours and 20.1 the second, 50
// still the second and 50.1 the third. In the section table, kind 6 has a text only on a thread
// row, and the values 5 and -7 share the "Swap" text and the colours of kind 4.
TEST_F(ProfilerWorkspace, BarsAndSectionsHaveTheirKindsColours) {
    struct Bar {
        double ms;
        ProfileColours colours;
    } const bars[] = {{0, {0x00FF00, 0x009900}},    {20, {0x00FF00, 0x009900}}, {20.1, {0x00FFFF, 0x009999}},
                      {50, {0x00FFFF, 0x009999}},   {50.1, {0x0000FF, 0x000099}}, {1000, {0x0000FF, 0x000099}}};
    for (const Bar& bar : bars) {
        EXPECT_EQ(FrameBarColours(bar.ms).top, bar.colours.top) << bar.ms;
        EXPECT_EQ(FrameBarColours(bar.ms).bottom, bar.colours.bottom) << bar.ms;
    }
    struct Kind {
        int32_t kind;
        const char* mainText;
        const char* threadText;
        uint32_t mainTop, threadTop, threadBottom;
    } const kinds[] = {
        {1, "Load Picture", "Load Picture", 0x0000FF, 0x0000FF, 0x000099},
        {2, "Lua", "Lua", 0xFF0000, 0x770000, 0x440000},
        {3, "Drawing", "Drawing", 0x00FF00, 0x006600, 0x003300},
        {4, "Action", "Action", 0x009944, 0x009944, 0x003319},
        {6, "", "Swap", 0x004499, 0x004499, 0x001933},
        {5, "Swap", "Swap", 0x009944, 0x009944, 0x003319},
        {-7, "Swap", "Swap", 0x009944, 0x009944, 0x003319},
    };
    for (const Kind& k : kinds) {
        EXPECT_EQ(SectionKindText(k.kind, false), k.mainText) << k.kind;
        EXPECT_EQ(SectionKindText(k.kind, true), k.threadText) << k.kind;
        EXPECT_EQ(SectionKindColours(k.kind, false).top, k.mainTop) << k.kind;
        EXPECT_EQ(SectionKindColours(k.kind, true).top, k.threadTop) << k.kind;
        EXPECT_EQ(SectionKindColours(k.kind, true).bottom, k.threadBottom) << k.kind;
    }
}

// The graph's bars are 20 pixels wide: frame numbers wider than a bar are written on every
// second, fifth, tenth ... bar, so that none runs into the next.
TEST_F(ProfilerWorkspace, FrameNumbersAreSpacedSoThatNoneRunsIntoTheNext) {
    // A step fits when its bars, 20 pixels each, are at least as wide as the number. 41 pixels are
    // too wide for 2 bars (40), so the step is 5 (100), and 390 needs 20 bars (400). The last row
    // pins the upper end: the step stays at 1000 for a very wide number.
    const struct {
        int32_t width, step;
    } cases[] = {{8, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 5}, {100, 5}, {101, 10}, {390, 20}, {30000, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(FrameNumberStep(c.width), c.step) << c.width;
}

// Shortening needs both a "/" and a ":"; other texts come back whole. With a plain path the label
// is what lies between the last "/" and the next ":", here "door.lua". When a ":" already stands
// before the path, as after "call from", the label is what follows the script's name, here
// "12:open".
TEST_F(ProfilerWorkspace, ABarsLabelIsTheScriptsNameOrTheRowText) {
    struct Case {
        const char* text;
        bool threadRow;
        const char* label;
    } const cases[] = {
        {"Lua 3.0 scripts/room/door.lua:12", false, "door.lua"},
        {"Lua 3.0 call from: scripts/room/door.lua:12:open", false, "12:open"},
        {"Drawing 2.0 scene", false, "Drawing 2.0 scene"},
        {"Lua 3.0 a:b", false, "Lua 3.0 a:b"}, // a ":" and no "/"
        {"Thread 1 : 0.5 Swap 1.0 upload", true, "Thread 1 : 0.5 Swap 1.0 upload"},
        {"", false, ""},
        {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SectionLabel(c.text, c.threadRow), c.label) << c.text;
}

// The real player's frame profiler writes the report that the view lists, reads and draws.
TEST_F(ProfilerWorkspace, AFrameReportOfThePlayerIsListedAndShownInTreeAndTimeline) {
    TFrameProfiler profiler;
    // Slot -1 is the main thread and other slots are workers. The kind 3 section opens and closes
    // inside the kind 2 one, which makes it a child in the tree; the section in slot 2 gets a
    // thread entry of its own.
    profiler.BeginSection(2, "scripts/room/door.lua:7", -1);
    profiler.BeginSection(3, "sprites", -1);
    profiler.EndSection(3, -1);
    profiler.EndSection(2, -1);
    profiler.BeginSection(1, "hall.png", 2);
    profiler.EndSection(1, 2);
    const std::string report = profiler.TakeFrameReport();

    Open();
    // A 35 ms frame goes first so that the profiler's own report, which takes far less time, ranks
    // second. The row numbers checked below depend on that.
    Receive(kFrameCode, "35.000000;0;0;");
    Receive(kFrameCode, report);
    ASSERT_EQ(ListRows().size(), 2u);
    EXPECT_EQ(ListRows()[0], "Frame 1 35.0ms");
    EXPECT_EQ(ListRows()[1].rfind("Frame 2 ", 0), 0u);

    ProfilerView().frames->ToggleSelection(1, true);
    EXPECT_EQ(ProfilerState().selectedFrame, 1);
    TreeItem* root = ProfilerView().tree->GetRootItem();
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->text.rfind("Lua ", 0), 0u) << root->children[0]->text;
    EXPECT_NE(root->children[0]->text.find("scripts/room/door.lua:7"), std::string::npos);
    ASSERT_EQ(root->children[0]->children.size(), 1u);
    EXPECT_EQ(root->children[0]->children[0]->text.rfind("Drawing ", 0), 0u);
    EXPECT_EQ(root->children[1]->text.rfind("Thread 2 : ", 0), 0u) << root->children[1]->text;
    EXPECT_NE(root->children[1]->text.find("Load Picture"), std::string::npos);
    const ProfileTimelineSections& sections = ProfilerState().sections;
    ASSERT_EQ(sections.main.size(), 2u);
    // The main sections are one flat list with parents before children, and row gives the nesting
    // level, so the child sits one row below its parent.
    EXPECT_EQ(sections.main[1].row, 1);
    // Rows are indexed by slot, so a section in slot 2 creates rows 0 to 2 and leaves the first
    // two empty.
    ASSERT_EQ(sections.threadRows.size(), 3u);
    EXPECT_EQ(sections.threadRows[2].size(), 1u);

    RecordingGraphics graphics;
    Paint(ProfilerView().graph);
    // Two bars, the selected one outlined in white.
    EXPECT_EQ(Count(graphics.calls, "gradient "), 2u);
    EXPECT_EQ(Count(graphics.calls, "rect 20 "), 1u);
    EXPECT_NE(std::find_if(graphics.calls.begin(), graphics.calls.end(),
                           [](const std::string& call) { return call.rfind("rect 20 ", 0) == 0 &&
                                                                call.find(" 16777215 ") != std::string::npos; }),
              graphics.calls.end());
    // The graph's two gradients would otherwise be counted with the timeline's three, which are
    // two main sections and one worker section.
    graphics.calls.clear();
    Paint(ProfilerView().timeline);
    EXPECT_EQ(Count(graphics.calls, "gradient "), 3u);
}

// The limit of ten applies to drawing only. All 12 sections are parsed and kept, so the tree can
// show the two levels that the timeline leaves out.
TEST_F(ProfilerWorkspace, TheTimelineDrawsTenLevelsAndTheTreeHoldsThemAll) {
    Open();
    Profiles().AddFrame(NestedReport(12));
    SelectProfileFrame(0);
    EXPECT_EQ(Depth(ProfilerView().tree->GetRootItem()), 12);
    ASSERT_EQ(ProfilerState().sections.main.size(), 12u);
    RecordingGraphics graphics;
    Paint(ProfilerView().timeline);
    EXPECT_EQ(Count(graphics.calls, "gradient "), 10u);
    // Row height 200 / 5: level 9 is the lowest drawn.
    EXPECT_EQ(Count(graphics.calls, "rect "), 10u);
}

// Reading stops at the first part that does not fit, and whole sections read before it stay. In
// the first case the count promises two sections, but the second breaks off after its first
// number, so one remains. A worker slot is checked before rows are made for it, since slot 1
// already needs two rows and an absurd slot would need as many.
TEST_F(ProfilerWorkspace, AReportThatEndsEarlyOrNamesTheImpossibleKeepsWhatWasRead) {
    Open();
    struct Case {
        std::string report;
        size_t mainSections, rows;
    } const cases[] = {
        {"5.0;2;1;1.0;0.0;1;a;0;2;1.0;", 1, 0},             // the second section is cut
        {"5.0;0;1;3;1;1.0;0.0;1;b;", 0, 2},                  // one worker section in slot 1
        {"5.0;0;1;3;300;1.0;0.0;1;b;", 0, 0},                // a slot beyond any thread
        {"5.0;0;1;3;-1;1.0;0.0;1;b;", 0, 0},                 // a negative slot
        {"5.0;", 0, 0},                                       // no counts at all
        {"5.0;" + std::string(5000, 'x'), 0, 0},
    };
    for (const Case& c : cases) {
        // Clearing first makes the case's report frame 0, the one selected below.
        Profiles().ClearFrames();
        Profiles().AddFrame(c.report);
        SelectProfileFrame(0);
        EXPECT_EQ(ProfilerState().sections.main.size(), c.mainSections) << c.report.substr(0, 40);
        EXPECT_EQ(ProfilerState().sections.threadRows.size(), c.rows) << c.report.substr(0, 40);
    }
    // Nesting without end stops at the readers' depth rather than at the end of the stack.
    std::string deep = "5.0;";
    // Each round opens one more child with an empty text (length 0, then its closing separator)
    // and never closes it, so the report nests 100000 levels deep.
    for (int level = 0; level < 100000; ++level)
        deep += "1;2;1.0;0.0;0;;";
    Profiles().ClearFrames();
    Profiles().AddFrame(deep);
    SelectProfileFrame(0);
    // The outermost level counts as depth 0 and the limit itself is still read, which gives one
    // section more than the limit.
    EXPECT_EQ(ProfilerState().sections.main.size(), size_t(kMaxProfileTreeDepth + 1));
    // A selection that outlived the frames shows nothing.
    Profiles().ClearFrames();
    // Index 0 is still selected but no longer has a frame behind it. ShowProfileFrame has to check
    // the index against the store and empty both the sections and the tree.
    ShowProfileFrame();
    EXPECT_TRUE(ProfilerState().sections.main.empty());
    EXPECT_TRUE(ProfilerView().tree->GetRootItem()->children.empty());
}

// False zooms in and true zooms out. Five steps in reach about 4.21, which matches a factor of 4/3
// per step: 1024 / 243 = 4.214. Thirty steps run well past either end, so they show the clamping,
// and back at zoom 1 the offset must be 0 too.
TEST_F(ProfilerWorkspace, ZoomingStaysBetweenOneAndAHundred) {
    for (int step = 0; step < 5; ++step)
        ZoomTimeline(false);
    EXPECT_NEAR(ProfilerState().zoom, 4.21, 0.01);
    for (int step = 0; step < 30; ++step)
        ZoomTimeline(true);
    EXPECT_EQ(ProfilerState().zoom, 1);
    EXPECT_EQ(ProfilerState().offset, 0);
    for (int step = 0; step < 30; ++step)
        ZoomTimeline(false);
    EXPECT_EQ(ProfilerState().zoom, 100);
    // The point under the pointer stays under it.
    ProfilerState() = ProfilerViewState();
    ProfilerState().timelinePointer = {100, 10};
    ZoomTimeline(false);
    // Pixel 100 showed point 100 at zoom 1 with no offset. At a zoom of 4/3 the offset has to be
    // about 33.33, since (100 + 33.33) / (4/3) = 100. The tight tolerance requires the fraction to
    // be kept: a whole 33 would give 99.75.
    EXPECT_NEAR((100 + ProfilerState().offset) / ProfilerState().zoom, 100, 1e-9);
}

TEST_F(ProfilerWorkspace, TheGraphFollowsTheNewestFramesUntilScrolledBack) {
    Open();
    // The width is set explicitly because the bar counts below follow from it: 1210 / 20 leaves 60
    // whole bars. With 30 frames and 40 free places the total is 70, so the end position is 70 -
    // 60 = 10.
    ProfilerView().graph->SetRect({0, 0, 1210, 100});
    RecordingGraphics graphics;
    ScrollBar& bar = *ProfilerView().graphScroll;
    for (int frame = 0; frame < 30; ++frame) {
        Profiles().AddFrame("10.0;0;0;");
        Paint(ProfilerView().graph);
    }
    // 1210 pixels hold 60 bars, and 40 places are kept free after the newest frame.
    EXPECT_EQ(bar.total, 70);
    EXPECT_EQ(bar.visible, 60);
    EXPECT_EQ(bar.position, 10);
    EXPECT_EQ(ProfilerState().firstVisibleBar, 10);

    // Scrolled back, the graph shows the chosen frame with ten bars before it, and stays there.
    bar.position = 0;
    // The scroll bar's position and the first visible bar are separate values, and the test sets
    // both to stand for a user scrolling back. Choosing frame 3 would put the start at -7, which
    // is held at 0; choosing frame 25 puts it at 15 and leaves the scroll bar alone.
    ProfilerState().firstVisibleBar = 0;
    SelectProfileFrame(3);
    EXPECT_EQ(ProfilerState().firstVisibleBar, 0);
    SelectProfileFrame(25);
    EXPECT_EQ(ProfilerState().firstVisibleBar, 15);
    graphics.calls.clear();
    Paint(ProfilerView().graph);
    EXPECT_EQ(ProfilerState().firstVisibleBar, 15);
    EXPECT_EQ(bar.position, 0);
    EXPECT_EQ(Count(graphics.calls, "gradient "), 15u) << "bars 15 to 29";

    // Within five bars of the end it still follows: the next drawing goes back to the end,
    // however many frames came since the last one.
    bar.position = 6;
    SelectProfileFrame(3);
    Paint(ProfilerView().graph);
    EXPECT_EQ(ProfilerState().firstVisibleBar, 10);
    EXPECT_EQ(bar.position, 10);
    // 55 frames make a total of 95 and an end of 35. Whether to follow must be judged against the
    // end of the previous drawing: measured against the new one, position 10 would be 25 bars away
    // and the graph would stop following.
    for (int frame = 0; frame < 25; ++frame)
        Profiles().AddFrame("10.0;0;0;");
    Paint(ProfilerView().graph);
    EXPECT_EQ(bar.position, 35);
    EXPECT_EQ(ProfilerState().firstVisibleBar, 35);
}

TEST_F(ProfilerWorkspace, TheLuaProfileBringsUpTheProfilerWithItsCallTree) {
    // The Lua profiler's record is global, so it is cleared before use and again once the report
    // is built.
    ResetLuaProfile();
    EnterLuaProfilePath({"@scripts/door.lua:3:open"});
    // A path lists the calls from the outermost inwards, so this one adds "turn" beneath the
    // "open" entry already recorded.
    EnterLuaProfilePath({"@scripts/door.lua:3:open", "@scripts/lock.lua:9:turn"});
    LuaProfileEndCall();
    const std::string report = BuildLuaProfileReport();
    ResetLuaProfile();
    ASSERT_FALSE(report.empty());

    std::vector<int32_t> workspaces;
    Receive(kLuaCode, report, &workspaces);
    EXPECT_EQ(workspaces, std::vector<int32_t>{kProfilerWorkspace});
    // The view is opened only after the profile arrived, so it must build its tree from the store
    // and not depend on seeing the message.
    Open();
    TreeItem* root = ProfilerView().tree->GetRootItem();
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_NE(root->children[0]->text.find(" @scripts/door.lua:3:open"), std::string::npos) << root->children[0]->text;
    ASSERT_EQ(root->children[0]->children.size(), 1u);
    EXPECT_NE(root->children[0]->children[0]->text.find("lock.lua"), std::string::npos);

    // One entry, "main", promises three children, and the first breaks off after its first number.
    // Parsing reports failure, yet the entry already read stays in the tree.
    const std::string cut = "1;2.0;1.0;4;main;3;0.5;";
    size_t position = 0;
    EXPECT_FALSE(ParseLuaProfileTree(*ProfilerView().tree, ProfilerView().tree->ResetRoot(), cut, position));
    EXPECT_EQ(ChildTexts(ProfilerView().tree->GetRootItem()), std::vector<std::string>{"2.0 1.0 main"});
}

TEST_F(ProfilerWorkspace, TheButtonsStartTheProfilingPlayer) {
    // The texts are set before the view is built and cleared right after, so the labels checked
    // below must have been taken over while the buttons were created.
    SetLanguageText("ProfilerStartFrameProfiler", "Frame profile");
    SetLanguageText("ProfilerStartLuaProfiler", "Lua profile");
    std::vector<Button*> buttons;
    FindButtons(Open(), buttons);
    ClearLanguageTexts();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->GetLabel(), "Frame profile");
    EXPECT_EQ(buttons[1]->GetLabel(), "Lua profile");
    for (Button* button : buttons)
        RunClickCallbacks(button->clickCallbacks);
    // The options end in a space, and the buttons differ only in the profiling mode they pass.
    EXPECT_EQ(started, (std::vector<std::string>{"-deb 127.0.0.1:40001 -prof frame ", "-deb 127.0.0.1:40001 -prof lua "}));
}

} // namespace
