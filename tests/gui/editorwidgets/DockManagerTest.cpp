// The docking manager: the layout of rows and columns, the layout document written and read
// back (also over bad documents), dragging panel edges, tabs and the focus mode.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EditorWidgetTestSupport.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/DockingHierarchy.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TextBox.h"
#include "tests/gui/editorwidgets/fuzz/FuzzDockLayoutInput.h"

namespace {

// Input for one leaf of Lay. The size is in pixels when isStatic is set, otherwise a weight in a
// column or a percentage in a row. Alignment 1 places the panel from the end of the axis, 0 from
// the start.
struct Panel {
    bool isStatic;
    int32_t size;
    int32_t alignment = 0;
};

// Sizes along the main axis after laying the panels out in the extent; free gets the room
// the fixed panels leave.
std::vector<int32_t> Lay(bool vertical, const std::vector<Panel>& panels, float extent, TRectF& free) {
    DockingHierarchy hierarchy;
    hierarchy.vertical = vertical;
    std::vector<DockableContainer*> made;
    for (const Panel& panel : panels) {
        auto* leaf = new DockableContainer;
        leaf->staticSizing = panel.isStatic;
        leaf->prefSize = panel.size;
        leaf->alignment = panel.alignment;
        hierarchy.AddChild(leaf);
        made.push_back(leaf);
    }
    // The extent runs along the main axis and the cross axis is fixed at 300. The same rectangle
    // is handed in as the room and comes back as what is left of it.
    free = {0, 0, vertical ? 300 : extent, vertical ? extent : 300};
    hierarchy.SetGeometry(free, free);
    std::vector<int32_t> sizes;
    for (DockableContainer* leaf : made)
        sizes.push_back(int32_t(vertical ? leaf->GetRect().height : leaf->GetRect().width));
    return sizes;
}

TEST(DockGeometry, FixedPanelsFirstThenWeightsInColumnsAndPercentagesInRows) {
    struct Case {
        const char* what;
        bool vertical;
        std::vector<Panel> panels;
        float extent;
        std::vector<int32_t> sizes;
        float freeWidth;
    };
    // Fixed panels take their pixels first. With 180 of 1000 gone, 60 and 40 percent of the
    // remaining 820 are 492 and 328. In a column, weights 1, 1 and 2 split 400 into 100, 100 and
    // 200. Fixed panels that ask for 300 + 500 = 800 in 400 pixels shrink in proportion, to 150
    // and 250, and the shared panel gets 0.
    const Case cases[] = {
        {"weights", true, {{false, 1}, {false, 1}, {false, 2}}, 400, {100, 100, 200}, 0},
        {"fixed and one share", false, {{true, 180}, {false, 100}}, 1000, {180, 820}, 1000},
        {"fixed and percentages",
         false,
         {{true, 180}, {false, 60}, {false, 40}},
         1000,
         {180, 492, 328},
         1000},
        {"fixed at both ends", false, {{true, 180, 0}, {true, 200, 1}}, 1000, {180, 200}, 620},
        {"fixed beyond the room", true, {{true, 300}, {true, 500}, {false, 1}}, 400, {150, 250, 0}, 300},
        {"nothing", false, {}, 1000, {}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRectF free;
        EXPECT_EQ(Lay(c.vertical, c.panels, c.extent, free), c.sizes);
        if (!c.vertical) { EXPECT_EQ(free.width, c.freeWidth); }
    }
    TRectF free;
    // The start panel moves the free room to x = 180, while the end panel takes its 200 pixels
    // from the far side and leaves x alone.
    Lay(false, {{true, 180, 0}, {true, 200, 1}}, 1000, free);
    EXPECT_EQ(free.x, 180);
    Lay(false, {{false, 100}, {true, 200, 1}}, 1000, free);
    EXPECT_EQ(free.width, 1000) << "a shared first panel leaves no free room; the centre takes all";
}

// Windows that only say where they are drawn.
class DockTest : public EditorWidgetTest {
protected:
    // Registers one EventRecorder per id and keeps a raw pointer to it in recorders. A second call
    // in the same test overwrites the entries of the ids it shares with the first, so recorders
    // then describes the latest manager.
    DockManager* MakeManager(const std::vector<std::string>& ids, TRectF where = {0, 0, 800, 600}) {
        auto* manager = new DockManager;
        for (const std::string& id : ids) {
            auto* window = new EventRecorder;
            window->SetName("window-" + id);
            recorders[id] = window;
            manager->RegisterWindow(id, "Title " + id, window);
        }
        return Place(manager, where);
    }
    // Each registered window: docked in how many containers.
    static std::map<std::string, int> DockCounts(const DockManager& manager,
                                                 const std::vector<std::string>& ids) {
        std::map<std::string, int> counts;
        // Depth-first walk with an explicit stack. Hierarchies only push their children; leaves
        // are counted by the windows they hold, so a window docked in two leaves shows up as 2.
        std::vector<const DockableContainer*> stack{manager.GetRootHierarchy()};
        while (!stack.empty()) {
            const DockableContainer* node = stack.back();
            stack.pop_back();
            if (const auto* hierarchy = dynamic_cast<const DockingHierarchy*>(node)) {
                stack.insert(stack.end(), hierarchy->GetChildList().begin(), hierarchy->GetChildList().end());
                continue;
            }
            for (const std::string& id : node->GetWindowIds())
                ++counts[id];
        }
        // emplace leaves existing counts alone and adds a 0 for a window found nowhere, so a loop
        // over the map also checks the undocked ones.
        for (const std::string& id : ids)
            counts.emplace(id, 0);
        return counts;
    }
    std::map<std::string, EventRecorder*> recorders;
};

// Spells out the keys in the order SaveLayout writes them, because the round trip compares whole
// strings. It covers a leaf with two windows (tabs), leaves with one (name), a nested column and
// panels aligned to the end.
const std::string kLayout =
    R"({"hierarchy":[{"hierarchy":true,"staticSizing":false,"prefSize":0,"alignment":0,"vertical":false,)"
    R"("subContainer":[{"hierarchy":false,"staticSizing":true,"prefSize":180,"alignment":0,"tabs":["objects","scenes"]},)"
    R"({"hierarchy":true,"staticSizing":true,"prefSize":240,"alignment":1,"vertical":true,"subContainer":[)"
    R"({"hierarchy":false,"staticSizing":false,"prefSize":1,"alignment":0,"name":"properties"},)"
    R"({"hierarchy":false,"staticSizing":true,"prefSize":120,"alignment":1,"name":"log"}]}]}]})";

bool IsValidJson(const std::string& text) {
    const std::string path = ::testing::TempDir() + "dock-layout-" + std::to_string(::getpid()) + ".json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before jq opens it.
    std::ofstream(path) << text;
    // With -e, jq exits with 0 only if .hierarchy is neither null nor false, so text that does not
    // parse, a missing key and a failure to run jq all give false. An empty array still counts as
    // present.
    const bool valid = std::system(("jq -e .hierarchy '" + path + "' > /dev/null").c_str()) == 0;
    std::remove(path.c_str());
    return valid;
}

TEST_F(DockTest, TheLayoutDocumentIsWrittenBackAsItWasReadAtEveryScale) {
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        SetUiScale(scale);
        DockManager* manager = MakeManager({"objects", "scenes", "properties", "log"});
        manager->LoadLayout(kLayout);
        const DockableContainer* tabs = manager->GetWindowContainer("scenes");
        ASSERT_NE(tabs, nullptr);
        // Fixed sizes are scaled on reading and scaled back on writing: at 1.5 the document's 180
        // becomes 270 in memory and must come out as 180 again.
        EXPECT_EQ(tabs->prefSize, int32_t(180 * scale));
        const std::string saved = manager->SaveLayout();
        EXPECT_EQ(saved, kLayout);
        EXPECT_TRUE(IsValidJson(saved));
        // The same document read again gives the same document.
        manager->LoadLayout(saved);
        EXPECT_EQ(manager->SaveLayout(), kLayout);
        root->RemoveChild(manager);
        delete manager;
    }
}

TEST_F(DockTest, OneTabIsReadAsANameAndSpAddsAGapBeforeTheNextTab) {
    DockManager* manager = MakeManager({"objects", "scenes"});
    // Neither value has the expected type: the number 1 for staticSizing reads as false and the
    // text "x" for prefSize as 0. The gap marker is not written back, which leaves one window, and
    // a leaf with one window is saved under name instead of tabs.
    manager->LoadLayout(
        R"({"hierarchy":[{"subContainer":[{"tabs":["sp","objects"],"staticSizing":1,"prefSize":"x"}]}]})");
    const std::string saved = manager->SaveLayout();
    EXPECT_EQ(
        saved,
        R"({"hierarchy":[{"hierarchy":true,"staticSizing":false,"prefSize":0,"alignment":0,"vertical":false,)"
        R"("subContainer":[{"hierarchy":false,"staticSizing":false,"prefSize":0,"alignment":0,"name":"objects"}]}]})");
    manager->Layout();
    DrawFrame();
    const DockableContainer* leaf = manager->GetWindowContainer("objects");
    ASSERT_NE(leaf, nullptr);
    const Component* tab = leaf->GetTabBar()->GetChildren().front();
    EXPECT_EQ(int32_t(tab->GetRect().x), 30) << "the gap before the tab";
    EXPECT_EQ(manager->GetWindowContainer("scenes"), nullptr);
}

TEST_F(DockTest, BadDocumentsDockEachWindowOnceOrNotAtAll) {
    const std::vector<std::string> ids = {"a", "b", "c"};
    // Each document with the windows it docks.
    const std::pair<const char*, const char*> documents[] = {
        {"", ""},
        {"not json", ""},
        {R"({"hierarchy":{}})", ""},
        {R"({"hierarchy":[]})", ""},
        {R"({"hierarchy":[3]})", ""},
        {R"({"hierarchy":[{"subContainer":[{"tabs":[1,null,"a",["b"]]}]}]})", "a"},
        {R"({"hierarchy":[{"subContainer":[{"name":"a","prefSize":1.5},{"name":7},{"name":"zz"}]}]})", "a"},
        {R"({"hierarchy":[{"subContainer":[{"name":"a"},{"tabs":["b","a"]},{"hierarchy":true,"subContainer":[{"name":"a"},{"name":"c"}]}]}]})",
         "abc"},
        {R"({"hierarchy":[{"subContainer":[{"tabs":["nobody","sp"]},{"name":"b","prefSize":99999999999}]}]})",
         "b"},
        {R"({"hierarchy":[{"subContainer":[{"hierarchy":true,"subContainer":5},"text",{"name":"c","alignment":7}]}]})",
         "c"},
    };
    // Names that are no registered window and entries of the wrong type are dropped, and the rest
    // of the document is still used. A window named several times, like a in the document that has
    // it three times, is docked once. The prefSize of 99999999999 does not fit in 32 bits, yet its
    // leaf b is docked.
    for (const auto& [document, docked] : documents) {
        SCOPED_TRACE(document);
        DockManager* manager = MakeManager(ids);
        manager->LoadLayout(document);
        for (const auto& [id, count] : DockCounts(*manager, ids))
            EXPECT_EQ(count, std::string(docked).find(id) != std::string::npos ? 1 : 0) << id;
        manager->Layout();
        EXPECT_TRUE(IsValidJson(manager->SaveLayout())) << manager->SaveLayout();
        root->RemoveChild(manager);
        delete manager;
    }
    // A leaf whose windows are all missing keeps its place as an empty tab list.
    DockManager* manager = MakeManager(ids);
    manager->LoadLayout(R"({"hierarchy":[{"subContainer":[{"tabs":["nobody"]}]}]})");
    EXPECT_NE(manager->SaveLayout().find(R"("tabs":[])"), std::string::npos);
}

TEST_F(DockTest, TheLayoutDocumentsOfTheFuzzCorpusReadWithoutHarm) {
    const std::string folder = std::string(QEL_TEST_DATA) + "/gui/dock-layouts/";
    int read = 0;
    for (const char* name : {"round-trip.json", "round-trip-scaled.json", "tabs-and-gaps.json", "nested.json",
                             "end-aligned-hierarchies.json"}) {
        std::ifstream file(folder + name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        std::stringstream text;
        text << file.rdbuf();
        const std::string bytes = text.str();
        FuzzDockLayoutInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++read;
    }
    EXPECT_EQ(read, 5);
}

TEST_F(DockTest, EndAlignedSubHierarchiesKeepTheirDocumentOrder) {
    DockManager* manager = MakeManager({"objects", "log", "scenes"});
    const std::string text =
        R"({"hierarchy":[{"subContainer":[{"name":"objects"},)"
        R"({"hierarchy":true,"prefSize":241,"alignment":1,"subContainer":[{"name":"log"}]},)"
        R"({"hierarchy":true,"prefSize":120,"alignment":1,"subContainer":[{"name":"scenes"}]}]}]})";
    manager->LoadLayout(text);
    const std::string saved = manager->SaveLayout();
    EXPECT_LT(saved.find("\"log\""), saved.find("\"scenes\"")) << saved;
    // The input leaves out keys that saving fills in, so the first save serves as the normal form;
    // reading and saving that must change nothing. Children reversed on each read would swap log
    // and scenes here.
    manager->LoadLayout(saved);
    EXPECT_EQ(manager->SaveLayout(), saved);
}

// A column [static end-edge panel, shared panel] and a row beside it, for the edge drags.
const std::string kDragLayout =
    R"({"hierarchy":[{"vertical":false,"subContainer":[)"
    R"({"hierarchy":true,"staticSizing":true,"prefSize":300,"vertical":true,"subContainer":[)"
    R"({"staticSizing":true,"prefSize":200,"name":"top"},{"prefSize":1,"name":"bottom"}]},)"
    R"({"staticSizing":true,"prefSize":200,"alignment":1,"name":"right"}]}]})";

TEST_F(DockTest, AWindowOutlivesTheContainersItWasDockedIn) {
    DockManager* manager = MakeManager({"log"});
    auto* tree = new TreeView;
    tree->AddItem(tree->ResetRoot(), "row");
    manager->RegisterWindow("tree", "Tree", tree);
    manager->LoadLayout(R"({"hierarchy":[{"subContainer":[{"tabs":["tree","log"]}]}]})");
    manager->Layout();
    tree->Fit();
    DrawFrame();
    // This layout drops the leaf that held the tree. The tree stays registered, and its parent
    // must be cleared, or the layout and drawing that follow could reach a container that is gone.
    manager->LoadLayout(R"({"hierarchy":[{"subContainer":[{"name":"log"}]}]})");
    EXPECT_EQ(tree->Component::GetParent(), nullptr);
    manager->Layout();
    DrawFrame();
    root->RemoveChild(manager);
    delete manager;
}

TEST_F(DockTest, DraggingAnEdgeResizesWithinLimitsAndTellsTheListenersOnce) {
    DockManager* manager = MakeManager({"top", "bottom", "right"});
    int told = 0;
    // Added before the layout is loaded, so the count of 0 checked during the drag also shows that
    // loading and laying out tell nobody.
    manager->layoutListeners.push_back([&] { ++told; });
    manager->LoadLayout(kDragLayout);
    manager->Layout();
    DrawFrame();
    DockableContainer* top = manager->GetWindowContainer("top");
    ASSERT_EQ(top->GetRect().height, 200);

    // Over the top panel's end edge the cursor is the vertical resize, inside it the arrow.
    PushMove(100, 198);
    Pump();
    EXPECT_EQ(Cursor(), 9u);
    PushMove(100, 100);
    Pump();
    EXPECT_EQ(Cursor(), 0u);
    // The right panel, placed from the end, has its start edge active.
    PushMove(602, 100);
    Pump();
    EXPECT_EQ(Cursor(), 8u);

    PushMove(100, 198);
    PushButton(true, 100, 198);
    PushMove(100, 20);
    Pump();
    // The pointer at 20 asks for less than the panel may have, so it stops at 50. At 598 it stops
    // at 550, which leaves 50 of the 600 pixels to the panel below.
    EXPECT_EQ(top->prefSize, 50);
    PushMove(100, 598);
    Pump();
    EXPECT_EQ(top->prefSize, 550);
    // The panel starts at y = 0 and its size follows the pointer itself, so 320 gives 320 although
    // the press came 2 pixels before the edge. The listeners hear of it at the release, not during
    // the moves.
    PushMove(100, 320);
    Pump();
    EXPECT_EQ(told, 0);
    PushButton(false, 100, 320);
    Pump();
    EXPECT_EQ(top->prefSize, 320);
    EXPECT_EQ(top->GetRect().height, 320);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Cursor(), 0u);

    // The start edge of a panel placed from the start does nothing.
    PushMove(100, 2);
    Pump();
    EXPECT_EQ(Cursor(), 0u);
    PushButton(true, 100, 2);
    PushMove(100, 100);
    PushButton(false, 100, 100);
    Pump();
    EXPECT_EQ(top->prefSize, 320);
    EXPECT_EQ(told, 1);
}

TEST_F(DockTest, DragsInColumnsOfSharedPanelsKeepEverySizeAtZeroOrMore) {
    struct Case {
        const char* what;
        const char* weights;
        int32_t dragged;
        int32_t toY;
        std::vector<int32_t> after;
    };
    // A column 600 pixels high; the bottom edge of the dragged panel goes to toY.
    const Case cases[] = {
        {"weights too small to split",
         R"({"prefSize":5,"name":"a"},{"prefSize":5,"name":"b"})",
         0,
         100,
         {5, 5}},
        {"the first gives to the next",
         R"({"prefSize":30,"name":"a"},{"prefSize":10,"name":"b"})",
         0,
         100,
         {10, 30}},
        {"the previous stops at zero",
         R"({"prefSize":1,"name":"a"},{"prefSize":1,"name":"b"},{"prefSize":38,"name":"c"})",
         1,
         599,
         {0, 30, 38}},
    };
    // In the second case the weights 30 and 10 share 600 pixels, 15 pixels a unit. A pointer at
    // 100 would make the first about 6, but it stops at 10 and the 20 it loses go to the next
    // panel. In the third, b grows to 30 and takes from the panel before it, which has only 1 to
    // give and stops at 0; c keeps its 38.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DockManager* manager = MakeManager({"a", "b", "c"}, {0, 0, 300, 600});
        manager->LoadLayout(std::string(R"({"hierarchy":[{"vertical":true,"subContainer":[)") + c.weights +
                            "]}]}");
        manager->Layout();
        DockableContainer* dragged = manager->GetWindowContainer(std::string(1, char('a' + c.dragged)));
        ASSERT_NE(dragged, nullptr);
        const TRectF r = dragged->GetRect();
        // Two pixels inside the end edge, where a press starts a drag. For b in the third case,
        // which spans 15 to 30, that is 28.
        const int32_t edge = int32_t(r.y + r.height) - 2;
        PushMove(100, edge);
        PushButton(true, 100, edge);
        PushMove(100, c.toY);
        PushButton(false, 100, c.toY);
        Pump();
        std::vector<int32_t> sizes;
        for (const DockableContainer* child : manager->GetRootHierarchy()->GetChildList())
            sizes.push_back(child->prefSize);
        EXPECT_EQ(sizes, c.after);
        root->RemoveChild(manager);
        delete manager;
    }

