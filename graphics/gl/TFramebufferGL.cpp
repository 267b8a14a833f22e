// OpenGL framebuffers.
#include "graphics/gl/TFramebufferGL.h"

#include <GL/glew.h>

#include "graphics/gl/GLBindingCache.h"
#include "graphics/gl/TTextureGL.h"
#include "platform/MessageLog.h"

namespace {

// Builds framebuffer objects on top of textures, binds them, copies between them and reads them
// back. GLBindingCache is the shared state: it knows the current framebuffer, a clear that is
// still waiting, and the textures bound to each unit. Methods that replace, copy or read colour
// contents therefore have the waiting clear carried out first. Create and CreateMultisampled
// discard the old GL objects, build new ones and leave the new framebuffer bound and current.
// TakeTexture hands the colour texture to a separate texture object.
uint32_t NewTexture(GLint filter) {
    uint32_t texture = 0;
    glGenTextures(1, &texture);
    GLBindingCache::BindTexture(0, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return texture;
}

// Takes the name by reference and zeroes it, so a second call does nothing. GL may hand a deleted
// name out again, which is why the cache forgets it before the delete.
void DeleteTexture(uint32_t& texture) {
    if (texture == 0) return;
    GLBindingCache::ForgetTexture(texture);
    glDeleteTextures(1, &texture);
    texture = 0;
}

// Checks whichever framebuffer is bound at the time, so it must run after the attachments are made
// and before another bind. It only logs: creation carries on either way. The two attachment
// messages need the detailed flag; without it those statuses get the general message.
void ReportIncomplete(bool detailed) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return;
    const char16_t* message = u"OpenGL init: invalid Framebuffer.";
    if (status == GL_FRAMEBUFFER_UNSUPPORTED)
        message = u"OpenGL init: Framebuffer unsupported.";
    else if (detailed && status == GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT)
        message = u"OpenGL init: Incomplete attachment.";
    else if (detailed && status == GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT)
        message = u"OpenGL init: Missing attachment.";
    QEL_LOG(LOG_ERROR, message);
}

} // namespace

TFramebufferGL::~TFramebufferGL() {
    GLBindingCache::ForgetFramebuffer(this);
    // GL falls back to framebuffer 0 when the bound one is deleted; null records the same in the
    // cache and keeps it from holding a pointer to a destroyed object.
    if (GLBindingCache::GetCurrentFramebuffer() == this) GLBindingCache::SetCurrentFramebuffer(nullptr);
    DeleteObjects();
}

// The framebuffer goes first, so no object of this class still refers to the textures when they
// are deleted. All names end at 0, which makes the call repeatable.
void TFramebufferGL::DeleteObjects() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
    DeleteTexture(colorTexture);
    DeleteTexture(depthTexture);
    DeleteTexture(depthStencilTexture);
}

// May be called again on the same object to change its size or format. No viewport is set here;
// Bind does that.
void TFramebufferGL::Create(bool nearest, bool depth, bool depthStencil, int32_t w, int32_t h,
                            bool isInteger) {
    // The binding below must not let a waiting clear fall on this framebuffer.
    GLBindingCache::PerformPendingClear();
    GLBindingCache::ForgetFramebuffer(this);
    ForgetBlank();
    DeleteObjects();
    width = w;
    height = h;
    integer = isInteger;
    colorTexture = NewTexture(nearest ? GL_NEAREST : GL_LINEAR);
    // An integer texture can be sampled only with nearest filtering, so isInteger needs nearest to
    // be true as well. The null data leaves the contents undefined until something is cleared or
    // drawn.
    if (integer)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32UI, w, h, 0, GL_RGBA_INTEGER, GL_UNSIGNED_INT, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    // depthStencil wins when both flags are set. depthTexture then stays 0, and BindDepthTexture
    // binds no texture.
    if (depthStencil) {
        depthStencilTexture = NewTexture(GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, w, h, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                     nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                               depthStencilTexture, 0);
    } else if (depth) {
        depthTexture = NewTexture(GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    }
    ReportIncomplete(true);
    // Matches the direct glBindFramebuffer above, so the cache and GL agree on the current target.
    GLBindingCache::SetCurrentFramebuffer(this);
}

// The nearest flag is ignored because multisample textures have no filter state. Colour and depth
// must have the same sample count, 4 here, or the framebuffer is incomplete.
void TFramebufferGL::CreateMultisampled(bool, bool depth, int32_t w, int32_t h) {
    GLBindingCache::PerformPendingClear();
    GLBindingCache::ForgetFramebuffer(this);
    ForgetBlank();
    width = w;
    height = h;
    DeleteObjects();
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &colorTexture);
    // Bound directly, since the multisample target is separate from the GL_TEXTURE_2D binding that
    // the cache's users rely on. It is unbound again at the end.
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colorTexture);
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, GL_RGBA8, w, h, GL_FALSE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, colorTexture, 0);
    if (depth) {
        glGenTextures(1, &depthTexture);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, depthTexture);
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, GL_DEPTH_COMPONENT, w, h, GL_FALSE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D_MULTISAMPLE, depthTexture,
                               0);
    }
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    ReportIncomplete(false);
    GLBindingCache::SetCurrentFramebuffer(this);
}

