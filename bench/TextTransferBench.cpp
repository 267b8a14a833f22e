// Benchmarks of the text export and import: 100,000 texts written and read back as PO and CSV
// (and written as HTML), beside msgcat on the same PO file and Python's csv reading the same
// CSV file; and the integrity check of 10,000 and 100,000 objects, which should grow linearly,
// each with warm and with evicted caches.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/build/TextExporterCSV.h"
#include "editor/build/TextExporterHtml.h"
#include "editor/build/TextExporterPO.h"
#include "editor/build/TextImport.h"
#include "editor/dialogs/IntegrityCheck.h"
#include "files/TextValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

constexpr int32_t kTexts = 100000;

struct TextGame {
    TQuelvarineGame game;
    TQelObjRef original, translation;
    std::string folder = "/tmp/qel_text_bench_" + std::to_string(getpid());

    TextGame() {
        SetLogLevel(LOG_ERROR);
        std::system(("mkdir -p " + folder).c_str());
        const TQelObjRef root = game.GetGameObject();
        original = game.CreateObject(TableId::Languages, root, XmlId::GameLanguages, false);
        translation = game.CreateObject(TableId::Languages, root, XmlId::GameLanguages, false);
        for (int32_t i = 0; i < kTexts; ++i) {
            const TQelObjRef text = game.CreateObject(TableId::Texts, TQelObjRef(), -1, false);
            const std::string n = std::to_string(i);
            text.SetTextList(XmlId::TextTextLanguages,
                             {TextValue{TUtf8String(("Text \"number\" " + n + " of the game").c_str()),
                                        TUtf8String(("speech\\line" + n + ".ogg").c_str()), original.GetId().id},
                              TextValue{TUtf8String(("Der Text " + n).c_str()), TUtf8String(), translation.GetId().id}},
                             0);
        }
    }
    ~TextGame() { std::system(("rm -rf " + folder).c_str()); }
    wxString Path(const char* name) const { return FromOsPath(folder + "/" + name); }
    std::string OsPath(const char* name) const { return folder + "/" + name; }
    int32_t Export(TextExporter& exporter, const char* name) {
        return exporter.Export(game, Path(name), original, translation, true, false, TextExportMode::Empty, u';');
    }
};

TextGame& Game() {
    static TextGame game;
    return game;
}

std::unique_ptr<TextExporter> MakeExporter(int format) {
    if (format == 0) return std::make_unique<TextExporterPO>();
    if (format == 1) return std::make_unique<TextExporterCSV>();
    return std::make_unique<TextExporterHtml>();
}

void BM_Export(benchmark::State& state, int format, const char* name) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Game().Export(*MakeExporter(format), name));
}
BENCHMARK_CAPTURE(BM_Export, Po, 0, "texts.po")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, Csv, 1, "texts.csv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, Html, 2, "texts.html")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Import(benchmark::State& state, const char* name, bool csv) {
    Game().Export(*MakeExporter(csv ? 1 : 0), name);
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportTexts(Game().game, Game().Path(name), {true, true, true, true}));
}
BENCHMARK_CAPTURE(BM_Import, Po, "in.po", false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, Csv, "in.csv", true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The outside readers on the same files, their process start included.
void BM_Tool(benchmark::State& state, const char* name, bool csv, const char* command) {
    Game().Export(*MakeExporter(csv ? 1 : 0), name);
    const std::string line = std::string(command) + " '" + Game().OsPath(name) + "' > /dev/null";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(line.c_str()));
}
BENCHMARK_CAPTURE(BM_Tool, Msgcat, "tool.po", false, "msgcat")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, PythonCsv, "tool.csv", true,
                  "/usr/bin/python3 -c \"import csv,sys; print(sum(1 for _ in csv.reader(open(sys.argv[1], "
                  "encoding='utf-8-sig'), delimiter=';')))\"")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Objects join a scene's list in time linear in its length: 100,000 in one scene took minutes to
// make, so they are spread over scenes of 1,000.
constexpr int64_t kCheckedPerScene = 1000;
// Read before each cold run: twice the machine's shared cache.
constexpr size_t kEvictedBytes = size_t(64) << 20;

// The check with 10,000 objects (about 9 MB) and 100,000; cold:1 evicts the caches before each
// run. Run after run, the smaller project stays in the shared cache and the larger one does not,
// so only the cold pair compares the two sizes read from the same place.
void BM_IntegrityCheck(benchmark::State& state) {
    TQuelvarineGame game;
    SetLogLevel(LOG_ERROR);
    TQelObjRef scene;
    for (int64_t i = 0; i < state.range(0); ++i) {
        if (i % kCheckedPerScene == 0)
            scene = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    }
    const bool cold = state.range(1) != 0;
    std::vector<int64_t> evicting(cold ? kEvictedBytes / sizeof(int64_t) : 0, 1);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            int64_t sum = 0;
            for (size_t i = 0; i < evicting.size(); i += 64 / sizeof(int64_t))
                sum += evicting[i];
            benchmark::DoNotOptimize(sum);
            state.ResumeTiming();
        }
        IntegrityCheck check(game, false, false);
        int64_t lines = 0;
        check.Run([&](const wxString&) { ++lines; }, [] { return false; });
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_IntegrityCheck)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"objects", "cold"})
    ->Unit(benchmark::kMillisecond);

} // namespace
