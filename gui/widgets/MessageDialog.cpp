/*
 * Builds a modal message out of a wrapped text and a row of buttons, and turns a button click or
 * the Enter key into the result passed to Close. The button labels live in one shared set that is
 * read while a dialog is being constructed, so labels set later reach only dialogs built
 * afterwards.
 */
#include "gui/widgets/MessageDialog.h"

#include "gui/core/AlignSizer.h"
#include "gui/core/KeyCodes.h"
#include "platform/Event.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"

namespace {
struct MessageDialogLabels {
    std::string ok, yes, no;
};

// The set is created at the first call, so either the setter or a dialog may come first.
MessageDialogLabels& Labels() {
    static MessageDialogLabels labels;
    return labels;
}
} // namespace

void SetMessageDialogLabels(const std::string& ok, const std::string& yes, const std::string& no) {
    Labels() = {ok, yes, no};
}

AlignSizer* BuildMessageFrame(Dialog& dialog, const std::string& message) {
    dialog.SetName("messagedialog");
    dialog.SetScaledRect({0, 0, 600, 600});
    dialog.SetAutoHeight();
    auto* column = new AlignSizer;
    column->vertical = 1;
    dialog.SetContentSizer(column);
    auto* text = new Label(message);
    text->EnableWordWrap();
    column->Add(text);
    auto* row = new AlignSizer;
    column->AddSizer(row);
    return row;
}

MessageDialog::MessageDialog(const std::string& message, const std::string& title, bool yesNo)
    : Dialog(title), question(yesNo) {
    AlignSizer* row = BuildMessageFrame(*this, message);
    const auto addButton = [&](const std::string& label, int32_t result) {
        auto* button = new Button(label);
        // The result is captured by value because the callback runs long after addButton has
        // returned.
        button->clickCallbacks.push_back([this, result] { Close(result); });
        row->Add(button);
    };
    if (yesNo) {
        addButton(Labels().yes, 1);
        addButton(Labels().no, 0);
    } else {
        addButton(Labels().ok, 1);
    }
}

bool MessageDialog::HandleEvent(Event* event) {
    // Both halves of the keystroke are consumed here, so Dialog does not see Enter on a plain
    // message. A release with no earlier press is swallowed without closing. On a question, Enter
    // goes on to Dialog like any other key.
    if (!question && (event->type == kEventKeyDown || event->type == kEventKeyUp) && IsEnterKey(event->key)) {
        if (event->type == kEventKeyDown)
            enterPressed = true;
        else if (enterPressed)
            Close(1);
        return true;
    }
    return Dialog::HandleEvent(event);
}
