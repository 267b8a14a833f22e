// TranslateOptionsDialog: edits the service key (shown masked), the model and the prompt
// template of machine translation; OK stores all three at once, Cancel nothing.
#pragma once

#include "gui/widgets/Dialog.h"

class Button;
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

private:
    TextBox* keyBox;
    TextBox* modelBox;
    TextBox* promptBox;
    Button* ok;
};
