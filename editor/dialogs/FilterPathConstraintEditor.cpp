// The filter path dialog opens the constraint dialog over its root; the constraint reaches the
// filter only through OK.
#include "editor/dialogs/FilterPathConstraintEditor.h"

#include <utility>

#include "editor/dialogs/DlgEditConstraint.h"
#include "editor/dialogs/DlgFilterPath.h"

void InstallFilterPathConstraintEditor() {
    DlgFilterPath::SetConstraintEditor([](BaseContainer* root, int32_t tableId, const ObjFilterConstraint* current,
                                          std::function<void(const ObjFilterConstraint&)> accepted) {
        auto* dialog = new DlgEditConstraint;
        if (current) dialog->SetConstraint(*current);
        dialog->SetTable(tableId);
        dialog->ShowModal(root, [dialog, accepted = std::move(accepted)](int32_t result) {
            if (result == 1) accepted(dialog->GetConstraint());
        });
    });
}
