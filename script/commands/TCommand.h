// TCommand: the base of every command of editor and player. The command entry parses the Lua
// arguments into the parser, then Run reads them and calls Execute; undoable commands go to
// the command queue, which may call Execute again (redo), Undo and Discard. The parser is
// emptied when the command enters the queue: only Run may read it.
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TArgParser.h"

class TCommand {
public:
    enum GroupMark : int32_t { kNoMark = 0, kGroupFirst = 1, kGroupLast = 2 };

    TCommand() = default;
    virtual ~TCommand() = default;
    TCommand(const TCommand&) = delete;
    TCommand& operator=(const TCommand&) = delete;

    virtual bool IsUndoable() const { return false; }
    // Reads the parsed arguments (with the defaults of absent ones), then Execute.
    virtual bool Run() = 0;
    // Stores a result in the command result record and pushes it onto the Lua stack.
    virtual bool Execute() = 0;
    virtual bool Undo() { return false; }
    // Called by the queue right before it deletes a command it drops.
    virtual void Discard() {}

    TArgParser& GetParser() { return parser; }
    const wxString& GetCommandText() const { return commandText; }
    void SetCommandText(const wxString& text) { commandText = text; }
    const wxString& GetDescription() const { return description; }
    void SetDescription(const wxString& text) { description = text; }
    int32_t GetGroupMark() const { return groupMark; }
    void SetGroupMark(int32_t mark) { groupMark = mark; }

protected:
    TArgParser parser;

private:
    wxString commandText;
    wxString description;
    int32_t groupMark = kNoMark;
};
