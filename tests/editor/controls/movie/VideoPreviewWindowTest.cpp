// The path control's video preview in a real window on the OpenGL renderer under the test's
// private X server, the toolkit drawing inside the renderer's frame as the editor's window
// does: the play button opens the player dialog, the movie's pictures and the progress bar
// are drawn inside the dialog's box, a pushed press seeks, and the dialog closes itself with
// the movie's end.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "audio/al/AudioLayer.h"
#include "audio/movie/MoviePlayer.h"
#include "editor/controls/MoviePreviewBox.h"
#include "editor/controls/QelPathCtrl.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/InputTranslator.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Dialog.h"
#include "platform/PathFunctions.h"
#include "tests/audio/movie/MovieClipWriter.h"
#include "tests/editor/RendererTestWindow.h"
#include "tests/graphics/gl/GoldenPicture.h"

namespace {

constexpr int32_t kWidth = 1000, kHeight = 640;

struct Rgb {
    int r, g, b;
};

class VideoPreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(screen.Open("video", kWidth, kHeight, "1024x768x24", error)) << error;
        SetMoviePreviewRenderer(screen.renderer.get());
        root = std::make_unique<BaseContainer>();
        root->SetSize(kWidth, kHeight);
        clip = TempMoviePath("preview.mkv");
        // The movie's clock is its sound's: the clip has sound, played on the dummy driver.
        alcCreateContext(alcOpenDevice(nullptr), nullptr);
        MovieClipSpec spec;
        spec.seconds = 3;
        ASSERT_TRUE(WriteMovieClip(clip, spec));
    }
    void TearDown() override {
        root.reset();
        EditorMoviePlayer().Close();
        SetMoviePreviewRenderer(nullptr);
        alcDestroyContext(1);
        screen.Close();
        std::remove(clip.c_str());
    }
    // One editor frame: the renderer's frame with the toolkit drawing inside it.
    std::vector<uint8_t> Paint() {
        return screen.Paint([&] { root->Layout(); root->Draw(); }, true);
    }
    static Rgb At(const std::vector<uint8_t>& rgb, int32_t x, int32_t y) {
        const size_t at = (size_t(y) * kWidth + size_t(x)) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
    void Push(const SDL_Event& event) {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            translator.Translate(event, [&](Event* e) { root->HandleEvent(e); });
    }

    RendererTestWindow screen;
    std::unique_ptr<BaseContainer> root;
    InputTranslator translator;
    std::string clip;
};

TEST_F(VideoPreviewWindow, ThePlayerDialogDrawsTheMovieInItsBoxSeeksAndClosesAtTheEnd) {
    auto* control = new QelPathCtrl;
    root->GetChildren().push_back(control);
    control->SetParent(root.get());
    control->SetRect({10, 10, 400, 28});
    control->SetFileType(QelPathCtrl::kVideo);
    control->SetPath(FromOsPath(clip));
    Paint();
    EXPECT_TRUE(control->GetPlayButton()->IsVisible());
    EXPECT_FALSE(control->GetStopButton()->IsVisible());
    control->StartPreview();
    auto* dialog = dynamic_cast<Dialog*>(root->GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    MoviePreviewBox* box = nullptr;
    for (Component* child : dialog->GetContent()->GetChildren())
        if (!box) box = dynamic_cast<MoviePreviewBox*>(child);
    ASSERT_NE(box, nullptr);

    std::vector<uint8_t> frame;
    for (int i = 0; i < 20; ++i) {
        frame = Paint();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int32_t left = 0, top = 0;
    box->LocalToGlobal(left, top);
    const auto [width, height] = box->GetSize();
    ASSERT_GT(width, 400);
    ASSERT_GT(height, 300);
    // The clip's pictures are uniform greys from luma 40 up: neither the box's black nor the dialog.
    const Rgb middle = At(frame, left + width / 2, top + height / 2);
    EXPECT_GT(middle.r, 20) << "the movie is drawn inside the box";
    EXPECT_NEAR(middle.g, middle.r, 3);
    EXPECT_NEAR(middle.b, middle.r, 3);
    const Rgb bar = At(frame, left + 1, top + height - 2);
    EXPECT_GT(bar.b, 200) << "the progress bar runs along the foot";
    EXPECT_LT(bar.r, 40);
    const Rgb outside = At(frame, left + width / 2, top - 40);
    EXPECT_FALSE(outside.r == middle.r && outside.g == middle.g) << "the movie stays inside its box";

    // A press at nine tenths of the box seeks there.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = left + width * 9 / 10;
    press.button.y = top + height / 2;
    SDL_WarpMouseInWindow(screen.Window(), press.button.x, press.button.y);
    Push(press);
    Pump();
    for (int i = 0; i < 50 && EditorMoviePlayer().GetTime() < 2.0f; ++i) {
        Paint();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(EditorMoviePlayer().GetTime(), 2.0f);

    // The rest plays out and the dialog closes itself, the player closed with it.
    for (int i = 0; i < 300 && root->GetTopLayer() == dialog; ++i) {
        Paint();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_NE(root->GetTopLayer(), dialog);
    EXPECT_FALSE(EditorMoviePlayer().StartPlayback(0, 0, 10, 10)) << "the movie was closed";
}

TEST_F(VideoPreviewWindow, AMovieThatDoesNotOpenClosesItsDialogAtTheFirstDraw) {
    auto* control = new QelPathCtrl;
    root->GetChildren().push_back(control);
    control->SetParent(root.get());
    control->SetRect({10, 10, 400, 28});
    control->SetFileType(QelPathCtrl::kVideo);
    control->SetPath(u"missing.mkv");
    control->StartPreview();
    Component* dialog = root->GetTopLayer();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 3; ++i)
        Paint();
    EXPECT_NE(root->GetTopLayer(), dialog);
}

} // namespace
