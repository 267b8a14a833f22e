// Writing blocks back to their objects, always through undoable command strings: configuration,
// position and links of a block; copying the selected blocks to the editor clipboard and pasting
// them at a point of the canvas; and two helpers of the block dialogs.
#pragma once

#include <cstdint>
#include <string>

class BlockEditor;
class BlocksEditor;

// Three setValue commands labelled with "BlockGroupLabel"; the owner then reloads before it
// next draws. A failed command is logged and the others still run.
void WriteBackBlock(BlockEditor& block);
void CopySelectedBlocks(const BlocksEditor& canvas);
// The pasted blocks keep their shape with their top-left corner at the point (canvas units),
// and become the selection. The paste, with the copies' connections to blocks left behind
// dropped, is one undo step of its own.
void PasteBlocks(BlocksEditor& canvas, int32_t x, int32_t y);
// The class whose member the block belongs to: searched backwards through execution inputs
// (and a state's member link); empty when no class block is reached.
std::string FindOwnerClassName(const BlocksEditor& canvas, const BlockEditor& start);
// The text with every byte that cannot stand in an identifier replaced by "_".
std::string MakeIdentifier(const std::string& text);
