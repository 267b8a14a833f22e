// LuaValueTables: reading and pushing the table forms of composite values. The readers go
// through Lua's table access (metamethods included), so they run inside lua_pcall: a raising
// metamethod then fails the read instead of jumping over C++ frames. Inside the protected
// readers no object with a destructor lives across a Lua call.
#include "files/LuaValueTables.h"

#include <lua.hpp>

#include "platform/NumberConversion.h"
#include "platform/wxString.h"

namespace {

using Reader = bool (*)(lua_State* state, int index, void* out);

struct ProtectedRead {
    Reader reader;
    void* out;
    bool ok;
};

int RunProtectedRead(lua_State* state) {
    auto* read = static_cast<ProtectedRead*>(lua_touserdata(state, 2));
    read->ok = read->reader(state, 1, read->out);
    return 0;
}

bool ReadProtected(lua_State* state, int index, Reader reader, void* out) {
    if (!lua_istable(state, index) || !lua_checkstack(state, 4)) return false;
    index = lua_absindex(state, index);
    ProtectedRead read{reader, out, false};
    lua_pushcfunction(state, RunProtectedRead);
    lua_pushvalue(state, index);
    lua_pushlightuserdata(state, &read);
    if (lua_pcall(state, 2, 0, 0) != LUA_OK) {
        lua_pop(state, 1);
        return false;
    }
    return read.ok;
}

// Reads the named number field, truncated, into out; false (out untouched) when it is nil.
// A value that is no number reads as 0.
bool FieldInt(lua_State* state, int index, const char* key, int32_t& out) {
    const bool present = lua_getfield(state, index, key) != LUA_TNIL;
    if (present) out = ClampToInt32(lua_tonumberx(state, -1, nullptr));
    lua_pop(state, 1);
    return present;
}

// Keys are read in order and each value is stored as soon as it is read: a missing key fails
// the read with the earlier ones kept, as callers of partial points rely on.
bool PointReader(lua_State* state, int index, void* out) {
    auto& point = *static_cast<wxPoint*>(out);
    return FieldInt(state, index, "x", point.x) && FieldInt(state, index, "y", point.y);
}

bool RectReader(lua_State* state, int index, void* out) {
    auto& rect = *static_cast<TRect*>(out);
    return FieldInt(state, index, "x", rect.x) && FieldInt(state, index, "y", rect.y) &&
           FieldInt(state, index, "width", rect.width) && FieldInt(state, index, "height", rect.height);
}

bool SpriteReader(lua_State* state, int index, void* out) {
    index = lua_absindex(state, index);
    if (lua_getfield(state, index, "path") != LUA_TSTRING) {
        lua_pop(state, 1);
        return false;
    }
    // A position that does not read keeps what was read of it.
    wxPoint position;
    if (lua_getfield(state, index, "position") == LUA_TTABLE) PointReader(state, -1, &position);
    lua_pop(state, 1);
    int32_t pause = -1;
    if (lua_getfield(state, index, "pause") == LUA_TNUMBER) pause = ClampToInt32(lua_tonumber(state, -1));
    lua_pop(state, 1);
    // The path string stays on the stack while the sprite is built. Its bytes are kept as they
    // are, so that a path which is no UTF-8 reads back as it was written.
    {
        TSprite sprite;
        sprite.SetPath(TUtf8String(lua_tostring(state, -1)));
        sprite.SetPosition(position);
        sprite.SetPause(pause);
        *static_cast<TSprite*>(out) = sprite;
    }
    lua_pop(state, 1);
    return true;
}

bool TextReader(lua_State* state, int index, void* out) {
    index = lua_absindex(state, index);
    auto& value = *static_cast<TextValue*>(out);
    if (lua_getfield(state, index, "sound") != LUA_TSTRING) {
        lua_pop(state, 1);
        return false;
    }
    value.sound = TUtf8String(lua_tostring(state, -1));
    lua_pop(state, 1);
    if (lua_getfield(state, index, "text") != LUA_TSTRING) {
        lua_pop(state, 1);
        return false;
    }
    value.text = TUtf8String(lua_tostring(state, -1));
    lua_pop(state, 1);
    value.language = -1;
    if (lua_getfield(state, index, "language") == LUA_TNUMBER)
        value.language = ClampToInt32(lua_tonumber(state, -1));
    lua_pop(state, 1);
    return true;
}

// A list being read and the number of its entries that are complete: a raising metamethod
// leaves the entry it was reading half filled, and that one is dropped.
template <class Element> struct ListTarget {
    std::vector<Element>* list;
    size_t complete;
};

// Walks the elements 1.. up to the first nil; each element is handed to the callback with
// the element on top of the stack.
template <class Element> bool ListReader(lua_State* state, int index, void* out,
                                         bool (*element)(lua_State*, Element&)) {
    auto& target = *static_cast<ListTarget<Element>*>(out);
    auto& list = *target.list;
    index = lua_absindex(state, index);
    for (lua_Integer i = 1;; ++i) {
        if (lua_geti(state, index, i) == LUA_TNIL) {
            lua_pop(state, 1);
            return true;
        }
        // The element is read in place: no local with a destructor lives across the read.
        list.emplace_back();
        const bool ok = element(state, list.back());
        if (!ok) list.pop_back();
        lua_pop(state, 1);
        if (!ok) return false;
        target.complete = list.size();
    }
}

// The float list is read raw, with room reserved for its border.
bool FloatListReader(lua_State* state, int index, void* out) {
    auto& target = *static_cast<ListTarget<float>*>(out);
    auto& list = *target.list;
    index = lua_absindex(state, index);
    list.reserve(list.size() + lua_rawlen(state, index));
    for (lua_Integer i = 1;; ++i) {
        const int type = lua_rawgeti(state, index, i);
        const double value = lua_tonumber(state, -1);
        lua_pop(state, 1);
        if (type == LUA_TNIL) return true;
        if (type != LUA_TNUMBER) return false;
        list.push_back(static_cast<float>(value));
        target.complete = list.size();
    }
}

// Numeric strings are no numbers here: the entry's own type decides.
bool IntElement(lua_State* state, int32_t& out) {
    if (lua_type(state, -1) != LUA_TNUMBER) return false;
    out = ClampToInt32(lua_tonumber(state, -1));
    return true;
}
bool StringElement(lua_State* state, TUtf8String& out) {
    if (lua_type(state, -1) != LUA_TSTRING) return false;
    out = TUtf8String(lua_tostring(state, -1));
    return true;
}
bool PointElement(lua_State* state, wxPoint& out) {
    return lua_istable(state, -1) && PointReader(state, -1, &out);
}
bool RectElement(lua_State* state, TRect& out) {
    return lua_istable(state, -1) && RectReader(state, -1, &out);
}
bool SpriteElement(lua_State* state, TSprite& out) {
    return lua_istable(state, -1) && SpriteReader(state, -1, &out);
}
bool LuaTextElement(lua_State* state, TextValue& out) {
    return lua_istable(state, -1) && TextReader(state, -1, &out);
}

// vector<bool> has no element references: its own walk.
bool BoolListReader(lua_State* state, int index, void* out) {
    auto& target = *static_cast<ListTarget<bool>*>(out);
    auto& list = *target.list;
    index = lua_absindex(state, index);
    for (lua_Integer i = 1;; ++i) {
        const int type = lua_geti(state, index, i);
        const bool value = lua_toboolean(state, -1) != 0;
        lua_pop(state, 1);
        if (type == LUA_TNIL) return true;
        if (type != LUA_TBOOLEAN) return false;
        list.push_back(value);
        target.complete = list.size();
    }
}

template <class Element, bool (*Fn)(lua_State*, Element&)> bool ListOf(lua_State* state, int index, void* out) {
    return ListReader<Element>(state, index, out, Fn);
}

template <class Element> bool ReadList(lua_State* state, int index, Reader reader, std::vector<Element>& out) {
    ListTarget<Element> target{&out, out.size()};
    const bool ok = ReadProtected(state, index, reader, &target);
    if (out.size() > target.complete) out.erase(out.begin() + static_cast<std::ptrdiff_t>(target.complete), out.end());
    return ok;
}

void SetIntField(lua_State* state, const char* key, lua_Integer value) {
    lua_pushinteger(state, value);
    lua_setfield(state, -2, key);
}

template <class Element, class Push> void PushList(lua_State* state, const std::vector<Element>& values, Push push) {
    lua_createtable(state, static_cast<int>(values.size()), 0);
    lua_Integer key = 1;
    for (const Element& value : values) {
        push(state, value);
        lua_rawseti(state, -2, key++);
    }
}

void PushUtf8(lua_State* state, const TUtf8String& text) {
    lua_pushstring(state, text.CStr());
}

} // namespace

