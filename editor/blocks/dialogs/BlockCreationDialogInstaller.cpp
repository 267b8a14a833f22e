/*
 * Fills the table through which block creation opens its dialogs. The entries for classes, enums,
 * functions and fields share Open, which looks the block up by its object, lets one callable build
 * the dialog and passes the result to another that shows it. The text entry stands apart, as it
 * works on a plain string and hands the result to a callback.
 */
#include "editor/blocks/dialogs/BlockCreationDialogInstaller.h"

#include "editor/blocks/BlockCreation.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/blocks/dialogs/BlockGetter.h"
#include "editor/blocks/dialogs/ClassDialogBox.h"
#include "editor/blocks/dialogs/EditDialogBox.h"
#include "editor/blocks/dialogs/EnumDialogBox.h"
#include "editor/blocks/dialogs/FunctionDialogBox.h"
#include "editor/blocks/dialogs/VarFieldDialogBox.h"
#include "gui/core/BaseContainer.h"

namespace {

// The dialog of the block made by Make, shown by Show; nothing when the block is gone.
template <class Make, class Show> void Open(BlocksEditor& canvas, const TQelObjRef& object, Make make, Show show) {
    // Root and block are both checked before make runs, so no dialog is allocated that could not
    // be shown.
    BaseContainer* root = GetCurrentRoot();
    BlockEditor* block = canvas.Find(object);
    if (!root || !block) return;
    show(make(*block, BlockGetter(object, canvas)), root);
}

} // namespace

void InstallBlockCreationDialogs() {
    // A reference to the shared table: installing again simply replaces the entries.
    BlockCreationDialogs& dialogs = InstalledBlockCreationDialogs();
    dialogs.showClass = [](BlocksEditor& canvas, const TQelObjRef& object) {
        Open(canvas, object, [](BlockEditor& block, BlockGetter getter) { return new ClassDialogBox(block, getter); },
             ShowClassDialog);
    };
    dialogs.showEnum = [](BlocksEditor& canvas, const TQelObjRef& object) {
        Open(canvas, object, [](BlockEditor& block, BlockGetter getter) { return new EnumDialogBox(block, getter); },
             ShowEnumDialog);
    };
    dialogs.showFunction = [](BlocksEditor& canvas, const TQelObjRef& object, const std::string& className) {
        Open(
            canvas, object,
            [&className](BlockEditor& block, BlockGetter getter) { return new FunctionDialogBox(block, className, getter); },
            ShowFunctionDialog);
    };
    dialogs.showVarField = [](BlocksEditor& canvas, const TQelObjRef& object) {
        Open(canvas, object,
             [](BlockEditor& block, BlockGetter getter) { return new VarFieldDialogBox(block, getter); },
             ShowVarFieldDialog);
    };
    // Canvas and object are ignored here. Without a current root nothing is shown and close is not
    // called.
    dialogs.showEdit = [](BlocksEditor&, const TQelObjRef&, const std::string& text,
                          std::function<void(bool, const std::string&)> close) {
        if (BaseContainer* root = GetCurrentRoot()) ShowEditDialog(new EditDialogBox(text), root, std::move(close));
    };
}
