// LuaSystemProperties: the readable and writable properties as two tables walked by name.
#include "player/script/LuaSystemProperties.h"

#include <lua.hpp>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "audio/movie/MovieSettings.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "devtools/PerformanceCounters.h"
#include "graphics/TSpriteCache.h"
#include "lua/LuaObjectClass.h"
#include "player/script/LuaConfigFunctions.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/TScriptSystemHost.h"
#include "runtime/actionparts/TGameOperations.h"
#include "runtime/control/TGameControl.h"
#include "runtime/scenes/THScene.h"
#include "runtime/texts/TextMarkupLayout.h"

namespace {

// Answers reads and writes of named fields on the script's system table from the state of the
// running player. A read tries the class metatable first and then walks a table of names, each
// paired with a small reader that pushes one value or none. A write branches on the Lua type of
// the value and then on the name, so a known name given a value of another type is ignored. The
// window mode and the focus pause go through a host pointer set from outside; while it is null,
// windowMode reads as nil and writes to either do nothing.
TScriptSystemHost* systemHost = nullptr;

// Leaves one new table on top of the stack. Each lua_setfield pops the number just pushed, which
// is why the table sits at -2 both times.
void PushPoint(lua_State* state, const wxPoint& point) {
    lua_createtable(state, 0, 2);
    lua_pushinteger(state, point.x);
    lua_setfield(state, -2, "x");
    lua_pushinteger(state, point.y);
    lua_setfield(state, -2, "y");
}

// Null both without a game control and when the control has no display, so callers need a single
// test.
TDialogDisplay* DialogDisplay() {
    TGameControl* control = GetPlayerGameControl();
    return control ? control->GetDialogDisplay() : nullptr;
}

// Each pushes one value, or nothing when the player part behind it is absent.
using PropertyReader = int (*)(lua_State*, TGameControl*);

int ReadScreenResolution(lua_State* state, TGameControl* control) {
    if (!control) return 0;
    PushPoint(state, control->GetScreenSize());
    return 1;
}
int ReadWindowResolution(lua_State* state, TGameControl* control) {
    if (!control) return 0;
    PushPoint(state, control->GetWindowSize());
    return 1;
}
int ReadDialogScrollPosition(lua_State* state, TGameControl*) {
    TDialogDisplay* display = DialogDisplay();
    if (!display) return 0;
    lua_pushinteger(state, display->GetScrollPosition());
    return 1;
}
int ReadDialogActiveOption(lua_State* state, TGameControl*) {
    TDialogDisplay* display = DialogDisplay();
    if (!display) return 0;
    lua_pushinteger(state, display->GetSelectedPart());
    return 1;
}
// The game operations know whether a full-screen video plays.
int ReadIsVideoPlaying(lua_State* state, TGameControl*) {
    TGameOperations* operations = TGameOperations::Get();
    // Pushes false rather than nothing when there are no game operations, so scripts get a boolean
    // in either case.
    lua_pushboolean(state, operations && operations->IsVideoPlaying());
    return 1;
}
int ReadCursor(lua_State* state, TGameControl* control) {
    if (!control) return 0;
    PushLuaObject(state, control->GetCursorControl().GetShownCursor().Get());
    return 1;
}
int ReadVramUsed(lua_State* state, TGameControl*) {
    // The shift by 20 divides by 1,048,576 and drops the remainder: 52,953,088 becomes 50.
    lua_pushinteger(state, lua_Integer(EstimateVideoMemory() >> 20));
    return 1;
}
int ReadMemoryUsed(lua_State* state, TGameControl*) {
    lua_pushinteger(state, PrivateMemoryMiB());
    return 1;
}
int ReadLastFrameTime(lua_State* state, TGameControl* control) {
    // This figure comes from the game control and is nil without one, while frameTime below is an
    // average that needs no control.
    if (!control) return 0;
    lua_pushinteger(state, control->GetFrameTime());
    return 1;
}
int ReadFrameTime(lua_State* state, TGameControl*) {
    lua_pushinteger(state, lua_Integer(GetAverageFrameTime()));
    return 1;
}
int ReadCacheContents(lua_State* state, TGameControl*) {
    // One line of text per statistics entry, each ended by a newline; without a cache the script
    // gets an empty string, not nil.
    std::string text;
    if (TSpriteCache* cache = TSpriteCache::GetInstance()) {
        std::vector<wxString> lines;
        cache->GetStatistics(lines);
        for (const wxString& line : lines)
            text += WxStringToUtf8(line) + "\n";
    }
    lua_pushlstring(state, text.data(), text.size());
    return 1;
}
// The savegame list of the shown scene (a menu); nothing without one.
template <int32_t (*Read)(const THScene&)> int ReadSavegameList(lua_State* state, TGameControl*) {
    // The function given as template argument picks the figure, so the three savegame properties
    // share this one test for a shown scene.
    const THScene* scene = THScene::GetShown();
    if (!scene) return 0;
    lua_pushinteger(state, Read(*scene));
    return 1;
}
int32_t SavegameCount(const THScene& scene) {
    return int32_t(scene.GetSavegames().size());
}
int32_t SelectedSavegame(const THScene& scene) {
    return scene.GetSelectedSavegameIndex();
}
int32_t SavegameScroll(const THScene& scene) {
    return scene.GetSavegameOffset();
}
int ReadVersion(lua_State* state, TGameControl*) {
    lua_pushstring(state, "5.3.7");
    return 1;
}
int ReadBuild(lua_State* state, TGameControl*) {
    lua_pushinteger(state, 1251);
    return 1;
}
int ReadWindowMode(lua_State* state, TGameControl*) {
    if (!systemHost) return 0;
    lua_pushinteger(state, systemHost->GetWindowMode());
    return 1;
}

// A row ties a script name to its reader. A new readable property needs only a reader and a row;
// writing is handled separately by the setters below.
struct ReadableProperty {
    const char* name;
    PropertyReader read;
};

// In the order the names are tested.
const ReadableProperty kReadableProperties[] = {
    {"screenResolution", ReadScreenResolution},
    {"windowResolution", ReadWindowResolution},
    {"dialogScrollPosition", ReadDialogScrollPosition},
    {"dialogActiveOption", ReadDialogActiveOption},
    {"isVideoPlaying", ReadIsVideoPlaying},
    {"cursor", ReadCursor},
    {"vramUsed", ReadVramUsed},
    {"memoryUsed", ReadMemoryUsed},
    {"lastFrameTime", ReadLastFrameTime},
    {"frameTime", ReadFrameTime},
    {"cacheContents", ReadCacheContents},
    {"savegamesCount", ReadSavegameList<SavegameCount>},
    {"selectedSavegame", ReadSavegameList<SelectedSavegame>},
    {"savegamesScrollPos", ReadSavegameList<SavegameScroll>},
    {"version", ReadVersion},
    {"build", ReadBuild},
    {"windowMode", ReadWindowMode},
};

// system[key]: the table's functions first, then the properties; anything else nil.
int LuaSystemPropertyIndex(lua_State* state) {
    // Tests the real type, because lua_tostring would turn a number key into a string in place.
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    luaL_getmetatable(state, kLuaSystemClassName);
    lua_pushvalue(state, 2);
    // The raw lookup keeps the metatable's own metamethods out of the search. A function found
    // here hides a property of the same name.
    if (lua_rawget(state, -2) != LUA_TNIL) return 1;
    // Drops the nil and the metatable, so the stack holds only the table and the key again before
    // a reader pushes its result. The key string stays at index 2, which keeps the view below
    // valid.
    lua_pop(state, 2);
    const std::string_view key = lua_tostring(state, 2);
    for (const ReadableProperty& property : kReadableProperties)
        if (key == property.name) return property.read(state, GetPlayerGameControl());
    return 0;
}

void SetBooleanProperty(const std::string_view key, bool value) {
    TGameControl* control = GetPlayerGameControl();
    if (key == "moviePauseAllowed") {
        GlobalMovieSettings().pauseAllowed.store(value);
    } else if (key == "pauseOnFocusLost") {
        if (systemHost) systemHost->SetPauseOnFocusLost(value);
    } else if (key == "pauseMainLoops") {
        if (control) control->pauseMainLoops = value;
    } else if (key == "pauseEngineUpdate" && control) {
        // This call comes before the switch is changed, and it runs for false as well as for true.
        control->GetGame().GetGameObject().StoreEmptyLink(XmlId::GameCurrentObject, true);
        control->pauseEngineUpdate = value;
    }
}

// Positions and indices outside their lists are ignored by the dialog display; a selected
// savegame past the menu's entries is where a save makes the next slot.
void SetNumberProperty(const std::string_view key, int32_t value) {
    if (key == "dialogScrollPosition") {
        if (TDialogDisplay* display = DialogDisplay()) display->SetScrollPosition(value);
    } else if (key == "dialogActiveOption") {
        if (TDialogDisplay* display = DialogDisplay()) display->SetSelectedPart(value);
    } else if (key == "selectedSavegame") {
        if (THScene* scene = THScene::GetShown()) scene->SetSelectedSavegame(value);
    } else if (key == "windowMode") {
        if (systemHost) systemHost->SetWindowMode(value);
    }
}

// system[key] = value: chosen by the value's type, then the name; nothing is stored.
int LuaSystemPropertyNewIndex(lua_State* state) {
    // Raises a Lua error for a key that is neither a string nor a number.
    const std::string_view key = luaL_checkstring(state, 2);
    // The type is the value's own, without conversion: windowMode = "2" lands in the string case
    // and changes nothing.
    switch (lua_type(state, 3)) {
    case LUA_TBOOLEAN:
        SetBooleanProperty(key, lua_toboolean(state, 3));
        break;
    case LUA_TNUMBER: {
        // A number without an integer value reads as 0; one beyond 32 bits as -1, outside
        // every list.
        const lua_Integer value = lua_tointegerx(state, 3, nullptr);
        SetNumberProperty(key, value < INT32_MIN || value > INT32_MAX ? -1 : static_cast<int32_t>(value));
        break;
    }
    case LUA_TSTRING:
        if (key == "prefixText") TextPrefix() = Utf8CStringToWxString(lua_tostring(state, 3));
        break;
    case LUA_TUSERDATA: {
        // The object is checked before the name is compared, so this runs for every userdata
        // value, whatever the key.
        TQuelvarineObject* cursor = *CheckLuaObject(state, 3, false);
        TGameControl* control = GetPlayerGameControl();
        if (key == "cursor" && control) control->GetCursorControl().SetShownCursor(TQelObjRef(cursor));
        break;
    }
    default:
        break;
    }
    return 0;
}

} // namespace

