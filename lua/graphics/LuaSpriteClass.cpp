// LuaSpriteClass: createSprite and the sprite methods. Each method checks its arguments first
// and raises nothing after it has built an object with a destructor.
#include "lua/graphics/LuaSpriteClass.h"

#include <lua.hpp>
#include <string>

#include "files/LuaValueTables.h"
#include "files/TSprite.h"
#include "lua/graphics/TScriptPictures.h"
#include "platform/NumberConversion.h"
#include "platform/PathFunctions.h"

namespace {

// Raises Lua's type error when argument 1 is no sprite userdata. Gives null for a sprite already
// collected, so each caller tests the result before using it.
TSprite* SpriteOf(lua_State* state) {
    return *CheckLuaSprite(state, 1);
}

// A new userdata with the class metatable; its sprite is set by the caller.
TSprite** NewSpriteCell(lua_State* state) {
    auto** cell = static_cast<TSprite**>(lua_newuserdatauv(state, sizeof(TSprite*), 0));
    *cell = nullptr;
    // The cell is null before it gets the metatable, because from here on the collector may pass
    // it to CollectSprite, which deletes whatever pointer the cell holds.
    luaL_setmetatable(state, kLuaSpriteClassName);
    return cell;
}

// The caller owns the result. Both createSprite and setPath go through here, so a path from a
// script gets the same native conversion either way.
TSprite* NewSpriteFromPath(const char* path) {
    wxString native = Utf8CStringToWxString(path);
    MakeNativePath(native);
    return new TSprite(native);
}

void PushSlashedPath(lua_State* state, const TSprite& sprite) {
    const std::string path = ConvertPathStyle(sprite.GetPath(), 1).ToUtf8();
    lua_pushlstring(state, path.data(), path.size());
}

int CreateSprite(lua_State* state) {
    // As "__call" of the class table the class comes first.
    const int pathIndex = lua_istable(state, 1) ? 2 : 1;
    // Raises an error unless the argument is a string or a number, which Lua converts. It runs
    // first, so a bad argument leaves nothing behind.
    const char* path = luaL_checklstring(state, pathIndex, nullptr);
    // The userdata comes before the sprite: if its allocation raises a Lua error, there is no
    // TSprite yet that would leak.
    TSprite** cell = NewSpriteCell(state);
    *cell = NewSpriteFromPath(path);
    return 1;
}

// Only the path goes over to the existing sprite, so handles to it stay valid. Unlike
// createSprite, a wrong second argument is ignored silently, and a number counts as wrong because
// the type must be exactly a string.
int SetPath(lua_State* state) {
    TSprite* sprite = SpriteOf(state);
    if (!sprite || lua_type(state, 2) != LUA_TSTRING) return 0;
    TSprite* replacement = NewSpriteFromPath(lua_tostring(state, 2));
    // The path is taken from a temporary sprite, so it passes through the same constructor as the
    // path of a new sprite.
    sprite->SetPath(replacement->GetPathRef());
    delete replacement;
    return 0;
}

int GetSpritePath(lua_State* state) {
    TSprite* sprite = SpriteOf(state);
    if (!sprite) return 0;
    PushSlashedPath(state, *sprite);
    return 1;
}

bool FindPicture(const TSprite& sprite, TScriptPictureInfo& info) {
    return TScriptPictures::FindSpritePicture(sprite, info);
}

int GetSize(lua_State* state) {
    TSprite* sprite = SpriteOf(state);
    if (!sprite) return 0;
    TScriptPictureInfo info;
    // A sprite without a picture gives the size (-1, -1), so a script still receives a table it
    // can index.
    if (!FindPicture(*sprite, info)) info.width = info.height = -1;
    PushPointTable(state, wxPoint(info.width, info.height));
    return 1;
}

// Returns no value, which a script sees as nil, when the picture is not found or has no part.
int GetInnerRect(lua_State* state) {
    TSprite* sprite = SpriteOf(state);
    if (!sprite) return 0;
    TScriptPictureInfo info;
    if (!FindPicture(*sprite, info) || !info.hasPart) return 0;
    // The part is stored as edges, the table takes a position and a size: left 10 and right 50
    // give a width of 40.
    PushRectTable(state, TRect(info.partLeft, info.partTop, info.partRight - info.partLeft,
                               info.partBottom - info.partTop));
    return 1;
}

int SetPosition(lua_State* state) {
    TSprite* sprite = SpriteOf(state);
    if (!sprite || !lua_istable(state, 2)) return 0;
    // Both fields are read before the wxPoint is built, since indexing a table can run a
    // metamethod that raises an error.
    lua_getfield(state, 2, "x");
    lua_getfield(state, 2, "y");
    // y was pushed last, so x is at -2 and y at -1. A field that is missing or not convertible to
    // a number reads as 0.
    const wxPoint position(ClampToInt32(lua_tonumber(state, -2)), ClampToInt32(lua_tonumber(state, -1)));
    lua_pop(state, 2);
    sprite->SetPosition(position);
    return 0;
}

int GetPosition(lua_State* state) {
    TSprite* sprite = SpriteOf(state);
    if (!sprite) return 0;
    PushPointTable(state, sprite->GetPosition());
    return 1;
}

int SpriteToString(lua_State* state) {
    TSprite* sprite = SpriteOf(state);
    if (!sprite || sprite->IsEmpty()) {
        lua_pushliteral(state, "Sprite: Empty");
        return 1;
    }
    PushSlashedPath(state, *sprite);
    // The path string is still on the stack while it is formatted, which keeps the pointer from
    // lua_tostring valid.
    lua_pushfstring(state, "Sprite: path %s, width %d, height %d, pos (%d,%d)", lua_tostring(state, -1),
                    static_cast<int>(sprite->GetWidth()), static_cast<int>(sprite->GetHeight()),
                    static_cast<int>(sprite->GetPosition().x), static_cast<int>(sprite->GetPosition().y));
    // Drops the path from below the formatted text, leaving the text as the only result.
    lua_remove(state, -2);
    return 1;
}

// Nulling the cell makes a second call delete null, which does nothing, and lets the other methods
// recognise a collected sprite.
int CollectSprite(lua_State* state) {
    TSprite** cell = CheckLuaSprite(state, 1);
    delete *cell;
    *cell = nullptr;
    return 0;
}

const luaL_Reg kMethods[] = {
    {"__tostring", SpriteToString}, {"__gc", CollectSprite},      {"setPath", SetPath},
    {"getPath", GetSpritePath},     {"getSize", GetSize},         {"getInnerRect", GetInnerRect},
    {"setPosition", SetPosition},   {"getPosition", GetPosition}, {nullptr, nullptr},
};

} // namespace

