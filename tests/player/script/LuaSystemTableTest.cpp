// The system table: its properties, its game-control functions and script pauses that the
// engine's own resume leaves alone.
#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "audio/bus/AudioBus.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/bus/SoundFileCache.h"
#include "audio/movie/MovieSettings.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "audio/sound/SoundClock.h"
#include "audio/sound/TSoundFFMPEG.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/SystemInfo.h"
#include "player/script/LuaActionPartHooks.h"
#include "player/script/LuaSystemFunctions.h"
#include "player/script/LuaSystemProperties.h"
#include "player/script/TScriptSystemHost.h"
#include "runtime/actionparts/TGameOperations.h"
#include "runtime/texts/TextMarkupLayout.h"
#include "tests/audio/engine/SoundFixtures.h"
#include "tests/graphics/FlagDevice.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// The tests run short Lua chunks against the system table and check the effect on the C++ side:
// the control, the window host, the dialog display, the video operations and the sound engine.
// Recording objects take the place of the real receivers; they are installed through setters and
// taken out again before they are destroyed. This initializer runs before main, so SDL's dummy
// audio driver is chosen before a test opens audio, and the sound fixture asserts that setting it
// worked.
const bool systemTableAudioDriver = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

// Reads and writes are kept apart: SetWindowMode only appends to writtenModes and leaves mode
// alone, so a test sees each written value in order, including those that were converted on the
// way.
class RecordingSystemHost final : public TScriptSystemHost {
public:
    int32_t GetWindowMode() override { return mode; }
    void SetWindowMode(int32_t value) override { writtenModes.push_back(value); }
    void SetPauseOnFocusLost(bool on) override { pauseOnFocusLost = on; }
    TRect GetDisplayRectangle() override { return TRect(40, 0, 1200, 720); }
    int32_t mode = 0;
    std::vector<int32_t> writtenModes;
    bool pauseOnFocusLost = true;
};

// The range check is the display's own: with three options, indices 0 to 2 are taken and others
// leave the old value. Select records the option that is current at the time of the call.
class ChoiceDisplay final : public TDialogDisplay {
public:
    void Build(const TQelObjRef&) override {}
    void Clear() override {}
    void Draw() override {}
    void Update(int32_t) override {}
    void UpdateHover(const wxPoint&) override {}
    void Select() override { selections.push_back(selected); }
    void WheelScroll(int32_t) override {}
    void SetSelectedPart(int32_t index) override {
        if (index >= 0 && index < options) selected = index;
    }
    int32_t GetSelectedPart() const override { return selected; }
    void SetScrollPosition(int32_t line) override {
        if (line >= 0 && line < options) scroll = line;
    }
    int32_t GetScrollPosition() const override { return scroll; }
    int32_t GetOptionCount() const override { return options; }
    int32_t options = 3, selected = 0, scroll = 0;
    std::vector<int32_t> selections;
};

class LuaSystemTableTest : public PlayerGameTest {
protected:
    // The host is a member of the fixture, so the global pointer to it must go before the fixture
    // does. TextPrefix hands out a reference to shared text, which would otherwise keep the prefix
    // a test wrote.
    void TearDown() override {
        SetScriptSystemHost(nullptr);
        TextPrefix().clear();
        PlayerGameTest::TearDown();
    }
    RecordingSystemHost host;
};

