// Movies drawn by the renderer on Mesa in the test window: the picture shown at a time is
// that time's picture of the clip, inside the caller's frame and as whole frames.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "audio/al/AudioLayer.h"
#include "audio/movie/MoviePlayer.h"
#include "audio/movie/MovieSettings.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/render/CompositionState.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TPageAllocator.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "tests/audio/movie/MovieClipWriter.h"
#include "tests/glcontext/GLTestWindow.h"
#include "tests/graphics/pictures/PictureTestSupport.h"

namespace {

// Plays generated clips through MoviePlayer into a real OpenGL window and judges the result by
// reading window pixels back. One environment opens the window and the audio context for the whole
// run, and the fixture builds a new renderer on that window for each test. A test writes a clip,
// opens it with a request that names the renderer, then drives the player either with Update, for
// whole frames, or with StartPlayback between BeginFrame and EndFrame, for a rectangle in the
// caller's frame. Playback follows real time, so the loops wait for GetTime or sleep, and the
// colour checks carry tolerances.
constexpr int32_t kMovieWindowWidth = 96, kMovieWindowHeight = 64;

// Shared state: the environment opens and closes it, the fixture only checks that it is open.
GLTestWindow window;

// googletest runs SetUp once before the first test and TearDown once after the last, so all tests
// here share one window and one audio context.
class MovieGLEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        // A failed open returns from SetUp at once, so neither the application window nor the
        // audio context is set up.
        ASSERT_TRUE(window.Open({kMovieWindowWidth, kMovieWindowHeight, "qel-movie-test"}, error)) << error;
        SetApplicationWindow(window.Window());
        // SDL picks its audio driver from this variable when audio starts, so it must be set
        // before the device is opened. The dummy driver needs no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        alcCreateContext(alcOpenDevice(nullptr), nullptr);
    }
    void TearDown() override {
        // Contexts are named by number; 1 is the one made in SetUp. The application window is
        // cleared before the window closes, so no pointer to a closed window stays behind.
        alcDestroyContext(1);
        SetApplicationWindow(nullptr);
        window.Close();
    }
};

// Registered during static initialisation, before the tests run. googletest takes ownership of the
// environment, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const movieEnvironment =
    ::testing::AddGlobalTestEnvironment(new MovieGLEnvironment);

class MovieDrawingGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // renderer without checking it.
        ASSERT_NE(window.Window(), nullptr) << "no OpenGL window";
        auto* device = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(device);
        renderer = std::make_unique<GraphicsInterface>(device, true, 1, false, false, false,
                                                       kMovieWindowWidth, kMovieWindowHeight);
        // Both size pairs are the window's, so drawing coordinates and window pixels agree one to
        // one, which the PixelAt checks rely on.
        ASSERT_TRUE(renderer->Init(kMovieWindowWidth, kMovieWindowHeight, kMovieWindowWidth,
                                   kMovieWindowHeight, viewport));
    }
    void TearDown() override {
        // The renderer goes first, while the state around it still stands. Composition state,
        // texture pages and page allocator are process-wide and would otherwise carry over into
        // the next test's renderer.
        renderer.reset();
        GetCompositionState() = CompositionState{};
        TexturePages().clear();
        SetPageAllocator(nullptr);
        for (const std::string& path : made)
            std::remove(path.c_str());
    }

    // The path is noted before the clip is written, so a half-written file is removed too. A
    // failed write is only an EXPECT, because ASSERT cannot be used in a function that returns a
    // value; the path comes back either way.
    std::string Clip(const std::string& name, const MovieClipSpec& spec) {
        const std::string path = TempMoviePath(name);
        made.push_back(path);
        EXPECT_TRUE(WriteMovieClip(path, spec));
        return path;
    }
    // Red, green, blue of a window pixel, top row first.
    std::vector<int> PixelAt(int32_t x, int32_t y) {
        // ReadScreenPixels fills in both sizes and gives three bytes per pixel, bottom row first,
        // so y is flipped. In the 96 by 64 window, pixel (20, 20) is in row 64 - 1 - 20 = 43, at
        // byte (43 * 96 + 20) * 3 = 12444. The point must lie inside the window; it is not
        // checked.
        int32_t w = 0, h = 0;
        const uint8_t* bottomUp = renderer->ReadScreenPixels(w, h, true);
        const uint8_t* p = bottomUp + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }

    // Requests get this as a raw pointer. Players are locals of the test bodies, so they are gone
    // before TearDown destroys the renderer.
    std::unique_ptr<GraphicsInterface> renderer;
    TRect viewport;
    // Files that TearDown deletes. A test that writes a file without Clip has to add its path
    // itself.
    std::vector<std::string> made;
};

