// OpenGL and OpenGL ES 2 contexts from Mesa's software renderer through EGL without a window
// system, for tests that draw into a pbuffer and need no window.
#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <string>

class EglSurfacelessContext {
public:
    ~EglSurfacelessContext() { Destroy(); }

    // One pbuffer surface of the size, and a desktop and an ES 2 context that share its config.
    bool Create(int32_t width, int32_t height, std::string& error);
    void Destroy();
    // Makes the ES 2 or the desktop context current on the pbuffer.
    bool MakeCurrent(bool openGlEs);

private:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext desktop = EGL_NO_CONTEXT;
    EGLContext es = EGL_NO_CONTEXT;
};
