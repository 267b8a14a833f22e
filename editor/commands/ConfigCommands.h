// ConfigCommands: cfgRead, cfgString, cfgBool and cfgInt read the editor's settings store for
// Lua code in the editor; the three typed ones store a given default for a missing key. None
// of them is undoable.
#pragma once

#include <cstdint>

#include "editor/commands/EditorCommand.h"

struct lua_State;

class CmdCFGRead : public EditorCommand {
public:
    static constexpr char kName[] = "cfgRead";
    bool Execute() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"cfgRead"; }

private:
    wxString key;
};

// The common part of the three typed readers: the key and an optional default.
class CmdCFGTyped : public EditorCommand {
protected:
    bool Prepare() override;

    wxString key;
    bool hasDefault = false;
};

class CmdCFGString : public CmdCFGTyped {
public:
    static constexpr char kName[] = "cfgString";
    bool Execute() override;

protected:
    const char16_t* GetName() const override { return u"cfgString"; }
};

class CmdCFGBool : public CmdCFGTyped {
public:
    static constexpr char kName[] = "cfgBool";
    bool Execute() override;

protected:
    const char16_t* GetName() const override { return u"cfgBool"; }
};

class CmdCFGInt : public CmdCFGTyped {
public:
    static constexpr char kName[] = "cfgInt";
    bool Execute() override;

protected:
    const char16_t* GetName() const override { return u"cfgInt"; }
};

void RegisterConfigCommands(lua_State* state);
