// The game build over a synthetic game of 60 scenes (a wallpaper-sized background and nine
// small pictures each, 600 PNG pictures) and 150 sounds: packing without conversion, which stores
// the files as they are, beside "zip -r -0" and Python's zipfile storing the same files, and the
// build with WebP conversion beside cwebp -q 85 run over the pictures one after another.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BuildPackFiles.h"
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
#include "tests/platform/TempFolder.h"

namespace {

void Shell(const std::string& command) {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

// The game's project and what the cases make lie in a folder of this run's own, the project's
// pictures and sounds linked from the cached files: the build's own temporary folder beside the
// project is not shared with another run either.
struct SyntheticGame {
    TempFolder temp;
    std::string folder;
    std::string project;
    std::vector<std::string> pictures;
    SyntheticGame() {
        SetLogLevel(LOG_ERROR);
        folder = temp.Os();
        project = temp.Os("project");
        std::filesystem::create_directories(project);
        for (const char* files : {"pictures", "sounds"})
            std::filesystem::create_directory_symlink(BuildPackFilesFolder() + "/" + files, project + "/" + files);
        TQuelvarineGame game;
        const TQelObjRef gameObject = game.GetGameObject();
        TStringList rules;
        for (const char* rule : kDefaultBuildRules)
            rules.emplace_back(rule);
        gameObject.SetStringList(XmlId::GameBuildRules, rules, 0);
        // A build stops on a game without a first character.
        TQelObjRef hero = game.CreateObject(TableId::Characters, gameObject, XmlId::GameCharacterLinks, false);
        hero.SetName(TUtf8String("Hero"));
        gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
        for (int s = 0; s < kBuildPackScenes; ++s) {
            TQelObjRef scene = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
            const std::string background = BuildPackBackground(s);
            pictures.push_back(background);
            scene.SetSprite(XmlId::SceneSprite, TSprite(Utf8ToWxString(background)), 0);
            for (int i = 0; i < kBuildPackSmallPerScene; ++i) {
                const std::string small = BuildPackSmallPicture(s, i);
                pictures.push_back(small);
                TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
                TQelObjRef sprite = game.CreateObject(TableId::Sprites, object, XmlId::ObjectSprite, false);
                sprite.SetSprite(XmlId::SpriteSprite, TSprite(Utf8ToWxString(small)), 0);
            }
            TQelObjRef action = game.CreateObject(TableId::Actions, scene, XmlId::SceneActions, false);
            for (int k = s * kBuildPackSounds / kBuildPackScenes; k < (s + 1) * kBuildPackSounds / kBuildPackScenes;
                 ++k) {
                TQelObjRef part =
                    game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
                part.SetPath(XmlId::ActionPartPath, Utf8ToWxString(BuildPackSound(k)), 0);
            }
        }
        game.Save(Utf8ToWxString(project + "/Bench.qeb"), nullptr);
    }

    bool Build(bool webp) {
        TQuelvarineGame game;
        if (!game.Load(Utf8ToWxString(project + "/Bench.qeb"), u"", false, 2, nullptr, nullptr,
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
        Shell("cd '" + Game().project + "' && zip -q -r -0 '" + Game().folder + "/files.zip' pictures sounds");
    }
}

void BM_PythonZipfile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(Game().folder + "/files.zip");
        state.ResumeTiming();
        Shell("cd '" + Game().project + "' && python3 -c \"import os, sys, zipfile\n"
              "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as z:\n"
              "    [z.write(os.path.join(d, f)) for t in ('pictures', 'sounds') for d, _, fs in os.walk(t) "
              "for f in fs]\" '" + Game().folder + "/files.zip'");
    }
}

void BM_BuildWithWebP(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Game().folder + "/out");
        // Converted pictures of an earlier run would be reused.
        std::filesystem::remove_all(Game().project + "/tmp");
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
        script << "set -e\ncd '" << Game().project << "'\n";
        for (size_t i = 0; i < Game().pictures.size(); ++i)
            script << "cwebp -quiet -q 85 '" << Game().pictures[i] << "' -o '" << Game().folder << "/cwebp/" << i << ".webp'\n";
        script.close();
        state.ResumeTiming();
        Shell("sh '" + Game().folder + "/cwebp.sh'");
    }
}

} // namespace

BENCHMARK(BM_BuildPacked)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PythonZipfile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BuildWithWebP)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CwebpOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
