// LuaObjectTween: QelObjTo. The errors it raises leave no object with a destructor behind:
// each tween is built and handed over inside its own helper.
#include "lua/LuaObjectTween.h"

#include <lua.hpp>

#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/tweens/EaseFunctions.h"
#include "lua/LuaObjectClass.h"
#include "lua/TScriptGameControl.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"

namespace {

// Starts tweens on an object's fields from a Lua table that maps field names to target values.
// QelObjTo takes its arguments off the stack one by one, gathers the timing into one TweenSettings
// for the whole call and then walks the table. ReadTarget turns a pair into a Target,
// FieldIdByName resolves the key, and QueueFieldTween starts from the field's current value and
// passes the record to TScriptGameControl. A malformed pair is logged and passed over, whereas an
// unknown field name raises a Lua error.
struct TweenSettings {
    double duration;
    EaseFunction ease;
    bool loop;
    bool reverse;
};

// With point set, x and y hold the target and value is 0; otherwise only value counts.
struct Target {
    bool point;
    double value;
    int32_t x;
    int32_t y;
};

// Reads the pair at -2 (key) and -1 (value); false when it has neither form.
bool ReadTarget(lua_State* state, Target& target) {
    const int keyType = lua_type(state, -2);
    if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER) return false;
    if (lua_type(state, -1) == LUA_TNUMBER) {
        target = {false, lua_tonumber(state, -1), 0, 0};
        return true;
    }
    if (!lua_istable(state, -1)) return false;
    // The first lua_getfield leaves x on top, so the table is at -2 for the second. Both results
    // are popped again because lua_next needs the pair back as it was.
    const bool hasX = lua_getfield(state, -1, "x") != LUA_TNIL;
    const bool hasY = lua_getfield(state, -2, "y") != LUA_TNIL;
    target = {true, 0, ClampToInt32(lua_tonumber(state, -2)), ClampToInt32(lua_tonumber(state, -1))};
    lua_pop(state, 2);
    return hasX && hasY;
}

int32_t TweenFieldKind(TQuelvarineObject* object, int32_t field) {
    TDataGroup* group = object->GetDataGroup();
    const FieldDescriptor* descriptor = group ? group->FindField(field) : nullptr;
    return descriptor ? descriptor->type : -1;
}

// Builds the tween record of the field and hands it to game control; a kind that does not
// match the target is skipped.
void QueueFieldTween(TQuelvarineObject* object, int32_t field, const Target& target,
                     const TweenSettings& settings) {
    const int32_t kind = TweenFieldKind(object, field);
    TObjectTween tween;
    if (target.point && kind == eDataPoint) {
        const wxPoint current = object->GetPoint(field);
        InitTween(tween.first, current.x, target.x, settings.duration, settings.ease, settings.loop,
                  settings.reverse);
        InitTween(tween.second, current.y, target.y, settings.duration, settings.ease, settings.loop,
                  settings.reverse);
    } else if (!target.point && (kind == eDataInt || kind == eDataFloat)) {
        const double current = kind == eDataInt ? object->GetInt(field) : object->GetFloat(field);
        InitTween(tween.first, current, target.value, settings.duration, settings.ease, settings.loop,
                  settings.reverse);
        // A number uses only the first tween, so the second becomes a zero-length one that neither
        // loops nor reverses.
        InitTween(tween.second, 0, 0, 0, GetEaseFunction(kEaseNoneIn), false, false);
    } else {
        return;
    }
    tween.object = TQelObjRef(object);
    tween.field = field;
    TScriptGameControl::AddObjectTween(tween);
}

// lua_error adds no source position, unlike luaL_error, so the script gets exactly this text.
int RaiseTweenBare(lua_State* state, const char* text) {
    lua_pushstring(state, text);
    return lua_error(state);
}

} // namespace

int QelObjTo(lua_State* state) {
    TQuelvarineObject* object = *CheckLuaObject(state, 1, true);
    const lua_Integer duration = luaL_checkinteger(state, 1);
    if (!object || object->IsEmpty()) return RaiseTweenBare(state, "QelObjTo: object is empty");
    // With object and duration gone, the targets are at 1. Each optional argument is read at 2 and
    // then removed, which moves the next one into that slot.
    lua_remove(state, 1);
    TweenSettings settings{static_cast<double>(duration), GetEaseFunction(kEaseLinearInOut), false, false};
    if (lua_gettop(state) >= 2) {
        const lua_Integer easing = luaL_checkinteger(state, 2);
        settings.ease = GetEaseFunction(
            easing < 0 || easing >= kEaseTypeCount ? kEaseLinearInOut : static_cast<int32_t>(easing));
        lua_remove(state, 2);
    }
    if (lua_gettop(state) > 1) {
        settings.loop = lua_toboolean(state, 2) != 0;
        lua_remove(state, 2);
    }
    if (lua_gettop(state) > 1) {
        settings.reverse = lua_toboolean(state, 2) != 0;
        lua_remove(state, 2);
    }
    if (!lua_istable(state, 1)) return 0;
    lua_pushnil(state);
    while (lua_next(state, 1)) {
        Target target;
        if (!ReadTarget(state, target)) {
            QEL_LOG(LOG_ERROR, u"QelObjTo: An option has not the format string=integer/string=point");
            lua_pop(state, 1);
            continue;
        }
        // lua_tostring converts a number in place, and a changed key would confuse lua_next, so
        // the name is read from a copy.
        lua_pushvalue(state, -2);
        const char* name = lua_tostring(state, -1);
        const int32_t field = FieldIdByName(object, name);
        if (field < 0) {
            // Tweens queued for earlier pairs of the table stay queued when this error is raised.
            lua_pushfstring(state, "QelObjTo: field %s not found", name);
            return lua_error(state);
        }
        QueueFieldTween(object, field, target, settings);
        // Drops the key copy and the value; the original key stays for lua_next.
        lua_pop(state, 2);
    }
    return 0;
}
