// TArgParser: ParseLuaArguments and the readers of parsed values. Parsing calls Lua functions
// that may raise (metamethods of argument tables): no object with a destructor is alive in
// these frames across such calls.
#include "script/commands/TArgParser.h"

#include <lua.hpp>

#include "lua/LuaObjectClass.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/LuaArgumentConversion.h"
#include "script/commands/TArgSyntax.h"

namespace {

constexpr uint32_t kParserFlagBuckets = 16;
// Must equal the short name limit in TArgSyntax::AddFlag, because FindFlagArgument tells short
// names from long ones by length alone.
constexpr int kParserMaxShortName = 3;

// A table whose field "flags" (read with metamethods) is not nil.
bool IsFlagsTable(lua_State* state, int index) {
    // Other types are turned away first, since lua_getfield raises an error on values that cannot
    // be indexed.
    if (!lua_istable(state, index)) return false;
    const bool flags = lua_getfield(state, index, "flags") != LUA_TNIL;
    lua_pop(state, 1);
    return flags;
}

// An object argument given as a userdata of another class: the parser refuses it and the
// command entry raises the type error once the command is deleted.
bool IsForeignUserdata(lua_State* state, int index, int32_t kind) {
    // Must run before ConvertLuaArgument, which would raise for the same value instead of
    // returning false.
    return lua_type(state, index) == LUA_TUSERDATA &&
           (kind == TScriptValue::kObject || kind == kArgVariant) && !IsLuaObject(state, index);
}

// Pushes the flag's value from the table: the long name first, then the short name.
bool PushFlagValue(lua_State* state, int index, const char* longName, const char* shortName) {
    // On true the value stays on the stack and the caller must pop it; on false the stack is as
    // before. Only nil counts as absent, so a flag set to false is still found.
    if (lua_getfield(state, index, longName) != LUA_TNIL) return true;
    lua_pop(state, 1);
    if (lua_getfield(state, index, shortName) != LUA_TNIL) return true;
    lua_pop(state, 1);
    return false;
}

} // namespace

TArgParser::TArgParser() = default;

TArgParser::~TArgParser() {
    Clear();
}

void TArgParser::Clear() {
    // The map holds raw pointers, so the values are deleted before the map itself goes.
    if (flagValues) flagValues->ForEach([](const wxString&, TScriptValue* value) { delete value; });
    flagValues.reset();
    positional.reset();
    positionalCount = 0;
}

bool TArgParser::ParseLuaArguments(lua_State* state, TArgSyntax* record) {
    syntax = record;
    int count = lua_gettop(state);
    // Trailing nils count as not given: a call with (a, nil, nil) has one argument. A nil further
    // forward keeps its place and fails conversion later.
    while (count > 0 && lua_isnil(state, count))
        --count;
    const int mandatory = syntax->GetMandatoryCount();
    // The count still includes a flags table. With one mandatory argument, a call with just
    // {flags=1} passes here and is caught by the position check in the loop.
    if (count < mandatory) {
        QEL_LOG(LOG_ERROR, u"Command has too few arguments.");
        return false;
    }
    Clear();
    // One slot is reserved for each stack argument, so a closing flags table leaves its slot
    // unused. positionalCount, not the block's size, tells how many values are valid.
    if (count > 0) positional = std::make_unique<TScriptValue[]>(size_t(count));
    for (int i = 1; i <= count; ++i) {
        // Tested before the declared kind is looked at, so a table with a flags field is never
        // taken as a positional value, not even where the syntax accepts tables.
        if (IsFlagsTable(state, i)) {
            if (i <= mandatory) {
                QEL_LOG(LOG_ERROR, u"Command has too few arguments, flags found instead of Argument #%d.", i);
                return false;
            }
            if (i < count) {
                QEL_LOG(LOG_ERROR, u"Flags must be last parameter.");
                return false;
            }
            return ParseFlags(state, i);
        }
        if (i > syntax->GetArgumentCount()) {
            QEL_LOG(LOG_ERROR, u"Command has more arguments than defined in command syntax.");
            return false;
        }
        const int32_t kind = syntax->GetArgumentKind(i - 1);
        if (IsForeignUserdata(state, i, kind)) {
            // Nothing is logged here: the stored index tells the caller to raise the type error
            // instead.
            foreignUserdataIndex = i;
            return false;
        }
        // positionalCount equals i - 1 here and grows only after a successful conversion, so
        // GetArgument cannot reach a refused value.
        if (!ConvertLuaArgument(state, positional[positionalCount], kind, i)) {
            positional[positionalCount].Clear();
            QEL_LOG(LOG_ERROR, u"Wrong argument type for Argument #%d (expected %s)", i,
                    TArgSyntax::GetKindName(kind));
            return false;
        }
        ++positionalCount;
    }
    // Reached only when the call had no flags table, so any mandatory flag is missing by
    // definition. ParseFlags makes this check for calls that have one.
    bool complete = true;
    syntax->ForEachFlagByLongName([&](const TArgFlag& flag) {
        if (!complete || !flag.mandatory) return;
        QEL_LOG(LOG_ERROR, u"Mandatory flag %s is missing.", flag.longName);
        complete = false;
    });
    return complete;
}

