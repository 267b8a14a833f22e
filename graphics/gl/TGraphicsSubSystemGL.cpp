// The OpenGL device.
#include "graphics/gl/TGraphicsSubSystemGL.h"

#include <GL/glew.h>
#include <SDL2/SDL_video.h>

#include "graphics/gl/GLBindingCache.h"
#include "graphics/gl/GLShader.h"
#include "graphics/gl/TBufferGL.h"
#include "graphics/gl/TFramebufferGL.h"
#include "graphics/gl/TTextureGL.h"
#include "platform/MessageLog.h"

namespace {

// Carries out the device interface with OpenGL calls, once Init has loaded the entry points.
// GLBindingCache holds the state shared with framebuffers and textures: the current target, a
// clear that is waiting, and the target whose alpha is known to be 1 throughout.
// SetVertexAttribute only records a layout, which the next triangle draw applies and uses up; the
// BindVertexBuffer family sets the arrays at once. Every draw first goes through PrepareDraw,
// which settles the waiting clear and the opaque mark.
GLenum BlendOf(int32_t factor) {
    switch (factor) {
    case BLEND_ONE:
        return GL_ONE;
    case BLEND_SRC_COLOR:
        return GL_SRC_COLOR;
    case BLEND_INV_SRC_COLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRC_ALPHA:
        return GL_SRC_ALPHA;
    case BLEND_INV_SRC_ALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DEST_ALPHA:
        return GL_DST_ALPHA;
    case BLEND_INV_DEST_ALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DEST_COLOR:
        return GL_DST_COLOR;
    case BLEND_INV_DEST_COLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case BLEND_SRC_ALPHA_SAT:
        return GL_SRC_ALPHA_SATURATE;
    // Factors not listed above become GL_ZERO.
    default:
        return GL_ZERO;
    }
}

// glGetString returns null on error, for instance without a current context, and a null pointer
// must not reach std::string.
const char* DriverString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The offset is in bytes into the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex
// buffer must be bound first. Values are not normalised: a byte of 255 reaches the shader as
// 255.0, not 1.0.
void AttributePointer(const VertexAttribute& a, GLenum type) {
    glVertexAttribPointer(GLuint(a.index), a.components, type, GL_FALSE, a.stride,
                          reinterpret_cast<const void*>(intptr_t(a.offset)));
}

} // namespace

TFramebuffer* TGraphicsSubSystemGL::CreateFramebuffer() {
    return new TFramebufferGL();
}
TTexture* TGraphicsSubSystemGL::CreateTexture() {
    return new TTextureGL();
}
TShader* TGraphicsSubSystemGL::CreateShader() {
    return new GLShader();
}
TBuffer* TGraphicsSubSystemGL::CreateBuffer(bool index, bool, int32_t) {
    return new TBufferGL(index);
}
TFramebuffer* TGraphicsSubSystemGL::GetCurrentFramebuffer() {
    return GLBindingCache::GetCurrentFramebuffer();
}

