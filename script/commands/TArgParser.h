// TArgParser: the parsed arguments of one command call, read from the Lua stack of the running
// C function and checked against the command's syntax record. Owns the parsed values.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/THashMap.h"
#include "platform/wxString.h"

struct lua_State;
class TArgSyntax;
class TScriptValue;

class TArgParser {
public:
    TArgParser();
    ~TArgParser();
    TArgParser(const TArgParser&) = delete;
    TArgParser& operator=(const TArgParser&) = delete;

    // Logs the reason of a refusal. Never raises: an object argument given as a userdata of
    // another class is refused and its stack index kept for the caller to raise the type error.
    bool ParseLuaArguments(lua_State* state, TArgSyntax* syntax);
    int GetForeignUserdataIndex() const { return foreignUserdataIndex; }

    bool GetArgument(unsigned index, TScriptValue* out) const;
    // A name of up to 3 code units is a short name of the syntax, a longer one a long name.
    TScriptValue* FindFlagArgument(const wxString& name) const;
    bool GetFlagArgument(const wxString& name, TScriptValue* out) const;
    bool GetFlagName(unsigned position, wxString& name) const;
    bool HasEditFlag() const;
    size_t GetArgumentCount() const { return positionalCount; }
    TArgSyntax* GetSyntax() const { return syntax; }

    void Clear();

private:
    bool ParseFlags(lua_State* state, int index);

    TArgSyntax* syntax = nullptr;
    // Made with the first flag: most calls give none.
    std::unique_ptr<THashMap<wxString, TScriptValue*>> flagValues;
    // One block for all positional values of the call: a queued command keeps them.
    std::unique_ptr<TScriptValue[]> positional;
    size_t positionalCount = 0;
    int foreignUserdataIndex = 0;
};
