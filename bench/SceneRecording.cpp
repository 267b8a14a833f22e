// The recorder of SceneReplay.h stands in for the GL library's own draw and clear entries in this
// program: the engine's calls reach it first, and it hands each on to the library's function.
// Copies and buffer uploads go through GLEW's pointers, which the recorder swaps while it records.
#include "bench/SceneReplay.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// A non-null pointer is the switch that turns recording on: the GL entries below test it and
// otherwise just pass the call on. Nothing here is locked, so GL calls and the start and stop of a
// recording belong on one thread.
Recording* recording = nullptr;
// Points into recording->frames, so it has to be set again whenever a frame is added, as the
// growing container may move its elements.
RecordedFrame* frame = nullptr; // the frame being recorded
// These three hold GLEW's own pointers from StartRecording until StopRecording puts them back; the
// replacements call through them.
PFNGLBLITFRAMEBUFFERPROC realBlit = nullptr;
PFNGLBUFFERDATAPROC realBufferData = nullptr;
PFNGLBUFFERSUBDATAPROC realBufferSubData = nullptr;

// The buffers the frame wrote, with how often, and the snapshot taken of each version a draw read.
std::map<GLuint, int> writes;
// Maps a buffer name and its version to an index into recording->buffers. Indices stay right while
// that list grows, where pointers would not.
std::map<std::pair<GLuint, int>, size_t> snapshots;

// RTLD_NEXT looks past this program for the next definition of the name. A plain lookup could
// return the function of the same name defined below, which would then call itself without end.
template <class F> F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using DrawElements = void (*)(GLenum, GLsizei, GLenum, const void*);
using DrawArrays = void (*)(GLenum, GLint, GLsizei);
using ClearFunction = void (*)(GLbitfield);

DrawElements RealDrawElements() {
    // The static makes the lookup happen once, on the first call, and not for each draw.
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

// For state of a single value. A query that returns more, such as the viewport's four numbers,
// would write past the one integer, so those call glGetIntegerv with an array.
GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Asks GL itself, so the result is what is in force at this call, whatever the caller believes it
// has set. It has to run before anything else here changes a binding it reads.
RecordedState CurrentState() {
    RecordedState state;
    state.framebuffer = GLuint(Integer(GL_DRAW_FRAMEBUFFER_BINDING));
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    state.scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, state.scissorBox);
    state.blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC_RGB, &state.blendFunc[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &state.blendFunc[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &state.blendFunc[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &state.blendFunc[3]);
    state.depthTest = glIsEnabled(GL_DEPTH_TEST);
    state.depthFunc = Integer(GL_DEPTH_FUNC);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &state.depthMask);
    state.cull = glIsEnabled(GL_CULL_FACE);
    state.cullFace = Integer(GL_CULL_FACE_MODE);
    state.frontFace = Integer(GL_FRONT_FACE);
    glGetBooleanv(GL_COLOR_WRITEMASK, state.colorMask);
    return state;
}

// The bytes of a buffer as they are now, kept once per version of it the frame made.
size_t Snapshot(GLuint buffer) {
    // The version is the number of uploads counted so far. A buffer uploaded twice before a draw
    // is at version 2; a second draw without an upload between them finds the same key and shares
    // the copy.
    const int version = writes.count(buffer) ? writes[buffer] : 0;
    const auto known = snapshots.find({buffer, version});
    if (known != snapshots.end()) return known->second;
    RecordedBuffer kept;
    // Version 0 means no upload was counted since recording began, so the contents came from
    // before it; anything higher was written while recording.
    kept.streamed = version > 0;
    // The frame in progress is the last in the list, so this is the frame that first read this
    // version.
    kept.frame = recording->frames.size() - 1;
    // The copy target is used because binding here disturbs neither the vertex nor the index
    // buffer the coming draw depends on. Its old binding is put back all the same.
    const GLint previous = Integer(GL_COPY_READ_BUFFER_BINDING);
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    kept.bytes.resize(size_t(size));
    if (size > 0) glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, kept.bytes.data());
    glBindBuffer(GL_COPY_READ_BUFFER, GLuint(previous));
    recording->buffers.push_back(std::move(kept));
    return snapshots[{buffer, version}] = recording->buffers.size() - 1;
}

// ---- the 2D draws: quads through one plain shader ----

bool HasInput(GLuint program, const char* name) {
    return glGetAttribLocation(program, name) >= 0;
}

