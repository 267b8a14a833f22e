/*
 * Reads one pixel back through the graphics device and packs its three bytes into one integer.
 */
#include "editor/particles/ScreenColorSample.h"

#include "graphics/TGraphicsSubSystem.h"

uint32_t SampleScreenColor(int32_t x, int32_t y, int32_t windowWidth, int32_t windowHeight) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (!device || x < 0 || y < 0 || x >= windowWidth || y >= windowHeight) return 0;
    uint8_t rgb[3] = {0, 0, 0};
    // The back buffer's rows count from the bottom.
    if (!device->ReadPixels(x, windowHeight - 1 - y, 1, 1, rgb)) return 0;
    // Red 255, green 128 and blue 0 give 0x0080FF.
    return uint32_t(rgb[0]) | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]) << 16;
}
