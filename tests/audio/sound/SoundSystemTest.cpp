// The sound system with a fake clock on SDL's dummy audio driver: music rules, walk sounds,
// pauses, volumes, fades, the mixer fallbacks, containers and the device attempts.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "audio/al/AudioLayer.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/bus/SoundFileCache.h"
#include "audio/sound/ContainerVoices.h"
#include "audio/sound/SoundClock.h"
#include "audio/sound/SoundDevice.h"
#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/TMutex.h"
#include "tests/audio/engine/SoundFixtures.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

// Drives the sound system by hand: a test starts sounds, moves the fixture's own time forward,
// calls Update and then looks at the item list or at what the getters return. SDL takes its driver
// name from the environment, so the variable is set during static initialisation, before a test
// can open a device. The mixer and container tests build their buses as game objects first and
// then hand them to the sound system. The last test swaps the driver for one that does not exist
// and puts the dummy back when it is done.
const bool driverChosen = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

// Each test has its own sound system, game and folder, but the clock, the mixer registry and the
// file cache outlive a test, so the destructor has to put them back.
class SoundSystemTest : public ::testing::Test {
protected:
    SoundSystemTest() {
        // The lambda reads now at each call, so a test moves time by adding to the member. It is
        // installed before the sound system is built, so that no real time gets in.
        soundengine::SetSoundClock([this] { return now; });
        sound = std::make_unique<soundengine::TSoundFFMPEG>();
    }
    ~SoundSystemTest() override {
        // The sound system goes first, while the clock, the registry and the cache it works with
        // are still there.
        sound.reset();
        // The clock lambda holds a pointer to this fixture and must not stay installed after the
        // fixture is gone.
        soundengine::SetSoundClock(nullptr);
        soundengine::ClearMixerRegistry();
        soundengine::SoundFileCache::Instance().Clear();
    }
    // A mono 44.1 kHz sine of the length in frames, at half scale; its engine path.
    wxString Sine(const std::string& name, int frames = 44100) {
        std::string samples;
        for (int i = 0; i < frames; ++i) {
            // 441 Hz at 44100 frames a second gives a period of exactly 100 frames, and 16383.5 is
            // half of 32767.
            const auto v = static_cast<int16_t>(std::lround(16383.5 * std::sin(2 * M_PI * 441 * i / 44100.0)));
            // 16-bit WAVE samples are little-endian, so the low byte goes first.
            samples += static_cast<char>(v & 0xFF);
            samples += static_cast<char>((v >> 8) & 0xFF);
        }
        std::ofstream(folder.Os(name), std::ios::binary) << MakeWave(1, 1, 44100, 16, samples);
        return folder.Engine(name);
    }
    TQelObjRef Bus(const char* name, int32_t kind, const TQelObjRef& parent = TQelObjRef()) {
        TQelObjRef bus = game.CreateObject(TableId::AudioBusses, TQelObjRef(), -1, false);
        bus.SetName(TUtf8String(name));
        bus.SetInt(XmlId::AudioBusType, kind, TQuelvarineObject::kQuietIfDifferent);
        // Without a parent the bus stays unlinked, which suits the top bus and the containers.
        if (!parent.IsEmpty()) parent.AddLink(XmlId::AudioBusLinks, bus, false);
        return bus;
    }

    bool ready = driverChosen;
    // Counted in the same unit as the fade lengths: a fade of 500 is half done when 250 has been
    // added.
    uint64_t now = 1000;
    TempFolder folder;
    TQuelvarineGame game;
    std::unique_ptr<soundengine::TSoundFFMPEG> sound;
};

