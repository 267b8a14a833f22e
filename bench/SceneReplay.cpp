// The recorder stands in for the GL library's own draw and clear entries in this program: the
// engine's calls reach it first, and it hands each on to the library's function. Blits go
// through GLEW's pointer, which the recorder swaps while it records.
#include "bench/SceneReplay.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "bench/BareGLWindow.h"

namespace {

RecordedFrame* recording = nullptr;
PFNGLBLITFRAMEBUFFERPROC realBlit = nullptr;

template <class F> F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using DrawElements = void (*)(GLenum, GLsizei, GLenum, const void*);
using DrawArrays = void (*)(GLenum, GLint, GLsizei);
using ClearFunction = void (*)(GLbitfield);

DrawElements RealDrawElements() {
    static const DrawElements real = Real<DrawElements>("glDrawElements");
    return real;
}
DrawArrays RealDrawArrays() {
    static const DrawArrays real = Real<DrawArrays>("glDrawArrays");
    return real;
}
ClearFunction RealClear() {
    static const ClearFunction real = Real<ClearFunction>("glClear");
    return real;
}

GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void RecordState(RecordedDraw& draw) {
    draw.framebuffer = GLuint(Integer(GL_DRAW_FRAMEBUFFER_BINDING));
    glGetIntegerv(GL_VIEWPORT, draw.viewport);
    draw.scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, draw.scissorBox);
    draw.blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC_RGB, &draw.blendFunc[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &draw.blendFunc[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &draw.blendFunc[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &draw.blendFunc[3]);
}

// One vertex input of the current program as the vertex array feeds it, with the bytes of its
// buffer up to the highest vertex drawn.
struct Input {
    bool on = false;
    GLint size = 0, stride = 0, type = GL_FLOAT, normalized = 0;
    std::vector<uint8_t> bytes;
    size_t offset = 0;

    void Read(GLuint program, std::initializer_list<const char*> names, GLuint highest) {
        GLint location = -1;
        for (const char* name : names)
            if ((location = glGetAttribLocation(program, name)) >= 0) break;
        if (location < 0) return;
        GLint enabled = 0, buffer = 0;
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        if (!enabled || !buffer) return;
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
        void* pointer = nullptr;
        glGetVertexAttribPointerv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        offset = size_t(reinterpret_cast<uintptr_t>(pointer));
        const size_t component = type == GL_FLOAT ? 4 : 1;
        if (stride == 0) stride = GLint(size_t(size) * component);
        const size_t needed = offset + size_t(highest) * size_t(stride) + size_t(size) * component;
        const GLint previous = Integer(GL_ARRAY_BUFFER_BINDING);
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(buffer));
        GLint length = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &length);
        if (needed <= size_t(length)) {
            bytes.resize(needed);
            glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(needed), bytes.data());
            on = true;
        }
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(previous));
    }
    float Value(GLuint vertex, int component, float otherwise) const {
        if (!on || component >= size) return otherwise;
        const uint8_t* at = bytes.data() + offset + size_t(vertex) * size_t(stride);
        if (type == GL_FLOAT) {
            float value;
            std::memcpy(&value, at + 4 * component, 4);
            return value;
        }
        return normalized ? float(at[component]) / 255.0f : float(at[component]);
    }
};

