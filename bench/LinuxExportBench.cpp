// The Linux export, the player package copied with the build's files into one zip, beside
// "zip -r -6" of the same files (the package unpacked next to the build's files): the whole
// command-line build of the demo as a process, the demo's export in this process, and the build
// files of a synthetic 500 MB game (50 containers of 10 MB, half of each
// random, half repeating, as packed pictures and sounds are). Each export reports the peak
// resident memory it added and the package's size: the package is held in memory at most once.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/LinuxPlaformExporter.h"
#include "editor/build/PlatformFolder.h"
#include "editor/build/QelPlatformExporter.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLargeFiles = 50;
constexpr size_t kLargeFileSize = 10u << 20;

void Shell(const std::string& command) {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

// The process's peak resident size in kB ("VmHWM"); writing 5 to clear_refs resets it.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

long ResetPeakResidentKb() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return PeakResidentKb();
}

// One build folder to export: its output file, the files the build wrote, the package unpacked
// beside them for the zip command.
struct ExportFolder {
    std::string folder;
    BuildContext context;

    void Unpack(const std::string& package) { Shell("cd '" + folder + "' && unzip -q -o '" + package + "'"); }
};

// Everything lies in a folder of this run's own: two runs at once keep apart.
struct Exports {
    TempFolder temp;
    std::string root = temp.Os();
    std::string package;
    ExportFolder demo;
    ExportFolder large;

    Exports() {
        SetLogLevel(LOG_ERROR);
        // The editor's own folders, not the user's: the package is copied into this platform folder.
        fs::create_directories(root + "/user");
        setenv("XDG_CONFIG_HOME", (root + "/user").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/user").c_str(), 1);
        package = ToOsPath(GetPlatformPackagePath(u"qelplayer_linux.zip"));
        fs::copy_file(QEL_LINUX_PLAYER_PACKAGE, package);

        demo.folder = root + "/demo/out";
        Shell("python3 '" QEL_DEMO_GENERATOR "' '" + root + "/demo/project' > /dev/null");
        TQuelvarineGame game;
        if (LoadGame(game, FromOsPath(root + "/demo/project/Demo.qed"), u"", 2, true, nullptr, nullptr) == 1) {
            QelPlatformExporter packed;
            demo.context.outputFile = FromOsPath(demo.folder + "/Demo.qel");
            BuildPackedGame(demo.context, game, demo.context.outputFile, packed, u"", ExporterSettings(),
                            wxPoint(-1, -1), false, false, nullptr);
        }
        demo.Unpack(package);

        large.folder = root + "/large/out";
        fs::create_directories(large.folder);
        large.context.outputFile = FromOsPath(large.folder + "/Large.qel");
        std::mt19937 noise{11};
        std::string bytes(kLargeFileSize, '\0');
        for (int f = 0; f < kLargeFiles; ++f) {
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = i < bytes.size() / 2 ? char(noise()) : char((i / 64) & 0x3f);
            const std::string name = f == 0 ? "Large.qel" : "Scene" + std::to_string(f) + ".qs";
            std::ofstream(large.folder + "/" + name, std::ios::binary) << bytes;
            large.context.writtenFiles.push_back(Utf8ToWxString(name));
        }
        large.Unpack(package);
    }
};

Exports& Folders() {
    static Exports exports;
    return exports;
}

void Export(benchmark::State& state, ExportFolder& target) {
    // The heap's free memory goes back to the system first: kept resident, it took in the
    // export's blocks without raising the peak, and the counter read 0.
    malloc_trim(0);
    const long before = ResetPeakResidentKb();
    for (auto _ : state) {
        LinuxPlaformExporter exporter;
        if (!exporter.Export(target.context)) state.SkipWithError("export failed");
    }
    state.counters["peak_added_MB"] = double(PeakResidentKb() - before) / 1024.0;
    state.counters["package_MB"] = double(fs::file_size(Folders().package)) / (1024.0 * 1024.0);
}

// The same tree: the unpacked package and the build's files, without the report and the export.
void ZipCommand(benchmark::State& state, const ExportFolder& target) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(target.folder + "/../command.zip");
        state.ResumeTiming();
        Shell("cd '" + target.folder + "' && zip -q -r -6 ../command.zip . -x '*_linux.zip' report.txt");
    }
}

// What the user waits for: the whole command-line build of the demo for Linux, the editor's
// start, the project's load, the build and the export, as one process without a display.
void BM_CommandLineExportDemo(benchmark::State& state) {
    const Exports& exports = Folders();
    const std::string command = "cd '" + exports.root + "' && env -u DISPLAY XDG_CONFIG_HOME='" + exports.root +
                                "/user' XDG_DATA_HOME='" + exports.root + "/user' '" QEL_EDITOR
                                "' demo/project/Demo.qed -b -p Linux -t cli/Demo.qel > cli.log 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("the command-line build failed");
}
void BM_ExportDemo(benchmark::State& state) {
    Export(state, Folders().demo);
}
void BM_ZipCommandDemo(benchmark::State& state) {
    ZipCommand(state, Folders().demo);
}
void BM_ExportLarge(benchmark::State& state) {
    Export(state, Folders().large);
}
void BM_ZipCommandLarge(benchmark::State& state) {
    ZipCommand(state, Folders().large);
}

} // namespace

BENCHMARK(BM_CommandLineExportDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ExportDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipCommandDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExportLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ZipCommandLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
