// BusTreeDrop: dragging buses about the mixer's bus tree and dropping sound files on it. A bus
// is reordered among its siblings or moved below another bus of its own hierarchy (containers
// or mixers), never out of or into a locked bus; a project sound file becomes a sound bus. Each
// drop is one command string.
#pragma once

#include <string>

#include "data/model/TQelObjRef.h"

class QelObjTreeCtrl;
class TreeView;
struct TreeItem;

// Whether the dragged bus may go on the target; lowerHalf: the pointer is below the middle of
// the target's row.
bool BusTreeCanDrop(TreeItem* target, TreeItem* source, bool lowerHalf);
// On the lower half of its parent or of a sibling the bus is reordered; on the lower half of
// another bus it goes before that bus (or first below it when it is open); on the upper half
// it becomes that bus's last child. Nothing when the drop is refused.
void OnBusTreeDrop(TreeItem* target, TreeItem* source, bool lowerHalf);
// A sound bus named after the file, playing it, below the target bus or, for an empty target
// or one that is no bus, among the game's containers. A file outside the saved project shows
// the project-path message over the tree's window and creates nothing. The new bus, or none.
TQelObjRef CreateSoundBusFromFile(const TQelObjRef& target, const std::u16string& path, QelObjTreeCtrl& tree);
// Installs the drop test, the drop and the file drop on the tree.
void InstallBusTreeDrop(QelObjTreeCtrl& tree);