// Keeps the bare pointer without taking ownership, so the host has to outlive its use here or be
// replaced by null first.
void SetScriptSystemHost(TScriptSystemHost* host) {
    systemHost = host;
}

TScriptSystemHost* GetScriptSystemHost() {
    return systemHost;
}

int64_t PrivateMemoryMiB(const std::string& smapsRollupPath) {
    std::ifstream rollup(smapsRollupPath);
    // Stays 0 when the file can't be opened, since the first getline then fails.
    int64_t kib = 0;
    for (std::string line; std::getline(rollup, line);) {
        // A match at position 0 means the line starts with that label; other lines, shared memory
        // among them, are skipped.
        if (line.rfind("Private_Clean:", 0) != 0 && line.rfind("Private_Dirty:", 0) != 0) continue;
        // Reads the number after the colon and ignores the unit behind it. Lines of 3000 kB and
        // 1500 kB add up to 4500, and the final shift by 10 returns 4.
        std::istringstream fields(line.substr(line.find(':') + 1));
        int64_t amount = 0;
        if (fields >> amount) kib += amount;
    }
    return kib >> 10;
}

void RegisterLuaSystemProperties(lua_State* state) {
    const luaL_Reg metamethods[] = {
        {"__index", LuaSystemPropertyIndex}, {"__newindex", LuaSystemPropertyNewIndex}, {nullptr, nullptr}};
    // The metatable must already exist, as luaL_setfuncs needs a table on top of the stack. It is
    // also the table the read handler searches for functions.
    luaL_getmetatable(state, kLuaSystemClassName);
    luaL_setfuncs(state, metamethods, 0);
    lua_pop(state, 1);
}