// A 2D program: a "position" input and one picture at most.
bool IsQuadProgram(GLuint program) {
    // Either name will do for the position, and Input::Read tries the same two in RecordQuads.
    if (!HasInput(program, "position") && !HasInput(program, "pos")) return false;
    GLint uniforms = 0, samplers = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i) {
        GLint size = 0;
        GLenum type = 0;
        char name[64];
        glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
        // Counts plain 2D samplers alone. Two of them, as a program that blends two pictures would
        // have, send the draw to RecordProgramDraw, which keeps the program's own shaders.
        if (type == GL_SAMPLER_2D) ++samplers;
    }
    return samplers <= 1;
}

// One vertex input of the current program as the vertex array feeds it, with the bytes of its
// buffer up to the highest vertex drawn.
struct Input {
    // Stays false if the program lacks the input, its array is off or has no buffer, or the buffer
    // is too short. Value then answers with the caller's fallback.
    bool on = false;
    GLint size = 0, stride = 0, type = GL_FLOAT, normalized = 0;
    std::vector<uint8_t> bytes;
    size_t offset = 0;

    // The first name the program knows wins. The bytes are copied at once, because the engine may
    // overwrite the buffer right after the draw.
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
        // With a buffer bound, GL keeps a byte offset in the pointer, not an address.
        offset = size_t(reinterpret_cast<uintptr_t>(pointer));
        // Components are taken as 4-byte floats or single bytes, and Value reads them by the same
        // rule; the two must change together.
        const size_t component = type == GL_FLOAT ? 4 : 1;
        // A stride of 0 means tightly packed to GL. It becomes the real distance, 8 for two
        // floats, so that the arithmetic below and in Value can multiply by it.
        if (stride == 0) stride = GLint(size_t(size) * component);
        // The last vertex needs just its own components, not a full stride. Two floats at offset 8
        // with stride 16 and highest vertex 3 need 8 + 48 + 8 = 64 bytes.
        const size_t needed = offset + size_t(highest) * size_t(stride) + size_t(size) * component;
        const GLint previous = Integer(GL_ARRAY_BUFFER_BINDING);
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(buffer));
        GLint length = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &length);
        // Reading past the end of the buffer would be a GL error and leave bytes unfilled, so an
        // input that does not fit stays off.
        if (needed <= size_t(length)) {
            bytes.resize(needed);
            glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(needed), bytes.data());
            on = true;
        }
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(previous));
    }
    // A component the input does not have gives the fallback, as a three-part colour gives alpha
    // 1. The vertex must not exceed the highest one passed to Read, since no bytes were copied
    // beyond it.
    float Value(GLuint vertex, int component, float otherwise) const {
        if (!on || component >= size) return otherwise;
        const uint8_t* at = bytes.data() + offset + size_t(vertex) * size_t(stride);
        if (type == GL_FLOAT) {
            float value;
            // Copied byte by byte because offset and stride need not leave the float aligned.
            std::memcpy(&value, at + 4 * component, 4);
            return value;
        }
        // A normalized byte maps 0..255 to 0..1, so 51 becomes 0.2; otherwise the number is used
        // as it is.
        return normalized ? float(at[component]) / 255.0f : float(at[component]);
    }
};

