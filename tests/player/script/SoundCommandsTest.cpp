// The sound commands on the real sound system over SDL's dummy audio driver.
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "audio/bus/MixerRegistry.h"
#include "audio/bus/SoundFileCache.h"
#include "audio/sound/SoundClock.h"
#include "audio/sound/TSoundFFMPEG.h"
#include "audio/sound/SoundVolumes.h"
#include "tests/audio/engine/SoundFixtures.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// Initialised before main runs, so the variable is set before a test can open SDL audio; the last
// argument replaces a value already in the environment. A failure cannot be asserted here, so
// SetUp checks the result.
const bool driverChosen = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

class SoundCommandsTest : public PlayerGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(driverChosen);
        PlayerGameTest::SetUp();
        // Time comes from the fixture's own counter and stands still unless a test changes it. The
        // lambda captures this, so TearDown has to remove the clock before the fixture is
        // destroyed.
        soundengine::SetSoundClock([this] { return now; });
        sound = std::make_unique<soundengine::TSoundFFMPEG>();
        // The player gets a plain pointer while the fixture keeps ownership.
        SetPlayerSound(sound.get());
        SetPath("door", Wave("door.wav"));
    }
    void TearDown() override {
        // The pointer is withdrawn before the sound system is destroyed, so the player is not left
        // with a dangling one.
        SetPlayerSound(nullptr);
        sound.reset();
        soundengine::SetSoundClock(nullptr);
        // The mixer registry and the file cache are shared by the whole program; clearing them
        // keeps sounds of one test out of the next.
        soundengine::ClearMixerRegistry();
        soundengine::SoundFileCache::Instance().Clear();
        PlayerGameTest::TearDown();
    }
    // A second of silence as a mono 16-bit WAV file; its engine path.
    wxString Wave(const std::string& name) {
        // 44100 samples of two bytes make the 88200 bytes of one second. The stream is a temporary
        // that closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(folder.Os(name), std::ios::binary)
            << MakeWave(1, 1, 44100, 16, std::string(88200, '\0'));
        return folder.Engine(name);
    }
    // Passing the path as a Lua global spares the tests from escaping it inside script text.
    void SetPath(const char* global, const wxString& path) {
        lua_pushstring(state, path.ToUtf8().c_str());
        lua_setglobal(state, global);
    }

    uint64_t now = 1000;
    TempFolder folder;
    std::unique_ptr<soundengine::TSoundFFMPEG> sound;
};

} // namespace

// The values follow 20 * log10(volume / 100) with the fraction cut: 30 gives -10.46 and so -10,
// 150 gives 3.52 and so 3. Zero and below have no logarithm and get -100.
TEST(SoundVolumesTest, PercentToWholeDecibels) {
    const struct {
        int32_t volume, decibels;
    } cases[] = {{0, -100}, {-5, -100}, {1, -40}, {30, -10}, {50, -6}, {100, 0}, {150, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(VolumeToDecibels(c.volume), c.decibels) << c.volume;
}

// Only whole decibels are kept, so some volumes come back changed: 30 becomes -10 dB, which is
// 31.6 percent and reads as 31. 150 becomes 3 dB, but what is read back stops at 100.
TEST_F(SoundCommandsTest, VolumesReadBackThroughWholeDecibels) {
    const struct {
        int volume;
        const char* readBack;
    } cases[] = {{0, "0"}, {30, "31"}, {50, "50"}, {100, "100"}, {150, "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        const std::string id = Eval("startSound(door, {flags=1, volume=" + std::to_string(c.volume) + "})");
        ASSERT_NE(id, "-1");
        EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'volume')"), c.readBack);
    }
    const std::string id = Eval("startSound(door)");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'balance')"), "0");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'loop')"), "false");
    // The duration is in milliseconds, matching the one-second file.
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'duration')"), "1000");
    // An unknown sound is no command failure. The answer depends on the property: -1 for 'loop'
    // and 'volume', false for 'paused'.
    EXPECT_EQ(Eval("getSoundProperty(-1, 'loop')"), "-1");
    EXPECT_EQ(Eval("getSoundProperty(9999, 'volume')"), "-1");
    EXPECT_EQ(Eval("getSoundProperty(9999, 'paused')"), "false");
    // Property names are case-sensitive, so 'Volume' fails even for a sound that exists.
    EXPECT_EQ(Run("getSoundProperty(" + id + ", 'Volume')"), "Failed to execute command getSoundProperty");
}

