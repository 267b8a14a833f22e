// One block of the canvas drawn at a window point and zoom: frame, header, selection and error
// frames, pins with their names and default values, signature rows, the "+" button and the
// compact label.
#pragma once

class BlockEditor;

// Measures the label again when the zoom differs from the one it was measured at (running
// text labels only).
void UpdateLabelWidth(BlockEditor& block, float zoom);
void DrawBlock(BlockEditor& block, float x, float y, float zoom);