bool ReadPointTable(lua_State* state, int index, wxPoint& out) {
    return ReadProtected(state, index, PointReader, &out);
}
bool ReadRectTable(lua_State* state, int index, TRect& out) {
    return ReadProtected(state, index, RectReader, &out);
}
bool ReadSpriteTable(lua_State* state, int index, TSprite& out) {
    return ReadProtected(state, index, SpriteReader, &out);
}
bool ReadTextTable(lua_State* state, int index, TextValue& out) {
    return ReadProtected(state, index, TextReader, &out);
}
bool ReadIntListTable(lua_State* state, int index, std::vector<int32_t>& out) {
    return ReadList(state, index, ListOf<int32_t, IntElement>, out);
}
bool ReadFloatListTable(lua_State* state, int index, std::vector<float>& out) {
    return ReadList(state, index, FloatListReader, out);
}
bool ReadStringListTable(lua_State* state, int index, std::vector<TUtf8String>& out) {
    return ReadList(state, index, ListOf<TUtf8String, StringElement>, out);
}
bool ReadBoolListTable(lua_State* state, int index, std::vector<bool>& out) {
    return ReadList(state, index, BoolListReader, out);
}
bool ReadPointListTable(lua_State* state, int index, std::vector<wxPoint>& out) {
    return ReadList(state, index, ListOf<wxPoint, PointElement>, out);
}
bool ReadRectListTable(lua_State* state, int index, std::vector<TRect>& out) {
    return ReadList(state, index, ListOf<TRect, RectElement>, out);
}
bool ReadSpriteListTable(lua_State* state, int index, std::vector<TSprite>& out) {
    return ReadList(state, index, ListOf<TSprite, SpriteElement>, out);
}
bool ReadTextListTable(lua_State* state, int index, std::vector<TextValue>& out) {
    return ReadList(state, index, ListOf<TextValue, LuaTextElement>, out);
}

