// The action parts' and the scene's sound requests on the real sound system (SDL's dummy
// audio driver, a fake clock): gains in decibels as the parts and scenes store them, channels,
// music and bus fades.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "audio/bus/AudioBus.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/bus/SoundFileCache.h"
#include "audio/sound/ContainerVoices.h"
#include "audio/sound/SoundClock.h"
#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/TMutex.h"
#include "audio/sound/SoundVolumes.h"
#include "runtime/sound/TActionSoundSystem.h"
#include "runtime/sound/TSceneSoundSystem.h"
#include "tests/audio/engine/SoundFixtures.h"
#include "tests/platform/TempFolder.h"

namespace {

// Runs during static initialisation, before main, so the variable is in place before a fixture
// builds the sound system. The 1 makes setenv replace a value already in the environment, and a
// return of 0 means it was set.
const bool driverChosen = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

class SoundSystemSeamsTest : public ::testing::Test {
protected:
    SoundSystemSeamsTest() {
        // The clock goes in before the sound system exists, so the system never sees another one.
        // The lambda reads the fixture's own counter, so a test moves time just by adding to it.
        soundengine::SetSoundClock([this] { return now; });
        sound = std::make_unique<soundengine::TSoundFFMPEG>();
    }
    ~SoundSystemSeamsTest() override {
        // The sound system is destroyed first, while its clock is still callable. The clock must
        // go too, because its lambda holds a pointer to this fixture. The mixer registry and the
        // file cache outlive a single test, so they are emptied last.
        sound.reset();
        soundengine::SetSoundClock(nullptr);
        soundengine::ClearMixerRegistry();
        soundengine::SoundFileCache::Instance().Clear();
    }
    // A tenth of a second of a mono 441 Hz sine; its engine path.
    wxString Sine(const std::string& name) {
        std::string samples;
        for (int i = 0; i < 4410; ++i) {
            const auto v = static_cast<int16_t>(std::lround(16383.5 * std::sin(2 * M_PI * 441 * i / 44100.0)));
            // Low byte first, the sample order of 16-bit PCM in a WAV file.
            samples += static_cast<char>(v & 0xFF);
            samples += static_cast<char>((v >> 8) & 0xFF);
        }
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed out.
        std::ofstream(folder.Os(name), std::ios::binary) << MakeWave(1, 1, 44100, 16, samples);
        return folder.Engine(name);
    }

    bool ready = driverChosen;
    uint64_t now = 1000;
    TempFolder folder;
    TQuelvarineGame game;
    // Created in the constructor's body, not in an initialiser, because the clock has to be
    // installed first.
    std::unique_ptr<soundengine::TSoundFFMPEG> sound;
};

} // namespace

TEST(SoundLevels, PercentAsWholeDecibels) {
    // The values follow 20 * log10(percent / 100) with the fraction dropped towards zero: 50 gives
    // -6.02 and so -6, 150 gives 3.52 and so 3, not 4. Zero and negative percentages have no
    // logarithm and end at the floor of -100.
    const struct {
        int32_t percent, decibels;
    } cases[] = {{100, 0}, {50, -6}, {25, -12}, {1, -40}, {0, -100}, {-5, -100}, {150, 3}};
    for (const auto& c : cases) EXPECT_EQ(VolumeToDecibels(c.percent), c.decibels) << c.percent;
}

TEST_F(SoundSystemSeamsTest, ActionSoundsArePlayedFoundChangedAndStoppedByPath) {
    ASSERT_TRUE(ready);
    TActionSoundSystem parts(*sound);
    const wxString path = Sine("door.wav");
    // The gain is turned back into a percentage: 10^(-6/20) is 0.501, hence the 50 below. The
    // object reference is empty, so no object owns the sound.
    const int32_t id = parts.StartSound(path, TQelObjRef(), -6, -40, true, soundengine::kEffect, 0, 0);
    ASSERT_GE(id, 0);
    EXPECT_EQ(sound->GetVolume(id), 50) << "-6 dB is half";
    EXPECT_TRUE(parts.IsPlaying(path));
    EXPECT_EQ(parts.FindSound(path), id);
    EXPECT_TRUE(parts.GetSoundFlag(id)) << "the flag is the loop";
    EXPECT_EQ(parts.GetSoundBalance(id), -40);
    // Changes the running sound in place, so the id from the start stays valid. Here the loop flag
    // follows the bus kind, unlike in StartSound, where it precedes it.
    parts.SetSoundSettings(path, -12, 10, soundengine::kEffect, false, 0);
    EXPECT_EQ(sound->GetVolume(id), 25);
    EXPECT_EQ(parts.GetSoundBalance(id), 10);
    EXPECT_FALSE(parts.GetSoundFlag(id));
    parts.SetSoundSettingsById(id, -100, 0, soundengine::kEffect, true, 0);
    EXPECT_EQ(sound->GetVolume(id), 0) << "-100 dB is silence";
    parts.FadeSound(id, 200, 0, true);
    // The fake clock moves by the whole fade length, and the following Update applies it. Without
    // both, the check would only see a fade still under way.
    now += 200;
    sound->Update();
    EXPECT_EQ(parts.FindSound(path), id) << "a faded sound keeps playing";
    parts.StopSound(path);
    EXPECT_FALSE(parts.IsPlaying(path));
    EXPECT_EQ(parts.FindSound(path), -1);
}

