// The project search: a text query over 100,000 objects (about 26 MB of texts), with its folded
// texts kept and after a change, beside grep -i -F over the same texts dumped to a file
// (ripgrep is not packaged here); the time from a newer query to the old query's stop; a Lua
// index rebuild of the penlight modules beside luac5.4 -p on the same files; 2,000 action-part
// rows with Lua segments labelled.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/ActionNaming.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LuaSymbolIndex.h"
#include "editor/objects/ProjectSearch.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "platform/MessageLog.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr int kSearchObjects = 50000; // each with its own name text: 100,000 objects
constexpr size_t kTextBytes = 500;

struct SearchProject {
    SearchProject() {
        SetLogLevel(LOG_ERROR);
        const char* words[] = {"harbour", "lantern", "rope", "captain", "barrel", "gull", "anchor", "tide"};
        std::string filler;
        for (int i = 0; filler.size() < kTextBytes; ++i)
            filler += std::string(words[i % 8]) + " ";
        TQelObjRef scene;
        std::ofstream out(dump);
        for (int i = 0; i < kSearchObjects; ++i) {
            if (i % 1000 == 0)
                scene =
                    game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
            const TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
            const std::string name = "object " + std::to_string(i);
            object.SetName(TUtf8String(name.c_str()));
            const std::string text = filler + (i % 997 == 0 ? "kraken" : "squid") + " " + std::to_string(i);
            TTextRef(object.GetLink(XmlId::ObjectName)).GetOrAddLanguageEntry(GetCurrentLanguage()).text =
                TUtf8String(text.c_str());
            out << name << "\n" << text << "\n";
        }
    }
    TQuelvarineGame game;
    TempFolder temp; // of this run's own: two runs at once keep apart
    std::string dump = temp.Os("texts.txt");
};

SearchProject& Project() {
    static SearchProject project;
    return project;
}

// The search worker's query: the folded texts are read once and kept while nothing changes.
void BM_TextQuery(benchmark::State& state) {
    SearchProject& project = Project();
    FoldedProjectTexts texts;
    size_t hits = RunObjectQuery(project.game, "KRAKEN", nullptr, texts).size();
    for (auto _ : state)
        hits = RunObjectQuery(project.game, "KRAKEN", nullptr, texts).size();
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_TextQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first query after a change to the project: the texts are folded again.
void BM_TextQueryAfterChange(benchmark::State& state) {
    SearchProject& project = Project();
    FoldedProjectTexts texts;
    const TQelObjRef scene = project.game.GetGameObject();
    size_t hits = 0;
    int turn = 0;
    for (auto _ : state) {
        scene.SetName(TUtf8String(turn++ % 2 ? "game" : "the game"));
        hits = RunObjectQuery(project.game, "KRAKEN", nullptr, texts).size();
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_TextQueryAfterChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GrepOverDumpedTexts(benchmark::State& state) {
    SearchProject& project = Project();
    // Not into /dev/null: grep stops at the first match when nothing reads what it prints, and
    // then read only the start of the texts.
    const std::string command = "grep -i -F -c -- KRAKEN '" + project.dump + "' > '" + project.temp.Os("count.txt") + "'";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_GrepOverDumpedTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

// A newer query arrives 10 ms into a query over the whole project, which is reading the
// worker's texts again after a change.
void BM_NewQueryToCancel(benchmark::State& state) {
    SearchProject& project = Project();
    FoldedProjectTexts texts;
    int turn = 0;
    for (auto _ : state) {
        project.game.GetGameObject().SetName(TUtf8String(turn++ % 2 ? "game" : "the game"));
        std::atomic<bool> newer{false};
        std::chrono::steady_clock::time_point stopped;
        std::thread worker([&] {
            RunObjectQuery(project.game, "nowhere to be found", [&] { return newer.load(); }, texts);
            stopped = std::chrono::steady_clock::now();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto typed = std::chrono::steady_clock::now();
        newer = true;
        worker.join();
        state.SetIterationTime(std::chrono::duration<double>(stopped - typed).count());
    }
}
BENCHMARK(BM_NewQueryToCancel)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::vector<std::string> PenlightFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/lua/5.4/pl"))
        if (entry.path().extension() == ".lua") files.push_back(entry.path().string());
    return files;
}

void BM_IndexRebuildPenlight(benchmark::State& state) {
    std::vector<LuaIndexDocumentText> documents;
    for (const std::string& file : PenlightFiles()) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        documents.push_back({Utf8ToWxString(file), text.str()});
    }
    LuaSymbolIndex index;
    for (auto _ : state)
        index.Rebuild(documents, wxString());
    state.counters["files"] = double(documents.size());
}
BENCHMARK(BM_IndexRebuildPenlight)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LuacParsePenlight(benchmark::State& state) {
    // One file per call: luac5.4 5.4.4 aborts on a list of these files.
    std::string command = "for f in";
    for (const std::string& file : PenlightFiles())
        command += " '" + file + "'";
    command += "; do luac5.4 -p \"$f\" || exit 1; done";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_LuacParsePenlight)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LabelActionRows(benchmark::State& state) {
    SetLogLevel(LOG_ERROR);
    TQuelvarineGame game;
    SetEditorGame(&game);
    RegisterEditorFieldNames();
    InitEditorCommandSystem(&game);
    auto parts = std::make_unique<TXMLElement>();
    parts->name = "ActionParts";
    TXMLElement& say = parts->AddChild("PartSay", nullptr);
    say.SetInt("id", 23);
    say.AddChild("link1", nullptr);
    say.AddChild("link2", nullptr);
    ActionPartDocument().push_back(std::move(parts));
    SetLanguageText("PartSay_Name", "%link1 says {return string.upper('%int1')} to %link2");
    const TQelObjRef action =
        game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    std::vector<TQelObjRef> rows;
    for (int i = 0; i < 2000; ++i) {
        TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, 23, 0);
        part.SetInt(XmlId::ActionPartInt, i % 50, 0);
        rows.push_back(part);
    }
    std::vector<TextColorRange> ranges;
    std::vector<TQelObjRef> objects;
    for (auto _ : state)
        for (const TQelObjRef& part : rows) {
            ranges.clear();
            objects.clear();
            benchmark::DoNotOptimize(BuildActionPartText(part, true, true, &ranges, &objects, nullptr));
        }
    ActionPartDocument().clear();
    ClearLanguageTexts();
    FlushLinkNotifications();
    ShutdownEditorCommandSystem();
    SetEditorGame(nullptr);
}
BENCHMARK(BM_LabelActionRows)->Unit(benchmark::kMillisecond);

} // namespace
