// OutfitTreeDrop: the drag-and-drop rules of the characters workspace's outfit tree. Outfits
// are reordered in the character's list, animations within their list or moved into another
// list or outfit; each drop is one command string.
#pragma once

class TreeView;
struct TreeItem;

// Whether the dragged item may go on the target; lowerHalf: the pointer is in the lower half
// of the target's row.
bool OutfitTreeCanDrop(TreeItem* target, TreeItem* dragged, bool lowerHalf);
// The drop, when the view's drop predicate allows it.
void OutfitTreeDrop(TreeView& view, TreeItem* target, TreeItem* dragged, bool lowerHalf);
// Installs both on the tree view of an outfit tree.
void InstallOutfitTreeDrop(TreeView& view);
