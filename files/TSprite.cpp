// TSprite: copying, clearing, comparison and the script text form.
#include "files/TSprite.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "files/LuaMemoryCap.h"
#include "files/LuaValueTables.h"

TSprite::TSprite(const TSprite& other)
    : name(other.name), position(other.position), path(other.path), flags(other.flags), pause(other.pause) {}

void TSprite::Assign(const TSprite& other) {
    if (this == &other) return;
    position = other.position;
    path = other.path;
    flags = other.flags;
    pause = other.pause;
    name = other.name;
}

void TSprite::Clear() {
    position = wxPoint();
    path.Free();
    flags = 0;
    pause = -1;
    name.Free();
}

bool TSprite::operator==(const TSprite& other) const {
    return pause == other.pause && path == other.path && position == other.position &&
           GetFlag2() == other.GetFlag2() && name == other.name;
}

bool TSprite::PathDiffers(const TSprite& other) const {
    return path.ToWxString() != other.path.ToWxString();
}

namespace {

// The length of the valid UTF-8 sequence at the byte, or 0 when none starts there.
size_t ValidSequenceAt(const uint8_t* at, const uint8_t* end) {
    const size_t length = std::min<size_t>(size_t(Utf8SequenceLength(*at)), size_t(end - at));
    return InvalidUtf8At(std::string_view(reinterpret_cast<const char*>(at), length)) < 0 ? length : 0;
}

} // namespace

wxString TSprite::ToLuaString() const {
    // Written from the path's own bytes: a byte that is no part of valid UTF-8 gets a decimal
    // escape like a control character, so that the text reads back to the same path.
    const std::string bytes = path.ToStdString();
    const auto* at = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* const end = at + bytes.size();
    std::string escaped;
    while (at < end) {
        const uint8_t c = *at;
        const size_t sequence = c < 0x80 ? 1 : ValidSequenceAt(at, end);
        if (c == '\\') {
            escaped += '/';
        } else if (c < 0x20 || c == 0x7f || sequence == 0) {
            // A decimal escape of three digits cannot run into a following digit.
            char number[8];
            std::snprintf(number, sizeof number, "\\%03d", int(c));
            escaped += number;
        } else {
            if (c == '\'') escaped += '\\';
            escaped.append(reinterpret_cast<const char*>(at), sequence);
            at += sequence;
            continue;
        }
        ++at;
    }
    return wxString::Format(u"{path='%s',position={x=%d,y=%d},pause=%d}", Utf8ToWxString(escaped), position.x,
                            position.y, pause);
}

namespace {

// Stops a text that loops instead of building a table.
void StopLongRun(lua_State* state, lua_Debug*) {
    luaL_error(state, "sprite text runs too long");
}

constexpr int kStepLimit = 100000;

// Sprite texts are a few hundred bytes; their state may not grow past this, plus twice the
// text's own size: the lexer holds a string literal while it reads it, then the string. A path
// built within the limit by a script is written back four bytes a byte when it is no UTF-8,
// and its text must read again.
constexpr size_t kMemoryLimit = size_t(8) << 20;

} // namespace

bool TSprite::FromLuaString(const wxString& text) {
    const std::string utf8 = text.ToUtf8();
    LuaMemoryCap cap{kMemoryLimit + 2 * utf8.size()};
    lua_State* state = NewCappedLuaState(cap);
    if (!state) return false;
    bool read = false;
    TSprite value;
    const std::string expression = "return " + utf8;
    // The state opens no library: the chunk sees an empty global table and nothing else.
    int status = luaL_loadbufferx(state, expression.data(), expression.size(), "=sprite", "t");
    if (status != LUA_OK) {
        lua_pop(state, 1);
        status = luaL_loadbufferx(state, utf8.data(), utf8.size(), "=sprite", "t");
    }
    if (status == LUA_OK) {
        lua_sethook(state, StopLongRun, LUA_MASKCOUNT, kStepLimit);
        status = lua_pcall(state, 0, 1, 0);
        lua_sethook(state, nullptr, 0, 0);
    }
    if (status == LUA_OK && lua_istable(state, -1)) read = ReadSpriteTable(state, -1, value);
    lua_close(state);
    if (!read) return false;
    path = value.path;
    position = value.position;
    pause = value.pause;
    return true;
}
