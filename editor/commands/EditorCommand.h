// EditorCommand: the common part of the editor's commands. The command entry calls Run, which
// runs Prepare (read and check the arguments, then Execute) and, when Prepare stored a result,
// pushes it onto the Lua stack; Execute itself never pushes, so a redo leaves the stack alone.
// No C++ exception leaves Run: it would cross the Lua library's C frames.
#pragma once

#include <cstdint>

#include "editor/objects/LanguageTexts.h"
#include "files/TObjectId.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TScriptValue;

class EditorCommand : public TCommand {
public:
    bool Run() final;
    const wxString& GetUndoLabel() const { return undoLabel; }

protected:
    // Reads and checks the arguments, builds the undo label, returns Execute().
    virtual bool Prepare() = 0;
    // The Lua name, for messages.
    virtual const char16_t* GetName() const = 0;

    bool GetArgument(unsigned index, TScriptValue& out) const;
    // The object argument's id; false when the argument was not given.
    bool GetObjectArgument(unsigned index, TObjectId& out) const;
    bool GetFlushFlag() const;
    // The label key's language text filled with the arguments.
    template <class... Args> void SetUndoLabel(const char16_t* key, const Args&... args);

private:
    void SetUndoLabelText(wxString text) { undoLabel = std::move(text); }

    wxString undoLabel;
};

template <class... Args> void EditorCommand::SetUndoLabel(const char16_t* key, const Args&... args) {
    SetUndoLabelText(wxString::Format(GetLanguageText(key), args...));
}
