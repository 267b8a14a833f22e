// The "Add Block" chooser's refill on a keystroke with the whole built-in library registered:
// the tree rebuilt for each filter text as "assign" is typed letter by letter, and the plain
// chooser's full tree (the empty filter, every member of every class).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game/TQuelvarineGame.h"
#include "editor/blocks/BlockChooserCatalogue.h"
#include "editor/objects/FieldHelpers.h"
#include "gui/editorwidgets/TreeView.h"
#include "script/orvex/library/BuiltinLibrary.h"

namespace {

struct Library {
    TQuelvarineGame game;
    Library() {
        RegisterBuiltinLibrary(game);
        SetEditorGame(&game);
    }
};

Library& TheLibrary() {
    static Library* library = new Library;
    return *library;
}

size_t Entries(const TreeItem* item) {
    size_t count = item->userData ? 1 : 0;
    for (const TreeItem* child : item->children) count += Entries(child);
    return count;
}

void Refill(benchmark::State& state, const std::vector<std::string>& filters) {
    TheLibrary();
    TreeView tree;
    std::vector<std::unique_ptr<BlockSelectResult>> results;
    const BlockChooserContext context;
    size_t next = 0;
    for (auto _ : state) {
        FillBlockTree(tree, context, filters[next], results);
        benchmark::DoNotOptimize(results.data());
        next = (next + 1) % filters.size();
    }
    state.counters["entries"] = double(Entries(tree.GetRootItem()));
}

void BM_ChooserKeystroke(benchmark::State& state) {
    Refill(state, {"a", "as", "ass", "assi", "assig", "assign"});
}
BENCHMARK(BM_ChooserKeystroke)->Unit(benchmark::kMillisecond);

void BM_ChooserFullTree(benchmark::State& state) {
    Refill(state, {""});
}
BENCHMARK(BM_ChooserFullTree)->Unit(benchmark::kMillisecond);

} // namespace