int32_t TGraphicsSubSystemGL::GetMaxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// The size arguments are ignored; SetSurfaceSize supplies the window size. A call after success
// returns true at once, while a failed one may be repeated.
bool TGraphicsSubSystemGL::Init(int32_t, int32_t, int32_t, int32_t) {
    if (initialised) return true;
    // Makes GLEW look up entry points even if the driver does not advertise their extensions.
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    // A context made through EGL has no GLX display; GLEW still loaded the entry points.
    const bool loaded =
        result == GLEW_OK || (result == GLEW_ERROR_NO_GLX_DISPLAY && glCreateProgram != nullptr);
    if (!loaded) {
        QEL_LOG(LOG_ERROR, u"GLEW initialization error: ");
        if (LogLevelEnabled(LOG_ERROR))
            LogPrintfUtf8(LOG_ERROR, u"%s", reinterpret_cast<const char*>(glewGetErrorString(result)));
        return false;
    }
    if (!GLEW_VERSION_2_0) {
        QEL_LOG(LOG_ERROR,
                u"OpenGL 2.0 not supported. Make sure you have the latest video card driver installed "
                u"and that hardware acceleration is turned on.");
        return false;
    }
    // SDL returns 0 for success, so an interval of 1, synchronised to the display, is requested
    // only where setting 0 was accepted.
    if (SDL_GL_SetSwapInterval(0) == 0) SDL_GL_SetSwapInterval(1);
    GLBindingCache::Reset();
    // Texture data is tightly packed, whatever the row length.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Blending is the normal state; BeginOpaqueDraw switches it off and EndOpaqueDraw brings it
    // back.
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Where samplers are not available nearestSampler stays 0, and the nearest sampling calls do
    // nothing.
    if ((GLEW_VERSION_3_3 || GLEW_ARB_sampler_objects) && glGenSamplers) {
        glGenSamplers(1, reinterpret_cast<GLuint*>(&nearestSampler));
        glSamplerParameteri(nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(nearestSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(nearestSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    initialised = true;
    return true;
}

void TGraphicsSubSystemGL::Present() {
    if (SDL_Window* window = GetApplicationWindow()) SDL_GL_SwapWindow(window);
}

void TGraphicsSubSystemGL::SetVertexAttribute(int32_t index, int32_t components, int32_t stride,
                                              int32_t offset, int32_t type) {
    // Indexes outside 0 to 6 are dropped without a message.
    if (index < 0 || index >= kAttributeArrays) return;
    attributesDirty = true;
    // Index 3 on an empty vector grows it to 4 records. The reference below is taken afterwards
    // because growing may move them.
    if (attributes.size() < size_t(index) + 1) attributes.resize(size_t(index) + 1);
    VertexAttribute& a = attributes[size_t(index)];
    a.index = index;
    a.offset = offset;
    a.stride = stride;
    a.components = components;
    a.type = type;
    a.enabled = 1;
}

// enabledArrays mirrors GL's state so that unchanged arrays cost no call; index 2, for example, is
// bit value 4. Arrays switched on or off elsewhere would put the mirror out of step. The index
// must stay below 8 to fit the mask.
void TGraphicsSubSystemGL::SetArrayEnabled(int32_t index, bool enable) {
    const uint8_t bit = uint8_t(1u << index);
    if (((enabledArrays & bit) != 0) == enable) return;
    if (enable) {
        glEnableVertexAttribArray(GLuint(index));
        enabledArrays |= bit;
    } else {
        glDisableVertexAttribArray(GLuint(index));
        enabledArrays &= uint8_t(~bit);
    }
}

void TGraphicsSubSystemGL::ApplyAttributes() {
    // Visits all the arrays, not just the recorded ones, so those left enabled by an earlier
    // layout are switched off.
    for (int32_t i = 0; i < kAttributeArrays; ++i) {
        const bool enabled = size_t(i) < attributes.size() && attributes[size_t(i)].enabled;
        SetArrayEnabled(i, enabled);
        if (enabled)
            AttributePointer(attributes[size_t(i)],
                             attributes[size_t(i)].type == COMPONENT_FLOAT ? GL_FLOAT : GL_UNSIGNED_BYTE);
    }
}

// With nothing recorded since the last triangle draw, the arrays stay as they are, including those
// set by the BindVertexBuffer family.
void TGraphicsSubSystemGL::ApplyAttributesBeforeDraw() {
    if (attributesDirty) ApplyAttributes();
}

void TGraphicsSubSystemGL::EnableAttributeArrays(int32_t count) {
    for (int32_t i = 0; i < kAttributeArrays; ++i)
        SetArrayEnabled(i, i < count);
}

// Enables arrays 0 to 2, but each pointer goes to the record's own index, so the three records
// must use 0, 1 and 2 between them. All three read from the one array buffer bound now.
void TGraphicsSubSystemGL::BindVertexBuffers3(const VertexAttribute* a, const VertexAttribute* b,
                                              const VertexAttribute* c) {
    EnableAttributeArrays(3);
    // Any type other than COMPONENT_UBYTE counts as float here, whereas ApplyAttributes treats any
    // type other than COMPONENT_FLOAT as bytes.
    for (const VertexAttribute* v : {a, b, c})
        AttributePointer(*v, v->type == COMPONENT_UBYTE ? GL_UNSIGNED_BYTE : GL_FLOAT);
}

void TGraphicsSubSystemGL::BindVertexBuffers2(const VertexAttribute* a, const VertexAttribute* b) {
    EnableAttributeArrays(2);
    for (const VertexAttribute* v : {a, b})
        AttributePointer(*v, v->type == COMPONENT_UBYTE ? GL_UNSIGNED_BYTE : GL_FLOAT);
}

void TGraphicsSubSystemGL::BindVertexBuffer(const VertexAttribute* a) {
    EnableAttributeArrays(1);
    AttributePointer(*a, a->type == COMPONENT_UBYTE ? GL_UNSIGNED_BYTE : GL_FLOAT);
}

// The two triangle draws consume the recorded layout: afterwards every record is disabled
// until SetVertexAttribute records it again.
void TGraphicsSubSystemGL::DrawTriangles(int32_t first, int32_t count) {
    PrepareDraw();
    ApplyAttributesBeforeDraw();
    glDrawArrays(GL_TRIANGLES, first, count);
    for (VertexAttribute& a : attributes)
        a.enabled = 0;
    attributesDirty = false;
}

void TGraphicsSubSystemGL::DrawIndexedTriangles(int32_t firstIndex, int32_t count) {
    PrepareDraw();
    ApplyAttributesBeforeDraw();
    // With an element buffer bound, GL takes a byte offset in place of a pointer. Indices are 32
    // bits wide, so firstIndex 6 becomes 24; widening before the multiplication avoids 32-bit
    // overflow.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(intptr_t(firstIndex) * 4));
    for (VertexAttribute& a : attributes)
        a.enabled = 0;
    attributesDirty = false;
}

// Like the loop, fan and indexed line draws, this does not apply the recorded layout: it draws
// with the arrays already enabled.
void TGraphicsSubSystemGL::DrawLines(int32_t first, int32_t count) {
    PrepareDraw();
    glDrawArrays(GL_LINES, first, count);
}
void TGraphicsSubSystemGL::DrawLineLoop(int32_t first, int32_t count) {
    PrepareDraw();
    glDrawArrays(GL_LINE_LOOP, first, count);
}
void TGraphicsSubSystemGL::DrawTriangleFan(int32_t first, int32_t count) {
    PrepareDraw();
    glDrawArrays(GL_TRIANGLE_FAN, first, count);
}

void TGraphicsSubSystemGL::DrawIndexedLines(int32_t firstIndex, int32_t count) {
    PrepareDraw();
    glDrawElements(GL_LINES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(intptr_t(firstIndex) * 4));
}

// A null current framebuffer stands for the window. The viewport comes from the last
// SetSurfaceSize and is empty if there was none.
void TGraphicsSubSystemGL::BindDefaultFramebuffer() {
    GLBindingCache::SetCurrentFramebuffer(nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, surfaceWidth, surfaceHeight);
}

void TGraphicsSubSystemGL::UnbindTexture(int32_t unit) {
    GLBindingCache::BindTexture(unit, 0);
}

void TGraphicsSubSystemGL::SetClearColor(float red, float green, float blue, float alpha) {
    clearRgba[0] = red;
    clearRgba[1] = green;
    clearRgba[2] = blue;
    clearRgba[3] = alpha;
    // Goes to the cache, which also holds the deferred clear, instead of straight to glClearColor.
    GLBindingCache::SetClearColor(clearRgba);
}

void TGraphicsSubSystemGL::Clear(bool depth) {
    GLBindingCache::PerformPendingClear();
    // The clear colour may have an alpha below 1, so the target loses its opaque mark.
    GLBindingCache::ForgetAlphaSaturated(GLBindingCache::GetCurrentFramebuffer());
    glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

// Puts off a colour clear so that BeginOpaqueDraw can drop it when a draw covers the whole target
// anyway. A scissored clear cannot wait, since the rectangle may have changed by the time it runs.
void TGraphicsSubSystemGL::ClearDeferred() {
    // The window's clear and a scissored one happen at once.
    if (!GLBindingCache::GetCurrentFramebuffer() || glIsEnabled(GL_SCISSOR_TEST)) {
        Clear(false);
        return;
    }
    // An earlier waiting clear is carried out before the new one is queued.
    GLBindingCache::PerformPendingClear();
    GLBindingCache::DeferClear();
}

// Between this and EndOpaqueDraw the pixels drawn must have alpha 1: PrepareDraw keeps the
// target's opaque mark during that time. coversTarget is the caller's word that the geometry fills
// the view; the GL state is still checked here.
void TGraphicsSubSystemGL::BeginOpaqueDraw(bool coversTarget) {
    TFramebuffer* target = GLBindingCache::GetCurrentFramebuffer();
    if (coversTarget && target) {
        // Covered means every pixel drawn: the whole target in view, none cut or culled.
        GLint view[4] = {};
        glGetIntegerv(GL_VIEWPORT, view);
        // An 800 by 600 target passes only with the viewport 0, 0, 800, 600. Depth testing rules
        // it out as well, since it could reject pixels.
        const bool whole = view[0] == 0 && view[1] == 0 && view[2] == target->GetWidth() &&
                           view[3] == target->GetHeight() && !glIsEnabled(GL_SCISSOR_TEST) &&
                           !glIsEnabled(GL_CULL_FACE) && !glIsEnabled(GL_DEPTH_TEST);
        if (whole) {
            // Must come before the draw, whose PrepareDraw would otherwise perform the clear.
            GLBindingCache::DropPendingClear();
            GLBindingCache::SetAlphaSaturated(target);
        }
    }
    glDisable(GL_BLEND);
    opaqueDrawing = true;
}

void TGraphicsSubSystemGL::EndOpaqueDraw() {
    glEnable(GL_BLEND);
    opaqueDrawing = false;
}

// A sampler bound to unit 0 overrides the filter and wrap modes of whatever texture is there,
// without changing the texture. It stays in force until EndNearestSampling; other units are
// unaffected.
void TGraphicsSubSystemGL::BeginNearestSampling() {
    if (nearestSampler) glBindSampler(0, nearestSampler);
}

void TGraphicsSubSystemGL::EndNearestSampling() {
    if (nearestSampler) glBindSampler(0, 0);
}

bool TGraphicsSubSystemGL::IsAlphaSaturated(const TFramebuffer* framebuffer) const {
    // The null check matters for the window: without it, null would match a cache that has no
    // opaque target.
    return framebuffer && GLBindingCache::GetAlphaSaturated() == framebuffer;
}

void TGraphicsSubSystemGL::PrepareDraw() {
    GLBindingCache::PerformPendingClear();
    // A draw that blends in any other way may lower alpha, so the mark is dropped before it.
    if (!opaqueDrawing && !blendKeepsOpaque)
        GLBindingCache::ForgetAlphaSaturated(GLBindingCache::GetCurrentFramebuffer());
}

// A srcAlpha of 0 means no separate alpha factors: the colour factors serve for alpha too, and
// dstAlpha is ignored.
void TGraphicsSubSystemGL::SetBlendFunc(int32_t src, int32_t dst, int32_t srcAlpha, int32_t dstAlpha) {
    const int32_t a = srcAlpha != 0 ? srcAlpha : src, b = srcAlpha != 0 ? dstAlpha : dst;
    // Over a destination alpha of 1, a source alpha of 0.3 with ONE, INV_SRC_ALPHA gives 0.3 + 0.7
    // = 1. A destination factor of ONE gives at least 1, which is clamped. SRC_ALPHA,
    // INV_SRC_ALPHA would give 0.09 + 0.7 = 0.79.
    blendKeepsOpaque = b == BLEND_ONE || (a == BLEND_ONE && b == BLEND_INV_SRC_ALPHA);
    if (srcAlpha != 0)
        glBlendFuncSeparate(BlendOf(src), BlendOf(dst), BlendOf(srcAlpha), BlendOf(dstAlpha));
    else
        glBlendFunc(BlendOf(src), BlendOf(dst));
}

bool TGraphicsSubSystemGL::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                                      void* destination) {
    GLBindingCache::PerformPendingClear();
    // Three bytes per pixel make row lengths uneven: 5 pixels take 15 bytes, which GL's default
    // alignment of 4 would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, destination);
    return true;
}

// Only stores the size; the viewport follows at the next BindDefaultFramebuffer.
void TGraphicsSubSystemGL::SetSurfaceSize(int32_t width, int32_t height, bool) {
    surfaceWidth = width;
    surfaceHeight = height;
}

void TGraphicsSubSystemGL::EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    // A clear requested before the scissor must cover the whole target, so it runs before the
    // rectangle applies.
    GLBindingCache::PerformPendingClear();
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
}

void TGraphicsSubSystemGL::DisableScissor() {
    glDisable(GL_SCISSOR_TEST);
}

bool TGraphicsSubSystemGL::IsScissorEnabled() const {
    return glIsEnabled(GL_SCISSOR_TEST);
}

bool TGraphicsSubSystemGL::GetViewport(int32_t viewport[4]) const {
    GLint view[4] = {};
    glGetIntegerv(GL_VIEWPORT, view);
    for (int i = 0; i < 4; ++i) viewport[i] = view[i];
    return true;
}

void TGraphicsSubSystemGL::SetDepthTest(bool enable) {
    if (enable) {
        glEnable(GL_DEPTH_TEST);
        // A fragment at the same depth as the stored one is rejected.
        glDepthFunc(GL_LESS);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void TGraphicsSubSystemGL::SetCulling(bool enable) {
    // Clockwise triangles are the front faces, so culling removes the counterclockwise ones.
    glFrontFace(GL_CW);
    if (enable)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void TGraphicsSubSystemGL::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    glViewport(x, y, width, height);
}

std::string TGraphicsSubSystemGL::GetRendererInfo() {
    return std::string(DriverString(GL_VENDOR)) + " " + DriverString(GL_RENDERER) + " " +
           DriverString(GL_VERSION) + " " + DriverString(GL_SHADING_LANGUAGE_VERSION);
}

void TGraphicsSubSystemGL::BindViaBuffer(TBuffer* buffer) {
    buffer->Bind();
}
void TGraphicsSubSystemGL::BindViaShader(TShader* shader) {
    shader->Bind();
}
