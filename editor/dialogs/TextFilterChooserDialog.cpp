/*
 * Registers a chooser with QelObjectList that opens the text filter dialog over the given root and
 * passes the chosen path to the caller's callback.
 */
#include "editor/dialogs/TextFilterChooserDialog.h"

#include <string>
#include <utility>

#include "editor/controls/QelObjectList.h"
#include "editor/dialogs/DlgSelectTextFilter.h"

void InstallTextFilterChooserDialog() {
    QelObjectList::SetTextFilterChooser(
        [](BaseContainer* root, std::function<void(const std::string&)> chosen) {
            if (!root) return;
            auto* dialog = new DlgSelectTextFilter;
            dialog->ShowModal(root, [dialog, chosen = std::move(chosen)](int32_t result) {
                // Any result but 1, or an empty path, leaves the callback uncalled.
                if (result != 1) return;
                const std::string path = dialog->GetFilterPath();
                if (!path.empty()) chosen(path);
            });
        });
}