void PushPointTable(lua_State* state, const wxPoint& value) {
    lua_createtable(state, 0, 2);
    SetIntField(state, "x", value.x);
    SetIntField(state, "y", value.y);
}

void PushRectTable(lua_State* state, const TRect& value) {
    lua_createtable(state, 0, 4);
    SetIntField(state, "x", value.x);
    SetIntField(state, "y", value.y);
    SetIntField(state, "width", value.width);
    SetIntField(state, "height", value.height);
}

void PushSpriteTable(lua_State* state, const TSprite& value) {
    lua_createtable(state, 0, 3);
    std::string path = value.GetPathRef().ToStdString();
    for (char& c : path)
        if (c == '\\') c = '/';
    lua_pushlstring(state, path.data(), path.size());
    lua_setfield(state, -2, "path");
    PushPointTable(state, value.GetPosition());
    lua_setfield(state, -2, "position");
    SetIntField(state, "pause", value.GetPause());
}

void PushTextTable(lua_State* state, const TextValue& value) {
    lua_createtable(state, 0, 3);
    PushUtf8(state, value.text);
    lua_setfield(state, -2, "text");
    PushUtf8(state, value.sound);
    lua_setfield(state, -2, "sound");
    SetIntField(state, "language", value.language);
}

void PushIntListTable(lua_State* state, const std::vector<int32_t>& values) {
    PushList(state, values, [](lua_State* s, int32_t v) { lua_pushinteger(s, v); });
}
void PushFloatListTable(lua_State* state, const std::vector<float>& values) {
    PushList(state, values, [](lua_State* s, float v) { lua_pushnumber(s, v); });
}
void PushStringListTable(lua_State* state, const std::vector<TUtf8String>& values) {
    PushList(state, values, PushUtf8);
}
void PushBoolListTable(lua_State* state, const std::vector<bool>& values) {
    lua_createtable(state, static_cast<int>(values.size()), 0);
    lua_Integer key = 1;
    for (bool value : values) {
        lua_pushboolean(state, value);
        lua_rawseti(state, -2, key++);
    }
}
void PushPointListTable(lua_State* state, const std::vector<wxPoint>& values) {
    PushList(state, values, PushPointTable);
}
void PushRectListTable(lua_State* state, const std::vector<TRect>& values) {
    PushList(state, values, PushRectTable);
}
void PushSpriteListTable(lua_State* state, const std::vector<TSprite>& values) {
    PushList(state, values, PushSpriteTable);
}
void PushTextListTable(lua_State* state, const std::vector<TextValue>& values) {
    PushList(state, values, PushTextTable);
}
