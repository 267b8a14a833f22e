// The block control docks its panes itself, outside the blocks workspace, in the arrangement
// that the layout text of the code pane and the log as tabs gives.
#include <gtest/gtest.h>

#include "editor/blocks/view/QelBlockCtrl.h"
#include "editor/workspaces/WorkspaceLayoutSpec.h"

namespace {

TEST(BlocksWorkspace, TheOwnLayoutOfABlockControlHoldsTheCodePaneAndTheLog) {
    EXPECT_EQ(kBlockCtrlOwnLayout, WorkspaceLayoutSpecToJson("<?code,log]}}", false));
}

} // namespace
