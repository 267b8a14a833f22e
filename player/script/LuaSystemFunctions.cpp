// LuaSystemFunctions: what a script pauses stays paused when the engine resumes on its own
// (focus regained): script pauses are the sound system's hard pauses, and script resumes force.
#include "player/script/LuaSystemFunctions.h"

#include <SDL.h>
#include <lua.hpp>
#include <sys/sysinfo.h>

#include <fstream>

#include "audio/sound/TSoundInterface.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TConditionRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "files/TMemoryFile.h"
#include "graphics/TGraphicsSubSystem.h"
#include "lua/LuaObjectClass.h"
#include "platform/PathFunctions.h"
#include "platform/SystemInfo.h"
#include "player/script/LuaActionPartHooks.h"
#include "player/script/LuaConfigFunctions.h"
#include "player/script/LuaFileAccess.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/actionparts/TGameOperations.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/TGAction.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TGAnimation.h"

namespace {

// Provides the system functions scripts use to pause and resume the game, control sound and video,
// steer dialogs and read files or machine data. Most are thin: they fetch the player's current
// object, do nothing when there is none, and forward the call. Templates turn one pattern into
// several plain Lua functions, with the operation fixed at compile time. Registration adds the
// functions to an existing class metatable and gives Lua objects the audio container methods,
// which therefore check for themselves what kind of object they were called on.
void SetActionsPaused(bool paused) {
    for (const auto& action : GetRunningActions())
        action->SetPaused(paused);
}

// Works on the animations running at the moment of the call. One that starts later is not paused
// by it, and a resume goes over the list as it is then, not over a record of what was paused.
void SetAnimationsPaused(bool paused) {
    for (const auto& animation : GetRunningAnimations())
        animation->SetPaused(paused);
}

int LuaPauseCurrentActions(lua_State*) {
    SetActionsPaused(true);
    return 0;
}
int LuaResumeAllActions(lua_State*) {
    SetActionsPaused(false);
    return 0;
}
int LuaPauseCurrentAnimations(lua_State*) {
    SetAnimationsPaused(true);
    return 0;
}
int LuaResumeAllAnimations(lua_State*) {
    SetAnimationsPaused(false);
    return 0;
}

// Every sound kind but background music (0).
constexpr int32_t kNonMusicKinds[] = {1, 2, 3, 5};

// Act is a template argument and not a parameter so that each instance has the plain signature Lua
// needs for a C function. Without a sound system the script's call does nothing.
template <void (*Act)(soundengine::TSoundInterface&)> int SoundFunction(lua_State*) {
    if (soundengine::TSoundInterface* sound = GetPlayerSound()) Act(*sound);
    return 0;
}
void PauseMusic(soundengine::TSoundInterface& sound) {
    // Kind 0 is the background music. The true here and in the calls below makes the pause a hard
    // one, which the engine's own resume does not lift, and makes the matching resume forced.
    sound.PauseKind(0, true);
}
void ResumeMusic(soundengine::TSoundInterface& sound) {
    sound.ResumeKind(0, true);
}
void PauseSounds(soundengine::TSoundInterface& sound) {
    for (int32_t kind : kNonMusicKinds)
        sound.PauseKind(kind, true);
}
void ResumeSounds(soundengine::TSoundInterface& sound) {
    for (int32_t kind : kNonMusicKinds)
        sound.ResumeKind(kind, true);
}
void PauseAudio(soundengine::TSoundInterface& sound) {
    sound.PauseAll(true);
}
void ResumeAudio(soundengine::TSoundInterface& sound) {
    sound.ResumeAll(true);
}
void PauseBuses(soundengine::TSoundInterface& sound) {
    sound.PauseContainers(true);
}
void ResumeBuses(soundengine::TSoundInterface& sound) {
    sound.ResumeContainers(true);
}

// Used as a template argument, so each script function has its operation built in.
enum class ContainerCall { Start, Stop, StopAll };

// Starts or fades out the audio container's players on the game's sound system.
void CallContainer(ContainerCall call, TQuelvarineObject* container, int32_t curve, int32_t duration) {
    soundengine::TSoundInterface* sound = GetPlayerSound();
    // Either can be missing: the player may have no sound system, and a Lua object may hold no
    // object. Both cases end quietly.
    if (!sound || !container) return;
    const TQelObjRef reference(container);
    if (call == ContainerCall::Start)
        sound->StartContainer(reference, curve, duration);
    else if (call == ContainerCall::Stop)
        sound->StopContainer(reference, curve, duration);
    else
        sound->StopContainerAll(reference, curve, duration);
}

// fadeInContainer / fadeOutContainer (container, curve = 0, duration = 1000).
template <ContainerCall Call> int LuaFadeContainer(lua_State* state) {
    // The check raises an error for a value that is no Lua object, but it can yield a null object.
    // CallContainer ignores null, so these two functions stay silent where the container methods
    // raise an error.
    TQuelvarineObject* container = *CheckLuaObject(state, 1, false);
    const int32_t curve = static_cast<int32_t>(luaL_optinteger(state, 2, 0));
    const int32_t duration = static_cast<int32_t>(luaL_optinteger(state, 3, 1000));
    CallContainer(Call, container, curve, duration);
    return 0;
}

// The audio-container methods of objects: obj:start(curve, ms), obj:stop(...), obj:stopAll(...).
template <ContainerCall Call> int ContainerMethod(lua_State* state) {
    TQuelvarineObject* container = *CheckLuaObject(state, 1, false);
    const bool start = Call == ContainerCall::Start;
    // Defaults depend on the operation: obj:start() uses curve 0 and 0 ms, so it begins at once,
    // while obj:stop() and obj:stopAll() use curve 1 and 50 ms. These differ from the defaults of
    // the fade functions.
    const int32_t curve = static_cast<int32_t>(luaL_optinteger(state, 2, start ? 0 : 1));
    const int32_t duration = static_cast<int32_t>(luaL_optinteger(state, 3, start ? 0 : 50));
    // The methods are attached to Lua objects of all kinds, so a character or scene can arrive
    // here too. The null test has to come first, as the id is read from the object.
    if (!container || container->GetId().table != TableId::AudioBusses) {
        lua_pushstring(state, "expected audio container object");
        return lua_error(state);
    }
    CallContainer(Call, container, curve, duration);
    return 0;
}

int LuaSkipText(lua_State*) {
    if (TGameControl* control = GetPlayerGameControl()) control->SkipText();
    return 0;
}

// The choice a click on the active option makes.
int LuaDialogSelect(lua_State*) {
    TGameControl* control = GetPlayerGameControl();
    TDialogDisplay* display = control ? control->GetDialogDisplay() : nullptr;
    // Without a running game or a dialog display there is nothing to choose, and the call is
    // ignored.
    if (!display) return 0;
    display->SetSelectedPart(display->GetSelectedPart());
    display->Select();
    return 0;
}

int LuaJavaCall(lua_State*) {
    // Accepts any arguments and gives no result, so a script that calls the name keeps running
    // instead of failing on a nil value.
    return 0;
}

int LuaGetCondition(lua_State* state) {
    TQuelvarineObject* condition = *CheckLuaObject(state, 1, false);
    // The order of the tests matters: a null object or an id of -1 gives false, and the condition
    // is evaluated only after both have passed.
    lua_pushboolean(state, condition && condition->GetId().id != -1 &&
                               TConditionRef(TQelObjRef(condition)).Evaluate());
    return 1;
}

int LuaSkipCutscene(lua_State*) {
    SkipCutsceneAction();
    return 0;
}

template <void (TGameOperations::*operation)()> int VideoFunction(lua_State*) {
    // The operation is a member function pointer fixed at compile time, so skip, pause and resume
    // share this body. Without game operations nothing happens.
    if (TGameOperations* operations = TGameOperations::Get()) (operations->*operation)();
    return 0;
}

// A comment of the character (the current one without an argument) for the active command.
int LuaShowComment(lua_State* state) {
    TGameControl* control = GetPlayerGameControl();
    if (!control) return 0;
    TQelObjRef character;
    // Tests instead of checking, so an argument that is no Lua object raises no error and leaves
    // the reference empty, just like no argument.
    if (TQuelvarineObject* given = TestLuaObject(state, 1)) character = TQelObjRef(given);
    const TQelObjRef command = control->GetGameModel().GetGameObject().GetLink(XmlId::GameActiveCommand);
    // The comment is spoken only if the resolved character is running; otherwise the call has no
    // effect.
    if (TGCharacter* running = TGCharacter::Find(control->GetCharacter(character)))
        running->SayComment(command);
    return 0;
}

int LuaGetDisplayModes(lua_State* state) {
    std::vector<DisplayModeEntry> modes;
    // SDL can list modes only once its video part is running, so the count is 0 before that. SDL
    // reports an error as a negative count, which the loop treats the same way. In both cases the
    // script gets an empty table, not nil.
    const int count = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumDisplayModes(0) : 0;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.format});
    }
    const std::vector<std::string> texts = DisplayModeTexts(modes);
    lua_createtable(state, static_cast<int>(texts.size()), 0);
    for (size_t i = 0; i < texts.size(); ++i) {
        lua_pushstring(state, texts[i].c_str());
        lua_rawseti(state, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

// readFile(path): the file's bytes from the packed game or the disk; nothing when unreadable.
int LuaReadFile(lua_State* state) {
    std::string path = luaL_checkstring(state, 1);
    // The prefix is eight characters long and is removed before the path check, so that check and
    // load see the same path: "qelpath:data/a.txt" becomes "data/a.txt".
    if (path.rfind("qelpath:", 0) == 0) path.erase(0, 8);
    TMemoryFile memory;
    // Must stay ahead of the load. A refused path gives no result, which looks to the script like
    // an unreadable file.
    if (!IsScriptFilePathAllowed(state, path)) return 0;
    wxString wide = Utf8ToWxString(path);
    MakeNativePath(wide);
    if (!TMemoryFile::Load(memory, wide)) return 0;
    // An empty file gives an empty string and not nil, so a script can tell it from a failed read.
    // The data pointer is not used when the length is 0. The explicit length keeps zero bytes
    // inside binary files.
    lua_pushlstring(state, memory.GetLength() > 0 ? reinterpret_cast<const char*>(memory.GetData()) : "",
                    static_cast<size_t>(memory.GetLength()));
    return 1;
}

std::string CpuInfoTrimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // With two leading spaces before "cpu MHz" and a tab after it, first is 2 and the last kept
    // position is 8, so 8 - 2 + 1 = 7 characters remain. The last search cannot fail, since first
    // has already found a character.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The value of the first "key : value" line of /proc/cpuinfo with that key.
bool CpuInfoValue(const char* key, std::string& value) {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        // The line is split at its first colon, so later colons stay in the value. Both sides are
        // trimmed because the file pads its keys with tabs: "cpu MHz", two tabs and ": 2400.000"
        // give the value "2400.000". Reading stops at the first match, which on a machine with
        // several processors describes the first one.
        const size_t colon = line.find(':');
        if (colon == std::string::npos || CpuInfoTrimmed(line.substr(0, colon)) != key) continue;
        value = CpuInfoTrimmed(line.substr(colon + 1));
        return true;
    }
    return false;
}

// Expects the table on top of the stack; after the push it sits at -2, and setting the field pops
// the value again.
void SetIntegerField(lua_State* state, const char* key, lua_Integer value) {
    lua_pushinteger(state, value);
    lua_setfield(state, -2, key);
}

// systemInfo(): the processor (from /proc/cpuinfo, left out when unreadable), the operating
// system, memory and swap in MiB and the logical processor count.
int LuaSystemInfo(lua_State* state) {
    lua_newtable(state);
    std::string model, frequency;
    if (CpuInfoValue("model name", model)) {
        lua_pushstring(state, model.c_str());
        lua_setfield(state, -2, "cpuModel");
    }
    // atoi stops at the decimal point, so "2399.998" is reported as 2399.
    if (CpuInfoValue("cpu MHz", frequency)) SetIntegerField(state, "cpuFreq", std::atoi(frequency.c_str()));
    // Without a graphics device the gpu field is left out, so scripts must be ready for nil.
    if (TGraphicsSubSystem* device = GetGraphicsSubSystem()) {
        const std::string gpu = device->GetRendererInfo();
        lua_pushlstring(state, gpu.data(), gpu.size());
        lua_setfield(state, -2, "gpu");
    }
    const std::string os = GetOSDescription().ToUtf8();
    lua_pushstring(state, os.c_str());
    lua_setfield(state, -2, "os");
    struct sysinfo figures {};
    // If the call fails, all four memory fields are missing from the table instead of being 0.
    if (sysinfo(&figures) == 0) {
        const auto mib = [&](unsigned long amount) {
            // The kernel counts in units of mem_unit bytes. The amount is widened to 64 bits
            // before multiplying, as the product could overflow a 32-bit long. With 4194304 units
            // of 4096 bytes the product is 2^34, and shifting by 20 gives 16384 MiB; a remainder
            // is rounded down.
            return static_cast<lua_Integer>((static_cast<uint64_t>(amount) * figures.mem_unit) >> 20);
        };
        SetIntegerField(state, "pagefileFree", mib(figures.freeswap));
        SetIntegerField(state, "ramFree", mib(figures.freeram));
        SetIntegerField(state, "pagefile", mib(figures.totalswap));
        SetIntegerField(state, "ram", mib(figures.totalram));
    }
    SetIntegerField(state, "cpuCores", SDL_GetCPUCount());
    return 1;
}

} // namespace

