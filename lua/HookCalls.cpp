// HookCalls: argument pushing, the protected call and the checks of the result slots.
#include "lua/HookCalls.h"

#include <lua.hpp>

#include "files/LuaValueTables.h"
#include "lua/LuaObjectClass.h"
#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "lua/TScriptDevTools.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"

namespace {

// CallHook gives this kind both when it opens its profiler section and on each way out, so that
// begin and end match.
constexpr int32_t kHookProfilerKind = 2;

// Returns false, with nothing pushed, for a kind that has no Lua form here; CallHook then gives up
// before the function runs. Objects go through PushLuaObject, so a null one reaches the script as
// the empty object.
bool PushArgument(lua_State* state, const TScriptValue& value) {
    switch (value.GetKind()) {
    case TScriptValue::kBool:
    case TScriptValue::kInt:
    case TScriptValue::kPoint:
    case TScriptValue::kRect:
    case TScriptValue::kString:
    case TScriptValue::kPath:
    case TScriptValue::kIntList:
    case TScriptValue::kFloatList:
    case TScriptValue::kStringList: value.PushToLua(state); break;
    case TScriptValue::kNumber: lua_pushnumber(state, value.GetNumber()); break;
    case TScriptValue::kObject: PushLuaObject(state, value.GetObject().Get()); break;
    default: return false;
    }
    // A list or string kind without payload pushes nothing: keep the argument count right.
    return true;
}

// Reads the value on top into the slot; false when it does not fit the slot's kind.
bool FillSlot(lua_State* state, TScriptValue& slot) {
    // The kind the caller gave the slot picks both the type test and the conversion. A value that
    // fails the test leaves the slot as it was.
    switch (slot.GetKind()) {
    case TScriptValue::kBool:
        if (!lua_isboolean(state, -1)) return false;
        slot.SetBool(lua_toboolean(state, -1) != 0);
        return true;
    case TScriptValue::kInt:
        // lua_isnumber also takes a string that reads as a number. Such a string is no integer to
        // lua_isinteger, so "12" goes through the double branch below.
        if (!lua_isnumber(state, -1)) return false;
        if (lua_isinteger(state, -1)) {
            const lua_Integer value = lua_tointeger(state, -1);
            // The 64-bit value saturates instead of wrapping: 3000000000 is stored as 2147483647.
            slot.SetInt(value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value));
        } else {
            slot.SetInt(ClampToInt32(lua_tonumber(state, -1)));
        }
        return true;
    case TScriptValue::kNumber:
        if (!lua_isnumber(state, -1)) return false;
        slot.SetFloat(lua_tonumber(state, -1));
        return true;
    case TScriptValue::kPoint: {
        wxPoint point;
        if (!ReadPointTable(state, -1, point)) return false;
        slot.SetPoint(point);
        return true;
    }
    case TScriptValue::kRect: {
        TRect rect;
        if (!ReadRectTable(state, -1, rect)) return false;
        slot.SetRect(rect);
        return true;
    }
    case TScriptValue::kString:
    case TScriptValue::kPath: {
        // A number passes this test too. lua_tostring then turns it into text in place, which
        // harms nothing, as CallHook pops the value right after.
        if (!lua_isstring(state, -1)) return false;
        const wxString text = Utf8CStringToWxString(lua_tostring(state, -1));
        if (slot.GetKind() == TScriptValue::kString)
            slot.SetString(text);
        else
            slot.SetPath(text);
        return true;
    }
    case TScriptValue::kObject: {
        // A cell without an object passes this test, and the slot then takes a null pointer.
        if (!IsLuaObject(state, -1)) return false;
        slot.SetObjectPtr(TestLuaObject(state, -1));
        return true;
    }
    default: return false;
    }
}

// Null means that there is no wording for the kind, which keeps LogSlotFailure silent.
const char* SlotWords(int32_t kind) {
    switch (kind) {
    case TScriptValue::kBool: return "a boolean value";
    case TScriptValue::kInt:
    case TScriptValue::kNumber: return "a number value";
    case TScriptValue::kPoint: return "a table (with x,y values)";
    case TScriptValue::kRect: return "a table (with x,y,width,height values)";
    case TScriptValue::kString:
    case TScriptValue::kPath: return "a string value";
    case TScriptValue::kObject: return "a quelvarine object";
    default: return nullptr;
    }
}

