// ScreenColorSample: the colour of one pixel of the editor's window, read back from the frame it
// drew last.
#pragma once

#include <cstdint>

// x and y from the window's top-left corner; red in the low byte, then green, then blue; 0
// without a graphics device or outside the window.
uint32_t SampleScreenColor(int32_t x, int32_t y, int32_t windowWidth, int32_t windowHeight);
