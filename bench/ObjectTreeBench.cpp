// The object tree's single-item updates on a tree of 5,000 audio busses (the icon themes'
// folders, repeated), beside a full rebuild of the same tree: a rename, and a paste of 200
// busses delivered as one flush. And the drawing of an expanded object tree of 100,000 busses,
// as it stands and after a change to its shape each time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/RecordingWindow.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TTable.h"
#include "editor/controls/ObjTreeModels.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/TQelLink.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/ScrollPane.h"

namespace {

constexpr int32_t kBusCount = 5000;

struct BusTree {
    TQuelvarineGame game;
    TreeView view;
    QelObjTreeLink* model = nullptr;
    std::vector<TQelObjRef> busses;

    BusTree() {
        SetEditorGame(&game);
        std::vector<std::filesystem::path> folders;
        const std::function<void(const std::filesystem::path&, const TQelObjRef&, int32_t)> add =
            [&](const std::filesystem::path& folder, const TQelObjRef& owner, int32_t field) {
                if (int32_t(busses.size()) >= kBusCount) return;
                TQelObjRef bus = game.CreateObject(TableId::AudioBusses, owner, field, false);
                bus.SetName(TUtf8String(folder.filename().c_str()));
                busses.push_back(bus);
                std::vector<std::filesystem::path> children;
                std::error_code error;
                for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                    if (entry.is_directory() && !entry.is_symlink()) children.push_back(entry.path());
                std::sort(children.begin(), children.end());
                for (const auto& child : children)
                    add(child, bus, XmlId::AudioBusLinks);
            };
        while (int32_t(busses.size()) < kBusCount) {
            const size_t before = busses.size();
            add("/usr/share/icons", game.GetGameObject(), XmlId::GameAudioContainerLinks);
            if (busses.size() == before) break;
        }
        model = BuildAudioBusModel(&view, nullptr, 1);
        QelObjTreeLink::BuildRoot(model, game.GetGameObject());
    }
    ~BusTree() {
        model->Release();
        FreeItemRecords(view.GetRootItem());
        view.DeleteRoot();
        DeleteDeadTreeNodes();
        SetEditorGame(nullptr);
    }
};

void BM_TreeRenameUpdate(benchmark::State& state) {
    BusTree tree;
    size_t next = 0;
    for (auto _ : state) {
        // Spread over the tree: the search for the item is the cost.
        const TQelObjRef& bus = tree.busses[(next++ * 7919) % tree.busses.size()];
        LinkNotification change;
        change.kind = ON_RENAME;
        change.object = bus;
        change.objectId = bus.GetId();
        QueueLinkNotification(std::move(change));
        FlushLinkNotifications();
    }
    state.counters["busses"] = double(tree.busses.size());
}
BENCHMARK(BM_TreeRenameUpdate)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_TreePasteUpdate(benchmark::State& state) {
    BusTree tree;
    const TQelObjRef owner = tree.busses[tree.busses.size() / 2];
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TQelObjRef> pasted;
        for (int i = 0; i < 200; ++i) {
            pasted.push_back(
                tree.game.CreateObject(TableId::AudioBusses, owner, XmlId::AudioBusLinks, false));
            LinkNotification change;
            change.kind = ON_ADD;
            change.object = owner;
            change.objectId = owner.GetId();
            change.other = pasted.back();
            change.otherId = pasted.back().GetId();
            change.field = XmlId::AudioBusLinks;
            QueueLinkNotification(std::move(change));
        }
        state.ResumeTiming();
        FlushLinkNotifications();
        state.PauseTiming();
        for (TQelObjRef& bus : pasted) {
            RemoveObjectItem(tree.view, bus);
            bus.DeleteObject();
        }
        DropLinkNotifications();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TreePasteUpdate)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_TreeFullRebuild(benchmark::State& state) {
    BusTree tree;
    for (auto _ : state)
        QelObjTreeLink::BuildRoot(tree.model, tree.game.GetGameObject());
}
BENCHMARK(BM_TreeFullRebuild)->Iterations(20)->Unit(benchmark::kMillisecond);

// 100 busses of 999 busses each, every item expanded: the rows are the object tree's own items.
// In a scroll pane, as the object tree panel shows it, or straight in the window.
struct ExpandedBusTree {
    TQuelvarineGame game;
    RecordingWindow window;
    TreeView* view = new TreeView;
    ScrollPane* pane = nullptr;
    QelObjTreeLink* model = nullptr;

    explicit ExpandedBusTree(bool inPane) {
        if (inPane)
            pane = window.Add(new ScrollPane(view));
        else
            window.Add(view);
        SetEditorGame(&game);
        for (int folder = 0; folder < 100; ++folder) {
            TQelObjRef parent = game.CreateObject(TableId::AudioBusses, game.GetGameObject(),
                                                  XmlId::GameAudioContainerLinks, false);
            parent.SetName(TUtf8String(("Folder " + std::to_string(folder)).c_str()));
            for (int item = 1; item < 1000; ++item)
                game.CreateObject(TableId::AudioBusses, parent, XmlId::AudioBusLinks, false)
                    .SetName(TUtf8String(("Bus " + std::to_string(item)).c_str()));
        }
        model = BuildAudioBusModel(view, nullptr, 1);
        QelObjTreeLink::BuildRoot(model, game.GetGameObject());
        view->ExpandAll();
        view->Fit();
        if (pane) pane->Layout();
    }
    void ScrollToEnd() {
        const int32_t end = int32_t(view->GetPreferredSize().second - view->GetRect().height);
        if (pane)
            pane->ScrollTo(-1, end);
        else
            view->SetScrollOffset(0, -end);
    }
    ~ExpandedBusTree() {
        model->Release();
        FreeItemRecords(view->GetRootItem());
        view->DeleteRoot();
        DeleteDeadTreeNodes();
        SetEditorGame(nullptr);
    }
};

// Range 0 draws the first rows, range 1 the last ones, range 2 the last ones in a scroll pane.
void BM_ExpandedTreeDraw(benchmark::State& state) {
    ExpandedBusTree tree(state.range(0) == 2);
    if (state.range(0) != 0) tree.ScrollToEnd();
    const int64_t textsBefore = FixedFont::drawnTexts;
    for (auto _ : state) {
        tree.window.graphics.calls.clear();
        tree.window.root.Draw();
    }
    state.counters["rows"] = double(FixedFont::drawnTexts - textsBefore) / double(state.iterations());
    state.counters["items"] = double(tree.game.GetTable(TableId::AudioBusses)->GetObjectCount());
}
BENCHMARK(BM_ExpandedTreeDraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The last rows in the scroll pane, drawn after a change to the tree's shape each time (a
// folder collapsed or expanded again, above the view): the rows are walked again.
void BM_ExpandedTreeDrawAfterChange(benchmark::State& state) {
    ExpandedBusTree tree(true);
    tree.ScrollToEnd();
    TreeItem* folder = tree.view->GetRootItem()->children[0]->children[0];
    for (auto _ : state) {
        folder->expanded = !folder->expanded;
        tree.window.graphics.calls.clear();
        tree.window.root.Draw();
    }
}
BENCHMARK(BM_ExpandedTreeDrawAfterChange)->Unit(benchmark::kMicrosecond);

} // namespace
