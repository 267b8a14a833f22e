// MessageDialog: a message with an OK button, or with Yes and No. Its button labels are the
// process-wide labels.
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
};
