// The session file keeps the objects that the object trees and lists expanded: what a tree
// put in the editor-wide set is written next to the project and is back after loading.
#include <gtest/gtest.h>

#include "editor/app/SessionFile.h"
#include "editor/controls/ExpandedObjectSet.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(SessionExpansion, WhatTheTreesExpandedComesBackWithTheSession) {
    TempFolder folder;
    const wxString project = folder.Engine("game.qed");
    SetInExpandedObjectSet(TObjectId(17, 4), true);
    SetInExpandedObjectSet(TObjectId(3, 37), true);
    ASSERT_TRUE(WriteSessionFile(project, ExpandedNodes()));
    SetInExpandedObjectSet(TObjectId(17, 4), false);
    SetInExpandedObjectSet(TObjectId(3, 37), false);
    ReadSessionFile(project, ExpandedNodes());
    EXPECT_TRUE(IsInExpandedObjectSet(TObjectId(17, 4)));
    EXPECT_TRUE(IsInExpandedObjectSet(TObjectId(3, 37)));
    ExpandedNodes().clear();
}

} // namespace
