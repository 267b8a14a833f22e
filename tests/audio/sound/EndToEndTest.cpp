// Whole path from a sound file to the device: the mix captured by SDL's disk driver and
// measured with sox; and the main thread driving sounds while the audio thread streams
// (run it under ThreadSanitizer too, see the report of this folder's tests).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "audio/al/AudioLayer.h"
#include "audio/bus/SoundFileCache.h"
#include "audio/sound/SoundClock.h"
#include "audio/sound/SoundDevice.h"
#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "tests/audio/engine/SoundFixtures.h"
#include "tests/platform/TempFolder.h"

namespace {

// A mono 44.1 kHz sine at half scale.
std::string HalfScaleSine(int frames) {
    std::string samples;
    for (int i = 0; i < frames; ++i) {
        // 441 Hz at 44100 samples a second makes a period of exactly 100 samples, with the first
        // peak at sample 25. 16383.5 is half of 32767.
        const auto v = static_cast<int16_t>(std::lround(16383.5 * std::sin(2 * M_PI * 441 * i / 44100.0)));
        // Wave files store the low byte first: 0x4000 becomes 00, then 40.
        samples += static_cast<char>(v & 0xFF);
        samples += static_cast<char>((v >> 8) & 0xFF);
    }
    return MakeWave(1, 1, 44100, 16, samples);
}

// The value sox's stat prints after the label.
double SoxStat(const std::string& arguments, const char* label) {
    // sox prints its statistics on the error stream, so that is sent into the pipe.
    FILE* pipe = popen(("sox " + arguments + " -n stat 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char line[256];
    double value = -1;
    // The label must match from the start of the line, spaces included, and the number is read
    // after the colon. If nothing matches, the result stays -1, which none of the checks accept.
    const std::string prefix = label;
    while (fgets(line, sizeof line, pipe))
        if (std::string(line).rfind(prefix, 0) == 0) value = std::atof(line + std::string(line).find(':') + 1);
    pclose(pipe);
    return value;
}

TEST(EndToEndTest, DiskDriverCapturesTheMix) {
    TempFolder folder;
    // 11025 samples, a quarter of a second.
    std::ofstream(folder.Os("tone.wav"), std::ios::binary) << HalfScaleSine(44100 / 4);
    // SDL reads the driver variables when audio starts, so an open context must go first for the
    // disk driver to be used.
    alcDestroyContext(1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", folder.Os("mix.raw").c_str(), 1);
    ASSERT_TRUE(soundengine::OpenAudioDevice());
    {
        soundengine::TSoundFFMPEG sound;
        const int32_t id = sound.StartSound(folder.Engine("tone.wav"), TQelObjRef(), 0, 0, false,
                                            soundengine::kEffect, 0, 0);
        ASSERT_GE(id, 0);
        // Ends with the sound, or after 200 rounds of 10 ms if it never stops.
        for (int i = 0; i < 200 && sound.IsPlaying(id); ++i) {
            sound.Update();
            SDL_Delay(10);
        }
        SDL_Delay(60); // the layer's last blocks
    }
    // Closing the device ends the capture, so sox reads a finished file. The dummy driver is then
    // put back for later tests.
    alcDestroyContext(1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(soundengine::OpenAudioDevice());
    soundengine::SoundFileCache::Instance().Clear();

    // A raw file has no header, so sox must be told the format: 48 kHz, 32-bit float, stereo.
    const std::string raw = "-t raw -r 48000 -e floating-point -b 32 -c 2 " + folder.Os("mix.raw");
    // The peak stays at the tone's half scale, so the path neither amplifies nor weakens it.
    EXPECT_NEAR(SoxStat(raw, "Maximum amplitude"), 0.5, 0.01);
    // Only the sounding part: silence cut at both ends.
    const std::string tone = folder.Os("tone.raw");
    // sox's silence effect, as used here, trims only the start, so the sound is reversed to trim
    // its end and then reversed back. Silence left in would lower the RMS and lengthen the tone.
    ASSERT_EQ(std::system(("sox " + raw + " -t raw " + tone + " silence 1 0.0005 0.5% reverse silence 1 0.0005 0.5% reverse").c_str()), 0);
    const double rms = SoxStat("-t raw -r 48000 -e floating-point -b 32 -c 2 " + tone, "RMS     amplitude");
    // A sine's RMS is its peak divided by the square root of 2, here 0.354.
    EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(SoxStat("-t raw -r 48000 -e floating-point -b 32 -c 2 " + tone, "Length (seconds)"), 0.25, 0.02);
}

TEST(EndToEndTest, MainThreadDrivesSoundsWhileTheAudioThreadStreams) {
    // The last argument, 0, keeps a driver that is already set.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempFolder folder;
    std::ofstream(folder.Os("loop.wav"), std::ios::binary) << HalfScaleSine(4410);
    TQuelvarineGame game;
    TQelObjRef container = game.CreateObject(TableId::AudioBusses, TQelObjRef(), -1, false);
    container.SetInt(XmlId::AudioBusType, 2, TQuelvarineObject::kQuietIfDifferent);
    TQelObjRef child = game.CreateObject(TableId::AudioBusses, TQelObjRef(), -1, false);
    child.SetInt(XmlId::AudioBusType, 3, TQuelvarineObject::kQuietIfDifferent);
    child.SetString(XmlId::AudioBusSettings, TUtf8String(("[{'type':'sound','src':'" + folder.Engine("loop.wav").ToUtf8() + "'}]").c_str()),
                    TQuelvarineObject::kQuietIfDifferent);
    container.AddLink(XmlId::AudioBusLinks, child, false);
    {
        soundengine::TSoundFFMPEG sound;
        const wxString path = folder.Engine("loop.wav");
        // Starts, pauses, resumes, volume changes and stops follow each other quickly while the
        // audio thread works on the same voices. Apart from the device staying open, no result is
        // checked; the aim is to provoke crashes and data races.
        for (int round = 0; round < 40; ++round) {
            const int32_t id =
                sound.StartSound(path, TQelObjRef(), -6, round % 3 - 1, true, soundengine::kEffect, 0, 0);
            sound.StartContainer(container, 0, 0);
            // Gives the audio thread a moment to pick up the new voices before they are paused.
            SDL_Delay(1);
            sound.PauseSound(id, round % 2 == 0);
            sound.PauseContainers(true);
            sound.Update();
            sound.ResumeAll(true);
            sound.SetVolumes(round, round, round, round, 100 - round);
            if (round % 4 == 0) sound.StopContainerAll(container, 1, 0);
            sound.CollectVoices();
            // Only odd rounds stop their own sound; those of the 20 even rounds are left for
            // RemoveAllSounds, so voices pile up during the loop.
            if (round % 2) sound.StopSound(id);
        }
        EXPECT_TRUE(sound.IsDeviceOpen());
        sound.RemoveAllSounds();
    }
    // The cache is shared by the whole process, so it is emptied once the sounds are gone and
    // before the next test.
    soundengine::SoundFileCache::Instance().Clear();
}

} // namespace