TEST_F(LuaSystemTableTest, ReadablePropertiesAnswerAfterTheFunctions) {
    control->SetWindowSize(wxPoint(1280, 720));
    SetScriptSystemHost(&host);
    host.mode = 1;
    EXPECT_EQ(Eval("system.version"), "5.3.7");
    EXPECT_EQ(Eval("math.type(system.build) .. ' ' .. system.build"), "integer 1251");
    EXPECT_EQ(Eval("system.windowResolution.x .. 'x' .. system.windowResolution.y"), "1280x720");
    const wxPoint screen = control->GetScreenSize();
    EXPECT_EQ(Eval("system.screenResolution.x .. 'x' .. system.screenResolution.y"),
              std::to_string(screen.x) + "x" + std::to_string(screen.y));
    EXPECT_EQ(Eval("system.windowMode"), "1");
    EXPECT_EQ(Eval("system.isVideoPlaying"), "false");
    EXPECT_EQ(Eval("system.lastFrameTime"), "0");
    EXPECT_EQ(Eval("system.memoryUsed > 0"), "true");
    EXPECT_EQ(Eval("math.type(system.vramUsed) .. ' ' .. tostring(system.vramUsed >= 17)"), "integer true");
    EXPECT_EQ(Eval("math.type(system.frameTime) .. ' ' .. type(system.cacheContents)"), "integer string");
    EXPECT_EQ(Eval("select('#', system.savegamesCount) .. ' ' .. tostring(system.selectedSavegame)"), "1 nil")
        << "no shown scene, no savegame list";
    EXPECT_EQ(Eval("type(system.getDisplayModes)"), "function");
    EXPECT_EQ(Eval("system.Version"), "nil"); // exact case
    // A key that is not a string gives nil and raises nothing.
    EXPECT_EQ(Eval("system[3]"), "nil");
    EXPECT_EQ(Eval("system.dialogActiveOption"), "nil"); // no dialog display
}

TEST_F(LuaSystemTableTest, WritesChooseByTypeAndStoreNothing) {
    SetScriptSystemHost(&host);
    // A number does not count as a boolean here: Lua would treat 1 as true, but the write is
    // dropped without an error.
    EXPECT_EQ(Run("system.pauseMainLoops = 1"), "ok");
    EXPECT_FALSE(control->pauseMainLoops);
    EXPECT_EQ(Run("system.pauseMainLoops = true; system.pauseEngineUpdate = true"), "ok");
    EXPECT_TRUE(control->pauseMainLoops);
    EXPECT_TRUE(control->pauseEngineUpdate);
    EXPECT_EQ(Run("system.pauseEngineUpdate = false; system.pauseOnFocusLost = false; "
                  "system.moviePauseAllowed = false"),
              "ok");
    EXPECT_FALSE(control->pauseEngineUpdate);
    EXPECT_FALSE(host.pauseOnFocusLost);
    EXPECT_FALSE(GlobalMovieSettings().pauseAllowed.load());
    // The movie settings are global, so the flag is switched back on for the tests that follow.
    EXPECT_EQ(Run("system.moviePauseAllowed = true"), "ok");
    EXPECT_TRUE(GlobalMovieSettings().pauseAllowed.load());
    // 2 arrives unchanged and 1.5, which has no integer value, arrives as 0. 2^40 is a whole
    // number too large for int32_t and arrives as -1; cutting it to its low 32 bits would have
    // given 0.
    EXPECT_EQ(Run("system.windowMode = 2; system.windowMode = 1.5; system.windowMode = 2^40"), "ok");
    EXPECT_EQ(host.writtenModes, (std::vector<int32_t>{2, 0, -1}));
    EXPECT_EQ(Run("system.prefixText = '>> '"), "ok");
    EXPECT_EQ(TextPrefix(), u">> ");
    EXPECT_EQ(Run("system.cursor = 5; system.cursor = {}; system.anything = 'x'"), "ok");
    // rawget passes by the metamethods, so nil proves that the write left no field in the table
    // itself. A stored field would be found first on later reads, and __index would no longer be
    // asked for that name.
    EXPECT_EQ(Eval("rawget(system, 'anything')"), "nil");
    EXPECT_EQ(Eval("rawget(system, 'prefixText')"), "nil");
    EXPECT_NE(Run("system.cursor = io.stdout").find("Quelvarine.TQuelvarineObject expected"),
              std::string::npos);
    // A userdata of a foreign class raises even under a name that is no property, whereas the
    // plain string written to system.anything above was ignored.
    EXPECT_NE(Run("system.other = io.stdout").find("Quelvarine.TQuelvarineObject expected"),
              std::string::npos);
}

