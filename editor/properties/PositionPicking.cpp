/*
 * Opens the position dialog for a pick and writes the confirmed position into the target's field.
 * OpenPositionPick sets the dialog up and hands it a close function; that function calls
 * WritePick, which checks with IsLiveObject that the target still exists before it runs a
 * set-value command.
 */
#include "editor/properties/PositionPicking.h"

#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/properties/PositionDialog.h"
#include "gui/core/BaseContainer.h"
#include "platform/MessageLog.h"

namespace {
constexpr float kDialogShare = 0.9f;

void WritePick(const PositionPick& pick, PositionDialog& dialog) {
    // The dialog was modal, but another view may have deleted the object meanwhile.
    if (!IsLiveObject(pick.target)) {
        LogPrintf(LOG_WARNING, u"The object of the position dialog no longer exists; nothing was written");
        return;
    }
    int32_t x = 0, y = 0;
    if (pick.mode == PositionDialog::kHorizontalLine) {
        // A missing coordinate ends the pick here, before any command runs, so the field keeps its
        // value.
        if (!dialog.GetPosition(nullptr, &y)) return;
        ExecSetValueInt(pick.target, pick.fieldId, y, 0, wxString());
    } else {
        if (!dialog.GetPosition(&x, &y)) return;
        ExecSetValuePoint(pick.target, pick.fieldId, wxPoint(x, y), 0, wxString());
    }
}
} // namespace

// The id alone is not enough: the game must return the very same object for it, so another object
// found under that id does not count.
bool IsLiveObject(const TQelObjRef& object) {
    if (object.IsEmpty()) return false;
    TQuelvarineGame* game = GetEditorGame();
    return game && game->GetObject(object->GetId()) == object.Get();
}

bool OpenPositionPick(Component& page, const PositionPick& pick) {
    if (pick.target.IsEmpty()) return false;
    BaseContainer* root = page.GetRoot();
    if (!root) return false;
    std::shared_ptr<PositionDialog> dialog = CreatePositionDialog();
    if (!dialog) return false;
    const TRectF& area = root->GetRect();
    const TRectF rect{0, 0, area.width * kDialogShare, area.height * kDialogShare};
    dialog->Setup(pick.mode, pick.scene, pick.shownObject, pick.sceneFixed, pick.waySystemsHidden, pick.x, pick.y);
    // The close function holds only a weak handle of the dialog, which owns the function.
    std::weak_ptr<PositionDialog> weak = dialog;
    // The pick is captured by value, so the write goes to the target chosen at opening even if the
    // page shows another object by then.
    dialog->Open(root, rect, [pick, weak](int32_t result) {
        std::shared_ptr<PositionDialog> open = weak.lock();
        if (result == 1 && open) WritePick(pick, *open);
    });
    return true;
}
