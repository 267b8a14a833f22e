// Back-end choice.
#include "graphics/gl/GraphicsBackEnds.h"

#include "graphics/gl/TGraphicsSubSystemGL.h"

// Leaves the parameter unnamed, since each choice gives a new OpenGL device.
TGraphicsSubSystem* CreateGraphicsSubSystem(GraphicsBackEnd) {
    return new TGraphicsSubSystemGL();
}
