// The docking layout document: the JSON text that describes a docking manager's tree, read
// into a new root hierarchy and written from one. Sizes are logical units in the text and
// pixels (times the UI scale) in memory.
#pragma once

#include <string>

class DockManager;
class DockingHierarchy;

// Builds the tree under root, which is empty; a text that is not a document leaves it so.
// Each registered id is docked once; unknown ids are logged and skipped.
void ReadDockLayout(DockManager& manager, DockingHierarchy& root, const std::string& text);
std::string WriteDockLayout(const DockingHierarchy& root);
