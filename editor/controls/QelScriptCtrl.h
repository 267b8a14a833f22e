// QelScriptCtrl: the code editor bound to a string field holding a script. Every edit is one
// "textUpdate" command, so each is one undo step and undo or redo puts the caret where the
// change happened. A click in the margin toggles a breakpoint: kept in the project's
// breakpoint table (saved with it), marked in the margin and, while a game is connected to
// the debugger, sent to it as "LSET" or "LDEL". The word under the pointer is searched in the
// project: Ctrl+click for its definition, the right button's menu for its references or its
// definition; moving the pointer names the word and its diagnostic in the status row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

    // Installed by the main window: the project search of a query ("lref:" or "ldef:" and a
    // word), and the status row's text. Empty: nothing is searched or shown.
    static std::function<void(const std::string& query)>& ProjectSearch();
    static std::function<void(const std::string& text)>& StatusHint();
    // The status row names the word and the diagnostic under the pointer at (x, y) of a script
    // editor, when a status row is installed.
    static void HintAt(ScriptEditor& editor, int32_t x, int32_t y);
    // "lref:" or "ldef:" and the word, handed to the project search.
    static void SearchScriptReferences(const std::string& word);
    static void SearchScriptDefinition(const std::string& word);

private:
    int32_t FieldKind() const;
    void OnEdit(const TextChange& change);
    void ShowBreakpoints();
    void OpenWordMenu(int32_t x, int32_t y);

    const TextChange* pendingChange = nullptr;
    bool changing = false;
};
