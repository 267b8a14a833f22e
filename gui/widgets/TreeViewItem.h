// TreeViewItem: a node of the editor's tree view; the tree view gives the unnamed flags and
// lists their meaning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/core/TextCache.h"

struct TreeViewItem {
    TreeViewItem(const std::string& text, const std::vector<int32_t>& values, uint8_t flag)
        : firstFlag(flag), text(text), values(values) {}
    TreeViewItem(const std::string& text, int32_t tag, uint64_t userData)
        : text(text), tag(tag), userData(userData) {}
    // Children go first.
    ~TreeViewItem() {
        for (TreeViewItem* child : children)
            delete child;
    }
    TreeViewItem(const TreeViewItem&) = delete;
    TreeViewItem& operator=(const TreeViewItem&) = delete;

    std::vector<TreeViewItem*> children;
    TreeViewItem* parent = nullptr;
    uint8_t firstFlag = 0;
    std::string text;
    std::vector<int32_t> values;
    int32_t tag = 0;
    uint64_t userData = 0;
    int32_t index = -1;
    TextCache cache;
    uint8_t secondFlag = 0;
    std::vector<TreeViewItem*> list;
    uint8_t thirdFlag = 1;
};