void TFramebufferGL::Bind() {
    GLBindingCache::SetCurrentFramebuffer(this);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

// A clear still waiting for this framebuffer has to reach the texture before a shader samples it.
void TFramebufferGL::BindTexture(int32_t unit) {
    GLBindingCache::PerformPendingClearOf(this);
    GLBindingCache::BindTexture(unit, colorTexture);
}

void TFramebufferGL::BindDepthTexture(int32_t unit) {
    GLBindingCache::BindTexture(unit, depthTexture);
}

// A null target means the window, framebuffer 0. Source and destination rectangles are equal, as
// GL requires when the source is multisampled.
void TFramebufferGL::ResolveTo(TFramebuffer* target) {
    auto* to = static_cast<TFramebufferGL*>(target);
    GLBindingCache::PerformPendingClear();
    // The copied pixels may have any alpha, so the target can no longer count as opaque.
    GLBindingCache::ForgetAlphaSaturated(target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to ? to->framebuffer : 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void TFramebufferGL::ResolveAreaTo(TFramebuffer* target, int32_t x, int32_t y, int32_t areaWidth,
                                   int32_t areaHeight) {
    auto* to = static_cast<TFramebufferGL*>(target);
    GLBindingCache::PerformPendingClear();
    GLBindingCache::ForgetAlphaSaturated(target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to ? to->framebuffer : 0);
    // glBlitFramebuffer takes corners, not sizes: x = 10 with areaWidth = 20 copies columns 10 up
    // to, but not including, 30, to the same place in the target.
    glBlitFramebuffer(x, y, x + areaWidth, y + areaHeight, x, y, x + areaWidth, y + areaHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
}

void TFramebufferGL::GenerateMipmaps() {
    GLBindingCache::PerformPendingClearOf(this);
    GLBindingCache::BindTexture(0, colorTexture);
    // Without a mipmap filter the generated levels would never be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
}

// Reads from the framebuffer bound for reading and does not bind this one itself. Rows have no
// padding: a 10 by 2 area takes 320 bytes for an integer framebuffer, at 16 per pixel, and 80
// otherwise.
void TFramebufferGL::ReadPixels(void* destination, int32_t x, int32_t y, int32_t w, int32_t h) {
    GLBindingCache::PerformPendingClear();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (integer)
        glReadPixels(x, y, w, h, GL_RGBA_INTEGER, GL_UNSIGNED_INT, destination);
    else
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, destination);
}

void TFramebufferGL::ReadAll(void* destination) {
    GLBindingCache::PerformPendingClear();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, destination);
}

TTexture* TFramebufferGL::TakeTexture() {
    GLBindingCache::PerformPendingClearOf(this);
    GLBindingCache::ForgetFramebuffer(this);
    auto* texture = new TTextureGL(colorTexture, width, height);
    // The new texture object now deletes this name; zeroing it here keeps DeleteObjects from
    // deleting it too.
    colorTexture = 0;
    return texture;
}