// The slot index counts from 0 and the message from 1: index 1 of 2 slots adds "as 2. return
// value". With a single slot the position is left out.
void LogSlotFailure(const std::string* name, int32_t kind, size_t slot, size_t slotCount) {
    const char* words = SlotWords(kind);
    if (!words || !LogLevelEnabled(LOG_ERROR)) return;
    std::string text = name ? "Function '" + *name + "' must return " : std::string("Function must return ");
    text += words;
    if (slotCount > 1) text += " as " + std::to_string(slot + 1) + ". return value";
    LogPrintfUtf8(LOG_ERROR, u"%s", text.c_str());
}

// name is null for a registry function.
bool CallHook(const std::string* name, int reference, const TScriptValueList& arguments,
              const TScriptValueList& results) {
    lua_State* state = GetLuaState();
    if (!state) return false;
    // Every later exit cuts the stack back to this height, so the caller finds it as it was.
    const int top = lua_gettop(state);
    TScriptDevTools::ProfilerBeginSection(kHookProfilerKind, name ? name->c_str() : "", -1);
    // The globals table stays below the handler, so that both are read from one fetch of it.
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    // From here the stack holds the globals table, the message handler, the function and then its
    // arguments. The positions are kept as absolute indexes because the pushes below would shift
    // relative ones.
    const int globals = lua_gettop(state);
    PushMessageHandlerFrom(state, globals);
    const int handler = lua_gettop(state);
    if (name) {
        lua_pushstring(state, name->c_str());
        // The raw read runs no metamethod of the globals table. An undefined name gives nil, and
        // the protected call below then fails and is logged like any other script error.
        lua_rawget(state, globals);
    } else {
        lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
    }
    for (const TScriptValue* argument : arguments) {
        if (!PushArgument(state, *argument)) {
            lua_settop(state, top);
            TScriptDevTools::ProfilerEndSection(kHookProfilerKind, -1);
            return false;
        }
    }
    // Counted from the stack and not from the list, less the function itself: with two values
    // pushed the top is handler + 3, which gives 2.
    const int argCount = lua_gettop(state) - handler - 1;
    const int resultCount = static_cast<int>(results.size());
    // Lua adjusts the results to resultCount, filling up with nil and dropping extra ones, so the
    // loop below finds one value for each slot.
    if (lua_pcall(state, argCount, resultCount, handler) != LUA_OK) {
        if (LogLevelEnabled(LOG_ERROR)) {
            // The text belongs to the value on the stack, so it is converted before lua_settop
            // removes it.
            const char* message = lua_tostring(state, -1);
            const wxString text = Utf8CStringToWxString(message ? message : "");
            if (name)
                LogPrintf(LOG_ERROR, u"Failed to execute hook function '%s': %s", Utf8CStringToWxString(name->c_str()),
                          text);
            else
                LogPrintf(LOG_ERROR, u"Failed to execute ref hook function: %s", text);
        }
        lua_settop(state, top);
        TScriptDevTools::ProfilerCloseLuaSample();
        TScriptDevTools::ProfilerEndSection(kHookProfilerKind, -1);
        return false;
    }
    TScriptDevTools::ProfilerCloseLuaSample();
    bool ok = true;
    for (size_t i = 0; i < results.size(); ++i) {
        if (!FillSlot(state, *results[i])) {
            LogSlotFailure(name, results[i]->GetKind(), i, results.size());
            // A slot that does not fit fails the whole call but does not end the loop: the other
            // slots are still filled and their failures logged too.
            ok = false;
        }
        lua_pop(state, 1);
    }
    TScriptDevTools::SetCurrentHookName("");
    // Removes the globals table and the handler, which still lie below the popped results.
    lua_settop(state, top);
    TScriptDevTools::ProfilerEndSection(kHookProfilerKind, -1);
    return ok;
}

} // namespace

// The reference is not read when a name is given, so 0 is only a filler.
bool CallHookFunction(const std::string& name, const TScriptValueList& arguments, const TScriptValueList& results) {
    return CallHook(&name, 0, arguments, results);
}

bool CallHookWithObject(const std::string& name, const TQelObjRef& object) {
    // The argument list holds only a pointer to this local, which outlives the call.
    TScriptValue argument;
    argument.SetObject(object);
    return CallHookFunction(name, {&argument}, {});
}

// The reference is an index into the Lua registry, as luaL_ref returns it. The null name makes
// CallHook fetch the function there and word its messages without a name.
bool CallRefHookFunction(int reference, const TScriptValueList& arguments, const TScriptValueList& results) {
    return CallHook(nullptr, reference, arguments, results);
}
