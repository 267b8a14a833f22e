// TreeChildren: a tree item's children in order. Read like a vector; changed only through
// Edit, which counts as a change of the tree's shape.
#pragma once

#include <cstddef>
#include <vector>

#include "gui/editorwidgets/TreeShape.h"

struct TreeItem;

class TreeChildren {
public:
    using const_iterator = std::vector<TreeItem*>::const_iterator;

    // For one edit, done before the tree is drawn or hit again.
    std::vector<TreeItem*>& Edit() {
        TreeShape::Changed();
        return items;
    }
    operator const std::vector<TreeItem*>&() const { return items; }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    TreeItem* front() const { return items.front(); }
    TreeItem* back() const { return items.back(); }
    TreeItem* operator[](size_t index) const { return items[index]; }

private:
    std::vector<TreeItem*> items;
};