// The grey that the renderer shows for a picture's luma (limited-range YUV).
int ShownGrey(int luma) {
    // Stretches luma 16 to 235 over 0 to 255 and rounds: 126 gives 110 * 255 / 219 + 0.5 = 128.6,
    // so 128. Nothing is clamped, so luma outside that range gives a grey outside 0 to 255.
    return int((luma - 16) * 255.0 / 219.0 + 0.5);
}

TEST_F(MovieDrawingGLTest, WholeFramesShowThePictureOfTheirTime) {
    MovieClipSpec spec;
    spec.width = 96;
    spec.height = 64;
    spec.seconds = 3;
    MoviePlayer player;
    ASSERT_TRUE(player.Init(false));
    MovieOpenRequest request;
    request.path = Utf8ToWxString(Clip("frames.mkv", spec));
    request.renderer = renderer.get();
    ASSERT_TRUE(player.Open(request));
    while (player.GetTime() < 1.0f)
        ASSERT_TRUE(player.Update());
    // Held at its time, the movie shows that time's picture once the decoder has caught up,
    // however far a loaded machine let it fall behind.
    player.Pause();
    // Fifty rounds of 20 ms give the decoder at least a second, while the paused time stands
    // still.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(player.Update());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Rounds to the nearest picture: at 25 pictures a second, 1.01 s gives 25.25 + 0.5, so picture
    // 25.
    const int picture = int(player.GetTime() * float(spec.fps) + 0.5f);
    const std::vector<int> shown = PixelAt(48, 32);
    // Give or take four pictures (a picture is 4 luma steps, 4.7 greys): a paused movie keeps
    // the last picture it showed, which a starved decoder delivered a little late.
    EXPECT_NEAR(shown[0], ShownGrey(ClipPictureLuma(picture)), 20) << shown[0] << " at picture " << picture;
    EXPECT_NEAR(shown[1], shown[0], 3);
    EXPECT_NEAR(shown[2], shown[0], 3);
    player.Close();
}

