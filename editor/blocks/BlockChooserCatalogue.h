// The catalogue of the block chooser: the fixed table of control blocks, the override and
// implement entries of the edited class, and the members of every class the compiler knows,
// filled into a tree under the four categories "Control Blocks", "Basic Types", "Internal
// Classes" and "Blocks", filtered by text and by the pin the chooser was opened from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/blocks/BlockSelectResult.h"
#include "script/orvex/compiler/bpType.h"

class ClassDef;
class TreeView;

// The pin a chooser was opened from; hasPinContext false offers everything.
struct BlockChooserContext {
    std::string contextClassName; // the "class" text of the pin's block
    // The bases its class block lists: a class of the open container is not known to the compiler
    // while the container is edited, and its bases offer what it may override and implement.
    TypeList contextBases;
    bpType pinType;
    bool fromOutput = false;
    bool hasPinContext = false;
    bool fromStateBlock = false;
};

struct ControlBlockRow {
    const char* name;
    const char* group; // null: directly under "Control Blocks"
    int32_t kind;
    bool execIn;
    bool execOut;
    int32_t category; // drives the pin context filter
};

extern const ControlBlockRow ControlBlockRows[29];

// Tree item tags of the chooser.
enum BlockChooserTag : int32_t { ChooserFolder = 0, ChooserClassItem = 1, ChooserControlItem = 2 };

bool ControlRowFitsPin(const ControlBlockRow& row, const BlockChooserContext& context);
// The built-in library's classes, then those of the loaded script units (not the block classes
// entered among them), each once.
std::vector<ClassDef*> ScriptClassTableClasses();
// Case-insensitive (ASCII) substring test; an empty filter matches everything.
bool MatchesChooserFilter(const std::string& text, const std::string& filter);

// Rebuilds the whole tree; results receives one record per entry that can be picked (the tree
// items' data point at them), the previous records are freed first.
void FillBlockTree(TreeView& tree, const BlockChooserContext& context, const std::string& filter,
                   std::vector<std::unique_ptr<BlockSelectResult>>& results);