// Flattens a draw into vertices that need no index buffer, matrix or tint: positions are already
// transformed and colours already multiplied. Draws from different 2D programs can thus be
// replayed by the same shader.
void RecordQuads(GLuint program, GLenum mode, const std::vector<GLuint>& indices) {
    // Testing for an empty list first also protects max_element below, whose result could not be
    // read for one. Strips, fans and points are counted as skipped.
    if (indices.empty() || (mode != GL_TRIANGLES && mode != GL_LINES)) {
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
    // The identity stands in for a program without this matrix, whose positions are then taken as
    // already transformed.
    float mvp[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (const GLint at = glGetUniformLocation(program, "mvp_mat"); at >= 0) glGetUniformfv(program, at, mvp);
    float tint[4] = {1, 1, 1, 1};
    // A uniform and a vertex input can go by the same name. The uniform is used as a tint only if
    // no colour is fed per vertex; otherwise the tint stays white and changes nothing.
    if (const GLint at = glGetUniformLocation(program, "color"); at >= 0 && !color.on)
        glGetUniformfv(program, at, tint);

    RecordedDraw draw;
    draw.kind = RecordedDraw::Quads;
    draw.mode = mode;
    // The presence of this uniform is what marks a draw as glyphs, whatever its value.
    if (const GLint at = glGetUniformLocation(program, "borderColor"); at >= 0) {
        draw.glyphs = true;
        glGetUniformfv(program, at, draw.border);
    }
    draw.state = CurrentState();
    // The engine's active unit is put back after looking at unit 0, as its next texture calls
    // depend on it.
    const GLint unit = Integer(GL_ACTIVE_TEXTURE);
    glActiveTexture(GL_TEXTURE0);
    if (uv.on) draw.texture = GLuint(Integer(GL_TEXTURE_BINDING_2D));
    // A sampler object on unit 0 is taken to mean nearest sampling; which filter it holds is not
    // asked.
    draw.nearest = Integer(GL_SAMPLER_BINDING) != 0;
    glActiveTexture(GLenum(unit));
    // The lookup alone creates the entry, and RecordTextures fills it in when recording stops.
    if (draw.texture) recording->textures[draw.texture];
    // Each vertex takes 8 floats: x, y, u, v and four of colour. With 48 floats stored, the draw
    // starts at vertex 6.
    draw.firstVertex = frame->vertices.size() / 8;
    draw.vertexCount = indices.size();
    for (GLuint index : indices) {
        const float x = position.Value(index, 0, 0), y = position.Value(index, 1, 0);
        const float z = position.Value(index, 2, 0);
        // The matrix is stored by columns, so x is weighted by elements 0, 1 and 3, and the
        // translation sits in 12, 13 and 15. The depth row is left out because the kept vertices
        // have no z.
        const float cx = mvp[0] * x + mvp[4] * y + mvp[8] * z + mvp[12];
        const float cy = mvp[1] * x + mvp[5] * y + mvp[9] * z + mvp[13];
        const float cw = mvp[3] * x + mvp[7] * y + mvp[11] * z + mvp[15];
        // Dividing here gives final device coordinates: cx = 1 with cw = 2 is stored as 0.5. A w
        // of 0 is replaced by 1 to avoid dividing by zero.
        const float w = cw != 0 ? cw : 1;
        frame->vertices.insert(frame->vertices.end(),
                                   {cx / w, cy / w, uv.Value(index, 0, 0), uv.Value(index, 1, 0),
                                    color.Value(index, 0, 1) * tint[0], color.Value(index, 1, 1) * tint[1],
                                    color.Value(index, 2, 1) * tint[2], color.Value(index, 3, 1) * tint[3]});
    }
    frame->draws.push_back(draw);
}

// ---- the draws of other programs: with their own shaders ----

// Components of a uniform type and the texture target a sampler type reads (0: not a sampler);
// 0 components for a type the replay does not set.
struct UniformShape {
    int components = 0;
    GLenum target = 0;
};

// Components count 32-bit words, since GL hands out booleans and integers in words as wide as a
// float. A 2 x 2 matrix fills four words, like a four-part vector, and a sampler one, its texture
// unit. Unlisted types yield 0, which makes RecordUniforms reject the draw.
UniformShape ShapeOf(GLenum type) {
    switch (type) {
    case GL_FLOAT:
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_BOOL:
        return {1};
    case GL_FLOAT_VEC2:
    case GL_INT_VEC2:
    case GL_UNSIGNED_INT_VEC2:
    case GL_BOOL_VEC2:
        return {2};
    case GL_FLOAT_VEC3:
    case GL_INT_VEC3:
    case GL_UNSIGNED_INT_VEC3:
    case GL_BOOL_VEC3:
        return {3};
    case GL_FLOAT_VEC4:
    case GL_INT_VEC4:
    case GL_UNSIGNED_INT_VEC4:
    case GL_BOOL_VEC4:
    case GL_FLOAT_MAT2:
        return {4};
    case GL_FLOAT_MAT3:
        return {9};
    case GL_FLOAT_MAT4:
        return {16};
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW:
    case GL_INT_SAMPLER_2D:
    case GL_UNSIGNED_INT_SAMPLER_2D:
        return {1, GL_TEXTURE_2D};
    case GL_SAMPLER_2D_MULTISAMPLE:
    case GL_INT_SAMPLER_2D_MULTISAMPLE:
    case GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE:
        return {1, GL_TEXTURE_2D_MULTISAMPLE};
    default:
        return {};
    }
}

// Which of glGetUniform's forms reads a value of the type: f, ui or i.
char ReadFormOf(GLenum type) {
    switch (type) {
    case GL_FLOAT:
    case GL_FLOAT_VEC2:
    case GL_FLOAT_VEC3:
    case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2:
    case GL_FLOAT_MAT3:
    case GL_FLOAT_MAT4:
        return 'f';
    case GL_UNSIGNED_INT:
    case GL_UNSIGNED_INT_VEC2:
    case GL_UNSIGNED_INT_VEC3:
    case GL_UNSIGNED_INT_VEC4:
        return 'u';
    // Signed integers, booleans and samplers all read through the signed form.
    default:
        return 'i';
    }
}

// Runs in full for the first draw of a program and returns at once for later ones, so the text and
// attribute locations are those of that first draw.
void RecordProgramText(GLuint program) {
    if (recording->programs.count(program)) return;
    RecordedProgram& kept = recording->programs[program];
    GLuint shaders[8];
    GLsizei count = 0;
    glGetAttachedShaders(program, 8, &count, shaders);
    for (GLsizei i = 0; i < count; ++i) {
        GLint kind = 0, length = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &kind);
        glGetShaderiv(shaders[i], GL_SHADER_SOURCE_LENGTH, &length);
        // The reported length counts the closing zero and is 0 for a shader without source; at
        // least one byte is reserved so that GL has room for that zero.
        std::string text(size_t(std::max(length, 1)), '\0');
        glGetShaderSource(shaders[i], GLsizei(text.size()), nullptr, text.data());
        // Cuts the closing zero off again: a reported length of 20 leaves 19 characters.
        text.resize(std::strlen(text.c_str()));
        kept.shaders.emplace_back(GLenum(kind), text);
    }
    GLint attributes = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &attributes);
    for (GLint i = 0; i < attributes; ++i) {
        char name[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
        // Built-in inputs such as gl_VertexID may be listed too, with location -1; RecordInputs
        // passes over those.
        kept.attributes.emplace_back(name, glGetAttribLocation(program, name));
    }
}

// False when a uniform or a sampler is of a kind the replay does not set.
bool RecordUniforms(GLuint program, RecordedDraw& draw) {
    GLint uniforms = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    // The sampler branch below switches units. An unsupported uniform therefore continues the loop
    // and does not return, so the restoring call at the end runs in either case.
    const GLint activeUnit = Integer(GL_ACTIVE_TEXTURE);
    bool supported = true;
    for (GLint i = 0; i < uniforms; ++i) {
        char name[256];
        RecordedUniform uniform;
        glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &uniform.count, &uniform.type, name);
        const UniformShape shape = ShapeOf(uniform.type);
        // Built-in uniforms have no location to read or set. They are passed over before the type
        // test, so that one of an unlisted type does not make the draw unsupported.
        if (std::strncmp(name, "gl_", 3) == 0) continue;
        if (shape.components == 0) {
            supported = false;
            continue;
        }
        // An array's elements are read one by one, from the locations of "name[k]".
        std::string base = name;
        // GL reports an array as "name[0]". Cutting at the bracket leaves the base from which the
        // element names are made: "weights[0]" with count 4 is read as weights[0] to weights[3].
        if (const size_t bracket = base.find('['); bracket != std::string::npos) base.resize(bracket);
        uniform.name = base;
        // The elements lie end to end: four 3-part vectors take 12 words, and element 2 starts at
        // word 6.
        uniform.words.resize(size_t(uniform.count) * size_t(shape.components));
        for (GLint k = 0; k < uniform.count; ++k) {
            // A single element is asked for by the name GL reported, which also fits an array of
            // length one.
            const std::string element = uniform.count > 1 ? base + "[" + std::to_string(k) + "]" : name;
            const GLint location = glGetUniformLocation(program, element.c_str());
            uint32_t* words = uniform.words.data() + size_t(k) * size_t(shape.components);
            const char form = ReadFormOf(uniform.type);
            // The three forms write 32-bit values, so the bits go into the same words unchanged.
            // The uniform's type, kept beside them, tells how to read them back.
            if (form == 'f')
                glGetUniformfv(program, location, reinterpret_cast<float*>(words));
            else if (form == 'u')
                glGetUniformuiv(program, location, words);
            else
                glGetUniformiv(program, location, reinterpret_cast<GLint*>(words));
        }
        if (shape.target) {
            RecordedSampling sampling;
            // The value of a sampler uniform is a texture unit: 2 means the texture bound to
            // GL_TEXTURE2 at the moment of the draw.
            sampling.unit = GLint(uniform.words[0]);
            sampling.target = shape.target;
            glActiveTexture(GLenum(GL_TEXTURE0 + sampling.unit));
            sampling.texture = GLuint(Integer(shape.target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D
                                                                             : GL_TEXTURE_BINDING_2D_MULTISAMPLE));
            // A bound sampler object overrides the filters of the texture itself, so its filters
            // are kept with the draw. Without one, the sampling keeps its initial values.
            if (const GLuint sampler = GLuint(Integer(GL_SAMPLER_BINDING))) {
                glGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, &sampling.minFilter);
                glGetSamplerParameteriv(sampler, GL_TEXTURE_MAG_FILTER, &sampling.magFilter);
            }
            // A unit with nothing bound adds no sampling, though the uniform that names it is
            // still recorded.
            if (sampling.texture) {
                recording->textures[sampling.texture].target = shape.target;
                draw.samplings.push_back(sampling);
            }
        }
        draw.uniforms.push_back(std::move(uniform));
    }
    glActiveTexture(GLenum(activeUnit));
    return supported;
}

