// DlgLoadSequence: the confirmation shown before a numbered picture sequence is loaded into an
// animation: the first and the last file of the sequence, OK and Cancel.
#pragma once

#include <vector>

#include "gui/widgets/Dialog.h"
#include "platform/wxString.h"

class Button;
class Label;

class DlgLoadSequence : public Dialog {
public:
    DlgLoadSequence();
    ~DlgLoadSequence() override;

    // The paths in insertion order; only the bare file names of the first and last are shown.
    void SetFiles(const std::vector<wxString>& paths);

    Label* GetFirstLabel() const { return firstLabel; }
    Label* GetToLabel() const { return toLabel; }
    Label* GetLastLabel() const { return lastLabel; }
    Button* GetOkButton() const { return okButton; }

private:
    Label* firstLabel;
    Label* toLabel;
    Label* lastLabel;
    Button* okButton;
};

// The part after the last backslash, or after the last slash when there is none.
wxString SequenceDisplayName(const wxString& path);