// Music has one current piece: asking for the same file again changes nothing, while another file
// fades the old one out and the new one in.
TEST_F(SoundSystemTest, MusicContinuesOrCrossFades) {
    const wxString a = Sine("a.wav"), b = Sine("b.wav");
    const int32_t first =
        sound->StartSound(a + u"#0123456789#", TQelObjRef(), 0, 0, false, soundengine::kMusic, 500, 0);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(sound->IsLooping(first)); // music always loops
    // The text after the '#' differs from the first call, yet this counts as the same music: the
    // start is refused with -1 and the list keeps its one item.
    EXPECT_EQ(sound->StartSound(a + u"#9876543210#", TQelObjRef(), 0, 0, false, soundengine::kMusic, 500, 0),
              -1);
    EXPECT_EQ(sound->Items().size(), 1u);
    const int32_t second = sound->StartSound(b, TQelObjRef(), 0, 0, false, soundengine::kMusic, 500, 0);
    ASSERT_GE(second, 0);
    ASSERT_EQ(sound->Items().size(), 2u);
    // Both references point at the items themselves, not at list slots. The one to the old music
    // must not be read after the second Update, which removes that item.
    const soundengine::TSoundItem& old = *sound->Items()[0];
    const auto& fresh = static_cast<const soundengine::TFFMPEGSoundItem&>(*sound->Items()[1]);
    EXPECT_TRUE(old.fading);
    EXPECT_NEAR(old.fadeTo, 0.00001f, 1e-7);
    EXPECT_TRUE(fresh.fading);
    EXPECT_EQ(fresh.fadeFrom, 0.0f);
    now += 250;
    sound->Update();
    // From 0 towards 1, with 250 of 500 gone: 0 + 1 * 250 / 500 = 0.5.
    EXPECT_NEAR(fresh.fadeFactor, 0.5f, 1e-6);
    now += 250;
    sound->Update();
    EXPECT_EQ(fresh.fadeFactor, 1.0f);
    ASSERT_EQ(sound->Items().size(), 1u); // the old music ended its fade at silence
    EXPECT_EQ(sound->Items()[0]->id, second);
}

// A stopped walk sound stays in the list, marked as stopped, and the next start of the same file
// takes it up again under the same id.
TEST_F(SoundSystemTest, WalkSoundsKeepTheirIds) {
    const wxString step = Sine("step.wav", 4410);
    const int32_t id = sound->StartSound(step, TQelObjRef(), 0, 0, false, soundengine::kWalk, 0, 0);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(sound->StopSound(id));
    ASSERT_EQ(sound->Items().size(), 1u);
    EXPECT_TRUE(sound->Items()[0]->stopped);
    EXPECT_EQ(sound->StartSound(step, TQelObjRef(), 0, 0, false, soundengine::kWalk, 0, 0), id);
    // The same file played as an effect does not share the walk sound's item.
    const int32_t effect = sound->StartSound(step, TQelObjRef(), 0, 0, false, soundengine::kEffect, 0, 0);
    EXPECT_NE(effect, id);
    EXPECT_TRUE(sound->StopSound(effect));
    EXPECT_EQ(sound->Items().size(), 1u); // a plain sound goes at once
}

// The flag of the pause and resume calls chooses between hard (true) and soft (false). A soft
// resume does not lift a hard pause.
TEST_F(SoundSystemTest, SoftAndHardPauses) {
    const wxString path = Sine("p.wav");
    const int32_t hard = sound->StartSound(path, TQelObjRef(), 0, 0, true, soundengine::kEffect, 0, 0);
    const int32_t soft =
        sound->StartSound(Sine("q.wav"), TQelObjRef(), 0, 0, true, soundengine::kEffect, 0, 0);
    sound->PauseSound(hard, true);
    // The soft pause reaches both sounds but must not turn the hard pause of the first into a soft
    // one.
    sound->PauseAll(false);
    EXPECT_TRUE(sound->IsPaused(hard));
    // A paused sound is not found by its path; at the end of the test, once it is resumed, the
    // same path gives its id again.
    EXPECT_EQ(sound->GetSoundId(path), -1);
    sound->ResumeAll(false);
    EXPECT_TRUE(sound->IsPaused(hard));
    EXPECT_FALSE(sound->IsPaused(soft));
    sound->ResumeSound(hard, false);
    EXPECT_TRUE(sound->IsPaused(hard));
    sound->ResumeSound(hard, true);
    EXPECT_FALSE(sound->IsPaused(hard));
    EXPECT_EQ(sound->GetSoundId(path), hard);
}

