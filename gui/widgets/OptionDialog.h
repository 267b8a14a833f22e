// OptionDialog: a message with up to four option buttons; the chosen option is kept.
#pragma once

#include <string>

#include "gui/widgets/Dialog.h"

class OptionDialog : public Dialog {
public:
    // Empty labels give no button; a button reports its place in the argument list.
    OptionDialog(const std::string& message, const std::string& title, const std::string& option1,
                 const std::string& option2, const std::string& option3, const std::string& option4);

    // -1 until an option button closes the dialog.
    int32_t GetChosenOption() const { return chosen; }

private:
    int32_t chosen = -1;
};
