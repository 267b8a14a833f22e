// The pickers' position dialog is the editor's position selection dialog once installed: set
// up, opened modally at the rectangle asked for, and answering with its picked point.
#include "editor/app/DlgPosSelectionAdapter.h"
#include "editor/dialogs/DlgPosSelection.h"
#include "gui/core/BaseContainer.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace {

using PositionDialogInstall = EditorCommandTest;

// The dialog is driven through the adapter's inner dialog: Setup passes the point 12, 34 in,
// Close(1) ends it, and the callback must report result 1 and read the same point back. The result
// variables and root stand outside the inner block so that they outlive the dialog and its
// callback.
TEST_F(PositionDialogInstall, TheFactoryGivesThePositionSelectionDialog) {
    InstallBlockFonts();
    EXPECT_FALSE(HasPositionDialog());
    DlgPosSelectionAdapter::Install();
    ASSERT_TRUE(HasPositionDialog());
    BaseContainer root;
    root.SetSize(1000, 700);
    int32_t closedWith = -1;
    int32_t x = 0, y = 0;
    bool read = false;
    {
        std::shared_ptr<PositionDialog> dialog = CreatePositionDialog();
        ASSERT_NE(dialog, nullptr);
        // The cast is unchecked and relies on Install having made DlgPosSelectionAdapter the type
        // the factory creates.
        auto& adapter = static_cast<DlgPosSelectionAdapter&>(*dialog);
        dialog->Setup(0, hall, door, true, false, 12, 34);
        dialog->Open(&root, TRectF{0, 0, 900, 630}, [&, raw = dialog.get()](int32_t result) {
            closedWith = result;
            read = raw->GetPosition(&x, &y);
        });
        EXPECT_EQ(adapter.GetDialog().GetRect().width, 900);
        EXPECT_EQ(adapter.GetDialog().GetRect().height, 630);
        adapter.GetDialog().Close(1);
    }
    EXPECT_EQ(closedWith, 1);
    EXPECT_TRUE(read);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    // The installed factory outlives the test body, and this test starts by expecting none, so
    // each test here uninstalls.
    DlgPosSelectionAdapter::Uninstall();
    EXPECT_FALSE(HasPositionDialog());
}

// Setup without Open leaves the dialog without a parent container.
TEST_F(PositionDialogInstall, ADialogThatNeverOpensIsDeletedWithItsAdapter) {
    DlgPosSelectionAdapter::Install();
    std::shared_ptr<PositionDialog> dialog = CreatePositionDialog();
    dialog->Setup(1, hall, door, true, true, -1, 5);
    dialog.reset();
    DlgPosSelectionAdapter::Uninstall();
}

} // namespace
