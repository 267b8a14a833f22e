// How long the bus page's per-frame push of 50 live value spinners holds the container voice
// lock, which the audio thread needs for every mixing period (about 5.3 ms): beside the same
// 50 values written straight into the running tree's fields, and beside the audio thread's
// own render of one period of that tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EditorBenchGame.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/MixBus.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/audio/LiveValueControls.h"
#include "editor/audio/MixTracksEditor.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"
#include "gui/core/GridSizer.h"
#include "platform/TMutex.h"

using namespace soundengine;

namespace {

constexpr int kValues = 50;
constexpr int kBlendTracks = 25;
constexpr int kChildren = 4;
// One period of the audio layer (256 frames at 48 kHz) in the tree's 44.1 kHz stereo values.
constexpr int32_t kPeriodValues = 2 * 256 * 44100 / 48000;

// A steady two-second tone, made once per run, so that every period has sound.
std::string ToneFile() {
    const std::string path = "/tmp/qel-live-value-bench-tone.wav";
    const std::string command =
        "ffmpeg -v error -nostdin -y -f lavfi -i 'sine=frequency=440:sample_rate=44100:duration=2' '" + path +
        "'";
    if (std::system(command.c_str()) != 0) std::abort();
    return path;
}

// A mix container of four sounds whose 25 blend tracks and 25 automations (of the children's
// pans) each follow a value of their own, playing as a preview, with its grid of 50 spinners
// and one row per blend track in the page's blend-track area.
struct Preview {
    Preview() {
        const TQelObjRef root = game.game.GetGameObject();
        TQelObjRef band =
            game.game.CreateObject(TableId::AudioBusses, root, XmlId::GameAudioContainerLinks, false);
        band.SetInt(XmlId::AudioBusType, kMixBus, TQuelvarineObject::kStoreAndNotify);
        std::string tracks, automations;
        for (int i = 0; i < kValues; ++i) {
            const TQelObjRef value =
                game.game.CreateObject(TableId::Values, band, XmlId::AudioBusValues, false);
            value.SetName(TUtf8String(("Value " + std::to_string(i)).c_str()));
            value.SetInt(XmlId::ValueRandomMax, i % 2 ? 1 : 100, TQuelvarineObject::kStoreAndNotify);
            const std::string entry = "{'sid':" + std::to_string(value.GetId().id);
            const std::string child = std::to_string(i % kChildren);
            std::string& list = i < kBlendTracks ? tracks : automations;
            list += (list.empty() ? "" : ",") + entry +
                    (i < kBlendTracks ? ",'c':[{'id':" + child + ",'s':0,'l':1}]}"
                                      : ",'tid':" + child + ",'t':1,'m':2}");
        }
        band.SetString(
            XmlId::AudioBusSettings,
            TUtf8String(
                ("[{'type':'mix','blendtracks':[" + tracks + "],'auto':[" + automations + "]}]").c_str()),
            TQuelvarineObject::kStoreAndNotify);
        const std::string tone = ToneFile();
        for (int i = 0; i < kChildren; ++i) {
            TQelObjRef sound =
                game.game.CreateObject(TableId::AudioBusses, band, XmlId::AudioBusLinks, false);
            sound.SetInt(XmlId::AudioBusType, kSoundBus, TQuelvarineObject::kStoreAndNotify);
            sound.SetString(
                XmlId::AudioBusSettings,
                TUtf8String(
                    ("[{'type':'sound','volume':0,'loops':0,'looping':true,'src':'qelpath:" + tone + "'}]")
                        .c_str()),
                TQuelvarineObject::kStoreAndNotify);
        }
        runtime = BuildBusTree(band);
        voice = new AudioVoice(runtime->Clone());
        // Past the start, where the streams fill and the gains ramp up from silence.
        std::vector<float> buffer(kPeriodValues);
        for (int i = 0; i < 20; ++i)
            voice->root->Render(buffer.data(), kPeriodValues);
        {
            TMutexLock lock(ContainerVoicesLock());
            ContainerVoices().push_back(voice);
        }
        blendTrackArea.SetSizer(new AlignSizer);
        for (size_t i = 0; i < kBlendTracks; ++i) {
            auto* row = new MixTracksEditor;
            static_cast<AlignSizer*>(blendTrackArea.GetSizer())->Add(row);
            row->Fill(static_cast<MixBus&>(*runtime), i, &game.game);
        }
        grid.SetSizer(new GridSizer);
        ShowLiveValues(grid, &blendTrackArea, voice, nullptr);
    }
    ~Preview() { DeleteContainerVoices(); }

    EditorGame game;
    std::unique_ptr<AudioBus> runtime;
    AudioVoice* voice = nullptr;
    Container blendTrackArea{""};
    Container grid{""};
};

Preview& ThePreview() {
    static Preview preview;
    return preview;
}

// The pause button's push before a draw: the lock is held from its start to its end.
void BM_LiveValueLockHoldPerFrame(benchmark::State& state) {
    Preview& preview = ThePreview();
    if (preview.grid.GetChildren().size() != 2 * kValues) state.SkipWithError("the grid lacks spinners");
    for (auto _ : state)
        PushLiveValues(preview.grid);
}
BENCHMARK(BM_LiveValueLockHoldPerFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the 50 values written straight into the running tree's fields under the lock.
void BM_PlainLockHoldPerFrame(benchmark::State& state) {
    Preview& preview = ThePreview();
    auto& mix = static_cast<MixBus&>(*preview.voice->root);
    // Two values inside every range, so that the tree keeps sounding for the render below.
    float x = 0;
    for (auto _ : state) {
        TMutexLock lock(ContainerVoicesLock());
        for (BlendTrack& track : mix.blendTracks)
            track.value = x;
        for (Automation& automation : mix.automations)
            automation.value = x;
        benchmark::DoNotOptimize(mix.blendTracks.data());
        x = 0.5f - x;
    }
}
BENCHMARK(BM_PlainLockHoldPerFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the audio thread itself does with the same tree in one mixing period.
void BM_AudioThreadMixingPeriod(benchmark::State& state) {
    Preview& preview = ThePreview();
    std::vector<float> buffer(kPeriodValues);
    int32_t rendered = 0;
    float peak = 0;
    for (auto _ : state) {
        TMutexLock lock(ContainerVoicesLock());
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        rendered = preview.voice->root->Render(buffer.data(), kPeriodValues);
        peak = std::max(peak, *std::max_element(buffer.begin(), buffer.end()));
    }
    // A silent tree would make the reference meaningless.
    if (rendered < kPeriodValues || peak <= 0) state.SkipWithError("the tree rendered silence");
}
BENCHMARK(BM_AudioThreadMixingPeriod)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
