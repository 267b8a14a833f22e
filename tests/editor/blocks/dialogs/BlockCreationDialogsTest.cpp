// The dialogs that block creation opens once they are installed: the class dialog of a new
// class on the root, and the state-name dialog of a state made from a pin, whose confirmed text
// names the state as its own undo step.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "editor/blocks/BlockCreation.h"
#include "editor/blocks/BlockSelectResult.h"
#include "editor/blocks/dialogs/BlockCreationDialogInstaller.h"
#include "editor/blocks/dialogs/ClassDialogBox.h"
#include "editor/blocks/dialogs/EditDialogBox.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/TextBox.h"

namespace {

class BlockCreationDialogsTest : public BlockGraphTest {
protected:
    void SetUp() override {
        BlockGraphTest::SetUp();
        root = std::make_unique<BaseContainer>();
        root->SetSize(1280, 900);
        SetCurrentRoot(root.get());
        InstallBlockCreationDialogs();
    }
    void TearDown() override {
        InstalledBlockCreationDialogs() = BlockCreationDialogs();
        root.reset();
        BlockGraphTest::TearDown();
    }
    static BlockSelectResult Kind(int32_t kind) {
        BlockSelectResult record;
        record.kind = kind;
        return record;
    }
    std::unique_ptr<BaseContainer> root;
};

TEST_F(BlockCreationDialogsTest, ANewClassOpensItsClassDialog) {
    Load();
    CreateBlockAt(*canvas, 120, 80, Kind(BlockClass));
    EXPECT_NE(dynamic_cast<ClassDialogBox*>(root->GetTopLayer()), nullptr);
}

TEST_F(BlockCreationDialogsTest, AStateFromAPinIsNamedByItsConfirmedDialog) {
    const TQelObjRef step = Block(BlockLocalVariable, "int", "x");
    Load();
    CreateBlockFromPin(*canvas, step, 1000, 300, 40, Kind(BlockState));
    const TQelObjRef state = canvas->blocks.back()->object;
    auto* dialog = dynamic_cast<EditDialogBox*>(root->GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    Settle();
    dialog->Box()->SetText("Idle");
    dialog->Close(1);
    Settle();
    EXPECT_EQ(At(state).record.funcText, "Idle");
    ASSERT_TRUE(EditorUndo());
    Settle();
    EXPECT_EQ(At(state).record.funcText, "");
}

} // namespace