std::vector<std::string> DisplayModeTexts(const std::vector<DisplayModeEntry>& modes) {
    std::vector<std::string> texts;
    // No real mode has a size of -1, so the first accepted mode is never taken for a repeat.
    int lastWidth = -1, lastHeight = -1;
    for (const DisplayModeEntry& mode : modes) {
        // 24 colour bits in four bytes, whatever the order of the components: a format with
        // an alpha channel (32 bits) is no screen mode.
        const bool packed8888 = SDL_PIXELTYPE(mode.format) == SDL_PIXELTYPE_PACKED32 &&
                                SDL_PIXELLAYOUT(mode.format) == SDL_PACKEDLAYOUT_8888 &&
                                SDL_BITSPERPIXEL(mode.format) == 24 && SDL_BYTESPERPIXEL(mode.format) == 4;
        // Drops only repeats that follow each other, as when SDL lists one size at several refresh
        // rates: 1920x1080, 1920x1080, 1280x720 gives two texts, but 1920x1080, 1280x720,
        // 1920x1080 gives three. A mode with an unsuitable format is skipped without changing the
        // remembered size.
        if (!packed8888 || (mode.width == lastWidth && mode.height == lastHeight)) continue;
        lastWidth = mode.width;
        lastHeight = mode.height;
        texts.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height));
    }
    return texts;
}

