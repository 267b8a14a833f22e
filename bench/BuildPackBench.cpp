// The game build over a synthetic game of 200 scenes (a wallpaper-sized background and nine
// small pictures each, 2,000 PNG pictures) and 500 sounds: packing without conversion beside
// "zip -r -6" and Python's zipfile with zlib over the same files, and the build with WebP
// conversion beside cwebp -q 85 run over the pictures one after another.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/QelPlatformExporter.h"
#include "files/TSprite.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

constexpr int kScenes = 200;
constexpr int kSmallPerScene = 9;
constexpr int kSounds = 500;

void Shell(const std::string& command) {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

// A picture with gradients and noise, written as PNG by netpbm.
void WritePicture(const std::string& path, int width, int height, uint32_t seed) {
    std::mt19937 noise{seed};
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    ppm.reserve(ppm.size() + size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int n = int(noise() % 16);
            ppm += char((x * 255 / width + n) & 255);
            ppm += char((y * 255 / height + n) & 255);
            ppm += char((seed * 37 + n) & 255);
        }
    std::ofstream(path + ".ppm", std::ios::binary) << ppm;
    Shell("pnmtopng '" + path + ".ppm' > '" + path + "' 2>/dev/null && rm '" + path + ".ppm'");
}

struct SyntheticGame {
    std::string folder;
    std::vector<std::string> pictures;
    SyntheticGame() {
        SetLogLevel(LOG_ERROR);
        folder = (std::filesystem::temp_directory_path() / "qel-buildbench").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "/project/pictures");
        std::filesystem::create_directories(folder + "/project/sounds");
        TQuelvarineGame game;
        const TQelObjRef gameObject = game.GetGameObject();
        TStringList rules;
        for (const char* rule : kDefaultBuildRules)
            rules.emplace_back(rule);
        gameObject.SetStringList(XmlId::GameBuildRules, rules, 0);
        std::mt19937 bytes{7};
        for (int s = 0; s < kScenes; ++s) {
            TQelObjRef scene = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
            const std::string background = "pictures/scene" + std::to_string(s) + ".png";
            WritePicture(folder + "/project/" + background, 1920, 1080, uint32_t(s));
            pictures.push_back(background);
            scene.SetSprite(XmlId::SceneSprite, TSprite(Utf8ToWxString(background)), 0);
            for (int i = 0; i < kSmallPerScene; ++i) {
                const std::string small =
                    "pictures/item" + std::to_string(s) + "_" + std::to_string(i) + ".png";
                WritePicture(folder + "/project/" + small, 96, 96, uint32_t(s * 16 + i));
                pictures.push_back(small);
                TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
                TQelObjRef sprite = game.CreateObject(TableId::Sprites, object, XmlId::ObjectSprite, false);
                sprite.SetSprite(XmlId::SpriteSprite, TSprite(Utf8ToWxString(small)), 0);
            }
            TQelObjRef action = game.CreateObject(TableId::Actions, scene, XmlId::SceneActions, false);
            for (int k = s * kSounds / kScenes; k < (s + 1) * kSounds / kScenes; ++k) {
                const std::string sound = "sounds/sound" + std::to_string(k) + ".wav";
                std::string data(200000, '\0');
                for (char& c : data)
                    c = char(bytes() % 64);
                std::ofstream(folder + "/project/" + sound, std::ios::binary) << data;
                TQelObjRef part =
                    game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
                part.SetPath(XmlId::ActionPartPath, Utf8ToWxString(sound), 0);
            }
        }
        game.Save(Utf8ToWxString(folder + "/project/Bench.qeb"), nullptr);
    }
    ~SyntheticGame() { std::filesystem::remove_all(folder); }

    bool Build(bool webp) {
        TQuelvarineGame game;
        if (!game.Load(Utf8ToWxString(folder + "/project/Bench.qeb"), u"", false, 2, nullptr, nullptr,
                       nullptr))
            return false;
        BuildContext context;
        QelPlatformExporter exporter;
        return BuildPackedGame(context, game, Utf8ToWxString(folder + "/out/Main.qel"), exporter, u"",
                               ExporterSettings(), wxPoint(-1, -1), webp, false, nullptr);
    }
};

SyntheticGame& Game() {
    static SyntheticGame game;
    return game;
}

void BM_BuildPacked(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Game().folder + "/out");
        state.ResumeTiming();
        if (!Game().Build(false)) state.SkipWithError("build failed");
    }
}

void BM_ZipCommand(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(Game().folder + "/files.zip");
        state.ResumeTiming();
        Shell("cd '" + Game().folder + "/project' && zip -q -r -6 ../files.zip pictures sounds");
    }
}

void BM_PythonZipfile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(Game().folder + "/files.zip");
        state.ResumeTiming();
        Shell("cd '" + Game().folder +
              "/project' && python3 -c \"import os, zipfile\n"
              "with zipfile.ZipFile('../files.zip', 'w', zipfile.ZIP_DEFLATED) as z:\n"
              "    [z.write(os.path.join(d, f)) for t in ('pictures', 'sounds') for d, _, fs in os.walk(t) "
              "for f in fs]\"");
    }
}

void BM_BuildWithWebP(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Game().folder + "/out");
        // Converted pictures of an earlier run would be reused.
        std::filesystem::remove_all(Game().folder + "/project/tmp");
        state.ResumeTiming();
        if (!Game().Build(true)) state.SkipWithError("build failed");
    }
}

void BM_CwebpOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Game().folder + "/cwebp");
        std::filesystem::create_directories(Game().folder + "/cwebp");
        // A script file: one command line for all pictures would pass the system's length limit.
        std::ofstream script(Game().folder + "/cwebp.sh");
        script << "set -e\ncd '" << Game().folder << "/project'\n";
        for (size_t i = 0; i < Game().pictures.size(); ++i)
            script << "cwebp -quiet -q 85 '" << Game().pictures[i] << "' -o ../cwebp/" << i << ".webp\n";
        script.close();
        state.ResumeTiming();
        Shell("sh '" + Game().folder + "/cwebp.sh'");
    }
}

} // namespace

BENCHMARK(BM_BuildPacked)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PythonZipfile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildWithWebP)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CwebpOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1);
