// TreeRowFlag: a tree item's flag that decides which rows show (expanded, shown). It reads as a
// bool; a write that changes it counts as a change of the tree's shape.
#pragma once

#include "gui/editorwidgets/TreeShape.h"

class TreeRowFlag {
public:
    TreeRowFlag(bool initial) : value(initial) {}
    TreeRowFlag(const TreeRowFlag&) = delete;
    TreeRowFlag& operator=(bool on) {
        if (on != value) {
            value = on;
            TreeShape::Changed();
        }
        return *this;
    }
    TreeRowFlag& operator=(const TreeRowFlag& other) { return *this = bool(other); }
    operator bool() const { return value; }

private:
    bool value;
};
