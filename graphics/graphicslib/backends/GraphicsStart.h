// Start-up's choice of graphics back end on Windows: the requested device is created and
// initialised; when Init fails the next one is tried (Direct3D 11, then Direct3D 9, then
// OpenGL), each step logged.
#pragma once

#include <cstdint>

#include "graphics/gl/GraphicsBackEnds.h"

class TGraphicsSubSystem;

using GraphicsDeviceFactory = TGraphicsSubSystem* (*)();

// An initialised device, or null when none starts. The OpenGL device comes from openGL,
// which may be null in a build without that back end.
TGraphicsSubSystem* StartGraphicsSubSystem(GraphicsBackEnd requested, int32_t surfaceWidth,
                                           int32_t surfaceHeight, int32_t renderWidth, int32_t renderHeight,
                                           GraphicsDeviceFactory openGL);
