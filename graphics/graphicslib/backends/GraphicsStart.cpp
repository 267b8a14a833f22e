// The start-up fallback chain of the Windows build.
#include "graphics/graphicslib/backends/GraphicsStart.h"

#include "graphics/graphicslib/subsystemDX11/TGraphicsSubSystemDX11.h"
#include "graphics/graphicslib/subsystemDX9/TGraphicsSubSystemDX9.h"
#include "platform/MessageLog.h"

namespace {

// Turns the requested back end into a running device by trying candidates in order, each through
// InitOrDelete, which hands back an initialised device or deletes it and yields null. Deleting
// before the next attempt matters because the Direct3D 11 destructor clears the process-wide state
// that its Init filled. The caller owns the returned device.
TGraphicsSubSystem* InitOrDelete(TGraphicsSubSystem* device, int32_t surfaceWidth, int32_t surfaceHeight,
                                 int32_t renderWidth, int32_t renderHeight) {
    if (device && device->Init(surfaceWidth, surfaceHeight, renderWidth, renderHeight)) return device;
    delete device;
    return nullptr;
}

} // namespace

TGraphicsSubSystem* StartGraphicsSubSystem(GraphicsBackEnd requested, int32_t surfaceWidth,
                                           int32_t surfaceHeight, int32_t renderWidth, int32_t renderHeight,
                                           GraphicsDeviceFactory openGL) {
    TGraphicsSubSystem* device = nullptr;
    if (requested == GraphicsBackEnd::Direct3D11) {
        device = InitOrDelete(new TGraphicsSubSystemDX11(), surfaceWidth, surfaceHeight, renderWidth,
                              renderHeight);
        if (device) return device;
        QEL_LOG(LOG_INFO, u"DX11 failed to initialize, trying DX9");
        // Rewriting the request lets the next test pick up the failed case. A request for Direct3D
        // 9 enters there directly, and any other value goes straight to OpenGL.
        requested = GraphicsBackEnd::Direct3D9;
    }
    if (requested == GraphicsBackEnd::Direct3D9) {
        device =
            InitOrDelete(new TGraphicsSubSystemDX9(), surfaceWidth, surfaceHeight, renderWidth, renderHeight);
        if (device) return device;
        QEL_LOG(LOG_INFO, u"DX9 failed to initialize, trying GL");
    }
    return InitOrDelete(openGL ? openGL() : nullptr, surfaceWidth, surfaceHeight, renderWidth, renderHeight);
}
