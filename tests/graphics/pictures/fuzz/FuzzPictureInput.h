// One fuzz input for the picture readers: the PNG and WebP readers read it from memory, and
// every stream reader (PNG, WebP, JPEG, GIF, PCX) from a container member's window (seven
// foreign bytes before it, three after).
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzPictureInput(const uint8_t* data, size_t size);
// One fuzz input for the SVG reader (librsvg), which the step above leaves out: the header read
// from a file, and a picture of a bounded size rendered.
void FuzzSvgInput(const uint8_t* data, size_t size);
