// The demo game in the real player at 1280x720 on SDL's offscreen driver (Mesa llvmpipe):
// launch to the first drawn frame (start-up with both load passes, window, loading screen,
// scripts, first scene and one run-loop pass), and frames per second in the game's busiest
// scene and in its garden, whose gardener is a 3D model (the run loop without its frame cap, the
// intro video skipped), against a bare SDL2 + GL program that opens the same window and draws one
// textured quad, and each scene also against a bare program drawing the same frame
// (bench/SceneReplay.h). The demo is generated into a temporary folder by the tree's generator,
// with its Orvex behaviour and action part; sound goes to SDL's dummy driver. Also the frames of
// the demo's hall with the developer console open on 1,000 output lines and the statistics
// overlay on, beside the same frames with both off, and the /proc reads of the overlay's figures
// alone. And the hall's frames with the inspector open on the Values page of 1,000 values, on the
// Sounds page over 200 buses, and with every switch of the geometry overlay on, beside the
// inspector closed.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "audio/bus/MixBus.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "bench/BareGLWindow.h"
#include "bench/SceneReplay.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "devtools/DebugDrawSwitches.h"
#include "devtools/TDebugConsole.h"
#include "devtools/TDebugInspector.h"
#include "platform/ProcessStatistics.h"
#include "platform/TMutex.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerVideo.h"
#include "player/input/TPlayerLoop.h"
#include "runtime/control/TGameControl.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUpPasses = 60;
// The frames each frame case measures: a steady median, and the default run within a minute.
constexpr int kMeasuredFrames = 300;
// The player's frames a bare replay draws in turn.
constexpr int kRecordedFrames = 30;

// The generated demo game's project file; empty when generation failed.
const std::string& DemoGame() {
    static const std::string file = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelbench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return std::string();
        // The player's user folders and lock go there too, not into the user's own.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            setenv(name, pattern.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // With the unit tool the hall runs its Orvex behaviour and action part, as the demo does.
        const std::string command = "python3 '" QEL_DEMO_GENERATOR "' --orvex-unit-tool '" QEL_UNIT_TOOL "' '" +
                                    pattern + "/demo' > /dev/null";
        return std::system(command.c_str()) == 0 ? pattern + "/demo/Demo.qed" : std::string();
    }();
    return file;
}

bool StartPlayer(TPlayer& player) {
    const std::string log = std::filesystem::path(DemoGame()).parent_path().string() + "/bench.log";
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    const char* argv[] = {"qelplayer", "-w", "-r", size.c_str(), "-lf", log.c_str(), DemoGame().c_str()};
    int exitCode = 0;
    return InitPlayer(player, int(std::size(argv)), argv, exitCode);
}

// The intro video plays over the game's first seconds: the frames measured are the game's own.
void SkipIntroVideo(TPlayer& player) {
    TPlayerVideo& video = player.runtime->Video();
    video.Skip();
    for (int pass = 0; pass < kWarmUpPasses && video.IsPlaying(); ++pass)
        player.runtime->Loop().RunPass();
}

// The scene with the most objects and characters standing in it.
TQelObjRef BusiestScene(TQuelvarineGame& game) {
    const TQelObjRef gameObject = game.GetGameObject();
    std::vector<TQelObjRef> scenes, characters, objects;
    gameObject.GetLinksSorted(XmlId::GameSceneLinks, scenes);
    gameObject.GetLinksSorted(XmlId::GameCharacterLinks, characters);
    TQelObjRef busiest;
    size_t most = 0;
    for (const TQelObjRef& scene : scenes) {
        scene.GetLinksSorted(XmlId::SceneObjects, objects);
        size_t count = objects.size();
        for (const TQelObjRef& character : characters)
            if (character.GetLink(XmlId::CharacterScene) == scene) ++count;
        if (busiest.IsEmpty() || count > most) {
            busiest = scene;
            most = count;
        }
    }
    return busiest;
}

// The first character is made current in the hall, which first gets that many more values.
void EnterHall(TPlayer& player, int values) {
    TQelObjRef hall;
    player.game->FindObjectByName(u"Hall", TableId::Scenes, hall);
    for (int i = 0; i < values; ++i) {
        TQelObjRef value = player.game->CreateObject(TableId::Values, hall, XmlId::SceneValues, false);
        value.SetName(TUtf8String(("value" + std::to_string(i)).c_str()));
        value.SetInt(XmlId::ValueInt, i, 2);
    }
    TGameControl& control = player.runtime->Control();
    control.SetCurrentCharacter(player.game->GetGameObject().GetLink(XmlId::GameFirstCharacter), hall);
    if (control.GetSceneControl().GetCurrentScene() != hall) control.GetSceneControl().ChangeScene(hall);
}