// Takes the attribute list from RecordProgramText, so that has to run first.
void RecordInputs(const RecordedProgram& program, RecordedDraw& draw) {
    for (const auto& [name, location] : program.attributes) {
        if (location < 0) continue;
        RecordedInput input;
        input.location = location;
        const GLuint at = GLuint(location);
        GLint enabled = 0, buffer = 0, value = 0;
        glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        input.enabled = enabled && buffer;
        // With its array off, a shader input has one constant value for all vertices. That value
        // is kept in place of a buffer.
        if (!input.enabled) {
            glGetVertexAttribfv(at, GL_CURRENT_VERTEX_ATTRIB, input.constant);
            draw.inputs.push_back(input);
            continue;
        }
        glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_SIZE, &input.size);
        glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        input.type = GLenum(value);
        glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
        input.normalized = value != 0;
        glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &value);
        input.integer = value != 0;
        glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &input.stride);
        void* pointer = nullptr;
        glGetVertexAttribPointerv(at, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        input.offset = size_t(reinterpret_cast<uintptr_t>(pointer));
        // Taken now, before the draw goes on, because a streamed buffer may hold other bytes by
        // the next draw.
        input.buffer = Snapshot(GLuint(buffer));
        draw.inputs.push_back(input);
    }
}

