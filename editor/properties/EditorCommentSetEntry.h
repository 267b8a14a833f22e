// EditorCommentSetEntry: one entry of a comment set: its command and its spoken text with its
// voice file and inline preview. Typing the text renames the entry after it; a run of such edits
// is one undo step.
#pragma once

#include "editor/objects/QelEditor.h"

class QelLangTextCtrlEx;
class QelLinkComboBox;

class EditorCommentSetEntry : public QelEditor {
public:
    EditorCommentSetEntry();

    // Runs after the text was written: the rename and the fold.
    static void OnTextChanged(TQelObjRef entry);

    QelLinkComboBox* GetCommand() const { return command; }
    QelLangTextCtrlEx* GetText() const { return text; }

private:
    QelLinkComboBox* command;
    QelLangTextCtrlEx* text;
};
