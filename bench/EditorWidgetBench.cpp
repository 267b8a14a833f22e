// The editor's tree view with 100,000 rows, all expanded: one drawing (into the recording
// graphics) and one rebuild, beside one drawing of a list box of as many rows; and the layout
// of a 19-window docking layout per pointer move while an edge is dragged.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/RecordingWindow.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/DockingHierarchy.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"

namespace {

constexpr int kRows = 100000;

// Range 0 draws the first rows, range 1 the last ones, below all the rows that are not drawn.
void ScrollToEnd(benchmark::State& state, Component& list) {
    if (state.range(0) == 0) return;
    list.Fit();
    list.SetScrollOffset(0, -int32_t(list.GetPreferredSize().second - list.GetRect().height));
}

void CountDrawnRows(benchmark::State& state, int64_t textsBefore) {
    state.counters["rows"] = double(FixedFont::drawnTexts - textsBefore) / double(state.iterations());
}

// 100 folders of 999 items each, every folder expanded.
void FillTree(TreeView& tree) {
    TreeItem* top = tree.ResetRoot();
    for (int folder = 0; folder < 100; ++folder) {
        TreeItem* parent = tree.AddItem(top, "Folder " + std::to_string(folder));
        for (int item = 1; item < kRows / 100; ++item)
            tree.AddItem(parent, "Item " + std::to_string(item));
    }
    tree.ExpandAll();
    tree.Fit();
}

void TreeViewDraw(benchmark::State& state) {
    RecordingWindow window;
    auto* tree = window.Add(new TreeView);
    FillTree(*tree);
    tree->SelectItem(tree->GetRootItem()->children[3]->children[5]);
    ScrollToEnd(state, *tree);
    const int64_t textsBefore = FixedFont::drawnTexts;
    for (auto _ : state) {
        window.graphics.calls.clear();
        window.root.Draw();
    }
    CountDrawnRows(state, textsBefore);
}
BENCHMARK(TreeViewDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void TreeViewRebuild(benchmark::State& state) {
    RecordingWindow window;
    auto* tree = window.Add(new TreeView);
    for (auto _ : state)
        FillTree(*tree);
}
BENCHMARK(TreeViewRebuild)->Unit(benchmark::kMillisecond);

void ListBoxDraw(benchmark::State& state) {
    RecordingWindow window;
    auto* rows = new StringVecDataProvider;
    for (int row = 0; row < kRows; ++row)
        rows->AddString("Item " + std::to_string(row));
    auto* list = window.Add(new ListBox(rows));
    list->SetSelection(5);
    window.root.Draw();
    ScrollToEnd(state, *list);
    const int64_t textsBefore = FixedFont::drawnTexts;
    for (auto _ : state) {
        window.graphics.calls.clear();
        window.root.Draw();
    }
    CountDrawnRows(state, textsBefore);
}
BENCHMARK(ListBoxDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Four columns of four or five panels and a centre: 19 windows. The drag moves the end edge
// of the first column's fixed top panel.
std::string NineteenWindowLayout() {
    std::string columns;
    int window = 0;
    for (int column = 0; column < 4; ++column) {
        std::string panels;
        const int count = column == 0 ? 4 : 5;
        for (int panel = 0; panel < count; ++panel) {
            const bool fixed = panel == 0;
            panels += std::string(panel ? "," : "") + R"({"staticSizing":)" + (fixed ? "true" : "false") +
                      R"(,"prefSize":)" + (fixed ? "150" : "1") + R"(,"name":"w)" + std::to_string(window++) +
                      "\"}";
        }
        columns += std::string(column ? "," : "") +
                   R"({"hierarchy":true,"vertical":true,"staticSizing":true,"prefSize":240,)" +
                   R"("alignment":)" + (column < 2 ? "0" : "1") + R"(,"subContainer":[)" + panels + "]}";
    }
    return R"({"hierarchy":[{"vertical":false,"subContainer":[)" + columns + "]}]}";
}

void DockEdgeDragPerMove(benchmark::State& state) {
    RecordingWindow window;
    auto* manager = new DockManager;
    for (int i = 0; i < 19; ++i)
        manager->RegisterWindow(std::string("w") + std::to_string(i), "Window", new Component("window"));
    manager->SetCenter(new Component("centre"));
    window.root.GetChildren().push_back(manager);
    manager->SetParent(&window.root);
    manager->SetRect({0, 0, 1280, 800});
    manager->LoadLayout(NineteenWindowLayout());
    manager->Layout();
    const auto send = [&](uint32_t type, int32_t x, int32_t y) {
        Event event(type);
        event.x = x;
        event.y = y;
        event.left = type != kEventLeftUp;
        window.root.HandleEvent(&event);
    };
    send(kEventMouseMove, 100, 148);
    send(kEventLeftDown, 100, 148);
    int32_t y = 148;
    for (auto _ : state) {
        y = y >= 600 ? 100 : y + 3;
        send(kEventMouseMove, 100, y);
    }
    send(kEventLeftUp, 100, y);
    if (manager->GetWindowContainer("w0")->prefSize < 50) state.SkipWithError("the drag did not resize");
}
BENCHMARK(DockEdgeDragPerMove)->Unit(benchmark::kMicrosecond);

} // namespace
