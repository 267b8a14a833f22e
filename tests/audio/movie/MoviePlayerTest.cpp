// The movie player on clips made at test time: opening failures, playing to the end,
// duration, seeking, looping, pausing, sound formats and many open/close cycles. Pictures
// are timed without a renderer; sound goes to SDL's dummy device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "audio/al/AudioLayer.h"
#include "audio/movie/MoviePlayer.h"
#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "platform/ContainerMode.h"
#include "platform/MessageLog.h"
#include "tests/audio/movie/MovieClipWriter.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

using Clock = std::chrono::steady_clock;

class MovieLogCapture {
public:
    MovieLogCapture() : file_(tmpfile()), level_(GetLogLevel()) {
        SetLogFile(file_);
        SetLogLevel(LOG_INFO);
    }
    ~MovieLogCapture() {
        SetLogFile(nullptr);
        SetLogLevel(level_);
        fclose(file_);
    }
    std::string Text() {
        std::string text(16384, '\0');
        rewind(file_);
        text.resize(fread(text.data(), 1, text.size(), file_));
        return text;
    }

private:
    FILE* file_;
    int32_t level_;
};

class MoviePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(alcCreateContext(alcOpenDevice(nullptr), nullptr), 1);
    }
    void TearDown() override {
        alcDestroyContext(1);
        for (const std::string& path : made_)
            std::remove(path.c_str());
    }

    std::string Clip(const std::string& name, const MovieClipSpec& spec) {
        const std::string path = TempMoviePath(name);
        made_.push_back(path);
        EXPECT_TRUE(WriteMovieClip(path, spec)) << name;
        return path;
    }
    std::string TextFile(const std::string& name, const std::string& content) {
        const std::string path = TempMoviePath(name);
        made_.push_back(path);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static void OpenPlayer(MoviePlayer& player, const std::string& path) {
        ASSERT_TRUE(player.Init(false));
        MovieOpenRequest request;
        request.path = Utf8ToWxString(path);
        ASSERT_TRUE(player.Open(request));
    }

    // Runs the standalone pump until the movie ends; the seconds it took, or -1 on time-out.
    static double PlayToEnd(MoviePlayer& player, double limit) {
        const auto start = Clock::now();
        while (player.Update()) {
            if (std::chrono::duration<double>(Clock::now() - start).count() > limit) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Plays for the given seconds; false when the movie ended before.
    static bool PlayFor(MoviePlayer& player, double seconds) {
        const auto start = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
            if (!player.Update()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Pumps until the sound clock runs (opening is slow on a loaded machine); its time then.
    static float WaitForSound(MoviePlayer& player) {
        for (int i = 0; i < 2000 && player.GetTime() <= 0; ++i) {
            if (!player.Update()) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return player.GetTime();
    }

    std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> made_;
};

double ContainerDuration(const std::string& path) {
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return -1;
    avformat_find_stream_info(input, nullptr);
    const double seconds = double(input->duration / 1000) / 1000.0;
    avformat_close_input(&input);
    return seconds;
}

TEST_F(MoviePlayerTest, UnplayableFilesEndAtTheFirstUpdateWithTheirLogLine) {
    MovieClipSpec spec;
    const std::string good = Clip("good.mkv", spec);
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {TempMoviePath("missing.mkv"), "Could not open file"},
        {TextFile("text.mp4", "This is not a movie, only a text that calls itself one.\n"),
         "Could not open video file"},
        {TextFile("empty.mkv", ""), "Could not open video file"},
        {TextFile("head.mkv", bytes.substr(0, 40)), "Could not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MovieLogCapture log;
        MoviePlayer player;
        OpenPlayer(player, c.path);
        EXPECT_GE(PlayToEnd(player, 5), 0);
        EXPECT_FALSE(player.Update());
        EXPECT_EQ(player.GetDuration(), 0);
        EXPECT_NE(log.Text().find(c.message), std::string::npos) << log.Text();
        EXPECT_TRUE(MoviePlayer::Players().size() == 0);
    }
}

TEST_F(MoviePlayerTest, TruncatedFilePlaysWhatItHoldsAndEnds) {
    MovieClipSpec spec;
    const std::string good = Clip("whole.mkv", spec);
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string cut = TextFile("cut.mkv", bytes.substr(0, bytes.size() / 2));
    MoviePlayer player;
    OpenPlayer(player, cut);
    const double seconds = PlayToEnd(player, 10);
    EXPECT_GE(seconds, 0) << "the truncated movie never ended";
    EXPECT_LT(seconds, 3.0); // it ends: no wait for the missing half
}

TEST_F(MoviePlayerTest, CorruptedBytesInsideAMovieAreSkippedAndItStillEnds) {
    MovieClipSpec spec;
    const std::string bytes = Bytes(Clip("intact.mkv", spec));
    struct Case {
        const char* name;
        size_t from, every, count; // count bytes overwritten at from, from + every, ...
    };
    const Case cases[] = {
        {"block.mkv", bytes.size() / 3, 1, 4096},
        {"sprinkled.mkv", 200, 97, bytes.size() / 97 - 3},
    };
    std::mt19937 random(63);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = bytes;
        for (size_t i = 0; i < c.count && c.from + i * c.every < damaged.size(); ++i)
            damaged[c.from + i * c.every] = char(random());
        MoviePlayer player;
        OpenPlayer(player, TextFile(c.name, damaged));
        const double seconds = PlayToEnd(player, 10);
        EXPECT_GE(seconds, 0) << "the damaged movie never ended";
        EXPECT_LT(seconds, 3.5);
        EXPECT_TRUE(MoviePlayer::Players().empty());
    }
}

TEST_F(MoviePlayerTest, EveryVideoCodecPlaysInRealTimeDroppingFewPictures) {
    struct Case {
        const char *name, *container, *video;
        AVPixelFormat pixels;
        const char* audio;
        AVSampleFormat samples;
    };
    const Case cases[] = {
        {"h264.mp4", "mp4", "libx264", AV_PIX_FMT_YUV420P, "aac", AV_SAMPLE_FMT_FLTP},
        {"vp9.webm", "webm", "libvpx-vp9", AV_PIX_FMT_YUV420P, "libopus", AV_SAMPLE_FMT_FLT},
        {"vp9-alpha.webm", "webm", "libvpx-vp9", AV_PIX_FMT_YUVA420P, "libopus", AV_SAMPLE_FMT_FLT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieClipSpec spec;
        spec.container = c.container;
        spec.videoCodec = c.video;
        spec.pixelFormat = c.pixels;
        spec.audioCodec = c.audio;
        spec.sampleFormat = c.samples;
        MoviePlayer player;
        OpenPlayer(player, Clip(c.name, spec));
        int32_t shown = 0;
        player.frameCallbackA = [&shown] { ++shown; };
        ASSERT_GT(WaitForSound(player), 0);
        EXPECT_EQ(player.GetWidth(), 64);
        EXPECT_EQ(player.GetHeight(), 48);
        int32_t dropped = 0;
        const auto start = Clock::now();
        while (player.Update() && std::chrono::duration<double>(Clock::now() - start).count() < 10) {
            dropped = player.DroppedPictures();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_GT(seconds, 1.2);
        EXPECT_LT(seconds, 3.5);
        // Two seconds of 25 pictures: a few may come late on a loaded machine, not a third.
        EXPECT_LT(dropped, 16);
    }
}

// A movie whose pictures stop long before its sound: each standalone round returns to the
// owner's loop while it waits for a picture that does not come.
TEST_F(MoviePlayerTest, UpdateReturnsWhilePicturesDoNotCome) {
    const std::string path = TempMoviePath("one-picture.mkv");
    made_.push_back(path);
    const std::string command = "ffmpeg -v error -y -f lavfi -i color=c=gray:s=64x48:r=25:d=0.04 -f lavfi -i "
                                "sine=f=440:d=2 -c:v mpeg4 -c:a pcm_s16le '" +
                                path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    MoviePlayer player;
    OpenPlayer(player, path);
    double longest = 0;
    const auto start = Clock::now();
    for (bool playing = true; playing && std::chrono::duration<double>(Clock::now() - start).count() < 10;) {
        const auto round = Clock::now();
        playing = player.Update();
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - round).count());
    }
    EXPECT_GT(std::chrono::duration<double>(Clock::now() - start).count(), 1.5)
        << "the sound plays to its end";
    EXPECT_LT(longest, 0.5);
}

TEST_F(MoviePlayerTest, SoundAndPictureKeepTogetherOverAMinute) {
    MovieClipSpec spec;
    spec.seconds = 62;
    MoviePlayer player;
    OpenPlayer(player, Clip("minute.mkv", spec));
    ASSERT_GT(WaitForSound(player), 0);
    // Audio minus video clock, sampled every pump once both run; the first and the last five
    // seconds show whether the picture walks away from the sound.
    double early = 0, late = 0, worst = 0;
    int32_t earlyCount = 0, lateCount = 0;
    while (player.Update()) {
        const double time = player.GetTime(), difference = player.ClockDifference();
        if (time > 1 && !std::isnan(difference)) {
            worst = std::max(worst, std::fabs(difference));
            if (time < 6) {
                early += difference;
                ++earlyCount;
            } else if (time > 55 && time < 60) {
                late += difference;
                ++lateCount;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    ASSERT_GT(earlyCount, 100);
    ASSERT_GT(lateCount, 100);
    const double frame = 1.0 / spec.fps;
    EXPECT_LT(std::fabs(early / earlyCount), frame);
    EXPECT_LT(std::fabs(late / lateCount), frame);
    EXPECT_LT(std::fabs(late / lateCount - early / earlyCount), frame) << "drift over the minute";
    RecordProperty("worst clock difference ms", int(worst * 1000));
}

// Exported movies keep their scrambled head on disk: players undo it as they read and never
// write the file, so two may play it at once and a crash leaves it as the build wrote it.
TEST_F(MoviePlayerTest, ScrambledAndPlainMovieFilesAreNeverWrittenWhilePlayed) {
    MovieClipSpec spec;
    spec.seconds = 1;
    const std::string plain = Clip("plain.mkv", spec);
    const auto playTwoAtOnce = [&](const wxString& path, const std::string& file, bool scrambled) {
        SCOPED_TRACE(file);
        const std::string before = Bytes(file);
        const auto written = std::filesystem::last_write_time(file);
        MoviePlayer first, second;
        for (MoviePlayer* player : {&first, &second}) {
            ASSERT_TRUE(player->Init(false));
            MovieOpenRequest request;
            request.path = path;
            request.scrambled = scrambled;
            request.password = u"movie pw";
            ASSERT_TRUE(player->Open(request));
        }
        bool firstPlays = true, secondPlays = true, checkedDuring = false;
        const auto start = Clock::now();
        while ((firstPlays || secondPlays) &&
               std::chrono::duration<double>(Clock::now() - start).count() < 10) {
            firstPlays = firstPlays && first.Update();
            secondPlays = secondPlays && second.Update();
            if (!checkedDuring && first.GetTime() > 0.3f) {
                checkedDuring = true;
                EXPECT_GT(second.GetDuration(), 0.9f) << "both players read the movie";
                EXPECT_EQ(Bytes(file), before) << "changed during playback";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(checkedDuring) << "the movie did not play";
        EXPECT_FALSE(firstPlays || secondPlays) << "the movie did not end";
        EXPECT_EQ(Bytes(file), before);
        EXPECT_EQ(std::filesystem::last_write_time(file), written);
    };
    playTwoAtOnce(Utf8ToWxString(plain), plain, false);

    const std::string base = TempMoviePath("game.qel");
    const std::string exported = TempMoviePath("game.qv000"), main = TempMoviePath("Main.qel");
    made_.insert(made_.end(), {exported, main});
    TComposedFile writer;
    writer.InitWriterKind(0, TComposedFile::KindMovies, false);
    TComposedFile::PathMap paths;
    wxString member;
    ASSERT_TRUE(writer.AddFile(Utf8ToWxString(plain), member, paths, TFile::kHeadEnciphered));
    ASSERT_TRUE(writer.Write(false, Utf8ToWxString(base), u"movie pw", nullptr, nullptr, nullptr));
    ASSERT_NE(Bytes(exported).substr(0, 300), Bytes(plain).substr(0, 300));
    std::ofstream(main, std::ios::binary) << std::string("QEL5\0\0\0\0HDREND", 14);
    ASSERT_TRUE(OpenGameContainer(Utf8ToWxString(main), u""));
    OpenKindContainers(u"", u"", 0, u"", 0, u"", 0, u"", 0, 1, Utf8ToWxString(base));
    playTwoAtOnce(member, exported, true);
    TComposedFile::ClearMainTable();
    SetContainerMode(false);
    FreeContainerArrays();
}

TEST_F(MoviePlayerTest, ClipPlaysToItsEndInRealTimeWithTheContainersDuration) {
    MovieClipSpec spec;
    const std::string path = Clip("two.mkv", spec);
    MoviePlayer player;
    OpenPlayer(player, path);
    // Until the reader has opened the file there is nothing to wait for.
    for (int i = 0; i < 500 && player.GetWidth() == 0; ++i) {
        ASSERT_TRUE(player.Update());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_NEAR(player.GetDuration(), ContainerDuration(path), 0.0011);
    EXPECT_EQ(player.GetWidth(), 64);
    EXPECT_EQ(player.GetHeight(), 48);
    const double seconds = PlayToEnd(player, 10);
    EXPECT_GT(seconds, 1.7);
    EXPECT_LT(seconds, 3.5);
    EXPECT_TRUE(MoviePlayer::Players().empty());
}

TEST_F(MoviePlayerTest, SeekLandsWithinOnePicture) {
    MovieClipSpec spec;
    spec.seconds = 3;
    MoviePlayer player;
    OpenPlayer(player, Clip("seek.mkv", spec));
    ASSERT_GT(WaitForSound(player), 0);
    ASSERT_TRUE(PlayFor(player, 0.2));
    player.Seek(2.0f);
    // The clock is unknown from the seek until sound of the new position is handed over.
    float landed = player.GetTime();
    for (int i = 0; i < 2000 && landed < 1.5f; ++i) {
        ASSERT_TRUE(player.Update());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        landed = player.GetTime();
    }
    EXPECT_NEAR(landed, 2.0, 0.06);
    const double seconds = PlayToEnd(player, 5);
    EXPECT_GE(seconds, 0);
    EXPECT_LT(seconds, 1.6);
}

TEST_F(MoviePlayerTest, LoopingMovieNeverFinishes) {
    MovieClipSpec spec;
    spec.seconds = 0.5;
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        if (!sound) spec.audioCodec.clear();
        MoviePlayer player;
        OpenPlayer(player, Clip(sound ? "loop.mkv" : "loop-silent.mkv", spec));
        player.SetLoop(true);
        EXPECT_TRUE(PlayFor(player, 1.6));
        player.Close();
    }
}

TEST_F(MoviePlayerTest, PausedMovieHoldsItsClockAndTimeIsNeverNaN) {
    MovieClipSpec spec;
    MoviePlayer player;
    OpenPlayer(player, Clip("pause.mkv", spec));
    EXPECT_EQ(player.GetTime(), 0.0f);
    ASSERT_GT(WaitForSound(player), 0);
    ASSERT_TRUE(PlayFor(player, 0.3));
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    const float held = player.GetTime();
    ASSERT_TRUE(PlayFor(player, 0.5));
    EXPECT_NEAR(player.GetTime(), held, 0.001);
    player.Resume();
    ASSERT_TRUE(PlayFor(player, 0.3));
    EXPECT_GT(player.GetTime(), held + 0.15);
    EXPECT_FALSE(std::isnan(player.GetTime()));
    // The rest of the movie still plays to its end after the pause.
    const double rest = PlayToEnd(player, 5);
    EXPECT_GT(rest, 0.8);
}

TEST_F(MoviePlayerTest, SoundOnlyMoviePlaysToItsEndAndUpdateReturns) {
    MovieClipSpec spec;
    spec.videoCodec.clear();
    spec.seconds = 1;
    MoviePlayer player;
    OpenPlayer(player, Clip("sound.mkv", spec));
    const double seconds = PlayToEnd(player, 5);
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 2.5);
}

// A machine without an audio device: a movie with sound plays its pictures in real time and
// ends, and a sound-only movie lasts as long as its sound, both with a log line; the sound is
// taken at its pace though no device plays it.
TEST_F(MoviePlayerTest, WithoutAnAudioDeviceMoviesWithSoundStillEnd) {
    alcDestroyContext(1);
    ASSERT_FALSE(AudioLayerHasDevice());
    MovieLogCapture log;
    MovieClipSpec spec;
    spec.seconds = 1;
    MoviePlayer withPictures;
    OpenPlayer(withPictures, Clip("no-device.mkv", spec));
    const double seconds = PlayToEnd(withPictures, 5);
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 2.5);
    spec.videoCodec.clear();
    MoviePlayer soundOnly;
    OpenPlayer(soundOnly, Clip("no-device-sound.mkv", spec));
    const double sound = PlayToEnd(soundOnly, 5);
    EXPECT_GT(sound, 0.8);
    EXPECT_LT(sound, 2.5);
    EXPECT_NE(log.Text().find("No audio device"), std::string::npos) << log.Text();
}

// A clip of 50 pictures a second updated every 100 ms, as a game drawing fewer frames than the
// movie has pictures does: it ends within its length and a second, counted in updates, whether
// the sound clock leads, the movie has no sound or no device plays its sound. Late pictures give
// way, so an update shows the picture of its time instead of the next one in the file.
TEST_F(MoviePlayerTest, AMovieKeepsItsPaceWhenUpdatedLessOftenThanItHasPictures) {
    constexpr int32_t kUpdateMs = 100;
    constexpr double kSeconds = 2.0, kMargin = 1.0;
    const struct {
        const char* name;
        bool sound, device;
    } cases[] = {{"paced.mkv", true, true}, {"paced-silent.mkv", false, true}, {"paced-no-device.mkv", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.device) alcDestroyContext(1);
        ASSERT_EQ(AudioLayerHasDevice(), c.device);
        MovieClipSpec spec;
        spec.fps = 50;
        spec.seconds = kSeconds;
        if (!c.sound) spec.audioCodec.clear();
        MoviePlayer player;
        OpenPlayer(player, Clip(c.name, spec));
        int32_t updates = 0, dropped = 0;
        const int32_t limit = int32_t(kSeconds * 1000 / kUpdateMs) * 10;
        while (updates < limit && player.Update()) {
            ++updates;
            dropped = player.DroppedPictures();
            std::this_thread::sleep_for(std::chrono::milliseconds(kUpdateMs));
        }
        EXPECT_LE(updates, int32_t((kSeconds + kMargin) * 1000 / kUpdateMs));
        // Each update shows at most one picture: the others of the clip gave way.
        EXPECT_GE(dropped, int32_t(kSeconds * spec.fps) - updates - 3);
        if (!c.device) {
            ASSERT_EQ(alcCreateContext(alcOpenDevice(nullptr), nullptr), 1);
        }
    }
}

// A music file with a cover picture (made by the ffmpeg program) opens with the picture as its
// video: the movie has the cover's size and plays as long as its sound, on SDL's dummy device
// and on a machine without a sound device alike.
TEST_F(MoviePlayerTest, AMusicFilesCoverIsItsPicture) {
    const std::string path = TempMoviePath("cover.mp3");
    made_.push_back(path);
    ASSERT_TRUE(WriteMusicWithCover(path, 1.0, 120, 90, "red")) << path;
    for (const bool device : {true, false}) {
        SCOPED_TRACE(device ? "dummy device" : "no device");
        if (!device) alcDestroyContext(1);
        ASSERT_EQ(AudioLayerHasDevice(), device);
        MoviePlayer player;
        OpenPlayer(player, path);
        for (int i = 0; i < 500 && player.GetWidth() == 0; ++i) {
            ASSERT_TRUE(player.Update());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(player.GetWidth(), 120);
        EXPECT_EQ(player.GetHeight(), 90);
        const double seconds = PlayToEnd(player, 10);
        EXPECT_GT(seconds, 0.7);
        EXPECT_LT(seconds, 2.5);
    }
    ASSERT_EQ(alcCreateContext(alcOpenDevice(nullptr), nullptr), 1);
}

// A stream whose codec no decoder knows is named in the log by its id; the movie plays what it
// can: here its sound.
TEST_F(MoviePlayerTest, AStreamWithoutDecoderIsNamedAndTheRestPlays) {
    MovieClipSpec spec;
    spec.seconds = 1;
    std::string bytes = Bytes(Clip("unknown-codec-source.mkv", spec));
    const std::string known = "V_MPEG4/ISO/ASP";
    const size_t at = bytes.find(known);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, known.size(), "V_QELVARINE/NON");
    MovieLogCapture log;
    MoviePlayer player;
    OpenPlayer(player, TextFile("unknown-codec.mkv", bytes));
    const double seconds = PlayToEnd(player, 5);
    EXPECT_GT(seconds, 0.7) << "the sound plays";
    EXPECT_NE(log.Text().find("No codec could be found with id 0"), std::string::npos) << log.Text();
}

TEST_F(MoviePlayerTest, EverySoundFormatKeepsTheAudioClockRunning) {
    struct Case {
        const char* codec;
        AVSampleFormat format;
        int channels, rate;
    };
    const Case cases[] = {
        {"pcm_s16le", AV_SAMPLE_FMT_S16, 1, 22050}, {"pcm_s32le", AV_SAMPLE_FMT_S32, 2, 48000},
        {"pcm_f32le", AV_SAMPLE_FMT_FLT, 2, 44100}, {"aac", AV_SAMPLE_FMT_FLTP, 6, 48000},
        {"pcm_u8", AV_SAMPLE_FMT_U8, 2, 32000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codec);
        MovieClipSpec spec;
        spec.audioCodec = c.codec;
        spec.sampleFormat = c.format;
        spec.channels = c.channels;
        spec.sampleRate = c.rate;
        spec.seconds = 1.5;
        MoviePlayer player;
        OpenPlayer(player, Clip(std::string(c.codec) + std::to_string(c.channels) + ".mkv", spec));
        const float start = WaitForSound(player);
        ASSERT_GT(start, 0);
        ASSERT_TRUE(PlayFor(player, 0.6));
        // The clock comes from converted sound handed to the audio layer.
        EXPECT_NEAR(player.GetTime() - start, 0.6, 0.25);
        player.Close();
    }
}

TEST_F(MoviePlayerTest, ManyOpenCloseCyclesAndClosingWhileSeeking) {
    MovieClipSpec spec;
    spec.seconds = 1;
    const std::string path = Clip("cycles.mkv", spec);
    for (int i = 0; i < 100; ++i) {
        MoviePlayer player;
        OpenPlayer(player, path);
        player.Update();
        if (i % 2) player.Seek(0.5f);
        player.Close();
    }
    EXPECT_TRUE(MoviePlayer::Players().empty());
}

} // namespace
