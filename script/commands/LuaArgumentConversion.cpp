// LuaArgumentConversion: the table of accepted (Lua type, argument kind) pairs.
#include "script/commands/LuaArgumentConversion.h"

#include <lua.hpp>

#include "data/model/ValueOperations.h"
#include "files/LuaValueTables.h"
#include "lua/LuaObjectClass.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/NumberConversion.h"
#include "script/commands/TArgSyntax.h"

namespace {

// lua_getfield pushes a value even when the field is missing, so the pop is unconditional and the
// stack height is the same on return.
bool FieldIsNotNil(lua_State* state, int index, const char* name) {
    const bool present = lua_getfield(state, index, name) != LUA_TNIL;
    lua_pop(state, 1);
    return present;
}

// Tests the field's real type. A number does not count, although Lua would convert it to a string
// on request.
bool FieldIsString(lua_State* state, int index, const char* name) {
    const bool isString = lua_getfield(state, index, name) == LUA_TSTRING;
    lua_pop(state, 1);
    return isString;
}

// The shape of a table by its fields; 21 when none matches.
int32_t KindOfShape(lua_State* state, int index, int32_t sprite, int32_t rect, int32_t point, int32_t text) {
    // The path test comes first because a sprite table may also hold x and y: {x=1, y=2, path="a"}
    // must come out as a sprite, not as a point.
    if (FieldIsString(state, index, "path")) return sprite;
    if (FieldIsNotNil(state, index, "x") && FieldIsNotNil(state, index, "y")) {
        // A rect needs both extra fields. {x=1, y=2, width=3} has no height and is therefore a
        // point.
        if (FieldIsNotNil(state, index, "width") && FieldIsNotNil(state, index, "height")) return rect;
        return point;
    }
    if (FieldIsString(state, index, "text")) return text;
    return kArgVariant;
}

// Reads into a local list and passes it on through the member pointer, so a failed read leaves the
// value untouched. The setter is what fixes the resulting kind.
template <class List, class Reader, class Setter>
bool ConvertList(lua_State* state, int index, Reader read, TScriptValue& value, Setter set) {
    List list;
    if (!read(state, index, list)) return false;
    (value.*set)(list);
    return true;
}

// Puts the parameters into the (state, index, out) order in which ConvertList calls its readers.
bool ReadObjectList(lua_State* state, int index, std::vector<TQelObjRef>& out) {
    return ReadObjectListFromLua(state, out, index);
}

// Each case fills a local first and stores it only when the whole read succeeds. Kinds that have
// no table form, such as int or bool, end in the default and are refused.
bool ConvertTable(lua_State* state, TScriptValue& value, int32_t kind, int index) {
    using V = TScriptValue;
    switch (kind) {
    case V::kPoint: {
        wxPoint point;
        if (!ReadPointTable(state, index, point)) return false;
        value.SetPoint(point);
        return true;
    }
    case V::kRect: {
        TRect rect;
        if (!ReadRectTable(state, index, rect)) return false;
        value.SetRect(rect);
        return true;
    }
    case V::kSprite: {
        TSprite sprite;
        if (!ReadSpriteTable(state, index, sprite)) return false;
        value.SetSprite(sprite);
        return true;
    }
    case V::kText: {
        TextValue text;
        if (!ReadTextTable(state, index, text)) return false;
        value.SetText(text);
        return true;
    }
    case V::kIntList:
        return ConvertList<TIntList>(state, index, ReadIntListTable, value, &V::SetIntList);
    case V::kFloatList:
        return ConvertList<TFloatList>(state, index, ReadFloatListTable, value, &V::SetFloatList);
    case V::kPointList:
        return ConvertList<TPointList>(state, index, ReadPointListTable, value, &V::SetPointList);
    case V::kRectList:
        return ConvertList<TRectList>(state, index, ReadRectListTable, value, &V::SetRectList);
    case V::kStringList:
        return ConvertList<TStringList>(state, index, ReadStringListTable, value, &V::SetStringList);
    // Path lists share the string list reader. Only the setter tells the two kinds apart.
    case V::kPathList:
        return ConvertList<TStringList>(state, index, ReadStringListTable, value, &V::SetPathList);
    case V::kSpriteList:
        return ConvertList<TSpriteList>(state, index, ReadSpriteListTable, value, &V::SetSpriteList);
    case V::kObjectList:
        return ConvertList<std::vector<TQelObjRef>>(state, index, ReadObjectList, value, &V::SetLinks);
    case V::kTextList:
        return ConvertList<TTextList>(state, index, ReadTextListTable, value, &V::SetTextList);
    case V::kBoolList:
        return ConvertList<TBoolList>(state, index, ReadBoolListTable, value, &V::SetBoolList);
    default:
        return false;
    }
}

// Expects a real Lua string at the index, which ConvertLuaArgument has checked by type. The
// explicit length keeps any zero bytes inside the string.
bool ConvertString(lua_State* state, TScriptValue& value, int32_t kind, int index) {
    size_t length = 0;
    const char* bytes = lua_tolstring(state, index, &length);
    switch (kind) {
    case TScriptValue::kString:
    // A string given for a variant argument becomes a plain string. It is not tried as a path or
    // as an object reference.
    case kArgVariant:
        value.SetString(Utf8ToWxString(std::string(bytes, length)));
        return true;
    case TScriptValue::kPath:
        value.SetPath(Utf8ToWxString(std::string(bytes, length)));
        return true;
    case TScriptValue::kObject: {
        TQelObjRef object;
        // A zero-length string skips the lookup and stores a default-constructed reference, so it
        // is accepted as an object argument. Any other string has to resolve.
        if (length > 0 && !ResolveObjectReference(std::string_view(bytes, length), object, true))
            return false;
        value.SetObject(object);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool ConvertLuaArgument(lua_State* state, TScriptValue& value, int32_t kind, int index) {
    // Dispatches on the actual type, so Lua's own coercions do not apply: the string "5" is
    // refused for an int argument, and the number 5 is refused for a string argument.
    switch (lua_type(state, index)) {
    case LUA_TBOOLEAN:
        if (kind != TScriptValue::kBool && kind != kArgVariant) return false;
        value.SetBool(lua_toboolean(state, index) != 0);
        return true;
    case LUA_TNUMBER:
        if (kind == TScriptValue::kInt) {
            // Lua integers and floats are read through different calls, and both pass through the
            // clamp because a Lua number can exceed the 32-bit range.
            value.SetInt(lua_isinteger(state, index)
                             ? ClampToInt32(static_cast<double>(lua_tointeger(state, index)))
                             : ClampToInt32(lua_tonumber(state, index)));
            return true;
        }
        // Under the variant kind a number is stored through SetFloat even when Lua holds it as an
        // integer, so 3 does not arrive as an int.
        if (kind != TScriptValue::kNumber && kind != kArgVariant) return false;
        value.SetFloat(lua_tonumber(state, index));
        return true;
    case LUA_TSTRING:
        return ConvertString(state, value, kind, index);
    case LUA_TTABLE:
        // Succeeds without touching the value: the command reads the table from the stack itself.
        if (kind == kArgTable) return true;
        if (kind == kArgVariant) {
            // A variant table is converted as the kind its contents suggest. If nothing fits, as
            // with {}, the call still succeeds and the value stays as it was.
            kind = DetectTableKind(state, index);
            if (kind == kArgVariant) return true;
        }
        return ConvertTable(state, value, kind, index);
    case LUA_TUSERDATA:
        if (kind != TScriptValue::kObject && kind != kArgVariant) return false;
        // This check may leave the function by a Lua error, so the object reference is declared
        // only after it, in its own block. Declared earlier, its destructor could be skipped.
        if (!IsLuaObject(state, index)) luaL_checkudata(state, index, kLuaObjectClassName); // raises
        {
            TQelObjRef object;
            GetLuaObjectArg(state, object, index);
            value.SetObject(object);
        }
        return true;
    // Nil ends up here too, so a nil between two given arguments is refused for every kind.
    default:
        return false;
    }
}

int32_t DetectTableKind(lua_State* state, int index) {
    using V = TScriptValue;
    // An absolute index keeps naming the same table while further values are pushed. A relative
    // one such as -1 would shift.
    index = lua_absindex(state, index);
    const int32_t shape = KindOfShape(state, index, V::kSprite, V::kRect, V::kPoint, V::kText);
    // Named fields on the table itself win over its elements, so a table with x, y and an element
    // 1 is a point or a rect, not a list.
    if (shape != kArgVariant) return shape;
    int32_t kind = kArgVariant;
    // Only element 1 decides the list kind. {1, 2} gives a float list, never an int list, and {1,
    // "a"} is also tried as a float list, leaving the second element to the list reader.
    switch (lua_geti(state, index, 1)) {
    case LUA_TBOOLEAN:
        kind = V::kBoolList;
        break;
    case LUA_TNUMBER:
        kind = V::kFloatList;
        break;
    case LUA_TSTRING:
        kind = V::kStringList;
        break;
    case LUA_TUSERDATA:
        kind = V::kObjectList;
        break;
    case LUA_TTABLE:
        // The first element is on top of the stack, hence -1. The same field tests run on it, but
        // they now yield the matching list kinds, so {{x=1, y=2}} becomes a point list.
        kind = KindOfShape(state, -1, V::kSpriteList, V::kRectList, V::kPointList, V::kTextList);
        break;
    default:
        break;
    }
    lua_pop(state, 1);
    return kind;
}