void RecordDraw(GLenum mode, const std::vector<GLuint>& indices) {
    const GLuint program = GLuint(Integer(GL_CURRENT_PROGRAM));
    if (!program || indices.empty() || (mode != GL_TRIANGLES && mode != GL_LINES)) {
        ++recording->skippedDraws;
        return;
    }
    const GLuint highest = *std::max_element(indices.begin(), indices.end());
    Input position, uv, color;
    position.Read(program, {"position", "pos"}, highest);
    if (!position.on) {
        ++recording->skippedDraws;
        return;
    }
    uv.Read(program, {"uv", "texcoord", "inTexCoord", "tex"}, highest);
    color.Read(program, {"color", "inColor"}, highest);
    float mvp[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (const GLint at = glGetUniformLocation(program, "mvp_mat"); at >= 0) glGetUniformfv(program, at, mvp);
    float tint[4] = {1, 1, 1, 1};
    if (const GLint at = glGetUniformLocation(program, "color"); at >= 0 && !color.on)
        glGetUniformfv(program, at, tint);

    RecordedDraw draw;
    draw.mode = mode;
    if (const GLint at = glGetUniformLocation(program, "borderColor"); at >= 0) {
        draw.glyphs = true;
        glGetUniformfv(program, at, draw.border);
    }
    RecordState(draw);
    const GLint unit = Integer(GL_ACTIVE_TEXTURE);
    glActiveTexture(GL_TEXTURE0);
    if (uv.on) draw.texture = GLuint(Integer(GL_TEXTURE_BINDING_2D));
    draw.nearest = Integer(GL_SAMPLER_BINDING) != 0;
    glActiveTexture(GLenum(unit));
    if (draw.texture) recording->textures[draw.texture];
    draw.firstVertex = recording->vertices.size() / 8;
    draw.vertexCount = indices.size();
    for (GLuint index : indices) {
        const float x = position.Value(index, 0, 0), y = position.Value(index, 1, 0);
        const float z = position.Value(index, 2, 0);
        const float cx = mvp[0] * x + mvp[4] * y + mvp[8] * z + mvp[12];
        const float cy = mvp[1] * x + mvp[5] * y + mvp[9] * z + mvp[13];
        const float cw = mvp[3] * x + mvp[7] * y + mvp[11] * z + mvp[15];
        const float w = cw != 0 ? cw : 1;
        recording->vertices.insert(recording->vertices.end(),
                                   {cx / w, cy / w, uv.Value(index, 0, 0), uv.Value(index, 1, 0),
                                    color.Value(index, 0, 1) * tint[0], color.Value(index, 1, 1) * tint[1],
                                    color.Value(index, 2, 1) * tint[2], color.Value(index, 3, 1) * tint[3]});
    }
    recording->draws.push_back(draw);
}

void GLAPIENTRY RecordingBlit(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

} // namespace

extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    if (recording && type == GL_UNSIGNED_INT && count > 0) {
        std::vector<GLuint> index(static_cast<size_t>(count));
        glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(reinterpret_cast<uintptr_t>(indices)),
                           GLsizeiptr(count) * 4, index.data());
        RecordDraw(mode, index);
    } else if (recording) {
        ++recording->skippedDraws;
    }
    RealDrawElements()(mode, count, type, indices);
}

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (recording && count > 0) {
        std::vector<GLuint> index(static_cast<size_t>(count));
        for (GLsizei i = 0; i < count; ++i) index[size_t(i)] = GLuint(first + i);
        RecordDraw(mode, index);
    }
    RealDrawArrays()(mode, first, count);
}

extern "C" void glClear(GLbitfield mask) {
    if (recording && (mask & GL_COLOR_BUFFER_BIT)) {
        RecordedDraw draw;
        draw.clear = true;
        RecordState(draw);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, draw.clearColor);
        recording->draws.push_back(draw);
    }
    RealClear()(mask);
}

namespace {

void GLAPIENTRY RecordingBlit(GLint x0, GLint y0, GLint x1, GLint y1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
                              GLbitfield mask, GLenum filter) {
    // A copy between framebuffers the bare program would not make: counted, not replayed.
    ++recording->skippedDraws;
    realBlit(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter);
}

} // namespace

void StartRecording() {
    recording = new RecordedFrame;
    realBlit = __glewBlitFramebuffer;
    __glewBlitFramebuffer = RecordingBlit;
}

RecordedFrame StopRecording() {
    __glewBlitFramebuffer = realBlit;
    RecordedFrame frame = std::move(*recording);
    delete recording;
    recording = nullptr;
    // A target that only the skipped draws paint (a model's passes) keeps the picture they left:
    // its clears are not replayed either.
    std::set<GLuint> targets;
    for (const RecordedDraw& draw : frame.draws)
        if (!draw.clear) targets.insert(draw.framebuffer);
    frame.skippedDraws += int(std::erase_if(frame.draws, [&](const RecordedDraw& draw) {
        return draw.clear && draw.framebuffer && !targets.count(draw.framebuffer);
    }));
    targets.clear();
    for (const RecordedDraw& draw : frame.draws)
        if (draw.framebuffer) targets.insert(draw.framebuffer);
    const GLint previousFramebuffer = Integer(GL_READ_FRAMEBUFFER_BINDING);
    for (GLuint framebuffer : targets) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        GLint type = 0, name = 0;
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        if (type != GL_TEXTURE) continue;
        frame.framebufferTextures[framebuffer] = GLuint(name);
        frame.textures[GLuint(name)].renderTarget = true;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousFramebuffer));
    const GLint previousTexture = Integer(GL_TEXTURE_BINDING_2D);
    for (auto& [name, texture] : frame.textures) {
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texture.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texture.height);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &texture.minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &texture.magFilter);
        // Mipmaps are not made again each frame: the bare program samples the picture itself.
        if (texture.minFilter != GL_NEAREST) texture.minFilter = GL_LINEAR;
        texture.pixels.resize(size_t(texture.width) * size_t(texture.height) * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels.data());
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    return frame;
}

