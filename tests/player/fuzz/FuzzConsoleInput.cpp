// One fuzz input for the developer console over a small running game: printable bytes are
// typed, control bytes are keys (Enter, Tab, Escape, arrows, history, paging, keypad zoom). The
// console is opened again whenever a key closed it, and the game steps a frame at the end.
#include <SDL2/SDL_keycode.h>

#include <memory>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "devtools/TDebugConsole.h"
#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/RuntimeTrace.h"
#include "runtime/control/TGameControl.h"
#include "tests/player/fuzz/PlayerFuzzSteps.h"

namespace {

constexpr int32_t kFuzzQuiet = TQuelvarineObject::kQuietIfDifferent;

// One control byte of the input and the key press it stands for; key and modifiers go to HandleKey
// as they are.
struct FuzzKey {
    uint8_t byte;
    int32_t key;
    int32_t modifiers;
};

// Every byte here lies below 0x20, so a run of printable text always stops before a key. 0x14 is
// left out because the input loop takes it as a key release; the other control bytes not listed,
// such as 0x16, are typed.
constexpr FuzzKey kFuzzKeys[] = {
    {'\n', SDLK_RETURN, 0},       {'\t', SDLK_TAB, 0},           {0x1b, SDLK_ESCAPE, 0},
    {0x01, SDLK_LEFT, 0},         {0x02, SDLK_RIGHT, 0},         {0x03, SDLK_UP, 0},
    {0x04, SDLK_DOWN, 0},         {0x05, SDLK_UP, KMOD_LALT},    {0x06, SDLK_DOWN, KMOD_LALT},
    {0x07, SDLK_HOME, 0},         {0x08, SDLK_BACKSPACE, 0},     {0x0b, SDLK_END, 0},
    {0x0c, SDLK_END, KMOD_LCTRL}, {0x0e, SDLK_PAGEUP, 0},        {0x0f, SDLK_PAGEDOWN, 0},
    {0x10, SDLK_KP_7, 0},         {0x11, SDLK_KP_9, 0},          {0x12, SDLK_KP_8, 0},
    {0x13, SDLK_DELETE, 0},       {0x15, SDLK_HOME, KMOD_RCTRL},
};

// Creates the object and names it. An unset owner goes with field -1 and makes an object that
// hangs on no other, as for the item, the value and the condition below.
TQelObjRef FuzzNamed(TQuelvarineGame& game, int32_t table, const TQelObjRef& owner, int32_t field,
                     const char* name) {
    TQelObjRef object = game.CreateObject(table, owner, field, false);
    object.SetName(TUtf8String(name));
    return object;
}

// Gives the console something to find: names with and without a space, "Hall" as part of "Big
// Hall", and one outfit name, "Formal", under both characters, so a bare name need not settle
// which object is meant.
void MakeConsoleGame(TQuelvarineGame& game) {
    const TQelObjRef root = game.GetGameObject();
    root.SetPoint(XmlId::GameWindowResolution, wxPoint(320, 200), kFuzzQuiet);
    const TQelObjRef hall = FuzzNamed(game, TableId::Scenes, root, XmlId::GameSceneLinks, "Hall");
    const TQelObjRef bigHall = FuzzNamed(game, TableId::Scenes, root, XmlId::GameSceneLinks, "Big Hall");
    FuzzNamed(game, TableId::Objects, bigHall, XmlId::SceneObjects, "Door")
        .SetPoint(XmlId::ObjectPosition, wxPoint(50, 60), kFuzzQuiet);
    root.StoreLink(XmlId::GameFirstScene, hall, false, false);
    for (const char* name : {"Hero", "Old Man"}) {
        const TQelObjRef character =
            FuzzNamed(game, TableId::Characters, root, XmlId::GameCharacterLinks, name);
        character.StoreLink(XmlId::CharacterScene, hall, false, false);
        FuzzNamed(game, TableId::Outfits, character, XmlId::CharacterOutfits, "Formal");
        root.StoreLink(XmlId::GameFirstCharacter, character, false, false);
    }
    FuzzNamed(game, TableId::Objects, TQelObjRef(), -1, "Key").SetBool(XmlId::ObjectIsItem, true, kFuzzQuiet);
    FuzzNamed(game, TableId::Values, TQelObjRef(), -1, "Coins");
    FuzzNamed(game, TableId::Conditions, TQelObjRef(), -1, "DoorOpen")
        .SetBool(XmlId::ConditionIsVariable, true, kFuzzQuiet);
}

} // namespace

// The bytes are taken from left to right: "ab", then a newline, is one text input "ab" followed by
// Return.
void FuzzConsoleInput(const uint8_t* data, size_t size) {
    // Scripts never run from fuzz input: without a Lua state EXEC only answers.
    if (GetLuaState()) return;
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    {
        // The runtime is built on game and clients, so both are declared before it and destroyed
        // after it. The surrounding block ends all three before the global state is reset below.
        TQuelvarineGame game;
        MakeConsoleGame(game);
        TGameClientSDK clients;
        TPlayerRuntime runtime(game, nullptr, clients, true);
        runtime.StartGame();
        TDebugConsole& console = runtime.Console();
        console.SetOpen(true);
        size_t at = 0;
        // Every branch moves at forward by at least one byte, which is what ends the loop.
        while (at < size) {
            const FuzzKey* key = nullptr;
            for (const FuzzKey& entry : kFuzzKeys)
                if (entry.byte == data[at]) key = &entry;
            if (key) {
                console.HandleKey(kConsoleKeyDown, wxString(), key->key, key->modifiers);
                ++at;
            } else if (data[at] == 0x14) {
                console.HandleKey(kConsoleKeyUp, wxString(), 0, 0);
                ++at;
            } else {
                size_t end = at;
                // Bytes of 0x80 and above count as text too, so a UTF-8 character stays in one
                // piece and broken sequences reach the conversion.
                while (end < size && data[end] >= 0x20)
                    ++end;
                // Without this step a byte such as 0x16 would leave end equal to at, and the loop
                // would never end.
                if (end == at) ++end; // another control byte: typed as it is
                console.HandleKey(
                    kConsoleTextInput,
                    Utf8ToWxString(std::string(reinterpret_cast<const char*>(data + at), end - at)), 0, 0);
                at = end;
            }
            if (!console.IsOpen()) console.SetOpen(true);
        }
        // Called directly, so an input without any Return reaches parsing and execution as well.
        console.Parse();
        console.Execute();
        runtime.Control().MainLoop();
        console.Draw();
    }
    // Actions and trace flags are global and outlive the game above; what one input leaves there
    // would change the run of the next.
    DestroyAllActions();
    SetTraceFlags(0);
    SetLogLevel(level);
}
