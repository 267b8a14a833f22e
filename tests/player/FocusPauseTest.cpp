// Losing and regaining the window's focus: the game, both update flags and the audio pause and
// resume, but what a script paused stays paused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "audio/sound/TSoundFFMPEG.h"
#include "player/input/TFocusPause.h"
#include "tests/audio/engine/SoundFixtures.h"
#include "tests/platform/TempFolder.h"
#include "tests/runtime/control/ControlTestFixture.h"

namespace {

const bool audioDriverChosen = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

class FocusPauseTest : public ControlTest {
protected:
    // A second of a quiet sine; its engine path.
    wxString Sound(const std::string& name) {
        std::string samples;
        for (int i = 0; i < 44100; ++i) {
            const auto v = static_cast<int16_t>(std::lround(1000 * std::sin(2 * M_PI * 441 * i / 44100.0)));
            samples += static_cast<char>(v & 0xFF);
            samples += static_cast<char>((v >> 8) & 0xFF);
        }
        std::ofstream(folder.Os(name), std::ios::binary) << MakeWave(1, 1, 44100, 16, samples);
        return folder.Engine(name);
    }

    TempFolder folder;
};

} // namespace

TEST_F(FocusPauseTest, PausesAndResumesWhatTheFocusLossPaused) {
    ASSERT_TRUE(audioDriverChosen);
    soundengine::TSoundFFMPEG sound;
    const int32_t music =
        sound.StartSound(Sound("music.wav"), TQelObjRef(), 0, 0, true, soundengine::kMusic, 0, 0);
    const int32_t effect =
        sound.StartSound(Sound("effect.wav"), TQelObjRef(), 0, 0, true, soundengine::kEffect, 0, 0);
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    sound.PauseSound(effect, true); // a script's pause
    control.pauseMainLoops = true;  // and a script's flag

    TFocusPause focus(control, &sound);
    focus.FocusLost();
    EXPECT_TRUE(control.paused);
    EXPECT_TRUE(control.pauseEngineUpdate);
    EXPECT_TRUE(control.pauseMainLoops);
    EXPECT_TRUE(sound.IsPaused(music));
    EXPECT_TRUE(sound.IsPaused(effect));
    // The paused frame runs sound and downloads only.
    const std::vector<std::string> frame = Frame();
    EXPECT_EQ(Count(frame, "UpdateCharacters"), 0);
    EXPECT_EQ(Count(frame, "UpdateSound"), 1);

    focus.FocusLost(); // a second loss changes nothing
    focus.FocusGained();
    EXPECT_FALSE(control.paused);
    EXPECT_FALSE(control.pauseEngineUpdate);
    EXPECT_TRUE(control.pauseMainLoops);
    EXPECT_FALSE(sound.IsPaused(music));
    EXPECT_TRUE(sound.IsPaused(effect));
    EXPECT_EQ(Count(Frame(), "UpdateCharacters"), 1);
}

TEST_F(FocusPauseTest, NothingWhenSwitchedOffOrWithoutALoss) {
    TFocusPause focus(control, nullptr);
    focus.FocusGained(); // no loss before: nothing to resume
    control.paused = true;
    focus.FocusGained();
    EXPECT_TRUE(control.paused);

    control.paused = false;
    pauseOnFocusLost = false;
    focus.FocusLost();
    pauseOnFocusLost = true;
    EXPECT_FALSE(control.paused);
    EXPECT_FALSE(focus.IsPausedByFocus());
}
