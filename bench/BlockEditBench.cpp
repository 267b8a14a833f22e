// Edit latency of the blocks editor in a game of 50 block containers of 200 blocks each (a class
// whose method is a chain of 197 local variables): one block's default changed and written back,
// the canvas's reload that finds the other containers' symbols and its unchanged blocks current
// and recompiles the edited container into its unit; beside the Orvex compiler taking the printed
// source of the same class to a unit (parse, declaration passes, checks, unit writing).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/blocks/BlockCodeGenerator.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/BlockWriteGroup.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/resolve/DeclarationPasses.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

constexpr int kContainers = 50;
constexpr int kVariables = 197; // with the class, the method and the return: 200 blocks

// Writes a record into its block object the way the editor reads it back: the kind as a number,
// the rest as text, and the blocks it refers to as links. WriteConfig yields ids, which are turned
// into handles in the same order.
void Store(const TQelObjRef& block, const BlockInfo& record) {
    std::string text;
    std::vector<TObjectId> links;
    record.WriteConfig(text, links);
    block.SetInt(XmlId::BlockType, record.kind, 0);
    block.SetString(XmlId::BlockConfig, Utf8ToWxString(text), 0);
    std::vector<TQelObjRef> handles;
    for (const TObjectId& id : links) handles.emplace_back(block->GetProject()->GetObject(id));
    block.SetLinks(XmlId::BlockLinks, handles, false);
}

// The game, its containers and the one canvas that both benchmarks work on. Container 0 is the
// edited one.
struct EditedGame {
    TQuelvarineGame game;
    std::vector<TQelObjRef> containers;
    std::unique_ptr<BlocksEditor> canvas;
    TQelObjRef edited;

    // The library and the editor's globals are set up before the first block is created. The
    // containers are then loaded from the last to the first, so the canvas ends up showing
    // container 0.
    EditedGame() {
        RegisterBuiltinLibrary(game);
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        InitEditorCommandSystem(&game);
        for (int c = 0; c < kContainers; ++c) containers.push_back(MakeContainer(c));
        canvas = std::make_unique<BlocksEditor>();
        // Every container compiled once, as showing each in the workspace does.
        for (int c = kContainers - 1; c >= 0; --c) canvas->LoadContainer(containers[size_t(c)], TQelObjRef());
    }
    ~EditedGame() {
        canvas.reset();
        FlushLinkNotifications();
        ReleaseBlockSymbols();
        ShutdownEditorCommandSystem();
        SetEditorGame(nullptr);
        ReleaseBuiltinLibraryProject();
    }

    // Builds one class with a method whose body is a chain of local variables ending in a return.
    // All the block objects are created first, because a connection needs the handle of the block
    // at its other end.
    TQelObjRef MakeContainer(int c) {
        const TQelObjRef container =
            game.CreateObject(TableId::BlockContainers, game.GetGameObject(), XmlId::GameBlockContainers, false);
        std::vector<TQelObjRef> blocks;
        std::vector<BlockInfo> records(kVariables + 3);
        for (BlockInfo& record : records) {
            (void)record;
            blocks.push_back(game.CreateObject(TableId::Blocks, container, XmlId::BlockContainerBlocks, false));
        }
        // Enters a connection at both ends: as an output of the first block and as an input of the
        // second, each naming the other block and its pin.
        const auto join = [&](size_t from, int32_t out, size_t to, int32_t in) {
            records[from].outputConnections.push_back(BlockConnection{out, blocks[to], in, 0});
            records[to].inputConnections.push_back(BlockConnection{in, blocks[from], out, 0});
        };
        records[0].kind = BlockClass;
        records[0].classText = "Chain" + std::to_string(c);
        records[0].count = 1;
        records[1].kind = BlockMethod;
        records[1].classText = "FuncPtr<int>";
        records[1].funcText = "Run";
        records[1].count = 1;
        join(0, 0, 1, 0);
        // Records 2 to 198 become the variables v2 to v198, and record 199 the return. Each gets
        // its own index as the default of pin 1 and is joined to the record before it, so record 2
        // hangs on the method.
        for (size_t i = 2; i < records.size(); ++i) {
            BlockInfo& record = records[i];
            const bool last = i + 1 == records.size();
            record.kind = last ? BlockReturn : BlockLocalVariable;
            record.classText = "int";
            record.funcText = last ? "" : "v" + std::to_string(i);
            auto value = std::make_unique<BlockDefault>();
            value->pin = 1;
            value->value.kind = 5;
            value->value.intValue = static_cast<int32_t>(i);
            record.defaults.push_back(std::move(value));
            join(i - 1, 0, i, 0);
        }
        // Storing waits until all joins are made, since each join changes two records.
        for (size_t i = 0; i < records.size(); ++i) Store(blocks[i], records[i]);
        // Block 100 is the variable v100, in the middle of the chain of container 0.
        if (c == 0) edited = blocks[100];
        return container;
    }
};