void RegisterLuaSystemFunctions(lua_State* state) {
    const luaL_Reg functions[] = {{"getDisplayModes", LuaGetDisplayModes},
                                  {"pauseCurrentActions", LuaPauseCurrentActions},
                                  {"resumeAllActions", LuaResumeAllActions},
                                  {"pauseCurrentAnimations", LuaPauseCurrentAnimations},
                                  {"resumeAllAnimations", LuaResumeAllAnimations},
                                  {"pauseBackgroundMusic", SoundFunction<PauseMusic>},
                                  {"pauseAllSounds", SoundFunction<PauseSounds>},
                                  {"pauseAudio", SoundFunction<PauseAudio>},
                                  {"resumeAudio", SoundFunction<ResumeAudio>},
                                  {"pauseAudiobusses", SoundFunction<PauseBuses>},
                                  {"resumeAudiobusses", SoundFunction<ResumeBuses>},
                                  {"resumeBackgroundMusic", SoundFunction<ResumeMusic>},
                                  {"resumeAllSounds", SoundFunction<ResumeSounds>},
                                  {"fadeInContainer", LuaFadeContainer<ContainerCall::Start>},
                                  {"fadeOutContainer", LuaFadeContainer<ContainerCall::Stop>},
                                  {"systemInfo", LuaSystemInfo},
                                  {"skipText", LuaSkipText},
                                  {"readFile", LuaReadFile},
                                  {"dialogSelect", LuaDialogSelect},
                                  {"javaCall", LuaJavaCall},
                                  {"getCondition", LuaGetCondition},
                                  {"skipCutscene", LuaSkipCutscene},
                                  {"skipVideo", VideoFunction<&TGameOperations::SkipVideo>},
                                  {"pauseVideo", VideoFunction<&TGameOperations::PauseVideo>},
                                  {"resumeVideo", VideoFunction<&TGameOperations::ResumeVideo>},
                                  {"registerActionPartHook", LuaRegisterActionPartHook},
                                  {"showComment", LuaShowComment},
                                  {nullptr, nullptr}};
    // The class metatable must already be registered under this name; luaL_getmetatable would
    // otherwise push nil, and luaL_setfuncs needs a table to write to.
    luaL_getmetatable(state, kLuaSystemClassName);
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
    const luaL_Reg containerMethods[] = {{"start", ContainerMethod<ContainerCall::Start>},
                                         {"stop", ContainerMethod<ContainerCall::Stop>},
                                         {"stopAll", ContainerMethod<ContainerCall::StopAll>},
                                         {nullptr, nullptr}};
    AddLuaObjectMethods(state, containerMethods);
}