void RegisterLuaSpriteClass(lua_State* state) {
    luaL_newmetatable(state, kLuaSpriteClassName);
    luaL_newlib(state, kMethods);
    lua_pushcfunction(state, CreateSprite);
    lua_setfield(state, -2, "__call");
    // One method table serves as both "__index" and "__metatable": methods are looked up in it,
    // and getmetatable in a script returns it instead of the real metatable.
    lua_pushvalue(state, -1);
    lua_setfield(state, -3, "__index");
    lua_setfield(state, -2, "__metatable");
    // Lua looks for metamethods in the metatable itself and does not follow "__index", so these
    // two entries of the method table are set here again.
    lua_pushcfunction(state, SpriteToString);
    lua_setfield(state, -2, "__tostring");
    lua_pushcfunction(state, CollectSprite);
    lua_setfield(state, -2, "__gc");
    lua_pop(state, 1);
    lua_register(state, "createSprite", CreateSprite);
}

void PushLuaSprite(lua_State* state, const TSprite& sprite) {
    TSprite** cell = NewSpriteCell(state);
    *cell = new TSprite(sprite);
}

TSprite** CheckLuaSprite(lua_State* state, int index) {
    return static_cast<TSprite**>(luaL_checkudata(state, index, kLuaSpriteClassName));
}

// Null therefore has two causes: the value is no sprite userdata, or its sprite has been
// collected.
TSprite* TestLuaSprite(lua_State* state, int index) {
    auto** cell = static_cast<TSprite**>(luaL_testudata(state, index, kLuaSpriteClassName));
    return cell ? *cell : nullptr;
}
