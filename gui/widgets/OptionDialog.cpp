/*
 * Offers up to four choices in the shared message frame; the modal result is 1 for each button, so
 * the choice itself is read from GetChosenOption.
 */
#include "gui/widgets/OptionDialog.h"

#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/MessageDialog.h"

OptionDialog::OptionDialog(const std::string& message, const std::string& title, const std::string& option1,
                           const std::string& option2, const std::string& option3, const std::string& option4)
    : Dialog(title) {
    AlignSizer* row = BuildMessageFrame(*this, message);
    const std::string* options[] = {&option1, &option2, &option3, &option4};
    for (int32_t i = 0; i < 4; ++i) {
        // Skipping keeps the numbering: with option2 empty, the third label still reports 2.
        if (options[i]->empty()) continue;
        auto* button = new Button(*options[i]);
        button->clickCallbacks.push_back([this, i] {
            chosen = i;
            Close(1);
        });
        row->Add(button);
    }
}
