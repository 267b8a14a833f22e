// TranslateOptionsDialog: edits the service key (shown masked), the model and the prompt
// template of machine translation; OK stores all three at once, Cancel nothing. Where the
// desktop has no secret store, a note under the fields says where the key is kept instead.
#pragma once

#include "gui/widgets/Dialog.h"

class Button;
class Label;
class TextBox;

class TranslateOptionsDialog : public Dialog {
public:
    TranslateOptionsDialog();
    ~TranslateOptionsDialog() override;

    void Confirm();

    TextBox* GetKeyBox() const { return keyBox; }
    TextBox* GetModelBox() const { return modelBox; }
    TextBox* GetPromptBox() const { return promptBox; }
    Button* GetOkButton() const { return ok; }
    // Null where a secret store keeps the key.
    Label* GetKeyNote() const { return keyNote; }

private:
    Label* keyNote = nullptr;
    TextBox* keyBox;
    TextBox* modelBox;
    TextBox* promptBox;
    Button* ok;
};