// The caller fills in mode, range and index fields; this adds the rest. Uniforms come before the
// buffers, so a draw that turns out unsupported is counted and dropped without any buffer having
// been copied.
void RecordProgramDraw(GLuint program, RecordedDraw draw) {
    draw.kind = RecordedDraw::Program;
    draw.program = program;
    draw.state = CurrentState();
    RecordProgramText(program);
    if (!RecordUniforms(program, draw)) {
        ++recording->skippedDraws;
        return;
    }
    RecordInputs(recording->programs[program], draw);
    // Draws that share an index buffer in the same version share one copy; the draw's own index
    // offset tells them apart.
    if (draw.indexed) draw.indexBuffer = Snapshot(GLuint(Integer(GL_ELEMENT_ARRAY_BUFFER_BINDING)));
    frame->draws.push_back(std::move(draw));
}

// Has to keep GLEW's exact signature and calling convention, since it is called through GLEW's
// pointer. It notes both framebuffers, as a copy reads from one and writes to the other.
void GLAPIENTRY RecordingBlit(GLint x0, GLint y0, GLint x1, GLint y1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
                              GLbitfield mask, GLenum filter) {
    RecordedDraw copy;
    copy.kind = RecordedDraw::Copy;
    copy.state = CurrentState();
    copy.readFramebuffer = GLuint(Integer(GL_READ_FRAMEBUFFER_BINDING));
    const GLint from[4] = {x0, y0, x1, y1}, to[4] = {dx0, dy0, dx1, dy1};
    std::copy(from, from + 4, copy.from);
    std::copy(to, to + 4, copy.to);
    copy.mask = mask;
    copy.filter = filter;
    frame->draws.push_back(copy);
    realBlit(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter);
}

// Raises the version of the buffer bound to the target, so the next Snapshot copies it anew.
// Uploads to targets other than vertex and index buffers are not counted.
void Written(GLenum target) {
    const GLenum binding = target == GL_ARRAY_BUFFER           ? GL_ARRAY_BUFFER_BINDING
                           : target == GL_ELEMENT_ARRAY_BUFFER ? GL_ELEMENT_ARRAY_BUFFER_BINDING
                                                               : 0;
    if (binding) ++writes[GLuint(Integer(binding))];
}

void GLAPIENTRY RecordingBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    Written(target);
    realBufferData(target, size, data, usage);
}

void GLAPIENTRY RecordingBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    Written(target);
    realBufferSubData(target, offset, size, data);
}

