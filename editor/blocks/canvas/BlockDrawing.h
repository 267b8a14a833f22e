// One block of the canvas drawn at a window point and zoom: frame, header, selection and error
// frames, pins with their names and default values, signature rows, the "+" button and the
// compact label.
#pragma once

#include <string>

class BlockEditor;

// Measures the label again when the zoom differs from the one it was measured at (running
// text labels only).
void UpdateLabelWidth(BlockEditor& block, float zoom);
// The header's title, and the first compile message under the block, are cut with an ellipsis
// where they would pass the header or the canvas's right edge (right, a window x).
void DrawBlock(BlockEditor& block, float x, float y, float zoom, float right);
// The text the header shows, whole.
const std::string& BlockTitle(const BlockEditor& block);
// Whether the title is cut in the header at that zoom; answered from the title as last fitted
// unless the title, the font or the room changed since.
bool IsBlockTitleCut(BlockEditor& block, float zoom);
