// Checks that a tree view's rows (their tops, and the items hit at them) are those that a walk
// of its items' own flags gives, after the object tree's code changed the items directly.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/editorwidgets/TreeView.h"

inline void ExpectRowsOfTheItems(const TreeView& view) {
    std::vector<std::string> shown;
    std::vector<std::pair<int32_t, const TreeItem*>> tops;
    const std::function<void(const TreeItem*, bool)> walk = [&](const TreeItem* item, bool visible) {
        for (TreeItem* child : item->children) {
            const bool row = visible && child->shown;
            if (row) shown.push_back(child->text);
            if (const int32_t top = view.GetItemY(child); top != -1) tops.emplace_back(top, child);
            walk(child, row && child->expanded);
        }
    };
    if (view.GetRootItem()) walk(view.GetRootItem(), true);
    std::sort(tops.begin(), tops.end());
    std::vector<std::string> byTop;
    const int32_t height = view.GetItemHeight();
    ASSERT_GT(height, 0);
    for (size_t row = 0; row < tops.size(); ++row) {
        byTop.push_back(tops[row].second->text);
        EXPECT_EQ(tops[row].first, int32_t(row) * height) << tops[row].second->text;
        EXPECT_EQ(view.GetItemAt(tops[row].first + 1), tops[row].second) << tops[row].second->text;
    }
    EXPECT_EQ(byTop, shown);
    EXPECT_EQ(view.GetItemAt(int32_t(tops.size()) * height + 1), nullptr) << "below the last row";
}