// The colour and depth textures of every framebuffer the frame drew into or copied from.
void RecordFramebuffers(Recording& recorded) {
    // A set, so a framebuffer used by many draws is examined once.
    std::set<GLuint> used;
    for (const RecordedFrame& each : recorded.frames)
        for (const RecordedDraw& draw : each.draws) {
            used.insert(draw.state.framebuffer);
            if (draw.kind == RecordedDraw::Copy) used.insert(draw.readFramebuffer);
        }
    // Framebuffer 0 is the window's own and has no textures attached to describe.
    used.erase(0);
    // The read binding is used for the inspection, which leaves the framebuffer the engine draws
    // into bound.
    const GLint previous = Integer(GL_READ_FRAMEBUFFER_BINDING);
    for (GLuint name : used) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
        RecordedFramebuffer& kept = recorded.framebuffers[name];
        auto textureAt = [](GLenum attachment) {
            GLint type = 0, object = 0;
            glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment,
                                                  GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
            glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment,
                                                  GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &object);
            // A renderbuffer or an empty attachment point counts as 0, no texture.
            return type == GL_TEXTURE ? GLuint(object) : 0;
        };
        kept.colour = textureAt(GL_COLOR_ATTACHMENT0);
        kept.depth = textureAt(GL_DEPTH_ATTACHMENT);
        const GLuint stencil = textureAt(GL_STENCIL_ATTACHMENT);
        // One texture behind both depth and stencil has to be attached again at the combined
        // point, or the stencil part would be missing.
        if (kept.depth && stencil == kept.depth) kept.depthAttachment = GL_DEPTH_STENCIL_ATTACHMENT;
        // The mark tells RecordTextures not to read the picture back, since the frame's own draws
        // make it. The lookup also adds attachments that no draw ever sampled.
        for (GLuint texture : {kept.colour, kept.depth})
            if (texture) recorded.textures[texture].renderTarget = true;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
}

// Sizes, formats and sampling of every texture the frame used, and the pictures of those it did
// not draw into.
void RecordTextures(Recording& recorded) {
    const GLint unit = Integer(GL_ACTIVE_TEXTURE);
    glActiveTexture(GL_TEXTURE0);
    const GLint previous2D = Integer(GL_TEXTURE_BINDING_2D);
    const GLint previousMultisample = Integer(GL_TEXTURE_BINDING_2D_MULTISAMPLE);
    for (auto& [name, texture] : recorded.textures) {
        // A texture binds to the one target it was made for: a multisampled colour or depth
        // attachment refuses the plain one.
        while (glGetError() != GL_NO_ERROR) {
        }
        // Earlier errors were drained just above, so an error now can only come from this bind. A
        // refused bind leaves the old texture in place, hence the second bind to the target found.
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, name);
        texture.target = glGetError() == GL_NO_ERROR ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
        glBindTexture(texture.target, name);
        glGetTexLevelParameteriv(texture.target, 0, GL_TEXTURE_WIDTH, &texture.width);
        glGetTexLevelParameteriv(texture.target, 0, GL_TEXTURE_HEIGHT, &texture.height);
        glGetTexLevelParameteriv(texture.target, 0, GL_TEXTURE_INTERNAL_FORMAT, &texture.internalFormat);
        // Multisampled textures have no filters or wrapping and cannot be read with glGetTexImage,
        // so size, format and sample count are all that is kept.
        if (texture.target == GL_TEXTURE_2D_MULTISAMPLE) {
            glGetTexLevelParameteriv(texture.target, 0, GL_TEXTURE_SAMPLES, &texture.samples);
            continue;
        }
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &texture.minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &texture.magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &texture.wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &texture.wrapT);
        // Mipmaps are not made again each frame: the bare program samples the picture itself.
        if (texture.minFilter != GL_NEAREST) texture.minFilter = GL_LINEAR;
        if (texture.renderTarget) continue;
        const PixelFormat pixels = PixelFormatOf(texture.internalFormat);
        // A picture GL keeps in a form of its own is read back and given again as plain RGBA.
        if (pixels.format == GL_RGBA && pixels.type == GL_UNSIGNED_BYTE) texture.internalFormat = GL_RGBA8;
        texture.pixels.resize(size_t(texture.width) * size_t(texture.height) * pixels.bytes);
        // Rows are to be packed without gaps, as the vector is sized for exactly that. At an
        // alignment of 8, a row of 3 RGBA pixels would grow from 12 to 16 bytes and run past the
        // end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, pixels.format, pixels.type, texture.pixels.data());
    }
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, GLuint(previousMultisample));
    glBindTexture(GL_TEXTURE_2D, GLuint(previous2D));
    glActiveTexture(GLenum(unit));
}

} // namespace

