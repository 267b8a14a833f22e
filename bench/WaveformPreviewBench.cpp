// The waveform preview of a voice file: opening and peak-decoding a five-minute Ogg Vorbis
// file for the waveform, and the audio mixer's waveform cache loading it and building its
// columns, beside the ffmpeg program decoding the same file to nothing; the waveform view's
// first draw of that file on the GUI thread while the worker reads it, and a second view of
// the same file drawn from the first one's summary; and one
// step of the spoken text control through 100 dialog parts (bound to the next part and drawn,
// its voice's waveform read on that draw), with three-second voices and with the long file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "audio/engine/WaveformSummary.h"
#include "editor/controls/WaveformData.h"
#include "audio/engine/SharedWaveformSummary.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/AudioWaveformComponent.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TextLanguages.h"
#include "gui/core/Container.h"
#include "platform/MessageLog.h"

namespace {

constexpr int kDialogParts = 100;

// A stereo Ogg Vorbis file of the length in the temporary folder, made once per run.
std::string OggFile(int seconds) {
    const std::string path = "/tmp/qel-waveform-bench-" + std::to_string(seconds) + "s.ogg";
    if (FILE* existing = std::fopen(path.c_str(), "rb")) {
        std::fclose(existing);
        return path;
    }
    const std::string command = "ffmpeg -v error -nostdin -y -f lavfi -i 'sine=frequency=440:sample_rate=44100:duration=" +
                                std::to_string(seconds) +
                                "' -f lavfi -i 'anoisesrc=sample_rate=44100:amplitude=0.2:duration=" +
                                std::to_string(seconds) + "' -filter_complex amerge=inputs=2 -c:a libvorbis -q:a 4 '" +
                                path + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    return path;
}

void BM_OpenAndPeakDecodeFiveMinuteOgg(benchmark::State& state) {
    const std::string path = OggFile(300);
    std::vector<int16_t> peaks;
    std::vector<uint16_t> levels;
    int32_t rate = 0, channels = 0;
    int64_t duration = 0;
    for (auto _ : state) {
        if (!BuildWaveformSummary(Utf8ToWxString(path), peaks, levels, rate, channels, duration))
            state.SkipWithError("the file did not decode");
        benchmark::DoNotOptimize(peaks.data());
    }
    state.counters["duration_s"] = double(duration) / 1000.0;
}
BENCHMARK(BM_OpenAndPeakDecodeFiveMinuteOgg)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The mixer's waveform: the peaks read, then the columns of a 1,000-pixel view of the whole file.
void BM_MixerWaveformFiveMinuteOgg(benchmark::State& state) {
    const std::string path = OggFile(300);
    for (auto _ : state) {
        WaveformData data;
        if (!data.Load(Utf8ToWxString(path))) state.SkipWithError("the file did not decode");
        data.zoom = float(data.peaks.size() / 1000 + 1);
        data.BuildColumns(0, 1000, 0);
        benchmark::DoNotOptimize(data.columns.data());
    }
}
BENCHMARK(BM_MixerWaveformFiveMinuteOgg)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// What the GUI thread spends on the first draw of a view of the file: the read itself runs on
// the summary worker, waited for outside the timing.
void BM_WaveformViewFirstDrawFiveMinuteOgg(benchmark::State& state) {
    const std::string path = OggFile(300);
    for (auto _ : state) {
        AudioWaveformComponent view;
        view.SetRect({0, 0, 1000, 200});
        view.SetFile(path);
        view.Draw();
        state.PauseTiming();
        if (!view.GetSummary()) state.SkipWithError("no summary asked for");
        else view.GetSummary()->Wait();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WaveformViewFirstDrawFiveMinuteOgg)->Unit(benchmark::kMicrosecond)->Iterations(5)->UseRealTime();

// A second view of the file while the first one shows it: no second read.
void BM_WaveformSecondViewFiveMinuteOgg(benchmark::State& state) {
    const std::string path = OggFile(300);
    AudioWaveformComponent first;
    first.SetFile(path);
    first.Draw();
    first.GetSummary()->Wait();
    for (auto _ : state) {
        AudioWaveformComponent second;
        second.SetRect({0, 0, 1000, 200});
        second.SetFile(path);
        second.Draw();
        if (second.GetSummary() != first.GetSummary() || second.GetDuration() == 0)
            state.SkipWithError("the summary was not shared");
    }
}
BENCHMARK(BM_WaveformSecondViewFiveMinuteOgg)->Unit(benchmark::kMicrosecond)->Iterations(20)->UseRealTime();

// The ffmpeg program's own decode of the file: its real time from -benchmark.
void BM_FfmpegNullDecodeFiveMinuteOgg(benchmark::State& state) {
    const std::string path = OggFile(300);
    for (auto _ : state) {
        const std::string command =
            "ffmpeg -hide_banner -nostdin -benchmark -threads 1 -i '" + path + "' -f null - 2>&1";
        FILE* out = popen(command.c_str(), "r");
        if (!out) std::abort();
        char line[512];
        double seconds = 0;
        while (std::fgets(line, sizeof line, out))
            if (const char* rtime = std::strstr(line, "rtime=")) seconds = std::atof(rtime + 6);
        if (pclose(out) != 0 || seconds <= 0) std::abort();
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FfmpegNullDecodeFiveMinuteOgg)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// Arg 0: each part speaks a three-second voice; 1: each speaks the five-minute file.
void BM_StepThroughDialogParts(benchmark::State& state) {
    SetLogLevel(LOG_ERROR);
    const std::string voice = OggFile(state.range(0) ? 300 : 3);
    TQuelvarineGame game;
    SetEditorGame(&game);
    RegisterEditorFieldNames();
    InitEditorCommandSystem(&game);
    const TQelObjRef language =
        game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
    SetCurrentTextLanguage(language);
    const TQelObjRef dialog = game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false);
    std::vector<TQelObjRef> parts;
    for (int i = 0; i < kDialogParts; ++i) {
        const TQelObjRef part = game.CreateObject(TableId::DialogParts, dialog, XmlId::DialogDialogParts, false);
        const TQelObjRef text = game.CreateObject(TableId::Texts, part, XmlId::DialogPartText, false);
        text.SetTextList(XmlId::TextTextLanguages,
                         {{TUtf8String(("Line " + std::to_string(i)).c_str()), TUtf8String(voice.c_str()),
                           language.GetId().id}},
                         0);
        parts.push_back(part);
    }
    {
        Container parent("parent");
        auto* control = new QelLangTextCtrlEx(0);
        parent.GetChildren().push_back(control);
        control->SetParent(&parent);
        control->SetRect({0, 0, 600, 300});
        control->SetMode(0);
        size_t next = 0;
        for (auto _ : state) {
            control->SetObject(parts[next], XmlId::DialogPartText);
            control->Layout();
            control->Draw();
            next = (next + 1) % parts.size();
        }
    }
    FlushLinkNotifications();
    ShutdownEditorCommandSystem();
    CurrentTextLanguage().Reset();
    SetEditorGame(nullptr);
}
BENCHMARK(BM_StepThroughDialogParts)->Arg(0)->Iterations(kDialogParts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepThroughDialogParts)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
