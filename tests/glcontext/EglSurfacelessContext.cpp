// Mesa's surfaceless EGL platform: a display with no window system behind it.
#include "tests/glcontext/EglSurfacelessContext.h"

#include <EGL/eglext.h>

#include "tests/glcontext/GLDriverLeaks.h"

namespace {

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string& error, const char* text) {
    error = text;
    return false;
}

} // namespace

// A failure leaves behind what was already created. Destroy tests each handle and clears up a
// half-built state.
bool EglSurfacelessContext::Create(int32_t width, int32_t height, std::string& error) {
    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return Fail(error, "no EGL display");
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT | EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLint count = 0;
    // Both API bits are required because one config serves the surface and both contexts.
    // eglChooseConfig can succeed with no match, so the count is checked too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
        return Fail(error, "no EGL configuration for OpenGL and OpenGL ES 2");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) return Fail(error, "no pbuffer surface");
    // eglCreateContext makes a context for the API bound to the thread, so each of the two calls
    // needs its own binding first.
    eglBindAPI(EGL_OPENGL_API);
    desktop = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint esAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    es = eglCreateContext(display, config, EGL_NO_CONTEXT, esAttributes);
    if (desktop == EGL_NO_CONTEXT || es == EGL_NO_CONTEXT) return Fail(error, "no OpenGL or OpenGL ES 2 context");
    // Called once the contexts exist, when the driver has been loaded.
    KeepDriversLoaded();
    return true;
}

void EglSurfacelessContext::Destroy() {
    if (display == EGL_NO_DISPLAY) return;
    // The context is released first, since EGL puts off destroying one that is still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (desktop != EGL_NO_CONTEXT) eglDestroyContext(display, desktop);
    if (es != EGL_NO_CONTEXT) eglDestroyContext(display, es);
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    eglTerminate(display);
    eglReleaseThread();
    // The reset handles make a second call return at the top, as happens when the destructor
    // follows an explicit Destroy.
    display = EGL_NO_DISPLAY;
    desktop = es = EGL_NO_CONTEXT;
    surface = EGL_NO_SURFACE;
}

bool EglSurfacelessContext::MakeCurrent(bool openGlEs) {
    // The binding follows the context, so that later EGL calls that go by the bound API match it.
    eglBindAPI(openGlEs ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    return eglMakeCurrent(display, surface, surface, openGlEs ? es : desktop);
}