bool TArgParser::ParseFlags(lua_State* state, int index) {
    bool ok = true;
    syntax->ForEachFlagByLongName([&](const TArgFlag& flag) {
        // The walk cannot be stopped from inside the callback, so after the first failure the
        // remaining flags are passed over and only one message is logged.
        if (!ok) return;
        // The walk goes over the declared flags, not over the table's keys, so keys that the
        // syntax does not know are not looked at.
        if (!PushFlagValue(state, index, flag.longUtf8.c_str(), flag.shortUtf8.c_str())) {
            if (flag.mandatory) {
                QEL_LOG(LOG_ERROR, u"Mandatory flag %s is missing.", flag.longName);
                ok = false;
            }
            return;
        }
        if (IsForeignUserdata(state, -1, flag.kind)) {
            lua_pop(state, 1);
            // The flag's value is already popped and has no argument position of its own, so the
            // index of the flags table is kept.
            foreignUserdataIndex = index;
            ok = false;
            return;
        }
        auto* value = new TScriptValue;
        if (!flagValues) flagValues = std::make_unique<THashMap<wxString, TScriptValue*>>(kParserFlagBuckets);
        TScriptValue*& slot = flagValues->GetOrInsert(flag.longName);
        delete slot;
        // The map owns the value before conversion starts. If a metamethod raises during
        // conversion, no local owner is skipped and Clear still deletes the value.
        slot = value;
        const bool accepted = ConvertLuaArgument(state, *value, flag.kind, lua_gettop(state));
        lua_pop(state, 1);
        if (!accepted) {
            QEL_LOG(LOG_ERROR, u"Wrong argument type for Flag %s (expected %s)", flag.longName,
                    TArgSyntax::GetKindName(flag.kind));
            ok = false;
        }
    });
    return ok;
}

bool TArgParser::GetArgument(unsigned index, TScriptValue* out) const {
    // The bound is the number of converted values. A null out only asks whether the argument was
    // given.
    if (index >= positionalCount) return false;
    if (out) positional[index].CopyTo(*out);
    return true;
}

TScriptValue* TArgParser::FindFlagArgument(const wxString& name) const {
    wxString longName = name;
    // Short names are translated through the syntax, so with a flag declared as "e" and "edit"
    // both find the same value. An unknown short name is logged, while an unknown long name simply
    // finds nothing. The returned value stays owned by the parser and dies with Clear.
    if (name.Length() <= kParserMaxShortName && (!syntax || !syntax->GetLongFlagName(longName))) {
        QEL_LOG(LOG_ERROR, u"%s Invalid flag \"%s\".", u"TArgParser::FindFlagArgument", name);
        return nullptr;
    }
    TScriptValue* const* value = flagValues ? flagValues->Find(longName) : nullptr;
    return value ? *value : nullptr;
}

bool TArgParser::GetFlagArgument(const wxString& name, TScriptValue* out) const {
    TScriptValue* value = FindFlagArgument(name);
    if (!value) return false;
    if (out) value->CopyTo(*out);
    return true;
}

bool TArgParser::GetFlagName(unsigned position, wxString& name) const {
    // Positions follow the hash map's walk, not the order of declaration. The counter runs on
    // after the match because the walk has no early exit.
    unsigned at = 0;
    bool found = false;
    if (flagValues)
        flagValues->ForEach([&](const wxString& key, TScriptValue*) {
            if (at++ == position) {
                name = key;
                found = true;
            }
        });
    if (!found) QEL_LOG(LOG_ERROR, u"%s %s", u"TArgParser::GetFlagName", u"Position out of range.");
    return found;
}

bool TArgParser::HasEditFlag() const {
    // Looks the long name up directly, so a command without such a flag causes no log message. A
    // value of false, or one that is not a bool, counts as no edit.
    TScriptValue* const* value = flagValues ? flagValues->Find(u"edit") : nullptr;
    return value && (*value)->GetKind() == TScriptValue::kBool && (*value)->GetBool();
}
