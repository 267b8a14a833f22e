// Loading a project of 100,000 objects from its XML and its binary file, beside what the
// bare work on the same bytes costs: a RapidXml parse of the XML file, and reading plus
// inflating the binary file. The ratios show what the readers add on top. Every case is timed by
// the wall clock: the player's load reads on a second thread, whose time the main thread's
// processor time leaves out.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <climits>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>
#include <zlib.h>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "tests/data/model/ProjectFileTestSchema.h"

namespace {

using namespace files_test;

// Each case reads a whole file into a buffer of its size. The C library maps a buffer that
// large from the system and gives it back when it is freed, so that each iteration would pay
// for its pages again (about 33,000 faults for the XML text), a cost of a process's first load
// rather than of the work on the bytes, and one that varies from run to run. The heap keeps
// what is freed, for every case alike; the faults an iteration still takes are reported.
[[maybe_unused]] const bool kHeapKept = mallopt(M_MMAP_MAX, 0) && mallopt(M_TRIM_THRESHOLD, INT_MAX);

// The page faults of the measured calls, per iteration.
class FaultCount {
public:
    template <class Measured> void Around(Measured&& measured) {
        const long before = MinorFaults();
        measured();
        faults += MinorFaults() - before;
    }
    void Report(benchmark::State& state) const {
        state.counters["faults"] =
            benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    }

private:
    static long MinorFaults() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }
    long faults = 0;
};

constexpr int32_t kObjects = 100000;
constexpr int32_t kParents = 1000;

// One thousand things owned by the game object, each owning 99 more; every thing holds
// plain values, a sprite, a short list and a reference to its predecessor.
struct GeneratedFiles {
    std::string folder;
    wxString xml;
    wxString binary;

    GeneratedFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelbench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        xml = FromOsPath(folder + "/bench.qed");
        binary = FromOsPath(folder + "/bench.qeb");
        FileTestProject project;
        const TQelObjRef game = project.GetGameObject();
        TQelObjRef parent;
        TQelObjRef previous;
        for (int32_t i = 0; i < kObjects; ++i) {
            const bool top = i % (kObjects / kParents) == 0;
            const TQelObjRef thing = top ? project.CreateObject(kThings, game, kGameThings, false)
                                         : project.CreateObject(kThings, parent, kChildren, false);
            if (top) parent = thing;
            TQuelvarineObject* object = thing.Get();
            object->SetName(TUtf8String(("thing " + std::to_string(i)).c_str()));
            object->SetBool(kBool, i % 2 == 0, 2);
            object->SetInt(kInt, i * 7, 2);
            object->SetString(kString, TUtf8String("Look at it & take it"), 2);
            object->SetPath(kPath, u"pictures/scene/thing.png", 2);
            object->SetFloat(kFloat, 0.5f * static_cast<float>(i), 2);
            object->SetPoint(kPoint, wxPoint(i % 1920, i % 1080), 2);
            object->SetRect(kRect, TRect(0, 0, 64, 48), 2);
            TSprite sprite;
            sprite.SetPath(TUtf8String("sprites/thing.png"));
            sprite.SetPause(100);
            object->SetSprite(kSprite, sprite, 2);
            object->SetIntList(kInts, TIntList{1, 2, i}, 2);
            if (previous.Get()) object->AddLink(kLink, previous.GetId(), false);
            previous = thing;
        }
        project.Save(xml, nullptr);
        project.Save(binary, nullptr);
    }
    ~GeneratedFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const GeneratedFiles& Files() {
    static const GeneratedFiles files;
    return files;
}

// The whole file, with room for one more byte.
std::vector<char> ReadAll(const wxString& path) {
    std::ifstream in(ToOsPath(path), std::ios::binary | std::ios::ate);
    std::vector<char> bytes;
    bytes.reserve(static_cast<size_t>(in.tellg()) + 1);
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The measured work of each benchmark is one named function, so that an instruction count
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Measured*') sees it alone.
[[gnu::noinline]] bool MeasuredLoad(FileTestProject& project, const wxString& path, bool playerPasses) {
    return playerPasses ? project.Load(path, u"", false, 0, nullptr, nullptr, nullptr) &&
                              project.Load(path, u"", false, 1, nullptr, nullptr, nullptr)
                        : project.Load(path, u"", false, 2, nullptr, nullptr, nullptr);
}

[[gnu::noinline]] void MeasuredParse(const wxString& path) {
    std::vector<char> text = ReadAll(path);
    text.push_back('\0');
    rapidxml::xml_document<char> document;
    document.parse<rapidxml::parse_no_data_nodes>(text.data());
    benchmark::DoNotOptimize(document.first_node());
}

[[gnu::noinline]] void MeasuredInflate(const wxString& path) {
    const std::vector<char> bytes = ReadAll(path);
    uint32_t raw = 0;
    std::memcpy(&raw, bytes.data() + 8, 4);
    std::vector<Bytef> body(raw);
    uLongf produced = raw;
    uncompress(body.data(), &produced, reinterpret_cast<const Bytef*>(bytes.data() + 16),
               uLong(bytes.size() - 16));
    benchmark::DoNotOptimize(body.data());
}

void Load(benchmark::State& state, const wxString& path, bool playerPasses) {
    const int32_t level = GetLogLevel();
    SetLogLevel(LOG_WARNING);
    TQuelvarine::SetPlayerDataMode(playerPasses);
    FaultCount faults;
    for (auto _ : state) {
        FileTestProject project;
        bool ok = false;
        faults.Around([&] { ok = MeasuredLoad(project, path, playerPasses); });
        if (!ok || project.GetObjectCount(kThings) != kObjects) state.SkipWithError("load failed");
        state.PauseTiming();
        project.ClearAllObjects();
        state.ResumeTiming();
    }
    TQuelvarine::SetPlayerDataMode(false);
    SetLogLevel(level);
    faults.Report(state);
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(ToOsPath(path))));
}

void BM_LoadXmlEditor(benchmark::State& state) {
    Load(state, Files().xml, false);
}
void BM_LoadXmlPlayer(benchmark::State& state) {
    Load(state, Files().xml, true);
}
void BM_LoadBinaryEditor(benchmark::State& state) {
    Load(state, Files().binary, false);
}
void BM_LoadBinaryPlayer(benchmark::State& state) {
    Load(state, Files().binary, true);
}

void BM_BareRapidXmlParse(benchmark::State& state) {
    const wxString path = Files().xml;
    FaultCount faults;
    for (auto _ : state)
        faults.Around([&] { MeasuredParse(path); });
    faults.Report(state);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_BareReadAndInflate(benchmark::State& state) {
    const wxString path = Files().binary;
    FaultCount faults;
    for (auto _ : state)
        faults.Around([&] { MeasuredInflate(path); });
    faults.Report(state);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_BareRapidXmlParse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadXmlPlayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadXmlEditor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareReadAndInflate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadBinaryPlayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadBinaryEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
