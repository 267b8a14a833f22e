// The sync editor and the blend-track mover in a real window on the OpenGL renderer under the test's private X server,
// over a sync container with three sound clips showing their waveforms, a tempo marker and a named marker, driven by
// xdotool: a clip dragged by its body lands on the beat, the wheel zooms about the pointer, a
// click on the marker opens its name popup where typing renames it, and after Escape closed
// the popup the next click opens it again. A blend range is moved by its body and its automatic
// fade picked up by hovering. The editor and the strip are compared with golden pictures.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/SyncBus.h"
#include "audio/bus/MixBus.h"
#include "audio/engine/SharedWaveformSummary.h"
#include "editor/audio/sync/MixTracksMover.h"
#include "editor/audio/sync/SyncBusEditor.h"
#include "editor/audio/sync/SyncMarkerBar.h"
#include "editor/audio/sync/SyncMarkerPopups.h"
#include "editor/audio/sync/SyncTracks.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/OverlayHandler.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/InputTranslator.h"
#include "gui/core/SkinManager.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "tests/editor/RendererTestWindow.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace {

constexpr int32_t kWidth = 900, kHeight = 320;

class SyncWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(screen.Open("sync", kWidth, kHeight, "1024x768x24", error)) << error;
        InstallBlockFonts();
        skins = std::make_unique<SkinManager>();
        skins->SetSkinDirectory(std::string(QEL_SOURCE_DIR) + "/skins/0/");
        skins->LoadSkin();
        ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));

        const struct {
            const char* name;
            const char* path;
        } sounds[] = {{"voice", "/usr/share/sounds/alsa/Front_Center.wav"},
                      {"bell", "/usr/share/sounds/freedesktop/stereo/bell.oga"},
                      {"complete", "/usr/share/sounds/freedesktop/stereo/complete.oga"}};
        for (const auto& sound : sounds) {
            auto child = std::make_unique<soundengine::AudioSourceBus>();
            child->name = sound.name;
            child->SetSource(sound.path);
            bus.children.push_back(std::move(child));
        }
        soundengine::SyncMarker tempo;
        tempo.type = soundengine::kTempoMarker;
        tempo.tempo = 120;
        tempo.beatsPerMeasure = 4;
        tempo.noteValue = 4;
        bus.markers.push_back(tempo);
        soundengine::SyncMarker intro;
        intro.type = soundengine::kMarker;
        intro.position = 1.0;
        intro.bi = 1;
        intro.name = "Intro";
        bus.markers.push_back(intro);

        root = std::make_unique<BaseContainer>();
        root->SetSize(kWidth, kHeight);
        editor = new SyncBusEditor;
        pane = new ScrollPane(editor);
        root->GetChildren().push_back(pane);
        pane->SetParent(root.get());
        pane->SetRect({0, 0, float(kWidth), float(kHeight)});
        editor->pixelsPerSecond = 100;
        editor->SetBus(&bus);
        editor->changeListeners.push_back([this](int32_t) { ++changes; });
        editor->Fit();
        editor->tracks->AddClip(0, 0, 0.0);
        editor->tracks->AddClip(1, 0, 2.0);
        editor->tracks->AddClip(2, 1, 1.0);
        // The clips show their waveforms once the summaries are read.
        for (const auto& sound : sounds)
            RequestWaveformSummary(Utf8ToWxString(sound.path))->Wait();
        changes = 0;
        LayOut();
        Paint();
    }
    void TearDown() override {
        root.reset();
        ClearLanguageTexts();
        skins.reset();
        screen.Close();
    }
    void LayOut() {
        editor->Fit();
        pane->Layout();
        editor->Layout();
    }
    std::vector<uint8_t> Paint() {
        return screen.Paint([&] { root->Draw(); }, true);
    }
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            translator.Translate(event, [&](Event* e) { root->HandleEvent(e); });
        LayOut();
        Paint();
    }
    void Run(const std::string& xdotool) {
        const std::string command = "xdotool " + xdotool;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SDL_Delay(50);
        SDL_PumpEvents();
        Pump();
    }
    static std::string WindowPoint(Component& component, int32_t x, int32_t y) {
        component.LocalToGlobal(x, y);
        return std::to_string(x) + " " + std::to_string(y);
    }
    void Shot(const std::string& name) {
        const std::vector<uint8_t> pixels = Paint();
        if (const char* folder = std::getenv("QEL_SCREENSHOTS"))
            ExpectMatchesGoldenPng(pixels, kWidth, kHeight, std::string(folder) + "/" + name, kWidth * kHeight);
    }

    RendererTestWindow screen;
    std::unique_ptr<SkinManager> skins;
    std::unique_ptr<BaseContainer> root;
    soundengine::SyncBus bus;
    SyncBusEditor* editor = nullptr;
    ScrollPane* pane = nullptr;
    InputTranslator translator;
    int32_t changes = 0;
};