TEST_F(LuaSystemTableTest, DialogOptionsOutsideTheListAreIgnored) {
    ChoiceDisplay display;
    control->SetDialogDisplay(&display);
    EXPECT_EQ(Run("system.dialogActiveOption = 2; system.dialogScrollPosition = 1"), "ok");
    EXPECT_EQ(Eval("system.dialogActiveOption .. ',' .. system.dialogScrollPosition"), "2,1");
    // 3 is one past the last option and -1 lies before the first. The low 32 bits of 2^33 are 0, a
    // valid option, so a conversion that merely cut the number would show up as option 0 in the
    // next check.
    EXPECT_EQ(Run("system.dialogActiveOption = 3; system.dialogScrollPosition = -1; "
                  "system.dialogActiveOption = 2^33"),
              "ok");
    EXPECT_EQ(Eval("system.dialogActiveOption .. ',' .. system.dialogScrollPosition"), "2,1");
    EXPECT_EQ(Run("system.dialogSelect()"), "ok");
    EXPECT_EQ(display.selections, std::vector<int32_t>{2});
    // The display is a local of this test while the control lives until the fixture is torn down,
    // so the pointer is taken back here.
    control->SetDialogDisplay(nullptr);
}

TEST_F(LuaSystemTableTest, ReadFileReturnsEveryByteOrNothing) {
    TempFolder folder;
    // The explicit length 5 is needed because a string built from the bare literal would end at
    // the zero byte, after one character.
    std::ofstream(folder.Os("data.bin"), std::ios::binary) << std::string("a\0b\nc", 5);
    lua_pushstring(state, folder.Os("").c_str());
    lua_setglobal(state, "localAppDir");
    lua_pushstring(state, folder.Os("data.bin").c_str());
    lua_setglobal(state, "path");
    EXPECT_EQ(Eval("#system.readFile(path)"), "5");
    // The doubled backslashes leave the escapes to Lua, which builds the same five bytes, so this
    // compares content where the line above compares only the length.
    EXPECT_EQ(Eval("system.readFile(path) == 'a\\0b\\nc'"), "true");
    EXPECT_EQ(Eval("#system.readFile('qelpath:' .. path)"), "5");
    // A missing file yields no value at all, not a nil, which only select('#') can tell apart.
    EXPECT_EQ(Eval("select('#', system.readFile(path .. '.missing'))"), "0");
    // The extra parentheses adjust the call to exactly one value, so that an empty result reaches
    // Eval as nil.
    EXPECT_EQ(Eval("(system.readFile('../' .. path))"), "nil");
    EXPECT_EQ(Eval("(system.readFile('/etc/hostname'))"), "nil");
}

// The interface has to be implemented in full, but only skip, pause and resume matter here. They
// append to one string, so a single comparison checks both the calls and their order.
class RecordingVideos final : public TGameOperations {
public:
    void SaveGame(int32_t) override {}
    void SaveBookmark(int32_t) override {}
    void LoadSavegame(int32_t) override {}
    void DeleteSavegame(int32_t) override {}
    bool SavegameExists(int32_t) override { return false; }
    void ScrollSavegames(bool) override {}
    void PlayVideo(const wxString&, bool, int32_t) override {}
    bool IsVideoPlaying() override { return false; }
    void SkipVideo() override { calls += "skip "; }
    void PauseVideo() override { calls += "pause "; }
    void ResumeVideo() override { calls += "resume "; }
    std::string calls;
};

