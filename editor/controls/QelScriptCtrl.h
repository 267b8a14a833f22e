// QelScriptCtrl: the code editor bound to a string field holding a script. Every edit is one
// "textUpdate" command, so each is one undo step and undo or redo puts the caret where the
// change happened. A click in the margin toggles a breakpoint: kept in the project's
// breakpoint table (saved with it), marked in the margin and, while a game is connected to
// the debugger, sent to it as "LSET" or "LDEL".
#pragma once

#include <cstdint>

#include "editor/objects/QelControl.h"
#include "gui/widgets/ScriptEditor.h"

class CmdTextUpdate;
struct TextChange;

class QelScriptCtrl : public ScriptEditor, public QelControl {
public:
    static constexpr float kMarginWidth = 30;

    QelScriptCtrl();

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void SetEnabled(bool on) override { ScriptEditor::SetEnabled(EffectiveEnabled(on)); }
    bool ReadValue() override;
    bool WriteValue() override;

    // The 1-based line's breakpoint of the bound script is set, or removed when it was set.
    void ToggleBreakpoint(int32_t line);

private:
    int32_t FieldKind() const;
    void OnEdit(const TextChange& change);
    void ShowBreakpoints();

    const TextChange* pendingChange = nullptr;
    bool changing = false;
};