namespace {

const char* const kVertexShader = R"(#version 130
in vec2 position;
in vec2 uv;
in vec4 color;
out vec2 texel;
out vec4 tint;
void main() {
    texel = uv;
    tint = color;
    gl_Position = vec4(position, 0.0, 1.0);
})";

const char* const kFragmentShader = R"(#version 130
uniform sampler2D picture;
uniform bool textured;
uniform bool glyphs;
uniform vec4 border;
in vec2 texel;
in vec4 tint;
out vec4 colour;
void main() {
    if (!textured) {
        colour = tint;
        return;
    }
    vec4 t = texture(picture, texel);
    colour = glyphs ? t.r * tint + t.g * border : t * tint;
})";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

} // namespace

bool SceneReplayWindow::Open(int width, int height, const RecordedFrame& recorded) {
    frame = &recorded;
    if (!OpenBareGLContext(width, height, window, context)) return false;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return false;
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "uv");
    glBindAttribLocation(program, 2, "color");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    glUseProgram(program);
    textureLocation = glGetUniformLocation(program, "picture");
    texturedLocation = glGetUniformLocation(program, "textured");
    glyphsLocation = glGetUniformLocation(program, "glyphs");
    borderLocation = glGetUniformLocation(program, "border");
    glUniform1i(textureLocation, 0);

    for (const auto& [name, recordedTexture] : recorded.textures) {
        GLuint own = 0;
        glGenTextures(1, &own);
        glBindTexture(GL_TEXTURE_2D, own);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, recordedTexture.minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, recordedTexture.magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, recordedTexture.width, recordedTexture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, recordedTexture.pixels.data());
        textures[name] = own;
    }
    for (const auto& [name, texture] : recorded.framebufferTextures) {
        GLuint own = 0;
        glGenFramebuffers(1, &own);
        glBindFramebuffer(GL_FRAMEBUFFER, own);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[texture], 0);
        framebuffers[name] = own;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenSamplers(1, &nearestSampler);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(recorded.vertices.size() * sizeof(float)), recorded.vertices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei kStride = 8 * sizeof(float);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(4 * sizeof(float)));
    for (GLuint input = 0; input < 3; ++input)
        glEnableVertexAttribArray(input);
    return true;
}

void SceneReplayWindow::Frame() {
    // The vertices are given again every frame, as a program that builds its frame each time
    // gives them; the player uploads its own each frame too.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame->vertices.size() * sizeof(float)), frame->vertices.data(),
                 GL_STREAM_DRAW);
    for (const RecordedDraw& draw : frame->draws) {
        const auto target = framebuffers.find(draw.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target == framebuffers.end() ? 0 : target->second);
        if (draw.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(draw.scissorBox[0], draw.scissorBox[1], draw.scissorBox[2], draw.scissorBox[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (draw.clear) {
            glClearColor(draw.clearColor[0], draw.clearColor[1], draw.clearColor[2], draw.clearColor[3]);
            glClear(GL_COLOR_BUFFER_BIT);
            continue;
        }
        glViewport(draw.viewport[0], draw.viewport[1], draw.viewport[2], draw.viewport[3]);
        if (draw.blend) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GLenum(draw.blendFunc[0]), GLenum(draw.blendFunc[1]), GLenum(draw.blendFunc[2]),
                                GLenum(draw.blendFunc[3]));
        } else {
            glDisable(GL_BLEND);
        }
        const auto texture = textures.find(draw.texture);
        const bool textured = texture != textures.end();
        glUniform1i(texturedLocation, textured);
        glUniform1i(glyphsLocation, draw.glyphs);
        if (draw.glyphs) glUniform4fv(borderLocation, 1, draw.border);
        if (textured) glBindTexture(GL_TEXTURE_2D, texture->second);
        glBindSampler(0, draw.nearest ? nearestSampler : 0);
        glDrawArrays(draw.mode, GLint(draw.firstVertex), GLsizei(draw.vertexCount));
    }
    SDL_GL_SwapWindow(window);
}

void SceneReplayWindow::Close() {
    for (const auto& [name, own] : framebuffers)
        glDeleteFramebuffers(1, &own);
    for (const auto& [name, own] : textures)
        glDeleteTextures(1, &own);
    framebuffers.clear();
    textures.clear();
    if (nearestSampler) glDeleteSamplers(1, &nearestSampler);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (program) glDeleteProgram(program);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    nearestSampler = vertexBuffer = vertexArray = program = 0;
    context = nullptr;
    window = nullptr;
}
