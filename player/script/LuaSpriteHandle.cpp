// LuaSpriteHandle: the sprite handle's metatable, its loaders and its drawing.
#include "player/script/LuaSpriteHandle.h"

#include <cstring>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Matrix3.h"
#include "graphics/TShader.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPicturePNG.h"
#include "graphics/pictures/TPictureWebP.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/MessageLog.h"
#include "player/script/MemoryJpegDecoder.h"
#include "player/script/ScriptRenderer.h"
#include "player/script/ScriptShaderList.h"

namespace {

// Gives scripts a sprite as a Lua userdata that owns one heap picture and carries a pose of scale,
// rotation, centre and shader id. The loaders create the handle first and fill its picture
// afterwards, so a failed memory load still returns a usable, empty sprite. Property reads and
// writes go through the metatable, which sends picture properties to the picture and the others to
// the pose. Drawing combines both: it makes sure the picture is loaded, turns the pose into a
// transform and looks up the shader by id. Lua owns the handle's memory, and the collector hook
// deletes the picture.
LuaSpriteHandle* NewLuaSpriteHandle(lua_State* state) {
    auto* sprite = static_cast<LuaSpriteHandle*>(lua_newuserdatauv(state, sizeof(LuaSpriteHandle), 0));
    new (sprite) LuaSpriteHandle();
    sprite->picture = new TPictureIO();
    luaL_setmetatable(state, kLuaSpriteHandleClassName);
    return sprite;
}

int LuaSpriteNew(lua_State* state) {
    // Drops the first argument, the receiver when a script writes sprite:new(). The new handle
    // lands on top of the stack, so further arguments left below it do not disturb the single
    // result.
    if (lua_gettop(state) > 0) lua_remove(state, 1);
    NewLuaSpriteHandle(state);
    return 1;
}

int LuaSpriteClear(lua_State* state) {
    CheckLuaSpriteHandle(state, 1)->picture->Unload();
    return 0;
}

int LuaSpriteCall(lua_State*) {
    return 0;
}

int LuaSpriteGc(lua_State* state) {
    LuaSpriteHandle* sprite = CheckLuaSpriteHandle(state, 1);
    // Lua frees only the userdata block, so the picture has to be deleted here. The pointer is
    // cleared so that a second call of this method deletes null, which does nothing.
    delete sprite->picture;
    sprite->picture = nullptr;
    return 0;
}

void PushPointTable(lua_State* state, int32_t x, int32_t y) {
    lua_createtable(state, 0, 2);
    lua_pushinteger(state, x);
    lua_setfield(state, -2, "x");
    lua_pushinteger(state, y);
    lua_setfield(state, -2, "y");
}

// A missing x gives (0, 0), a missing y (x, 0).
void ReadPointTable(lua_State* state, int index, int32_t& x, int32_t& y) {
    // The index must be absolute: the x value is still on the stack when y is read, so a relative
    // index would then point elsewhere. Only real numbers count, the text "5" does not, and a
    // fraction such as 2.5 reads as 0 because lua_tointeger finds no exact integer. Each value
    // read is popped in its own branch, which keeps the stack balanced.
    x = y = 0;
    if (lua_getfield(state, index, "x") == LUA_TNUMBER) {
        x = int32_t(lua_tointeger(state, -1));
        if (lua_getfield(state, index, "y") == LUA_TNUMBER) y = int32_t(lua_tointeger(state, -1));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
}

int LuaSpriteIndex(lua_State* state) {
    // Methods come first, read raw from the class metatable, so a property named like one of them
    // could not be reached. Only functions are returned; for anything else the metatable and the
    // value found are both popped before the properties are tried.
    if (lua_type(state, 2) == LUA_TSTRING) {
        luaL_getmetatable(state, kLuaSpriteHandleClassName);
        lua_pushvalue(state, 2);
        if (lua_rawget(state, -2) == LUA_TFUNCTION) return 1;
        lua_pop(state, 2);
    }
    const LuaSpriteHandle* sprite = CheckLuaSpriteHandle(state, 1);
    const char* key = lua_tostring(state, 2);
    if (!key) return 0;
    const TPictureIO& picture = *sprite->picture;
    if (!strcmp(key, "position")) {
        PushPointTable(state, picture.GetPosition().x, picture.GetPosition().y);
    } else if (!strcmp(key, "rotation")) {
        lua_pushnumber(state, sprite->pose.rotation);
    } else if (!strcmp(key, "scale") || !strcmp(key, "scaleX")) {
        // Reading scale answers with scaleX alone, although writing scale sets both axes. After
        // scaleX = 2 and scaleY = 3, scale reads as 2.
        lua_pushnumber(state, sprite->pose.scaleX);
    } else if (!strcmp(key, "scaleY")) {
        lua_pushnumber(state, sprite->pose.scaleY);
    } else if (!strcmp(key, "shaderSet")) {
        lua_pushinteger(state, sprite->pose.shaderSet);
    } else if (!strcmp(key, "rotationCenter")) {
        PushPointTable(state, sprite->pose.rotationCenterX, sprite->pose.rotationCenterY);
    } else if (!strcmp(key, "width")) {
        lua_pushinteger(state, picture.GetWidth());
    } else if (!strcmp(key, "height")) {
        lua_pushinteger(state, picture.GetHeight());
    } else {
        return 0;
    }
    return 1;
}

// The filter is set only when the picture already has a sprite handle; before that the assignment
// is dropped and not remembered for later. Blend has no such condition.
void SetSpriteBoolean(LuaSpriteHandle& sprite, const char* key, bool on) {
    if (!strcmp(key, "blend"))
        sprite.picture->SetBlend(on);
    else if (!strcmp(key, "linearFilter") && sprite.picture->GetSpriteHandle())
        sprite.picture->SetLinearFilter(on);
}

void SetSpriteNumber(LuaSpriteHandle& sprite, const char* key, lua_State* state) {
    const float value = float(lua_tonumber(state, 3));
    // The id is read again as an integer because a float holds whole numbers exactly only up to
    // 2^24; 16777217 would become 16777216 and name another shader.
    if (!strcmp(key, "shaderSet"))
        sprite.pose.shaderSet = int32_t(lua_tointeger(state, 3));
    else if (!strcmp(key, "rotation"))
        sprite.pose.rotation = value;
    else if (!strcmp(key, "scale"))
        sprite.pose.scaleX = sprite.pose.scaleY = value;
    else if (!strcmp(key, "scaleX"))
        sprite.pose.scaleX = value;
    else if (!strcmp(key, "scaleY"))
        sprite.pose.scaleY = value;
}

int LuaSpriteNewIndex(lua_State* state) {
    LuaSpriteHandle* sprite = CheckLuaSpriteHandle(state, 1);
    const char* key = lua_type(state, 2) == LUA_TSTRING ? lua_tostring(state, 2) : nullptr;
    if (!key) return 0;
    // The value's type is chosen first and the key within it, so a known key with a value of the
    // wrong type, such as rotation = "90", changes nothing and raises no error. Unknown keys are
    // ignored the same way.
    switch (lua_type(state, 3)) {
    case LUA_TBOOLEAN:
        SetSpriteBoolean(*sprite, key, lua_toboolean(state, 3) != 0);
        break;
    case LUA_TNUMBER:
        SetSpriteNumber(*sprite, key, state);
        break;
    case LUA_TSTRING:
        if (!strcmp(key, "path")) sprite->picture->SetPath(TUtf8String(lua_tostring(state, 3)));
        break;
    case LUA_TTABLE: {
        int32_t x = 0, y = 0;
        if (!strcmp(key, "position")) {
            ReadPointTable(state, 3, x, y);
            sprite->picture->SetPosition(wxPoint(x, y));
        } else if (!strcmp(key, "rotationCenter")) {
            ReadPointTable(state, 3, x, y);
            sprite->pose.rotationCenterX = x;
            sprite->pose.rotationCenterY = y;
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

// Pictures from memory may come from downloads: their size is checked against the device's
// largest texture before any pixel is decoded.
int32_t LargestMemoryPictureSide() {
    const GraphicsInterface* renderer = GetScriptRenderer();
    return renderer ? renderer->GetMaxTextureSize() : TPictureMEM::kMaxSide;
}

// Leaves the new handle on top of the stack on every path that returns, which is why the callers
// can always return one result. The bytes stay valid during the decode because the script's string
// remains at stack index 1.
void LoadSpriteFromMemory(lua_State* state, std::unique_ptr<TPictureFormat> reader) {
    size_t length = 0;
    const char* data = luaL_checklstring(state, 1, &length);
    LuaSpriteHandle* sprite = NewLuaSpriteHandle(state);
    // The readers take a 32-bit length, so a longer string is refused before the narrowing casts
    // below.
    if (length > size_t(INT32_MAX)) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    int32_t width = 0, height = 0;
    if (!reader->ReadHeaderFromMemory(bytes, int32_t(length), width, height)) {
        reader->Close();
        return;
    }
    reader->Close();
    const int32_t largest = LargestMemoryPictureSide();
    // A side equal to the limit passes: with a limit of 4096, 4096x4096 is decoded and 4097x10 is
    // refused, leaving the sprite empty.
    if (width > largest || height > largest) {
        QEL_LOG(LOG_WARNING, u"Picture of %dx%d is larger than the largest texture (%d)", width, height,
                largest);
        return;
    }
    // The decoder follows the format id the reader reports after the header, not the loader the
    // script called. The id has to be fetched before the reader is released.
    const int32_t format = reader->GetFormatId();
    reader.reset();
    std::unique_ptr<TPictureFormat> decoder;
    if (format == TPictureFormat::kPNG)
        decoder = std::make_unique<TPicturePNG>();
    else
        decoder = std::make_unique<TPictureWebP>();
    sprite->picture->LoadFromMemory(std::move(decoder), bytes, int32_t(length));
}

// The pose stores only an id, so the shader is looked up at each draw. An unknown or invalid one
// becomes null, and the sprite is then drawn without a shader of its own.
TShader* SpriteShader(const LuaSpriteHandle& sprite) {
    TShader* shader = GetScriptShader(sprite.pose.shaderSet);
    return shader && shader->IsValid() ? shader : nullptr;
}

} // namespace

// Has to run before a handle is created: luaL_setmetatable finds the table by name, and without it
// the handle would get no metatable and CheckLuaSpriteHandle would refuse it.
void RegisterLuaSpriteHandleClass(lua_State* state) {
    luaL_newmetatable(state, kLuaSpriteHandleClassName);
    const luaL_Reg functions[] = {{"new", LuaSpriteNew},       {"clear", LuaSpriteClear},
                                  {"__index", LuaSpriteIndex}, {"__newindex", LuaSpriteNewIndex},
                                  {"__call", LuaSpriteCall},   {"__gc", LuaSpriteGc},
                                  {nullptr, nullptr}};
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
}

LuaSpriteHandle* CheckLuaSpriteHandle(lua_State* state, int index) {
    return static_cast<LuaSpriteHandle*>(luaL_checkudata(state, index, kLuaSpriteHandleClassName));
}

int LuaLoadFromFile(lua_State* state) {
    const char* path = luaL_checkstring(state, 1);
    LuaSpriteHandle* sprite = NewLuaSpriteHandle(state);
    // On failure nil is pushed above the handle and becomes the single result; the unused handle
    // is left to the collector, which deletes its picture.
    if (!LoadScriptSprite(*sprite->picture, path)) lua_pushnil(state);
    return 1;
}

// The pixels go into the picture and its texture is made at once; a failed decode leaves the
// sprite empty.
int LuaLoadMemoryJPG(lua_State* state) {
    size_t length = 0;
    const auto* data = reinterpret_cast<const uint8_t*>(luaL_checklstring(state, 1, &length));
    LuaSpriteHandle* sprite = NewLuaSpriteHandle(state);
    std::vector<uint8_t> rgba;
    int32_t width = 0, height = 0;
    if (DecodeMemoryJpeg(data, length, LargestMemoryPictureSide(), rgba, width, height)) {
        sprite->picture->SetSize(width, height);
        sprite->picture->SetPixels(rgba.data(), width, height, 4);
    }
    return 1;
}

int LuaLoadMemoryPNG(lua_State* state) {
    LoadSpriteFromMemory(state, std::make_unique<TPicturePNG>());
    return 1;
}

int LuaLoadMemoryWEBP(lua_State* state) {
    LoadSpriteFromMemory(state, std::make_unique<TPictureWebP>());
    return 1;
}

int LuaDrawSprite(lua_State* state) {
    LuaSpriteHandle* sprite = CheckLuaSpriteHandle(state, 1);
    const float alpha = float(luaL_optnumber(state, 2, 1.0));
    const uint32_t color = uint32_t(luaL_optinteger(state, 3, 0xFFFFFF));
    TPictureIO& picture = *sprite->picture;
    // A picture that cannot be loaded is skipped without an error, so a script may go on drawing
    // an empty sprite. Alpha defaults to 1 and the colour to white.
    if (!picture.EnsureLoaded(0)) return 0;
    picture.Draw(SpriteTransform(sprite->pose), alpha, color, 1.0f, SpriteShader(*sprite));
    return 0;
}