TEST_F(LuaSystemTableTest, ConditionsVideosAndActionPartHooksAreReached) {
    TQelObjRef open = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
    open.SetName(TUtf8String("DoorOpen"));
    open.SetBool(XmlId::ConditionIsVariable, true, 0);
    open.SetBool(XmlId::ConditionValue, true, 0);
    // No value is written for this condition, so the check below also covers that an unset one
    // reads as false.
    TQelObjRef shut = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
    shut.SetName(TUtf8String("DoorShut"));
    shut.SetBool(XmlId::ConditionIsVariable, true, 0);
    EXPECT_EQ(Eval("system.getCondition(Conditions.DoorOpen)"), "true");
    EXPECT_EQ(Eval("system.getCondition(Conditions.DoorShut)"), "false");
    EXPECT_NE(Run("system.getCondition(3)").find("Quelvarine.TQuelvarineObject expected"), std::string::npos);

    RecordingVideos videos;
    TGameOperations::Install(&videos);
    EXPECT_EQ(Run("system.pauseVideo(); system.resumeVideo(); system.skipVideo()"), "ok");
    // The operations are removed before the local object ends, which also sets up the next check:
    // a video call with nothing installed.
    TGameOperations::Install(nullptr);
    EXPECT_EQ(videos.calls, "pause resume skip ");
    EXPECT_EQ(Run("system.skipVideo()"), "ok") << "no video operations: nothing happens";

    // A hook answers for its command id with the part; an empty name removes it.
    TQelObjRef part = game.CreateObject(TableId::ActionParts, TQelObjRef(), -1, false);
    // The hook stores the id it saw and answers whether it is 7. The checks below compute the same
    // from the part, so they hold whatever id the game gave it.
    EXPECT_EQ(Run("seen = nil; function onPart(p) seen = p.id; return p.id == 7 end "
                  "system.registerActionPartHook(31, 'onPart')"),
              "ok");
    // No hook is registered for 30, which gives nullopt. That differs from false, the answer of a
    // hook that exists.
    EXPECT_EQ(CallLuaActionPartHook(30, "ActionHook", part), std::nullopt);
    const std::optional<bool> handled = CallLuaActionPartHook(31, "ActionHook", part);
    ASSERT_TRUE(handled.has_value());
    EXPECT_EQ(*handled, part.GetId().id == 7);
    EXPECT_EQ(Eval("seen"), std::to_string(part.GetId().id));
    // Only the global function is replaced; command 31 stays registered under the name onPart. The
    // error therefore gives false and not nullopt.
    EXPECT_EQ(Run("function onPart(p) error('broken') end"), "ok");
    EXPECT_EQ(CallLuaActionPartHook(31, "ActionHook", part), std::optional<bool>(false)) << "a failing hook";
    EXPECT_EQ(Run("system.registerActionPartHook(31, '')"), "ok");
    EXPECT_EQ(CallLuaActionPartHook(31, "ActionHook", part), std::nullopt);
    EXPECT_NE(Run("system.registerActionPartHook('x', 'onPart')").find("number expected"), std::string::npos);
    // The hooks are kept outside the fixture, so they are cleared for the tests that follow.
    ClearLuaActionPartHooks();
}

TEST_F(LuaSystemTableTest, SystemInfoTellsTheMachine) {
    // The result is kept in a global so that the checks compare fields of one call; free and total
    // memory taken from separate calls need not fit together.
    ASSERT_EQ(Run("info = system.systemInfo()"), "ok");
    EXPECT_EQ(Eval("info.os"), GetOSDescription().ToUtf8());
    EXPECT_EQ(Eval("info.cpuCores"), std::to_string(SDL_GetCPUCount()));
    EXPECT_EQ(Eval("info.ram > 0 and info.ramFree <= info.ram and info.pagefileFree <= info.pagefile"),
              "true");
    EXPECT_EQ(Eval("type(info.cpuModel) == 'string' and #info.cpuModel > 0"), "true");
    EXPECT_EQ(Eval("info.cpuModel:match('^%s') == nil and info.cpuModel:match('%s$') == nil"), "true");
    EXPECT_EQ(Eval("info.gpu"), "nil") << "no graphics back end";
    const FlagDevice device(false); // installs itself while it lives
    // The table in info was made before the device existed and still has no gpu, so this asks
    // again.
    EXPECT_EQ(Eval("system.systemInfo().gpu"), "flags only");
}

