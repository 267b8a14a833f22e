// The choice of graphics back end at start-up. Direct3D 11 is the default and falls back to
// Direct3D 9, which falls back to OpenGL; Direct3D does not exist on this platform, so every
// choice ends at the OpenGL device.
#pragma once

#include <cstdint>

class TGraphicsSubSystem;

enum class GraphicsBackEnd : int32_t { Direct3D11, Direct3D9, OpenGL };

// A new, not yet initialised device for the requested back end or the first fallback that
// exists here.
TGraphicsSubSystem* CreateGraphicsSubSystem(GraphicsBackEnd requested);
