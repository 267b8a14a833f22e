// MessageDialog: a message with an OK button, or with Yes and No. Its button labels are the
// process-wide labels. Return (or keypad Enter) pressed and released on a message with OK is OK;
// a question waits for its button.
#pragma once

#include <string>

#include "gui/widgets/Dialog.h"

class AlignSizer;

// The editor sets them from its language file; empty until then.
void SetMessageDialogLabels(const std::string& ok, const std::string& yes, const std::string& no);

// The frame message dialogs share: skin class "messagedialog", auto height, the wrapped
// message in a column; returns the row the buttons go in.
AlignSizer* BuildMessageFrame(Dialog& dialog, const std::string& message);

class MessageDialog : public Dialog {
public:
    // Reports 1 for OK or Yes, 0 for No.
    MessageDialog(const std::string& message, const std::string& title, bool yesNo);

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return MessageDialog::HandleEvent(event); }

private:
    bool question;
    // The release closes only after a press the message saw: the Return that led to it may
    // still be held when it opens.
    bool enterPressed = false;
};