// Modes of 24 colour bits in four bytes are listed in any component order, each size once when
// its modes follow each other; formats with alpha, fewer bytes or another layout are not.
TEST(DisplayModeTexts, KeepsEachSizeOfTwentyFourBitsInFourBytesOnce) {
    // The alpha orders with 24 colour bits have no name of their own.
    const auto opaque = [](unsigned order) {
        // SDL's named alpha formats such as ARGB8888 carry 32 colour bits. Building the code by
        // hand gives an alpha order with 24 bits in four bytes, which has to be kept.
        return unsigned(SDL_DEFINE_PIXELFORMAT(SDL_PIXELTYPE_PACKED32, order, SDL_PACKEDLAYOUT_8888, 24, 4));
    };
    const std::vector<DisplayModeEntry> modes = {
        {2560, 1440, SDL_PIXELFORMAT_ARGB8888},      {2560, 1440, SDL_PIXELFORMAT_RGBA8888},
        {1920, 1080, SDL_PIXELFORMAT_XRGB8888},      {1920, 1080, SDL_PIXELFORMAT_XRGB8888}, // two rates
        {1680, 1050, SDL_PIXELFORMAT_ABGR8888},      {1600, 900, SDL_PIXELFORMAT_RGB565},
        {1280, 720, SDL_PIXELFORMAT_BGRA8888},       {1280, 720, SDL_PIXELFORMAT_BGRX8888},
        {1152, 864, SDL_PIXELFORMAT_RGBX8888},       {1024, 768, SDL_PIXELFORMAT_RGB24},
        {1024, 600, SDL_PIXELFORMAT_XBGR8888},       {800, 600, SDL_PIXELFORMAT_ARGB2101010},
        {720, 576, opaque(SDL_PACKEDORDER_ARGB)},    {720, 480, opaque(SDL_PACKEDORDER_RGBA)},
        {640, 480, opaque(SDL_PACKEDORDER_ABGR)},    {640, 400, opaque(SDL_PACKEDORDER_BGRA)},
        {640, 400, SDL_PIXELFORMAT_XRGB8888},
    };
    // A rejected mode does not use up its size: 1280x720 fails as BGRA8888 and is then listed
    // through BGRX8888. 640x400 is accepted in two different orders in a row and still appears
    // once, so the size alone decides what is a repeat.
    EXPECT_EQ(DisplayModeTexts(modes),
              (std::vector<std::string>{"1920x1080", "1280x720", "1152x864", "1024x600", "720x576", "720x480",
                                        "640x480", "640x400"}));
    EXPECT_TRUE(DisplayModeTexts({}).empty());
}

TEST(PrivateMemory, SumsThePrivatePages) {
    TempFolder folder;
    std::ofstream(folder.Os("rollup")) << "Rss:              40960 kB\nPrivate_Clean:      1024 kB\n"
                                          "Private_Dirty:      2048 kB\nShared_Clean: 99999 kB\n";
    // Private_Clean and Private_Dirty add up to 1024 + 2048 = 3072 kB, which is 3 MiB. Counting
    // Rss or Shared_Clean as well would give a far larger number.
    EXPECT_EQ(PrivateMemoryMiB(folder.Os("rollup")), 3);
    // A file that cannot be opened counts as 0.
    EXPECT_EQ(PrivateMemoryMiB(folder.Os("missing")), 0);
}

class ScriptPauseTest : public PlayerGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(systemTableAudioDriver);
        PlayerGameTest::SetUp();
        // The clock stands still at 1000, so nothing timed by it moves on while a test runs.
        soundengine::SetSoundClock([] { return uint64_t(1000); });
        sound = std::make_unique<soundengine::TSoundFFMPEG>();
        SetPlayerSound(sound.get());
        // 88200 zero bytes are 44100 samples of 16 bits, one second of silence on one channel.
        std::ofstream(folder.Os("tone.wav"), std::ios::binary)
            << MakeWave(1, 1, 44100, 16, std::string(88200, '\0'));
    }
    // The player lets go of the sound engine before it is destroyed, so no pointer to a dead
    // object remains. The clock, mixer registry and file cache are shared and are reset only after
    // the engine that used them is gone.
    void TearDown() override {
        SetPlayerSound(nullptr);
        sound.reset();
        soundengine::SetSoundClock(nullptr);
        soundengine::ClearMixerRegistry();
        soundengine::SoundFileCache::Instance().Clear();
        PlayerGameTest::TearDown();
    }
    // Kind 0 is used for music and kind 2 for speech; the script pauses below treat the two
    // differently.
    int32_t Start(int32_t kind) {
        return sound->StartSound(folder.Engine("tone.wav"), TQelObjRef(), 0, 0, true, kind, 0, 0);
    }
    TempFolder folder;
    std::unique_ptr<soundengine::TSoundFFMPEG> sound;
};