TEST_F(SoundSystemSeamsTest, VolumeChannelsAreNumberedSoundMusicSpeechMovieGlobal) {
    TActionSoundSystem parts(*sound);
    // Five different values, so two swapped channels would show. Channel 3, for instance, must
    // answer 10 * (3 + 1) = 40, the movie volume.
    parts.SetVolumes(10, 20, 30, 40, 50);
    EXPECT_EQ(sound->GetSoundVolume(), 10);
    EXPECT_EQ(sound->GetMusicVolume(), 20);
    EXPECT_EQ(sound->GetSpeechVolume(), 30);
    EXPECT_EQ(sound->GetMovieVolume(), 40);
    EXPECT_EQ(sound->GetGlobalVolume(), 50);
    for (int32_t channel = 0; channel < 5; ++channel) EXPECT_EQ(parts.GetVolume(channel), 10 * (channel + 1));
    parts.SetVolumes(-1, 90, -1, -1, -1);
    EXPECT_EQ(parts.GetVolume(0), 10) << "-1 leaves a channel";
    EXPECT_EQ(parts.GetVolume(1), 90);
    // Valid channels are 0 to 4; a number past the end answers -1 instead of a volume.
    EXPECT_EQ(parts.GetVolume(5), -1);
}

TEST_F(SoundSystemSeamsTest, SceneMusicContinuesChangesLevelsAndStops) {
    ASSERT_TRUE(ready);
    TSceneSoundSystem scene(*sound);
    const wxString theme = Sine("theme.wav");
    scene.StartMusic(theme, -6, 0, 0);
    ASSERT_EQ(sound->Items().size(), 1u);
    // The id is taken from the item list, as the scene's calls work with paths.
    const int32_t id = sound->Items()[0]->id;
    EXPECT_EQ(sound->GetVolume(id), 50);
    EXPECT_TRUE(sound->IsLooping(id));
    // The path decides whether music is the same: the other gain and the 3000 fade must not add a
    // second item.
    scene.StartMusic(theme, 0, 0, 3000);
    EXPECT_EQ(sound->Items().size(), 1u) << "the same music goes on";
    scene.SetMusicLevels(theme, -12, 30);
    EXPECT_EQ(sound->GetVolume(id), 25);
    EXPECT_EQ(sound->GetBalance(id), 30);
    scene.StartMusic(u"", 0, 0, 3000);
    // The clock has not moved since the call, so the old item is still listed, now heading for
    // level 0.
    EXPECT_TRUE(sound->Items()[0]->fading) << "a scene without music fades the old one out";
    EXPECT_NEAR(sound->Items()[0]->fadeTo, 0.0f, 1e-4);
}

TEST_F(SoundSystemSeamsTest, BusFadesStartAndStopTheBussContainerWithCurveAndTime) {
    ASSERT_TRUE(ready);
    TActionSoundSystem parts(*sound);
    TSceneSoundSystem scene(*sound);
    TQelObjRef bus = game.CreateObject(TableId::AudioBusses, TQelObjRef(), -1, false);
    bus.SetInt(XmlId::AudioBusType, soundengine::kMixBus, TQuelvarineObject::kQuietIfDifferent);
    // Copies the two checked fields of each voice while the lock is held, so the comparisons below
    // touch no voice pointer after it is released.
    const auto voices = [] {
        TMutexLock lock(soundengine::ContainerVoicesLock());
        std::vector<std::pair<bool, int32_t>> faded;
        for (soundengine::AudioVoice* voice : soundengine::ContainerVoices())
            faded.emplace_back(voice->fadingOut, voice->fadeCurve);
        return faded;
    };
    parts.FadeInBus(bus, 1, 300);
    ASSERT_EQ(voices().size(), 1u);
    // The fade-out takes over the voice that the fade-in started: there is still one entry, and
    // its curve is now 2 instead of 1.
    parts.FadeOutBus(bus, 2, 300);
    EXPECT_EQ(voices(), (std::vector<std::pair<bool, int32_t>>{{true, 2}}));
    // No time has passed, so the voice is still listed while it fades out, and the scene naming
    // the same bus must not add another.
    scene.SetSceneAudioBusses({bus});
    EXPECT_EQ(voices().size(), 1u) << "a playing bus is not started again";
}