TEST_F(SoundCommandsTest, SoundIdIgnoresCaseAndTheHashSuffix) {
    SetPath("tagged", Wave("Knock.wav"));
    // No file is written under this name; it has to match the started "Knock.wav" once case and
    // "#2" are disregarded.
    SetPath("asked", folder.Engine("KNOCK.WAV") + u"#2");
    const std::string id = Eval("startSound(tagged)");
    ASSERT_NE(id, "-1");
    EXPECT_EQ(Eval("getSoundId(asked)"), id);
    // The file door.wav exists but was not started in this test, so it has no id.
    EXPECT_EQ(Eval("getSoundId(door)"), "-1");
    EXPECT_EQ(Run("getSoundId('')"), "Failed to execute command getSoundId");
}

TEST_F(SoundCommandsTest, SetSoundPropertyKeepsWhatItIsNotGiven) {
    // 50 survives the trip through decibels unchanged (-6 dB reads as 50), so rounding cannot be
    // mistaken for a lost setting.
    const std::string id = Eval("startSound(door, {flags=1, volume=50, balance=-40, loop=true})");
    ASSERT_EQ(Eval("setSoundProperty(" + id + ", {flags=1, balance=20})"), "true");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'volume')"), "50");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'balance')"), "20");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'loop')"), "true");
    ASSERT_EQ(Eval("setSoundProperty(" + id + ", {flags=1, loop=false, volume=100})"), "true");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'balance')"), "20");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'loop')"), "false");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'volume')"), "100");
    EXPECT_EQ(Eval("setSoundProperty(-1, {flags=1, volume=10})"), "false");
    EXPECT_EQ(Eval("setSoundProperty(9999)"), "false");
}

TEST_F(SoundCommandsTest, PauseAndStop) {
    const std::string id = Eval("startSound(door)");
    EXPECT_EQ(Eval("toggleSoundPause(" + id + ")"), "true");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'paused')"), "true");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'playing')"), "false");
    // The result reports that the toggle worked, not the new state: it is true for pausing and for
    // resuming alike.
    EXPECT_EQ(Eval("toggleSoundPause(" + id + ")"), "true");
    EXPECT_EQ(Eval("getSoundProperty(" + id + ", 'paused')"), "false");
    EXPECT_EQ(Eval("stopSound(" + id + ")"), "true");
    EXPECT_EQ(Eval("stopSound(-1)"), "false");
    EXPECT_EQ(Eval("toggleSoundPause(-1)"), "false");
}

TEST_F(SoundCommandsTest, GeneralVolumes) {
    ASSERT_EQ(Run("setVolume(eMusicVolume, 40); setVolume(eGlobalVolume, 0)"), "ok");
    EXPECT_EQ(Eval("getVolume(eMusicVolume)"), "40");
    EXPECT_EQ(Eval("getVolume(eSoundVolume)"), "100");
    // The volumes are stored separately: a global volume of 0 leaves the music volume reading 40.
    EXPECT_EQ(Eval("getVolume(eGlobalVolume)"), "0");
    // Only 0 to 100 is accepted here, while startSound takes a volume of 150. The last check of
    // the test shows that a refused value does not replace the stored 40.
    for (const char* call : {"getVolume(5)", "getVolume(-1)", "setVolume(5, 10)",
                             "setVolume(eMusicVolume, 101)", "setVolume(eMusicVolume, -1)"}) {
        SCOPED_TRACE(call);
        EXPECT_NE(Run(call).find("Failed to execute command"), std::string::npos);
    }
    EXPECT_EQ(Eval("getVolume(eMusicVolume)"), "40");
}
