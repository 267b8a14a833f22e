// EditorCommentSetEntry: one entry of a comment set: its command and its text. Typing the text
// renames the entry after it; a run of such edits is one undo step.
#pragma once

#include "editor/objects/QelEditor.h"

class QelLangTextCtrl;
class QelLinkComboBox;

class EditorCommentSetEntry : public QelEditor {
public:
    EditorCommentSetEntry();

    // Runs after the text was written: the rename and the fold.
    static void OnTextChanged(TQelObjRef entry);

    QelLinkComboBox* GetCommand() const { return command; }
    QelLangTextCtrl* GetText() const { return text; }

private:
    QelLinkComboBox* command;
    QelLangTextCtrl* text;
};