EditedGame& Game() {
    static auto* const game = new EditedGame;
    return *game;
}

// One iteration is a full edit: change the record in the canvas, write it to the game, deliver the
// notifications and let the canvas reload.
void BM_BlockEditToUnit(benchmark::State& state) {
    EditedGame& g = Game();
    g.canvas->LoadContainer(g.containers[0], TQelObjRef());
    int32_t value = 0;
    for (auto _ : state) {
        // The block is looked up anew each time, so no pointer to it is kept across the reload
        // that ends an iteration.
        BlockEditor* block = g.canvas->Find(g.edited);
        // Pin 1 has the default that MakeContainer gave it. The value rises with each iteration,
        // so an edit differs from the one before it.
        block->record.FindDefault(1)->value.intValue = ++value;
        {
            // The inner scope closes the group before the notifications are flushed.
            BlockWriteGroup group;
            WriteBackBlock(*block);
        }
        // Pending notifications go out first, so that a reload they ask for is already requested
        // when the canvas checks.
        FlushLinkNotifications();
        g.canvas->ReloadIfRequested();
    }
    // Without a stored unit the loop would have timed edits that never compiled, so the result is
    // rejected.
    if (g.containers[0].GetString(XmlId::BlockContainerCode).IsEmpty()) state.SkipWithError("no unit stored");
    state.counters["blocks"] = kContainers * (kVariables + 3);
}
BENCHMARK(BM_BlockEditToUnit)->Unit(benchmark::kMillisecond);

// The source is printed once, before timing, from the container's first block, which is its class;
// the loop then measures the compiler alone.
void BM_PrintedSourceToUnit(benchmark::State& state) {
    EditedGame& g = Game();
    g.canvas->LoadContainer(g.containers[0], TQelObjRef());
    BlockCodeGenerator generator(*g.canvas);
    const std::string source = generator.Generate(*g.canvas->blocks.front(), nullptr, nullptr, nullptr, nullptr)->Print(0);
    for (auto _ : state) {
        // A fresh context per iteration keeps diagnostics and other state from carrying over.
        CheckContext context;
        CompileResult unit = ParseSource(source, context);
        RunDeclarationPasses(unit.classes, unit.enums, unit.extensions, context);
        CheckDeclaredUnit(unit, context);
        std::string packed;
        // Diagnostics are checked first, so a unit with errors is never written.
        if (!context.diagnostics.empty() || !WritePrecompiledUnit(unit, packed)) {
            state.SkipWithError("the printed source does not compile");
            break;
        }
        benchmark::DoNotOptimize(packed.data());
        // Taking the unit apart is part of the measured time.
        DetachUnit(unit);
    }
    state.counters["source_bytes"] = static_cast<double>(source.size());
}
BENCHMARK(BM_PrintedSourceToUnit)->Unit(benchmark::kMillisecond);

} // namespace