void PlayerDemoFirstFrame(benchmark::State& state) {
    if (DemoGame().empty()) state.SkipWithError("the demo game was not generated");
    for (auto _ : state) {
        TPlayer player;
        if (!StartPlayer(player)) state.SkipWithError("the player did not start");
        player.runtime->Loop().RunPass();
        glFinish();
        state.PauseTiming();
        ShutdownPlayer(player);
        state.ResumeTiming();
    }
}
BENCHMARK(PlayerDemoFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The demo's garden, where the gardener is drawn as a 3D model: its passes and the copy of their
// picture into the scene.
TQelObjRef GardenScene(TQuelvarineGame& game) {
    TQelObjRef garden;
    game.FindObjectByName(u"Garden", TableId::Scenes, garden);
    return garden;
}

using SceneChoice = TQelObjRef (*)(TQuelvarineGame&);

// Starts the player in the scene chosen, its pictures loaded and built; false when it did not start.
bool StartInScene(TPlayer& player, benchmark::State& state, SceneChoice choice) {
    if (DemoGame().empty()) state.SkipWithError("the demo game was not generated");
    if (!StartPlayer(player)) {
        state.SkipWithError("the player did not start");
        return false;
    }
    SkipIntroVideo(player);
    const TQelObjRef scene = choice(*player.game);
    TGameControl& control = player.runtime->Control();
    const TQelObjRef hero = player.game->GetGameObject().GetLink(XmlId::GameFirstCharacter);
    // The hero stands in the scene when it is his; the scene is shown either way (the hero is
    // already current while the title is shown, and making him current again changes nothing).
    if (hero.GetLink(XmlId::CharacterScene) == scene) control.SetCurrentCharacter(hero, scene);
    if (control.GetSceneControl().GetCurrentScene() != scene) control.GetSceneControl().ChangeScene(scene);
    // Pictures preload and the scene builds in the first frames.
    for (int pass = 0; pass < kWarmUpPasses; ++pass)
        player.runtime->Loop().RunPass();
    state.SetLabel(scene.GetName().ToStdString());
    return true;
}

void PlayerDemoScene(benchmark::State& state, SceneChoice choice) {
    TPlayer player;
    if (!StartInScene(player, state, choice)) return;
    TPlayerLoop& loop = player.runtime->Loop();
    // Both sides wait for the frame's drawing: the offscreen driver's swap does not.
    for (auto _ : state) {
        loop.RunPass();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    ShutdownPlayer(player);
}

// The scene's frames as a bare program draws them: a run of the player's frames recorded (clears,
// quads, the model's passes, uploads, render targets, copies), then drawn again in turn in a window
// of the same size (bench/SceneReplay.h). The run holds several frames of the hall's video.
void BareSceneFrames(benchmark::State& state, SceneChoice choice) {
    Recording recording;
    {
        TPlayer player;
        if (!StartInScene(player, state, choice)) return;
        StartRecording();
        for (int pass = 0; pass < kRecordedFrames; ++pass) {
            if (pass > 0) NextRecordedFrame();
            player.runtime->Loop().RunPass();
            glFinish();
        }
        recording = StopRecording();
        ShutdownPlayer(player);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    SceneReplayWindow bare;
    if (!bare.Open(kWidth, kHeight, recording)) {
        state.SkipWithError("no context or shader");
        return;
    }
    for (int pass = 0; pass < kWarmUpPasses; ++pass)
        bare.Frame();
    for (auto _ : state) {
        bare.Frame();
        glFinish();
    }
    size_t draws = 0;
    for (const RecordedFrame& frame : recording.frames)
        draws += frame.draws.size();
    state.counters["draws"] = double(draws) / double(recording.frames.size()); // per frame
    state.counters["skipped"] = double(recording.skippedDraws);
    state.counters["programs"] = double(recording.programs.size());
    state.counters["textures"] = double(recording.textures.size());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    bare.Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The busiest scene (the most objects and characters) and the garden, each beside its bare frames.
[[maybe_unused]] const bool kSceneCases = [] {
    const std::pair<const char*, SceneChoice> scenes[] = {{"Busiest", &BusiestScene}, {"Garden", &GardenScene}};
    for (const auto& [name, choice] : scenes) {
        benchmark::RegisterBenchmark(("PlayerDemo" + std::string(name) + "Scene").c_str(), PlayerDemoScene, choice)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(kMeasuredFrames);
        benchmark::RegisterBenchmark(("Bare" + std::string(name) + "SceneFrames").c_str(), BareSceneFrames, choice)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(kMeasuredFrames);
    }
    return true;
}();

// Arg 3: console open on 1,000 lines and the statistics overlay on; 0: both off; 1 and 2: the
// console alone and the overlay alone.
void PlayerDemoHallConsole(benchmark::State& state) {
    if (DemoGame().empty()) state.SkipWithError("the demo game was not generated");
    TPlayer player;
    if (!StartPlayer(player)) {
        state.SkipWithError("the player did not start");
        return;
    }
    SkipIntroVideo(player);
    EnterHall(player, 0);
    TDebugConsole& console = player.runtime->Console();
    console.SetStatisticsOverlay((state.range(0) & 2) != 0);
    if ((state.range(0) & 1) != 0) {
        console.SetOpen(true);
        while (console.GetOutputLines().size() < 1000) {
            console.HandleKey(kConsoleTextInput, u"HELP", 0, 0);
            console.HandleKey(kConsoleKeyDown, wxString(), SDLK_RETURN, 0);
        }
        state.counters["lines"] = double(console.GetOutputLines().size());
    }
    TPlayerLoop& loop = player.runtime->Loop();
    for (int pass = 0; pass < kWarmUpPasses; ++pass)
        loop.RunPass();
    for (auto _ : state) {
        loop.RunPass();
        glFinish();
    }
    ShutdownPlayer(player);
}
BENCHMARK(PlayerDemoHallConsole)
    ->Arg(0)
    ->Arg(3)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kMeasuredFrames);

// Arg 0: inspector closed; 1: open on the Values page of 1,000 values; 2: open on the Sounds
// page over one playing container of 200 buses; 3: inspector closed, every overlay switch on.
void PlayerDemoHallInspector(benchmark::State& state) {
    if (DemoGame().empty()) state.SkipWithError("the demo game was not generated");
    TPlayer player;
    if (!StartPlayer(player)) {
        state.SkipWithError("the player did not start");
        return;
    }
    SkipIntroVideo(player);
    EnterHall(player, 1000);
    soundengine::AudioVoice* voice = nullptr;
    if (state.range(0) == 2) {
        auto root = std::make_unique<soundengine::MixBus>();
        root->name = "root";
        for (int i = 1; i < 200; ++i) {
            auto bus = std::make_unique<soundengine::MixBus>();
            bus->name = "bus" + std::to_string(i);
            root->children.push_back(std::move(bus));
        }
        voice = new soundengine::AudioVoice(std::move(root));
        voice->state = soundengine::AudioVoice::kPaused;
        TMutexLock lock(soundengine::ContainerVoicesLock());
        soundengine::ContainerVoices().push_back(voice);
    }
    TDebugInspector& inspector = player.runtime->Inspector();
    if (state.range(0) == 1 || state.range(0) == 2) {
        inspector.SetVisible(true);
        inspector.BuildWindow();
        inspector.PressTab(state.range(0) == 1 ? 6 : 9);
    }
    if (state.range(0) == 3) GetDebugDrawSwitches() = {true, true, true, true};
    TPlayerLoop& loop = player.runtime->Loop();
    for (int pass = 0; pass < kWarmUpPasses; ++pass)
        loop.RunPass();
    for (auto _ : state) {
        loop.RunPass();
        glFinish();
    }
    GetDebugDrawSwitches() = {};
    if (voice) {
        TMutexLock lock(soundengine::ContainerVoicesLock());
        std::erase(soundengine::ContainerVoices(), voice);
        delete voice;
    }
    ShutdownPlayer(player);
}
BENCHMARK(PlayerDemoHallInspector)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kMeasuredFrames);

// What the overlay reads from /proc once per frame: processor times and private bytes.
void OverlayProcReads(benchmark::State& state) {
    TProcessorTimes system, process;
    uint64_t bytes = 0;
    for (auto _ : state) {
        ReadSystemTimes(system);
        ReadProcessTimes(process);
        bytes += ReadPrivateBytes();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(OverlayProcReads)->Unit(benchmark::kMicrosecond);

void BareFirstFrame(benchmark::State& state) {
    if (DemoGame().empty()) state.SkipWithError("no environment");
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) state.SkipWithError("no SDL video");
        BareGLWindow bare;
        if (!bare.Open(kWidth, kHeight)) state.SkipWithError("no context");
        bare.Frame();
        glFinish();
        state.PauseTiming();
        bare.Close();
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BareFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BareFrames(benchmark::State& state) {
    if (DemoGame().empty() || SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    BareGLWindow bare;
    if (!bare.Open(kWidth, kHeight)) state.SkipWithError("no context");
    for (int pass = 0; pass < kWarmUpPasses; ++pass)
        bare.Frame();
    for (auto _ : state) {
        bare.Frame();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    bare.Close();
    SDL_Quit();
}
BENCHMARK(BareFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);

} // namespace
