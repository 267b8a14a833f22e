// The Sounds page over a real sound system on SDL's dummy audio driver: sounds that end or are
// stopped between two frames while the page is open. Under AddressSanitizer a row read from a
// retired sound item fails the run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "InspectorTestSupport.h"
#include "audio/bus/SoundFileCache.h"
#include "audio/sound/TSoundFFMPEG.h"
#include "audio/sound/TSoundItem.h"
#include "devtools/SoundDataProvider.h"
#include "gui/widgets/ListBox.h"
#include "tests/audio/engine/SoundFixtures.h"

namespace {

const bool soundsPageDummyDriver = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;
constexpr int32_t kSoundsTab = 9;

class InspectorSoundsPage : public InspectorTest {
protected:
    ~InspectorSoundsPage() override {
        inspector.reset();
        sound.reset();
        soundengine::SoundFileCache::Instance().Clear();
    }
    // A mono 44.1 kHz tone of the length in frames; its engine path.
    wxString Tone(const std::string& name, int32_t frames) {
        std::string samples;
        for (int32_t i = 0; i < frames; ++i) {
            const auto v = int16_t(std::lround(8000 * std::sin(2 * M_PI * 441 * i / 44100.0)));
            samples += char(v & 0xFF);
            samples += char((v >> 8) & 0xFF);
        }
        std::ofstream(folder.Os(name), std::ios::binary) << MakeWave(1, 1, 44100, 16, samples);
        return folder.Engine(name);
    }
    int32_t Play(const wxString& path, bool loop) {
        return sound->StartSound(path, TQelObjRef(), 0, 0, loop, soundengine::kEffect, 0, 0);
    }
    void OpenSoundsPage() {
        inspector = std::make_unique<TDebugInspector>(control, nullptr, sound.get());
        inspector->SetVisible(true);
        inspector->BuildWindow();
        ASSERT_TRUE(inspector->PressTab(kSoundsTab));
    }
    // The sound item rows: those that carry a play-state icon.
    std::vector<std::string> SoundRows() {
        std::vector<std::string> rows;
        for (const SoundRow& row :
             dynamic_cast<SoundDataProvider&>(*Find<ListBox>(inspector->GetDialog())->GetDataProvider()).rows)
            if (row.state >= 0) rows.push_back(row.text);
        return rows;
    }
    static bool Names(const std::vector<std::string>& rows, const std::string& name) {
        return std::any_of(rows.begin(), rows.end(),
                           [&name](const std::string& row) { return row.find(name) != std::string::npos; });
    }

    bool ready = soundsPageDummyDriver;
    TempFolder folder;
    std::unique_ptr<soundengine::TSoundFFMPEG> sound = std::make_unique<soundengine::TSoundFFMPEG>();
};

} // namespace

TEST_F(InspectorSoundsPage, ASoundThatEndsOrIsStoppedBetweenFramesLeavesTheRows) {
    ASSERT_TRUE(ready);
    const int32_t shortTone = Play(Tone("blip.wav", 2205), false);
    const int32_t stopped = Play(Tone("hum.wav", 44100), true);
    const int32_t kept = Play(Tone("drone.wav", 44100), true);
    ASSERT_GE(shortTone, 0);
    ASSERT_GE(stopped, 0);
    ASSERT_GE(kept, 0);
    OpenSoundsPage();
    Frame();
    std::vector<std::string> rows = SoundRows();
    EXPECT_TRUE(Names(rows, "blip.wav"));
    EXPECT_TRUE(Names(rows, "hum.wav"));

    // A stopped sound's item goes at once; the next frame's rows no longer name it.
    EXPECT_TRUE(sound->StopSound(stopped));
    Frame();
    rows = SoundRows();
    EXPECT_FALSE(Names(rows, "hum.wav"));
    EXPECT_TRUE(Names(rows, "drone.wav"));

    // The 50 ms tone ends on the audio thread; the game's updates retire its item while the
    // page keeps refilling.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const auto held = [this, shortTone] {
        return std::any_of(sound->Items().begin(), sound->Items().end(),
                           [shortTone](const auto& item) { return item && item->id == shortTone; });
    };
    while (held() && std::chrono::steady_clock::now() < deadline) {
        sound->Update();
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(held()) << "the tone never ended";
    Frame();
    rows = SoundRows();
    EXPECT_FALSE(Names(rows, "blip.wav"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("drone.wav"), std::string::npos);
}
