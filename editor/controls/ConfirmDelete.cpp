/*
 * Gates a deletion behind a setting and, when it is on, a modal question whose callback carries
 * the action.
 */
#include "editor/controls/ConfirmDelete.h"

#include "editor/objects/EditorSettings.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/MessageDialog.h"
#include "platform/MessageLog.h"
#include "platform/TIniFile.h"

void ConfirmDelete(Component* parent, std::function<void()> action) {
    // Without editor settings this stays false and the action runs unasked.
    bool ask = false;
    if (TIniFile* settings = GetEditorSettings()) settings->ReadBool(u"General/AskDelete", ask);
    if (!ask) {
        action();
        return;
    }
    BaseContainer* root = parent ? parent->GetRoot() : nullptr;
    if (!root) {
        QEL_LOG(LOG_WARNING, u"Nothing deleted: no window to confirm the deletion in");
        return;
    }
    auto* dialog =
        new MessageDialog(GetLanguageText("#ReallyDelete"), GetLanguageText("#DeleteObject"), true);
    // The callback owns the moved action; a result of 0 drops it unrun.
    dialog->ShowModalDefaultSize(root, [action = std::move(action)](int32_t result) {
        if (result) action();
    });
}