TEST_F(SoundSystemTest, VolumesGainsAndBalance) {
    // The order is music, sound, speech, movie, global. The -1 for sound reads back as 100 and the
    // 200 for speech is cut to 100.
    sound->SetVolumes(50, -1, 200, 0, 100);
    EXPECT_EQ(sound->GetMusicVolume(), 50);
    EXPECT_EQ(sound->GetSoundVolume(), 100);
    EXPECT_EQ(sound->GetSpeechVolume(), 100);
    EXPECT_EQ(sound->GetMovieVolume(), 0);
    EXPECT_EQ(sound->GetGlobalVolume(), 100);
    EXPECT_EQ(sound->MasterLevel(), 100.0f);
    const int32_t id =
        sound->StartSound(Sine("v.wav"), TQelObjRef(), 6, -40, false, soundengine::kEffect, 0, 0);
    EXPECT_EQ(sound->GetVolume(id), 100); // limited to 0 dB
    EXPECT_EQ(sound->GetBalance(id), -40);
    EXPECT_TRUE(sound->SetSoundProperties(id, -6, 30, soundengine::kEffect, false, 0));
    // Gains go in as decibels and come out as percent: 10^(-6/20) is 0.501, so 50.
    EXPECT_EQ(sound->GetVolume(id), 50);
    // No item has the id 999, so there is nothing to change and the call reports false.
    EXPECT_FALSE(sound->SetSoundProperties(999, 0, 0, soundengine::kEffect, false, 0));
    std::vector<wxString> lines;
    sound->ListLoadedSounds(lines);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], u"Volume: 50, Balance: 30, Paused: False, Stopped: False");
    sound->RemoveAllSounds();
    lines.clear();
    sound->ListLoadedSounds(lines);
    EXPECT_EQ(lines, std::vector<wxString>{u"No Loaded Sounds"});
    sound->SetSoundDisabled(true);
    // The file is there and valid, so the -1 comes from the disabled state alone.
    EXPECT_EQ(sound->StartSound(Sine("w.wav"), TQelObjRef(), 0, 0, false, soundengine::kEffect, 0, 0), -1);
}

TEST_F(SoundSystemTest, FadingAllSoundsKeepsTheMusic) {
    const int32_t music =
        sound->StartSound(Sine("m.wav"), TQelObjRef(), 0, 0, false, soundengine::kMusic, 0, 0);
    // The effect and the speech loop, so that the fade and not the end of the file removes them.
    sound->StartSound(Sine("e.wav"), TQelObjRef(), 0, 0, true, soundengine::kEffect, 0, 0);
    sound->StartSound(Sine("s.wav"), TQelObjRef(), 0, 0, true, soundengine::kSpeech, 0, 0);
    sound->FadeAllSounds(200, 0);
    now += 100;
    sound->Update();
    // Halfway through the fade of 200 the sounds are still in the list; they leave it when the
    // fade is complete.
    EXPECT_EQ(sound->Items().size(), 3u);
    now += 100;
    sound->Update();
    ASSERT_EQ(sound->Items().size(), 1u);
    EXPECT_EQ(sound->Items()[0]->id, music);
}

TEST_F(SoundSystemTest, MissingFilesFailWithTheCutPath) {
    LogRecorder log;
    EXPECT_EQ(sound->StartSound(folder.Engine("none.wav") + u"#x", TQelObjRef(), 0, 0, false,
                                soundengine::kEffect, 0, 0),
              -1);
    EXPECT_TRUE(sound->Items().empty());
    // The path in the message ends before the '#x' that the caller passed.
    const std::string expected = "Failed to open soundfile '" + folder.Engine("none.wav").ToUtf8() +
                                 "'. Audio format is probably not supported or file is corrupt.";
    const auto lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
}