    // A lone panel's end edge lies on its column's, which the column keeps; told directly, the
    // panel has no neighbour to give to. A column of no height has nothing to divide.
    for (const float height : {600.0f, 0.0f}) {
        SCOPED_TRACE(height);
        DockManager* manager = MakeManager({"a", "b"}, {0, 0, 300, height});
        manager->LoadLayout(
            R"({"hierarchy":[{"vertical":true,"subContainer":[{"prefSize":1,"name":"a"}]}]})");
        manager->Layout();
        DockableContainer* lone = manager->GetWindowContainer("a");
        // For a height of 600 this is 598. For 0 the added 7 turns -2 into 5, a point below the
        // empty panel.
        const int32_t edge = int32_t(lone->GetRect().height) - 2 + (height == 0 ? 7 : 0);
        for (const auto& [type, y] : {std::pair{kEventLeftDown, edge}, std::pair{kEventMouseMove, 100},
                                      std::pair{kEventLeftUp, 100}}) {
            Event event(type);
            event.x = 100;
            event.y = y;
            lone->HandleEvent(&event);
        }
        EXPECT_EQ(lone->prefSize, 1);
        root->RemoveChild(manager);
        delete manager;
    }
}

TEST_F(DockTest, TabsSwitchTheShownWindowAndCtrlTabShowsTheCentreAloneUnlessATextBoxHasTheFocus) {
    DockManager* manager = MakeManager({"objects", "scenes"});
    auto* centre = new TextBox;
    manager->SetCenter(centre);
    std::vector<std::string> tabs;
    manager->tabListeners.push_back([&](const std::string& id) { tabs.push_back(id); });
    manager->LoadLayout(
        R"({"hierarchy":[{"subContainer":[{"staticSizing":true,"prefSize":200,"tabs":["objects","scenes"]}]}]})");
    manager->Layout();
    DrawFrame();
    EXPECT_EQ(centre->GetRect().x, 200);
    EXPECT_EQ(centre->GetRect().width, 600);
    // The first tab of the list is shown at the start; the other window is hidden, not undocked.
    EXPECT_TRUE(recorders["objects"]->IsVisible());
    EXPECT_FALSE(recorders["scenes"]->IsVisible());

    const DockableContainer* leaf = manager->GetWindowContainer("scenes");
    const TRectF tab = leaf->GetTabBar()->GetChildren()[1]->GetRect();
    PushClick(int32_t(tab.x + tab.width / 2), int32_t(tab.y + tab.height / 2));
    Pump();
    EXPECT_EQ(tabs, std::vector<std::string>{"scenes"});
    EXPECT_TRUE(recorders["scenes"]->IsVisible());
    EXPECT_FALSE(recorders["objects"]->IsVisible());
    // An id that no window has must not reach the tab listeners, so the list stays at one entry.
    manager->ShowWindow("nobody");
    EXPECT_EQ(tabs.size(), 1u);

    // Ctrl goes down before the Tab tap and up after it, and one Pump handles them all, so no Ctrl
    // is left held for the next click.
    const auto ctrlTab = [this] {
        PushKey(SDLK_LCTRL, true);
        PushTap(SDLK_TAB);
        PushKey(SDLK_LCTRL, false);
        Pump();
    };
    // The centre text box has the focus: Ctrl+Tab belongs to it.
    PushClick(400, 300);
    Pump();
    ctrlTab();
    EXPECT_FALSE(manager->IsFocusMode());
    // The focus in a docked window: Ctrl+Tab toggles.
    PushClick(100, 300);
    Pump();
    ctrlTab();
    EXPECT_TRUE(manager->IsFocusMode());
    // The docked panel gives up its 200 pixels in focus mode and the centre takes all 800;
    // toggling back restores 600.
    EXPECT_EQ(centre->GetRect().width, 800);
    ctrlTab();
    EXPECT_FALSE(manager->IsFocusMode());
    EXPECT_EQ(centre->GetRect().width, 600);
}

} // namespace