TEST_F(SyncWindowTest, AClipDraggedByMouseLandsOnTheBeatAndTheMarkerPopupComesBackAfterEscape) {
    ASSERT_EQ(bus.tracks.size(), 3u);
    ExpectMatchesGoldenPng(Paint(), kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/sync-editor.png",
                           kWidth * kHeight / 200);
    // The short bell clip (from 2 s, first lane) by its body, 1.23 s to the right.
    SyncTracks& tracks = *editor->tracks;
    Run("mousemove --sync " + WindowPoint(tracks, 206, 50));
    Run("mousedown 1");
    Run("mousemove --sync " + WindowPoint(tracks, 266, 50));
    Run("mousemove --sync " + WindowPoint(tracks, 329, 50));
    Run("mouseup 1");
    EXPECT_DOUBLE_EQ(bus.tracks[1].start, 3.5);
    EXPECT_EQ(bus.tracks[1].lane, 0);
    EXPECT_EQ(changes, 1);
    Shot("sync-moved.png");

    // The name popup of the marker, renamed by typing.
    SyncMarkerBar& bar = *editor->markerBar;
    Run("mousemove --sync " + WindowPoint(bar, 104, 40));
    Run("click 1");
    SyncMarkerPopups& popups = bar.GetPopups();
    ASSERT_NE(popups.Get(SyncMarkerPopups::kName), nullptr);
    ASSERT_TRUE(popups.Get(SyncMarkerPopups::kName)->IsVisible());
    Run("mousemove --sync " + WindowPoint(*popups.name, 60, 8));
    Run("click 1");
    Run("key End");
    Run("type --delay 20 2");
    for (int i = 0; i < 40 && bus.markers[1].name != "Intro2"; ++i) {
        SDL_Delay(25);
        SDL_PumpEvents();
        Pump();
    }
    EXPECT_EQ(bus.markers[1].name, "Intro2");
    Shot("sync-popup.png");
    Run("key Escape");
    EXPECT_EQ(popups.Get(SyncMarkerPopups::kName), nullptr) << "closed by the user";
    Run("mousemove --sync " + WindowPoint(bar, 104, 40));
    Run("click 1");
    ASSERT_NE(popups.Get(SyncMarkerPopups::kName), nullptr) << "made again on the next click";
    EXPECT_TRUE(popups.Get(SyncMarkerPopups::kName)->IsVisible());
    EXPECT_EQ(popups.name->GetText(), "Intro2");

    // The wheel over x 300 zooms in about it.
    Run("mousemove --sync " + WindowPoint(tracks, 300, 150));
    Run("click 4");
    EXPECT_DOUBLE_EQ(editor->pixelsPerSecond, 150.0);
    EXPECT_EQ(pane->GetScrollOffset().first, -150);
    Shot("sync-zoomed.png");
}

// A marker dragged along its bar takes its popups along: they open below it where it stands
// after the drag, not where it was pressed.
TEST_F(SyncWindowTest, TheMarkerPopupFollowsTheDraggedMarker) {
    SyncMarkerBar& bar = *editor->markerBar;
    SyncMarkerPopups& popups = bar.GetPopups();
    const double before = bus.markers[1].position;
    Run("mousemove --sync " + WindowPoint(bar, 104, 40));
    Run("mousedown 1");
    ASSERT_NE(popups.Get(SyncMarkerPopups::kName), nullptr);
    const float pressedX = popups.Get(SyncMarkerPopups::kName)->GetRect().x;
    Run("mousemove --sync " + WindowPoint(bar, 154, 40));
    Run("mousemove --sync " + WindowPoint(bar, 204, 40));
    Run("mouseup 1");
    ASSERT_GT(bus.markers[1].position, before) << "the drag moved the marker";
    ASSERT_NE(popups.Get(SyncMarkerPopups::kName), nullptr);
    EXPECT_TRUE(popups.Get(SyncMarkerPopups::kName)->IsVisible());
    const float moved = float((bus.markers[1].position - before) * editor->pixelsPerSecond);
    EXPECT_NEAR(popups.Get(SyncMarkerPopups::kName)->GetRect().x - pressedX, moved, 2)
        << "the popup stayed where the marker was";
}

TEST_F(SyncWindowTest, ABlendRangeMovedByMouseStaysInsideTheSpanAndItsFadeFollowsTheOverlap) {
    soundengine::MixBus mix;
    for (const char* name : {"calm", "tense", "fight"}) {
        auto child = std::make_unique<soundengine::MixBus>();
        child->name = name;
        mix.children.push_back(std::move(child));
    }
    soundengine::BlendTrack track;
    track.regions = {{0, 0.0f, 0.4f, false, false, 0.0f, 1.0f},
                     {1, 0.3f, 0.4f, false, false, 0.0f, 1.0f},
                     {2, 0.65f, 0.35f, false, false, 0.0f, 1.0f}};
    auto* mover = new MixTracksMover;
    root->GetChildren().push_back(mover);
    mover->SetParent(root.get());
    mover->SetRect({50, 60, 800, 100});
    mover->mix = &mix;
    mover->track = &track;
    int32_t moved = 0;
    mover->changeListeners.push_back([&](int32_t) { ++moved; });
    pane->Hide();
    ExpectMatchesGoldenPng(Paint(), kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/blend-ranges.png",
                           kWidth * kHeight / 200);
    // The middle range by its body, 0.1 of the span to the left.
    Run("mousemove --sync " + WindowPoint(*mover, 400, 60));
    Run("mousedown 1");
    Run("mousemove --sync " + WindowPoint(*mover, 360, 60));
    Run("mousemove --sync " + WindowPoint(*mover, 320, 60));
    Run("mouseup 1");
    EXPECT_NEAR(track.regions[1].start, 0.2f, 1e-5);
    EXPECT_EQ(moved, 1);
    // Its automatic fade-in handle now sits at the first range's end (x 320).
    Run("mousemove --sync " + WindowPoint(*mover, 320, 2));
    EXPECT_EQ(mover->mode, MixTracksMover::kFadeIn);
    EXPECT_NEAR(track.regions[1].fadeInFraction, 0.5f, 1e-5);
    Shot("blend-moved.png");
    root->GetChildren().pop_back();
    delete mover;
}

} // namespace
