// The game overview and the font letters: letter detection on a 4096 x 4096 RGBA sheet of 40
// lines beside one row-major pass summing the same bytes; the overview page built over a
// generated project of 100,000 objects; the text statistics over 5 MB of the fortunes texts
// beside GNU wc reading the same bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/properties/EditorGameOverview.h"
#include "editor/properties/FontLetterDetection.h"
#include "editor/properties/TextStatistics.h"
#include "platform/MessageLog.h"

namespace {

// The sheet takes 4096 * 4096 * 4 = 67,108,864 bytes; MakeSheet builds it before the timed loops
// start.
constexpr int32_t kSheetSide = 4096;
constexpr int32_t kSheetLines = 40;
constexpr size_t kCorpusBytes = 5 * 1000 * 1000;

// Draws the letters as upright bars in the alpha byte; the colour bytes stay 0. A line is 4096 /
// 40 = 102 rows high with bars in its rows 10 to 81, so 30 empty rows part two lines. Bars and
// gaps are 24 columns wide, but the first bar starts at x = 8 and the sheet's edge cuts the last,
// leaving 16 columns of each: 86 bars in a line.
std::vector<uint8_t> MakeSheet() {
    std::vector<uint8_t> sheet(size_t(kSheetSide) * kSheetSide * 4, 0);
    const int32_t lineHeight = kSheetSide / kSheetLines;
    for (int32_t line = 0; line < kSheetLines; ++line)
        for (int32_t y = line * lineHeight + 10; y < line * lineHeight + lineHeight - 20; ++y)
            for (int32_t x = 8; x < kSheetSide; ++x)
                if ((x / 24) % 2 == 0) sheet[(size_t(y) * kSheetSide + size_t(x)) * 4 + 3] = 255;
    return sheet;
}

void BM_DetectFontLetters(benchmark::State& state) {
    const std::vector<uint8_t> sheet = MakeSheet();
    // pixels points into the sheet's buffer, so the sheet has to outlive the loop.
    const FontPixels pixels{sheet.data(), kSheetSide * 4, kSheetSide, kSheetSide, 4};
    size_t letters = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(letters = DetectFontLetters(pixels).size());
    state.counters["letters"] = double(letters);
}
BENCHMARK(BM_DetectFontLetters)->Unit(benchmark::kMillisecond);

void BM_RowMajorSumOfTheSheet(benchmark::State& state) {
    const std::vector<uint8_t> sheet = MakeSheet();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int32_t y = 0; y < kSheetSide; ++y) {
            const uint8_t* row = sheet.data() + size_t(y) * kSheetSide * 4;
            for (int32_t i = 0; i < kSheetSide * 4; ++i)
                sum += row[i];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RowMajorSumOfTheSheet)->Unit(benchmark::kMillisecond);

void BM_OverviewOfHundredThousandObjects(benchmark::State& state) {
    SetLogLevel(LOG_ERROR);
    TQuelvarineGame game;
    // The page's constructor is given no game, so this one is set for the editor before a page is
    // built.
    SetEditorGame(&game);
    const TQelObjRef gameObject = game.GetGameObject();
    // 1,000 scenes with 99 objects each make the 100,000. Every tenth scene is a menu, and the
    // objects 0, 7 and so on to 98 are items, 15 in a scene.
    for (int32_t s = 0; s < 1000; ++s) {
        const TQelObjRef scene = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        scene.SetBool(XmlId::SceneIsMenu, s % 10 == 0, 0);
        for (int32_t o = 0; o < 99; ++o)
            game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false).SetBool(XmlId::ObjectIsItem, o % 7 == 0, 0);
    }
    for (auto _ : state) {
        auto* page = new EditorGameOverview;
        benchmark::DoNotOptimize(page);
        delete page;
    }
    // game is a local, so the editor has to let go of it before it is destroyed.
    SetEditorGame(nullptr);
}
BENCHMARK(BM_OverviewOfHundredThousandObjects)->Unit(benchmark::kMillisecond);

// The fortunes' texts, split at their "%" lines, repeated to 5 MB.
std::vector<std::string> FortuneTexts() {
    std::vector<std::string> texts;
    size_t bytes = 0;
    std::vector<std::string> once;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/games/fortunes")) {
        if (entry.path().has_extension()) continue;
        std::ifstream file(entry.path());
        std::string line, text;
        while (std::getline(file, line)) {
            if (line == "%") {
                // A text is taken when its closing % line comes; lines after a file's last % are
                // not added.
                once.push_back(text);
                text.clear();
            } else {
                // getline drops the line end, so it is put back for the byte and line counts.
                text += line + "\n";
            }
        }
    }
    // The set is repeated until the size is reached. The break can stop within a round, so the
    // result passes 5,000,000 bytes by less than the last text's length. With no texts found the
    // loop is not entered and the list is empty.
    while (bytes < kCorpusBytes && !once.empty())
        for (const std::string& text : once) {
            texts.push_back(text);
            bytes += text.size();
            if (bytes >= kCorpusBytes) break;
        }
    return texts;
}

void BM_TextStatisticsOfFiveMegabytes(benchmark::State& state) {
    SetLogLevel(LOG_ERROR);
    TQuelvarineGame game;
    SetEditorGame(&game);
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef language = game.CreateObject(TableId::Languages, gameObject, XmlId::GameLanguages, false);
    const TQelObjRef action = game.CreateObject(TableId::Actions, gameObject, XmlId::GameActions, false);
    const std::vector<std::string> texts = FortuneTexts();
    // Each text gets its own part under the one action, and a text object under that part, entered
    // for the language the statistics are asked for.
    for (const std::string& text : texts) {
        const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, 71, 0);
        const TQelObjRef spoken = game.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
        TTextRef(spoken).GetOrAddLanguageEntry(language.GetId().id).text = TUtf8String(text.c_str());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildTextStatistics(game, language.GetId().id));
    state.counters["texts"] = double(texts.size());
    SetEditorGame(nullptr);
}
BENCHMARK(BM_TextStatisticsOfFiveMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only counting, over the texts already in memory: the part of the statistics wc compares to.
void BM_CountFiguresOfFiveMegabytes(benchmark::State& state) {
    const std::vector<std::string> texts = FortuneTexts();
    for (auto _ : state) {
        int64_t words = 0;
        for (const std::string& text : texts)
            words += CountTextFigures(text).words;
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_CountFiguresOfFiveMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GnuWcOfFiveMegabytes(benchmark::State& state) {
    const std::vector<std::string> texts = FortuneTexts();
    const std::string path = (std::filesystem::temp_directory_path() / "qel_fortunes_corpus.txt").string();
    {
        // The inner block ends the stream's life, which writes out its buffer before wc reads the
        // file.
        std::ofstream out(path, std::ios::binary);
        for (const std::string& text : texts)
            out << text;
    }
    const std::string command = "wc -m -w -l < '" + path + "' > /dev/null";
    // system starts a shell that starts wc, so both starts are in the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    std::filesystem::remove(path);
}
// Wall time, because wc runs in a child process, whose processor time is not counted as this
// one's.
BENCHMARK(BM_GnuWcOfFiveMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
