// Keystroke latency of the script field control: one typed character in a 1 MB script shown
// by two bound views (the textUpdate command, the flush and both views brought up to date)
// beside copying the same megabyte with memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"
#include "platform/Event.h"
#include "platform/MessageLog.h"

namespace {

constexpr size_t kScriptBytes = 1 << 20;

std::string MegabyteScript() {
    std::string script;
    // Whole lines are added until the size reaches 1,048,576 bytes, so the script can exceed that
    // by less than one line. The first line is "local value0 = call(0, 'text')<br/>".
    for (int line = 0; script.size() < kScriptBytes; ++line)
        script += "local value" + std::to_string(line) + " = call(" + std::to_string(line) + ", 'text')<br/>";
    return script;
}

void BM_KeystrokeInTwoViews(benchmark::State& state) {
    SetLogLevel(LOG_ERROR);
    TQuelvarineGame game;
    SetEditorGame(&game);
    RegisterEditorFieldNames();
    InitEditorCommandSystem(&game);
    const TQelObjRef script =
        game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
    script.SetString(XmlId::ScriptScript, TUtf8String(MegabyteScript().c_str()), 0);
    {
        // The block makes the container go out of scope before the command system and the game are
        // shut down below.
        Container parent("parent");
        auto* row = new AlignSizer;
        parent.SetSizer(row);
        auto* typed = new QelScriptCtrl;
        auto* other = new QelScriptCtrl;
        row->Add(typed);
        row->Add(other);
        typed->SetObject(script, XmlId::ScriptScript);
        other->SetObject(script, XmlId::ScriptScript);
        // Taken once, so the caret returns to the same offset for every keystroke although the
        // text grows by one character each time. About half of the text always lies behind the
        // insertion point.
        const uint64_t middle = typed->GetText().size() / 2;
        for (auto _ : state) {
            // Replaces whatever carets the last keystroke left with a single one that selects
            // nothing.
            typed->carets.assign(1, TextBox::Caret{middle, middle, middle, 0});
            Event key(kEventChar);
            key.key = 'a';
            typed->HandleEvent(&key);
            benchmark::DoNotOptimize(other->GetText().data());
        }
        // Compared once, after timing. A mismatch is reported as an error, so a fast result from a
        // view that missed an update cannot pass as valid.
        if (other->GetText() != typed->GetText()) state.SkipWithError("the views differ");
    }
    // Notifications still waiting are delivered while the game and the command system exist.
    FlushLinkNotifications();
    ShutdownEditorCommandSystem();
    SetEditorGame(nullptr);
}
BENCHMARK(BM_KeystrokeInTwoViews)->Unit(benchmark::kMillisecond);

void BM_MemcpyMegabyte(benchmark::State& state) {
    // Both buffers are filled before the loop, so the first touch of their memory is not timed.
    std::vector<char> from(kScriptBytes, 'x'), to(kScriptBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kScriptBytes);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler assume the copied bytes are read, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyMegabyte)->Unit(benchmark::kMillisecond);

} // namespace
