/*
 * Uses the row count to choose between a plain notice and a question, whose answer, yes or no,
 * goes to decide.
 */
#include "editor/properties/ConfirmLanguageDeletion.h"

#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/MessageDialog.h"

void ConfirmLanguageDeletion(Component* list, int32_t selected, int32_t rows, std::function<void(bool)> decide) {
    BaseContainer* root = list ? list->GetRoot() : nullptr;
    if (!root) return;
    const std::string title = GetLanguageText("#QelListMsgTitle");
    // With three rows, 0 to 2 lead to the question; 3 or more gets the notice, and decide is not
    // called.
    if (rows <= 1 || selected >= rows) {
        (new MessageDialog(GetLanguageText("#QelListDeleteLastLanguage"), title, false))
            ->ShowModalDefaultSize(root, [](int32_t) {});
        return;
    }
    (new MessageDialog(GetLanguageText("#QelListDeleteLanguage"), title, true))
        ->ShowModalDefaultSize(root, [decide = std::move(decide)](int32_t result) { decide(result != 0); });
}