// An object that is itself a bus decides the mixer before the kind of sound is looked at.
// Otherwise the links of the game object and then the buses with fixed names are used.
TEST_F(SoundSystemTest, MixerFallbacks) {
    const TQelObjRef master = Bus("master", soundengine::kMixerBus);
    const TQelObjRef music = Bus("eMusicVolume", soundengine::kMixerBus, master);
    const TQelObjRef effects = Bus("eSoundVolume", soundengine::kMixerBus, master);
    // Speech does not end up here in the cases below, because the game's default speech bus is
    // linked and goes first.
    Bus("eSpeechVolume", soundengine::kMixerBus, master);
    const TQelObjRef walk = Bus("walk", soundengine::kMixerBus, effects);
    const TQelObjRef speech = Bus("speech", soundengine::kMixerBus, master);
    const TQelObjRef gameObject = game.GetGameObject();
    gameObject.AddLink(XmlId::GameAudioMixLinks, master, false);
    gameObject.StoreLink(XmlId::GameWalksoundBus, walk, false, false);
    gameObject.StoreLink(XmlId::GameDefaultSpeechBus, speech, false, false);
    const TQelObjRef hero = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    // The buses and their links have to be complete before the mixers are built from them.
    sound->LoadMixers(&game);
    const auto name = [](soundengine::AudioMixer* mixer) {
        return mixer ? mixer->name : std::string("none");
    };
    const struct {
        TQelObjRef object;
        int32_t kind;
        const char* mixer;
    } cases[] = {{hero, soundengine::kEffect, "speech"},
                 {TQelObjRef(), soundengine::kWalk, "walk"},
                 {TQelObjRef(), soundengine::kMusic, "eMusicVolume"},
                 {TQelObjRef(), soundengine::kSpeech, "speech"},
                 {music, soundengine::kEffect, "eMusicVolume"},
                 {TQelObjRef(), soundengine::kMovie, "none"},
                 {TQelObjRef(), 9, "none"}};
    for (const auto& c : cases)
        EXPECT_EQ(name(sound->FindMixer(c.object, c.kind)), c.mixer) << c.kind;
    // The link is read at each search: with it gone, walk sounds fall back to the effects bus
    // without loading the mixers again.
    gameObject.StoreEmptyLink(XmlId::GameWalksoundBus, false);
    EXPECT_EQ(name(sound->FindMixer(TQelObjRef(), soundengine::kWalk)), "eSoundVolume");

    sound->SetVolumes(50, -1, -1, -1, -1);
    sound->Update();
    // The mixer level is in decibels and fits 10 * ln(0.5) = -6.93, not the -6.02 that 20 *
    // log10(0.5) would give. It is read after an Update.
    EXPECT_NEAR(sound->MusicMixer()->volume, -6.93f, 0.01f);
}

TEST_F(SoundSystemTest, ContainersStartOnceUnlessRandom) {
    const TQelObjRef mix = Bus("mix", soundengine::kMixBus);
    const TQelObjRef random = Bus("random", soundengine::kRandomBus);
    // With a child to pick, the random container keeps playing (an empty one may end at once).
    Bus("picked", soundengine::kMixBus, random);
    const auto count = [] {
        // The voice list is shared, so even counting takes its lock.
        TMutexLock lock(soundengine::ContainerVoicesLock());
        return soundengine::ContainerVoices().size();
    };
    sound->StartContainer(mix, 0, 0);
    sound->StartContainer(mix, 0, 0);
    EXPECT_EQ(count(), 1u);
    sound->StartContainer(random, 0, 0);
    sound->StartContainer(random, 0, 0);
    // The mix container keeps its single voice, while each start of the random one adds another: 1
    // + 2 = 3.
    EXPECT_EQ(count(), 3u);
    sound->SetSceneContainers({mix, random});
    // Both containers are already playing, so naming them for the scene starts nothing new.
    EXPECT_EQ(count(), 3u);
    sound->SetSceneContainers({});
    {
        TMutexLock lock(soundengine::ContainerVoicesLock());
        for (soundengine::AudioVoice* voice : soundengine::ContainerVoices()) {
            // Containers that the scene no longer names are faded out over 400 instead of being
            // cut off.
            EXPECT_TRUE(voice->fadingOut);
            EXPECT_EQ(voice->fadeDuration, 400);
        }
    }
}

// Without an audio driver no device will open: one attempt, and the start is not held up
// waiting for another.
TEST_F(SoundSystemTest, NoAudioDriverGivesUpAtTheFirstAttempt) {
    // Close the layer's device so that the next attempts really open one.
    alcDestroyContext(1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogRecorder log;
    // The real clock is needed here, as the fixture's time stands still unless a test moves it.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(soundengine::OpenAudioDevice());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::milliseconds(200));
    EXPECT_FALSE(soundengine::AudioContextExists());
    const auto lines = log.Lines();
    // One message means one attempt; a second try would log the line again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Failed to create the audio context"), 1);
    // The environment belongs to the whole process, so later tests need the dummy driver back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(soundengine::OpenAudioDevice());
}

} // namespace