TEST_F(MovieDrawingGLTest, EmbeddedMoviesDrawInTheirRectangleInsideTheFrame) {
    MovieClipSpec spec;
    // Longer than the forty frames below can take on a loaded machine: an ended movie draws nothing.
    spec.seconds = 20;
    MoviePlayer player;
    ASSERT_TRUE(player.Init(false));
    MovieOpenRequest request;
    request.path = Utf8ToWxString(Clip("embedded.mkv", spec));
    request.renderer = renderer.get();
    ASSERT_TRUE(player.Open(request));
    for (int i = 0; i < 40; ++i) {
        renderer->BeginFrame(true, 0);
        // The colour's low byte is red, so this fill reads back from PixelAt as 0, 0, 255. It has
        // to come before the movie, which is drawn over it.
        renderer->FillRectF(0, 0, kMovieWindowWidth, kMovieWindowHeight, 0xFF0000, 1.0f); // blue
        // StartPlayback also moves the movie on; this test never calls Update.
        ASSERT_TRUE(player.StartPlayback(10, 10, 32, 24));
        renderer->EndFrame(true, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::vector<int> inside = PixelAt(20, 20), outside = PixelAt(60, 50);
    // Uncovered blue would differ by 255 between red and blue, so near equality shows that the
    // grey movie is there; the next check rules out black.
    EXPECT_NEAR(inside[0], inside[2], 3);
    EXPECT_GT(inside[0], 20);
    // Compared exactly, since only the fill may have touched this pixel.
    EXPECT_EQ(outside, (std::vector<int>{0, 0, 255}));
    player.Close();
}

// A movie asked to leave a black frame behind shows one when it closes; otherwise its last
// picture stays until the owner draws.
TEST_F(MovieDrawingGLTest, AClosedMovieLeavesABlackFrameWhenAsked) {
    MovieClipSpec spec;
    spec.seconds = 10;
    const std::string clip = Clip("black.mkv", spec);
    // Both rounds play the same clip, each with a new player, so the flag is all that differs.
    for (const bool black : {false, true}) {
        SCOPED_TRACE(black);
        MoviePlayer player;
        ASSERT_TRUE(player.Init(false));
        MovieOpenRequest request;
        request.path = Utf8ToWxString(clip);
        request.renderer = renderer.get();
        request.blackAfterClose = black;
        ASSERT_TRUE(player.Open(request));
        while (player.GetTime() < 0.5f)
            ASSERT_TRUE(player.Update());
        // The picture must be visible before Close, or the black check would also pass on a window
        // that never showed anything.
        ASSERT_GT(PixelAt(48, 32)[0], 20);
        player.Close();
        if (black)
            EXPECT_EQ(PixelAt(48, 32), (std::vector<int>{0, 0, 0}));
        else
            EXPECT_GT(PixelAt(48, 32)[0], 20);
    }
}

// A WebM picture with an alpha plane: its opaque left half covers the blue below, its
// transparent right half lets it through.
TEST_F(MovieDrawingGLTest, AlphaOfAWebMPictureReachesTheScreen) {
    MovieClipSpec spec;
    // WebM takes VP9 video and Opus audio, so container and codecs change together; the pixel
    // format adds the alpha plane.
    spec.container = "webm";
    spec.videoCodec = "libvpx-vp9";
    spec.pixelFormat = AV_PIX_FMT_YUVA420P;
    spec.audioCodec = "libopus";
    spec.sampleFormat = AV_SAMPLE_FMT_FLT;
    spec.seconds = 20;
    MoviePlayer player;
    ASSERT_TRUE(player.Init(false));
    MovieOpenRequest request;
    request.path = Utf8ToWxString(Clip("alpha.webm", spec));
    request.renderer = renderer.get();
    ASSERT_TRUE(player.Open(request));
    for (int i = 0; i < 40; ++i) {
        renderer->BeginFrame(true, 0);
        renderer->FillRectF(0, 0, kMovieWindowWidth, kMovieWindowHeight, 0xFF0000, 1.0f); // blue
        ASSERT_TRUE(player.StartPlayback(0, 0, 64, 48));
        renderer->EndFrame(true, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The movie is 64 wide on screen, so its halves meet at x = 32; the two points lie well to
    // either side.
    const std::vector<int> opaque = PixelAt(8, 24), clear = PixelAt(56, 24);
    EXPECT_NEAR(opaque[0], opaque[2], 3) << "grey picture";
    EXPECT_GT(opaque[0], 20);
    EXPECT_EQ(clear, (std::vector<int>{0, 0, 255}));
    player.Close();
}

// A music file's cover shows over the whole frame, drawn in the caller's frame, for as long as
// its sound plays.
TEST_F(MovieDrawingGLTest, AMusicFilesCoverShowsWhileItsSoundPlays) {
    const std::string path = TempMoviePath("cover.mp3");
    // WriteMusicWithCover does not go through Clip, so the file is listed by hand.
    made.push_back(path);
    // The cover's 120 by 80 has the window's 3:2 shape, so it can fill the frame without bars.
    ASSERT_TRUE(WriteMusicWithCover(path, 1.5, 120, 80, "0x2060e0"));
    MoviePlayer player;
    ASSERT_TRUE(player.Init(false));
    MovieOpenRequest request;
    request.path = Utf8ToWxString(path);
    request.renderer = renderer.get();
    ASSERT_TRUE(player.Open(request));
    // Counts over both loops. The first takes about 0.4 s, well within the 1.5 s of sound.
    int32_t frames = 0;
    for (; frames < 20; ++frames) {
        renderer->BeginFrame(true, 0);
        ASSERT_TRUE(player.StartPlayback(0, 0, kMovieWindowWidth, kMovieWindowHeight));
        renderer->EndFrame(true, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The picture's colour as the renderer's video conversion shows it: JPEG's full range,
    // brought to video's, then the shader's own colour matrix.
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{48, 32}, std::pair{90, 60}}) {
        // Two points near opposite corners and one at the centre, so a cover that fills only part
        // of the frame fails.
        const std::vector<int> shown = PixelAt(x, y);
        EXPECT_NEAR(shown[0], 0x20, 12) << x << "," << y;
        EXPECT_NEAR(shown[1], 0x60, 12);
        EXPECT_NEAR(shown[2], 0xe0, 20);
    }
    // StartPlayback turns false once the sound is over. Counting goes on from 20, so a cover that
    // never ends is given up after 480 more rounds, about 9.6 s, and fails the check below.
    while (player.StartPlayback(0, 0, kMovieWindowWidth, kMovieWindowHeight) && frames < 500) {
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_LT(frames, 500) << "the cover ends with its sound";
}

} // namespace

namespace {

// Takes the font manager's place in a request and keeps a copy of each signal, so the test can
// read them after the player has closed.
class RecordingFontManager : public TSignalSlot {
public:
    void OnSignal(const TSignal& signal, TSignal& reply) override {
        signals.push_back(signal);
        reply.type = signal.type;
    }
    std::vector<TSignal> signals;
};

} // namespace

TEST_F(MovieDrawingGLTest, SubtitlesOfTheWantedLanguageGoToTheFontManager) {
    MovieClipSpec spec;
    spec.seconds = 3;
    const std::string clip = Clip("subtitled-source.mkv", spec);
    const std::string folder = TestFolder();
    // Both subtitles last from 0 to 5 s, longer than the 3 s clip, so one is due at any time. The
    // italic tags must not reach the font manager.
    std::ofstream(folder + "/eng.srt") << "1\n00:00:00,000 --> 00:00:05,000\nHello <i>there</i>\n\n";
    std::ofstream(folder + "/ger.srt") << "1\n00:00:00,000 --> 00:00:05,000\nHallo\nWelt\n\n";
    const std::string subtitled = TempMoviePath("subtitled.mkv");
    made.push_back(subtitled);
    std::string output;
    // English is mapped before German, so a player that simply took the first subtitle stream
    // would fail the German check.
    ASSERT_EQ(RunCommand("ffmpeg -v error -y -i '" + clip + "' -i '" + folder + "/eng.srt' -i '" + folder +
                             "/ger.srt' -map 0 -map 1 -map 2 -c:v copy -c:s ass -metadata:s:s:0 language=eng "
                             "-metadata:s:s:1 language=ger '" +
                             subtitled + "' 2>&1",
                         &output),
              0)
        << output;

    // The subtitles a second of the movie sends to the font manager when the language is wanted.
    const auto shownFor = [&](const wxString& language) {
        // Declared before the player, so it outlives the player that holds its address.
        RecordingFontManager fonts;
        MoviePlayer player;
        EXPECT_TRUE(player.Init(false));
        MovieOpenRequest request;
        request.path = Utf8ToWxString(subtitled);
        request.renderer = renderer.get();
        request.subtitleLanguage = language;
        request.subtitleFont = 7;
        request.fontManager = &fonts;
        EXPECT_TRUE(player.Open(request));
        // Stops at the first signal. A language without a stream runs on until a second of the
        // movie or 100 rounds have passed.
        for (int i = 0; i < 100 && fonts.signals.empty() && player.GetTime() < 1.0f; ++i) {
            EXPECT_TRUE(player.Update());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        player.Close();
        return fonts.signals;
    };
    // The stream is tagged "ger" and asked for as "German"; below, "en" finds the stream tagged
    // "eng". Names and codes both have to match.
    const std::vector<TSignal> german = shownFor(u"German");
    ASSERT_FALSE(german.empty());
    EXPECT_EQ(german.front().type, 0x2004);
    EXPECT_EQ(WxStringToUtf8(german.front().text), "Hallo\nWelt");
    // Placed centred, 100 pixels above the bottom of the render target.
    EXPECT_EQ(german.front().value1, kMovieWindowWidth / 2);
    // The target is only 64 high, so this is -36: the position is passed on without being clamped
    // to the target.
    EXPECT_EQ(german.front().value2, kMovieWindowHeight - 100);
    EXPECT_EQ(german.front().value3, 7);
    const std::vector<TSignal> english = shownFor(u"en");
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(WxStringToUtf8(english.front().text), "Hello there");
    EXPECT_TRUE(shownFor(u"").empty()) << "no language, no subtitles";
    // There is no French stream, and no other language is shown in its place.
    EXPECT_TRUE(shownFor(u"French").empty());
}

TEST_F(MovieDrawingGLTest, PresentedPicturesCallBackAndAPausedMovieShowsThePausePicture) {
    TRendererPictures pictures(*renderer);
    const std::string folder = TestFolder();
    // The bytes start at zero and green is never set, which leaves opaque magenta, a colour the
    // grey movie cannot show.
    std::vector<uint8_t> magenta(16 * 16 * 4);
    for (size_t i = 0; i < magenta.size(); i += 4) {
        magenta[i] = 255;
        magenta[i + 2] = 255;
        magenta[i + 3] = 255;
    }
    ASSERT_TRUE(WritePngFile(folder + "/pause.png", magenta, 16, 16, false));
    TPictureIO pause;
    ASSERT_TRUE(pause.LoadFromFile(Utf8ToWxString(folder + "/pause.png"), 0));

    MovieClipSpec spec;
    spec.seconds = 10;
    MoviePlayer player;
    ASSERT_TRUE(player.Init(false));
    MovieOpenRequest request;
    request.path = Utf8ToWxString(Clip("paused.mkv", spec));
    request.renderer = renderer.get();
    // A raw pointer: the picture has to outlive the open movie.
    request.pausePicture = &pause;
    ASSERT_TRUE(player.Open(request));
    std::string calls;
    player.frameCallbackA = [&calls] { calls += 'A'; };
    player.frameCallbackB = [&calls] { calls += 'B'; };
    // Counts letters, not rounds, so it does not matter how many updates a picture takes. Six
    // letters are three pictures, each calling A before B.
    while (calls.size() < 6)
        ASSERT_TRUE(player.Update());
    EXPECT_EQ(calls.substr(0, 6), "ABABAB");
    // The pause picture is 16 by 16, so (8, 8) lies inside it and (48, 32) outside.
    EXPECT_NE(PixelAt(8, 8), (std::vector<int>{255, 0, 255})) << "no pause picture while playing";
    player.Pause();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(player.Update());
    EXPECT_EQ(PixelAt(8, 8), (std::vector<int>{255, 0, 255}));
    EXPECT_NE(PixelAt(48, 32), (std::vector<int>{255, 0, 255})) << "the picture covers only its own size";
    player.Close();
    // The setting is global, so a pointer left there would outlast the picture, which dies with
    // this test.
    EXPECT_EQ(GlobalMovieSettings().pausePicture.load(), nullptr)
        << "no other movie draws a closed one's picture";
}
