// The catalogue of the type dialog box: the tree of basic types, the generic function and
// array types and every class and enum the compiler knows, filtered by text; the edited type a
// chosen item gives; and the rows of its template arguments, each a button that edits one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "script/orvex/compiler/bpType.h"

class GridSizer;
class TreeView;
struct TreeItem;

// Tree item tags: folders, selectable types (data: a kind below 100 or a class), enums.
enum TypeChooserTag : int32_t { TypeChooserFolder = 0, TypeChooserType = 2, TypeChooserEnum = 3 };

// Rebuilds the tree; the item of the edited type is selected (running the tree's selection
// handlers). The categories are expanded with everything under them.
void FillTypeTree(TreeView& tree, const bpType& edited, bool allowVoid, const std::string& filter);
// The type the item stands for, resolved, without template arguments; false (edited kept) for
// no item or a folder.
bool ApplyTypeSelection(const TreeItem* item, bpType& edited);
// Appends the missing arguments: void for the last one of a function type, int otherwise.
void CompleteTemplateArguments(bpType& type);
// Completes the arguments, then one row per argument: its index and a button with its text that
// runs edit (index).
void BuildTemplateArgumentRows(GridSizer& grid, bpType& edited, const std::function<void(size_t)>& edit);
