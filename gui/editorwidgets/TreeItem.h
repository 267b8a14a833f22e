// TreeItem: one node of a TreeView, owned by its parent (the root by the tree). Deleting an
// item deletes its subtree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/editorwidgets/TreeChildren.h"
#include "gui/editorwidgets/TreeRowFlag.h"
#include "gui/widgets/FittedLine.h"
#include "gui/widgets/HighlightSpan.h"

struct TreeItem {
    TreeItem(const std::string& itemText, int32_t image, void* data)
        : text(itemText), imageIndex(image), userData(data) {}
    ~TreeItem() {
        for (TreeItem* child : children)
            delete child;
    }
    TreeItem(const TreeItem&) = delete;
    TreeItem& operator=(const TreeItem&) = delete;

    TreeChildren children;
    TreeItem* parent = nullptr;
    // Beside the children, which the tree's walk over every row reads with them.
    TreeRowFlag expanded = false;
    // Cleared: neither drawn nor hit, subtree skipped; still counted by the tree's Fit.
    TreeRowFlag shown = true;
    // Shows an expander before the children are made.
    bool hasChildren = false;
    std::string text;
    // Into the tree's image list; -1 for none.
    int32_t imageIndex;
    // The caller's; the tree never reads or frees it.
    void* userData;
    // 0x00BBGGRR, -1 for the item style's colour.
    int32_t textColor = -1;
    // The text as the row's room shows it.
    FittedLine line;
    // Byte ranges of the text drawn over it in their own colours, in order, not overlapping.
    std::vector<HighlightSpan> colorRanges;
};