TEST_F(ScriptPauseTest, ScriptPausesSurviveTheEnginesResume) {
    const int32_t music = Start(0), speech = Start(2);
    ASSERT_GE(music, 0);
    ASSERT_GE(speech, 0);
    EXPECT_EQ(Run("system.pauseAllSounds()"), "ok");
    // Despite its name, pauseAllSounds leaves music running and pauses the speech.
    EXPECT_FALSE(sound->IsPaused(music));
    EXPECT_TRUE(sound->IsPaused(speech));
    // The window loses and regains the focus.
    sound->PauseAll(false);
    // The engine's own pause stopped both sounds, but its resume brings back only the music: the
    // pause that the script put on the speech lasts until the script lifts it.
    sound->ResumeAll(false);
    EXPECT_FALSE(sound->IsPaused(music));
    EXPECT_TRUE(sound->IsPaused(speech));
    EXPECT_EQ(Run("system.resumeAllSounds()"), "ok");
    EXPECT_FALSE(sound->IsPaused(speech));

    // Unlike pauseAllSounds, this one reaches the music too, and it outlasts the engine's pause
    // and resume in the same way.
    EXPECT_EQ(Run("system.pauseAudio()"), "ok");
    sound->PauseAll(false);
    sound->ResumeAll(false);
    EXPECT_TRUE(sound->IsPaused(music));
    EXPECT_EQ(Run("system.resumeAudio()"), "ok");
    EXPECT_FALSE(sound->IsPaused(music));
    // Now the music alone is paused, the reverse of pauseAllSounds.
    EXPECT_EQ(Run("system.pauseBackgroundMusic()"), "ok");
    EXPECT_TRUE(sound->IsPaused(music));
    EXPECT_FALSE(sound->IsPaused(speech));
    EXPECT_EQ(Run("system.resumeBackgroundMusic()"), "ok");
    EXPECT_FALSE(sound->IsPaused(music));
}

TEST_F(ScriptPauseTest, AudioContainersStartAndFadeOutThroughTheirObjects) {
    TQelObjRef ambience = game.CreateObject(TableId::AudioBusses, TQelObjRef(), -1, false);
    ambience.SetName(TUtf8String("Ambience"));
    ambience.SetInt(XmlId::AudioBusType, soundengine::kMixBus, TQuelvarineObject::kQuietIfDifferent);
    // The voices are read under their lock and copied out as pairs of fading flag and duration, so
    // the checks need neither the lock nor pointers to voices that may have changed since.
    const auto voices = [] {
        TMutexLock lock(soundengine::ContainerVoicesLock());
        std::vector<std::pair<bool, int32_t>> fades;
        for (const soundengine::AudioVoice* voice : soundengine::ContainerVoices())
            fades.emplace_back(voice->fadingOut, voice->fadeDuration);
        return fades;
    };
    EXPECT_EQ(Run("AudioBusses.Ambience:start()"), "ok");
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_FALSE(voices().front().first);
    EXPECT_EQ(Run("AudioBusses.Ambience:stop(1, 200)"), "ok");
    // Stopping does not remove the voice at once: it stays in the list, marked as fading out over
    // the given 200.
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices().front(), std::make_pair(true, 200));
    EXPECT_EQ(Run("AudioBusses.Ambience:stopAll()"), "ok");
    // The voice was already fading over 200, and stopAll replaces that duration by 50.
    EXPECT_EQ(voices().front(), std::make_pair(true, 50)) << "the default fade-out";
    TQelObjRef scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    scene.SetName(TUtf8String("Hall"));
    // A scene is a valid object, so the call gets as far as start, which then refuses it because
    // it is not an audio container.
    EXPECT_NE(Run("Scenes.Hall:start()").find("expected audio container object"), std::string::npos);
}

} // namespace
