// The compile of the open block container: its class and enum blocks generated into syntax
// trees, its event blocks declared, names tested against the other containers' and each other,
// the definitions stored as the container's unit (not as a command: it is not undoable), then
// declared and checked, each message filed under the block it came from.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/model/TQelObjRef.h"

class BlocksEditor;

// Block object id -> the compile's messages at that block; emptied by every compile.
using BlockMessages = std::unordered_map<int32_t, std::vector<std::string>>;
BlockMessages& BlockErrorTable();

// declarations: the container's class, enum and event blocks, in container order.
void CompileBlockContainer(BlocksEditor& canvas, const std::vector<TQelObjRef>& declarations);