// Says how to read back a texture of the given internal format, and how many bytes a pixel takes
// that way. Integer textures need the integer form of the format, as GL refuses the plain one.
// Formats not listed get the initial values of PixelFormat.
PixelFormat PixelFormatOf(GLint internalFormat) {
    switch (internalFormat) {
    case GL_RGBA32UI:
        return {GL_RGBA_INTEGER, GL_UNSIGNED_INT, 16};
    case GL_RGBA32F:
        return {GL_RGBA, GL_FLOAT, 16};
    case GL_DEPTH24_STENCIL8:
        return {GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4};
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_COMPONENT16:
    case GL_DEPTH_COMPONENT24:
    case GL_DEPTH_COMPONENT32:
    case GL_DEPTH_COMPONENT32F:
        return {GL_DEPTH_COMPONENT, GL_FLOAT, 4};
    default:
        return {};
    }
}

// Being defined in the program, this is found before the library's function of the same name. It
// records first and draws afterwards, so the state it reads is the state the draw will use.
extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    // Without a recording no GL query is made. While recording, an empty draw or one without a
    // program gives 0 and ends up among the skipped.
    const GLuint program = recording && count > 0 ? GLuint(Integer(GL_CURRENT_PROGRAM)) : 0;
    // A 2D program with 16-bit or 8-bit indices matches neither this branch nor the next, so it
    // too is counted as skipped.
    if (program && IsQuadProgram(program) && type == GL_UNSIGNED_INT) {
        std::vector<GLuint> index(static_cast<size_t>(count));
        // The pointer is an offset into the bound index buffer, so the indices have to be fetched
        // back from GL.
        glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(reinterpret_cast<uintptr_t>(indices)),
                           GLsizeiptr(count) * 4, index.data());
        RecordQuads(program, mode, index);
    } else if (program && !IsQuadProgram(program)) {
        RecordedDraw draw;
        draw.mode = mode;
        draw.indexed = true;
        draw.indexType = type;
        // Kept as a byte offset, to be applied to the snapshot of the index buffer.
        draw.indexOffset = size_t(reinterpret_cast<uintptr_t>(indices));
        draw.count = count;
        RecordProgramDraw(program, std::move(draw));
    } else if (recording) {
        ++recording->skippedDraws;
    }
    // Outside the branches on purpose: the picture must be drawn whether or not the call could be
    // recorded.
    RealDrawElements()(mode, count, type, indices);
}

// A range is written out as indices for a 2D program, first = 6 and count = 3 giving 6, 7, 8, so
// that both kinds of draw go through RecordQuads.
extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    const GLuint program = recording && count > 0 ? GLuint(Integer(GL_CURRENT_PROGRAM)) : 0;
    if (program && IsQuadProgram(program)) {
        std::vector<GLuint> index(static_cast<size_t>(count));
        for (GLsizei i = 0; i < count; ++i)
            index[size_t(i)] = GLuint(first + i);
        RecordQuads(program, mode, index);
    } else if (program) {
        RecordedDraw draw;
        draw.mode = mode;
        draw.first = first;
        draw.count = count;
        RecordProgramDraw(program, std::move(draw));
    } else if (recording) {
        ++recording->skippedDraws;
    }
    RealDrawArrays()(mode, first, count);
}

// Pictures given to GL while the frame is drawn (a video's planes) are given again by the replay
// every frame; an upload from a buffer object or of rows not packed as GL packs them by default
// is counted among the skipped.
void RecordUpload(bool whole, GLint internalFormat, GLint x, GLint y, GLsizei width, GLsizei height,
                  GLenum format, GLenum type, const void* pixels) {
    // Zero components, or a zero size below, stand for a layout whose rows could not be measured.
    const size_t components = format == GL_RGBA || format == GL_BGRA || format == GL_RGBA_INTEGER ? 4
                              : format == GL_RGB || format == GL_BGR                              ? 3
                              : format == GL_RG || format == GL_LUMINANCE_ALPHA                   ? 2
                              : format == GL_RED || format == GL_ALPHA || format == GL_LUMINANCE  ? 1
                                                                                                  : 0;
    const size_t size = type == GL_UNSIGNED_BYTE ? 1 : type == GL_FLOAT || type == GL_UNSIGNED_INT ? 4 : 0;
    const size_t alignment = size_t(Integer(GL_UNPACK_ALIGNMENT));
    // A null pointer carries no picture to copy, and with an unpack buffer bound the pointer is an
    // offset that must not be read as an address.
    if (!components || !size || !pixels || Integer(GL_PIXEL_UNPACK_BUFFER_BINDING) || Integer(GL_UNPACK_ROW_LENGTH) ||
        Integer(GL_UNPACK_SKIP_ROWS) || Integer(GL_UNPACK_SKIP_PIXELS)) {
        ++recording->skippedDraws;
        return;
    }
    RecordedDraw upload;
    upload.kind = RecordedDraw::Upload;
    // The texture bound on the active unit, which is the one the upload writes to.
    upload.texture = GLuint(Integer(GL_TEXTURE_BINDING_2D));
    upload.whole = whole;
    upload.internalFormat = internalFormat;
    const GLint rectangle[4] = {x, y, width, height};
    std::copy(rectangle, rectangle + 4, upload.rectangle);
    upload.format = format;
    upload.type = type;
    upload.alignment = GLint(alignment);
    // Rounds a row up to the alignment: 5 RGB pixels take 15 bytes, which become 16 at alignment
    // 4. The padding is copied too, so the pixels fit only together with the alignment stored
    // above.
    const size_t row = (size_t(width) * components * size + alignment - 1) / alignment * alignment;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    upload.pixels.assign(bytes, bytes + row * size_t(height));
    recording->textures[upload.texture];
    frame->draws.push_back(std::move(upload));
}

