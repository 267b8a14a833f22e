// Movies: 10 s 1080p60 H.264 and VP9 clips decoded as the movie player decodes them (threads
// "auto") and presented through its video frame on the renderer as fast as possible, against
// `ffmpeg -benchmark -i clip -f null -` decoding the same clip in the same run; and a 720p30
// clip with sound played by the movie player in real time: the pictures it dropped and the
// difference of its sound and picture clocks. The clips are made with the ffmpeg program at
// the first run. Everything is drawn in the movie preview window. Run under xvfb-run (Mesa
// llvmpipe).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "audio/al/AudioLayer.h"
#include "audio/movie/MoviePlayer.h"
#include "audio/movie/MoviePreviewWindow.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TVideoFrame.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

struct MovieClip {
    const char* path;
    const char* make; // the ffmpeg arguments that write it
};

const MovieClip kClips[] = {
    {"/tmp/qel-movie-bench-1080p60.mp4",
     "-f lavfi -i testsrc2=s=1920x1080:r=60:d=10 -c:v libx264 -preset veryfast -pix_fmt yuv420p"},
    {"/tmp/qel-movie-bench-1080p60.webm",
     "-f lavfi -i testsrc2=s=1920x1080:r=60:d=10 -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -row-mt 1 "
     "-b:v 6M -pix_fmt yuv420p"},
    {"/tmp/qel-movie-bench-720p30.mp4",
     "-f lavfi -i testsrc2=s=1280x720:r=30:d=10 -f lavfi -i sine=f=440:d=10 -c:v libx264 -preset veryfast "
     "-pix_fmt yuv420p -c:a aac"},
};

const char* ClipPath(int64_t index) {
    const MovieClip& clip = kClips[index];
    if (FILE* existing = std::fopen(clip.path, "rb")) {
        std::fclose(existing);
        return clip.path;
    }
    const std::string command = std::string("ffmpeg -v error -y ") + clip.make + " '" + clip.path + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    return clip.path;
}

// The movie preview window: the movie's own window and renderer, as a standalone player has.
struct Stage {
    GraphicsInterface* renderer = nullptr;
    ALCdevice device = 0;
    ALCcontext context = 0;

    Stage() {
        if (!OpenMoviePreviewWindow()) std::abort();
        // Frames as fast as they are drawn, not at the display's rate.
        SDL_GL_SetSwapInterval(0);
        renderer = MoviePreviewRenderer();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = alcOpenDevice(nullptr);
        context = alcCreateContext(device, nullptr);
    }
    // The sound device's thread stops before the process's statics go.
    ~Stage() {
        alcDestroyContext(context);
        alcCloseDevice(device);
        CloseMoviePreviewWindow();
    }
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

// Decodes the whole clip with the player's decoder options, each picture converted and drawn
// as a whole frame when a renderer is given; the number of pictures.
int64_t DecodeAndPresent(const char* path, GraphicsInterface* renderer) {
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path, nullptr, nullptr) < 0) std::abort();
    avformat_find_stream_info(input, nullptr);
    const int index = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    AVStream* stream = input->streams[index];
    AVCodecContext* codec = avcodec_alloc_context3(nullptr);
    avcodec_parameters_to_context(codec, stream->codecpar);
    codec->pkt_timebase = stream->time_base;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "threads", "auto", 0);
    if (avcodec_open2(codec, avcodec_find_decoder(codec->codec_id), &options) < 0) std::abort();
    av_dict_free(&options);
    std::optional<TVideoFrame> surface;
    if (renderer) surface.emplace(*renderer, codec->width, codec->height, true);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int64_t pictures = 0;
    const auto present = [&] {
        while (avcodec_receive_frame(codec, frame) >= 0) {
            ++pictures;
            if (!renderer) continue;
            renderer->BeginFrame(true, 0);
            surface->ConvertYuv({frame->data[0],
                                 frame->data[1],
                                 frame->data[2],
                                 nullptr,
                                 {frame->linesize[0], frame->linesize[1], frame->linesize[2], 0}});
            surface->Draw(nullptr, -1, -1, -2, -2, 0xFFFFFFFF);
            renderer->EndFrame(true, false);
        }
    };
    while (av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == index) {
            avcodec_send_packet(codec, packet);
            present();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(codec, nullptr);
    present();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&input);
    return pictures;
}

void BM_PlayerDecodeAndPresent(benchmark::State& state) {
    Stage& stage = TheStage();
    const char* path = ClipPath(state.range(0));
    int64_t pictures = 0;
    for (auto _ : state)
        pictures += DecodeAndPresent(path, stage.renderer);
    state.counters["pictures/s"] = benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
}
// One pass per repetition, here and below: a presented pass takes about 10 s on llvmpipe.
BENCHMARK(BM_PlayerDecodeAndPresent)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The decoding alone, with the player's options: what the presentation adds is the difference.
void BM_PlayerDecodeOnly(benchmark::State& state) {
    const char* path = ClipPath(state.range(0));
    int64_t pictures = 0;
    for (auto _ : state)
        pictures += DecodeAndPresent(path, nullptr);
    state.counters["pictures/s"] = benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerDecodeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The ffmpeg program's own decode of the clip: its real time from -benchmark.
void BM_FfmpegToolDecode(benchmark::State& state) {
    const char* path = ClipPath(state.range(0));
    int64_t pictures = 0;
    for (auto _ : state) {
        const std::string command =
            std::string("ffmpeg -hide_banner -nostdin -benchmark -threads auto -i '") + path +
            "' -f null - 2>&1";
        FILE* out = popen(command.c_str(), "r");
        if (!out) std::abort();
        char line[512];
        double seconds = 0;
        while (std::fgets(line, sizeof line, out)) {
            const char* rtime = std::strstr(line, "rtime=");
            if (rtime) seconds = std::atof(rtime + 6);
        }
        if (pclose(out) != 0 || seconds <= 0) std::abort();
        state.SetIterationTime(seconds);
        pictures += 600;
    }
    state.counters["pictures/s"] = benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FfmpegToolDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The movie player in real time on the 720p30 clip with sound: dropped pictures and the
// sound clock minus the picture clock.
void BM_PlayerRealTime720p30(benchmark::State& state) {
    Stage& stage = TheStage();
    const char* path = ClipPath(2);
    int32_t dropped = 0;
    double worst = 0, sum = 0;
    int64_t samples = 0;
    for (auto _ : state) {
        MoviePlayer player;
        player.Init(false);
        MovieOpenRequest request;
        request.path = Utf8ToWxString(path);
        request.renderer = stage.renderer;
        player.Open(request);
        while (player.Update()) {
            dropped = player.DroppedPictures();
            const double difference = player.ClockDifference();
            if (player.GetTime() > 0.5f && !std::isnan(difference)) {
                worst = std::max(worst, std::fabs(difference));
                sum += difference;
                ++samples;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    state.counters["dropped"] = dropped;
    state.counters["drift mean ms"] = samples ? sum / double(samples) * 1000 : 0;
    state.counters["drift worst ms"] = worst * 1000;
}
BENCHMARK(BM_PlayerRealTime720p30)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