extern "C" void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels) {
    using TexImage = void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    static const TexImage real = Real<TexImage>("glTexImage2D");
    // The base level of a 2D texture alone is recorded; mipmap levels and other targets are
    // counted as skipped. The test happens here because RecordUpload is not told target or level.
    if (recording && target == GL_TEXTURE_2D && level == 0)
        RecordUpload(true, internalFormat, 0, 0, width, height, format, type, pixels);
    else if (recording)
        ++recording->skippedDraws;
    real(target, level, internalFormat, width, height, border, format, type, pixels);
}

extern "C" void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                GLenum format, GLenum type, const void* pixels) {
    using TexSubImage = void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    static const TexSubImage real = Real<TexSubImage>("glTexSubImage2D");
    // Passes false and no internal format, since this replaces a rectangle inside storage that
    // already exists.
    if (recording && target == GL_TEXTURE_2D && level == 0)
        RecordUpload(false, 0, x, y, width, height, format, type, pixels);
    else if (recording)
        ++recording->skippedDraws;
    real(target, level, x, y, width, height, format, type, pixels);
}

extern "C" void glClear(GLbitfield mask) {
    // A clear of the stencil alone leaves no entry, and the stencil bit is dropped from a mixed
    // mask.
    if (recording && (mask & (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT))) {
        RecordedDraw clear;
        clear.kind = RecordedDraw::Clear;
        // Scissor box, viewport framebuffer and write masks matter for a clear as well, because GL
        // limits it by scissor and masks.
        clear.state = CurrentState();
        clear.mask = mask & (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.clearColor);
        glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clear.clearDepth);
        frame->draws.push_back(clear);
    }
    // The library gets the full mask, stencil included.
    RealClear()(mask);
}

// GLEW must be initialised already, as its pointers are saved here. Each start needs a
// StopRecording before the next one; a second start in a row would save the recorder's own
// functions as the real ones, and they would call themselves.
void StartRecording() {
    recording = new Recording;
    frame = &recording->frames.emplace_back();
    // Versions count from the start of a recording, and the snapshot indices refer to one
    // recording's buffers, so neither may carry over into the next.
    writes.clear();
    snapshots.clear();
    realBlit = __glewBlitFramebuffer;
    __glewBlitFramebuffer = RecordingBlit;
    realBufferData = __glewBufferData;
    __glewBufferData = RecordingBufferData;
    realBufferSubData = __glewBufferSubData;
    __glewBufferSubData = RecordingBufferSubData;
}

// To be called between two frames while a recording is running. The upload counts are kept, so a
// buffer left unchanged since the last frame is not copied again.
void NextRecordedFrame() {
    frame = &recording->frames.emplace_back();
}

// The context must still be current, as textures are described and read back only now. They are
// kept as they are at the end of the recording, unlike buffers, which are copied at each draw.
Recording StopRecording() {
    __glewBlitFramebuffer = realBlit;
    __glewBufferData = realBufferData;
    __glewBufferSubData = realBufferSubData;
    Recording recorded = std::move(*recording);
    delete recording;
    // From here on the GL entries only pass calls on, so nothing done while reading back can end
    // up in the result.
    recording = nullptr;
    frame = nullptr;
    // Has to come before RecordTextures, which relies on the render targets being marked and on
    // the attachments being in the list.
    RecordFramebuffers(recorded);
    RecordTextures(recorded);
    return recorded;
}
