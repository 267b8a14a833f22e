// SceneReplayWindow: recorded frames drawn again by a program of its own (SceneReplay.h).
#include "bench/SceneReplay.h"

#include "bench/BareGLWindow.h"

#include <iterator>

namespace {

// Positions go to gl_Position unchanged, with no matrix, so a quad's vertices must already be in
// clip space. A depth of 0.0 with w at 1.0 puts every quad at the same depth.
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

// One small program for each kind of quad, as a bare program draws them: a colour, a picture
// tinted, and glyphs whose coverage of the body is in red and of the border in green.
const char* const kFragmentShaders[] = {R"(#version 130
in vec2 texel;
in vec4 tint;
out vec4 colour;
void main() {
    colour = tint;
})",
                                        R"(#version 130
uniform sampler2D picture;
in vec2 texel;
in vec4 tint;
out vec4 colour;
void main() {
    colour = texture(picture, texel) * tint;
})",
                                        R"(#version 130
uniform sampler2D picture;
uniform vec4 border;
in vec2 texel;
in vec4 tint;
out vec4 colour;
void main() {
    vec4 t = texture(picture, texel);
    colour = t.r * tint + t.g * border;
})"};

// Returns 0 when the text does not compile, and the failed shader is deleted here, so a caller has
// nothing to release.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A program of the shaders given, their inputs at the locations given; 0 when it does not link.
GLuint Link(const std::vector<std::pair<GLenum, std::string>>& shaders,
            const std::vector<std::pair<std::string, GLint>>& attributes) {
    const GLuint program = glCreateProgram();
    for (const auto& [kind, text] : shaders) {
        const GLuint shader = Compile(kind, text.c_str());
        if (!shader) {
            // Shaders attached in earlier turns of the loop were already marked for deletion, so
            // deleting the program frees them with it.
            glDeleteProgram(program);
            return 0;
        }
        glAttachShader(program, shader);
        // Deletion is only marked here: GL keeps an attached shader until the program it belongs
        // to is gone, so nobody has to hold its name.
        glDeleteShader(shader);
    }
    // Bindings take effect only at the next link, so they come before glLinkProgram. A location
    // below 0 is no slot that can be bound, and as a GLuint it would turn into a huge index that
    // GL refuses.
    for (const auto& [name, location] : attributes)
        if (location >= 0) glBindAttribLocation(program, GLuint(location), name.c_str());
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Hands the flag back so that a caller can set the state that matters only while the capability is
// on, in the same if.
bool Enable(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
    return on;
}

// The new texture takes its size, format and filters from the recording; the caller owns the name
// returned.
GLuint MakeTexture(const RecordedTexture& recorded) {
    GLuint own = 0;
    glGenTextures(1, &own);
    glBindTexture(recorded.target, own);
    // A multisample texture has no filters or wrap modes to set and cannot be given pixels from
    // memory, so it gets its storage and nothing more.
    if (recorded.target == GL_TEXTURE_2D_MULTISAMPLE) {
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, recorded.samples, GLenum(recorded.internalFormat),
                                recorded.width, recorded.height, GL_FALSE);
        return own;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, recorded.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, recorded.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, recorded.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, recorded.wrapT);
    const PixelFormat pixels = PixelFormatOf(recorded.internalFormat);
    // Rows are read without padding. At GL's default alignment of 4, a row of three one-byte
    // pixels would be taken as 4 bytes and each later row would start one byte too late.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Without pixels, nullptr reserves the storage and leaves its content undefined, which suits a
    // texture that is drawn into before it is sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, recorded.internalFormat, recorded.width, recorded.height, 0, pixels.format,
                 pixels.type,
                 recorded.pixels.empty() ? nullptr : recorded.pixels.data());
    return own;
}

// Sets the uniform on the program in use, so glUseProgram must come first. A location of -1, given
// for a name the linked program does not have, is silently ignored by GL.
void SetUniform(GLint location, const RecordedUniform& uniform) {
    // The words are the values' raw bits, so they are reinterpreted and not converted: 1.0f is
    // kept as 0x3F800000 and must reach GL as that pattern. The count is in elements, not words: a
    // vec3 array of count 2 takes 6 words.
    const auto* f = reinterpret_cast<const GLfloat*>(uniform.words.data());
    const auto* i = reinterpret_cast<const GLint*>(uniform.words.data());
    const GLuint* u = uniform.words.data();
    const GLsizei n = uniform.count;
    switch (uniform.type) {
    case GL_FLOAT: glUniform1fv(location, n, f); break;
    case GL_FLOAT_VEC2: glUniform2fv(location, n, f); break;
    case GL_FLOAT_VEC3: glUniform3fv(location, n, f); break;
    case GL_FLOAT_VEC4: glUniform4fv(location, n, f); break;
    case GL_FLOAT_MAT2: glUniformMatrix2fv(location, n, GL_FALSE, f); break;
    case GL_FLOAT_MAT3: glUniformMatrix3fv(location, n, GL_FALSE, f); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(location, n, GL_FALSE, f); break;
    case GL_UNSIGNED_INT: glUniform1uiv(location, n, u); break;
    case GL_UNSIGNED_INT_VEC2: glUniform2uiv(location, n, u); break;
    case GL_UNSIGNED_INT_VEC3: glUniform3uiv(location, n, u); break;
    case GL_UNSIGNED_INT_VEC4: glUniform4uiv(location, n, u); break;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2: glUniform2iv(location, n, i); break;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3: glUniform3iv(location, n, i); break;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4: glUniform4iv(location, n, i); break;
    default: glUniform1iv(location, n, i); break; // ints, bools and samplers
    }
}

} // namespace

// The recording is kept by pointer and the uniform locations are keyed by the addresses of its
// draws, so it must outlive this window's use and its vectors must not change meanwhile. After a
// false return, what was made so far stays in the members for Close to release.
bool SceneReplayWindow::Open(int width, int height, const Recording& recorded) {
    recording = &recorded;
    if (!OpenBareGLContext(width, height, window, context)) return false;
    // The index is both the QuadKind and the place in kFragmentShaders, so the two orders must
    // agree: 0 is colour, 1 picture, 2 glyphs.
    for (size_t kind = 0; kind < std::size(quadPrograms); ++kind) {
        quadPrograms[kind] = Link({{GL_VERTEX_SHADER, kVertexShader}, {GL_FRAGMENT_SHADER, kFragmentShaders[kind]}},
                                  {{"position", 0}, {"uv", 1}, {"color", 2}});
        if (!quadPrograms[kind]) return false;
    }
    borderLocation = glGetUniformLocation(quadPrograms[kGlyphQuads], "border");

    for (const auto& [name, recordedProgram] : recorded.programs) {
        const GLuint own = Link(recordedProgram.shaders, recordedProgram.attributes);
        if (!own) return false;
        programs[name] = own;
    }
    // Textures come before framebuffers, which look up both the recorded target and the own
    // texture name when attaching.
    for (const auto& [name, recordedTexture] : recorded.textures)
        textures[name] = MakeTexture(recordedTexture);
    for (const auto& [name, attachments] : recorded.framebuffers) {
        GLuint own = 0;
        glGenFramebuffers(1, &own);
        glBindFramebuffer(GL_FRAMEBUFFER, own);
        // A name of 0 means no such attachment and is skipped below, so a target without depth
        // gets its colour alone.
        const std::pair<GLenum, GLuint> attached[] = {{GL_COLOR_ATTACHMENT0, attachments.colour},
                                                      {attachments.depthAttachment, attachments.depth}};
        for (const auto& [point, texture] : attached)
            if (texture)
                glFramebufferTexture2D(GL_FRAMEBUFFER, point, recorded.textures.at(texture).target,
                                       textures[texture], 0);
        framebuffers[name] = own;
    }
    // The frame's clears cover what its last frame drew: each target starts wholly cleared, as
    // the player's did when it was made.
    for (const RecordedFrame& each : recorded.frames)
        for (const RecordedDraw& draw : each.draws) {
            // Clears of framebuffer 0 are left out, as the window itself needs no preparing here.
            if (draw.kind != RecordedDraw::Clear || !draw.state.framebuffer) continue;
            RecordedState whole = draw.state;
            // glClear obeys the scissor box. A recorded clear of 100 by 100 pixels in an 800 by
            // 600 target would leave the rest undefined, so the box is dropped in a copy of the
            // state; the recording stays as it was.
            whole.scissor = false;
            Apply(whole);
            glClearColor(draw.clearColor[0], draw.clearColor[1], draw.clearColor[2], draw.clearColor[3]);
            glClearDepth(draw.clearDepth);
            glClear(draw.mask);
        }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Buffers the frame did not write are the model's meshes: given to GL once, as a bare
    // program keeps them.
    for (const RecordedBuffer& recordedBuffer : recorded.buffers) {
        // Streamed buffers get an object and their bytes here too, which keeps this vector's
        // indices equal to those of Recording::buffers. GL buffers are not tied to a target, so
        // index data can be loaded through GL_ARRAY_BUFFER as well.
        GLuint own = 0;
        glGenBuffers(1, &own);
        glBindBuffer(GL_ARRAY_BUFFER, own);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(recordedBuffer.bytes.size()), recordedBuffer.bytes.data(),
                     GL_STATIC_DRAW);
        buffers.push_back(own);
    }
    for (const RecordedFrame& each : recorded.frames)
        for (const RecordedDraw& draw : each.draws) {
            if (draw.kind != RecordedDraw::Program) continue;
            // One location is stored per uniform, in the order of draw.uniforms, even when it is
            // -1, because DrawProgram pairs the two lists by index. Looking names up here keeps
            // string searches out of the frames.
            std::vector<GLint>& locations = uniformLocations[&draw];
            for (const RecordedUniform& uniform : draw.uniforms)
                locations.push_back(glGetUniformLocation(programs[draw.program], uniform.name.c_str()));
            for (const RecordedSampling& sampling : draw.samplings) {
                // Draws with the same pair of filters share one sampler. A minFilter of 0 stands
                // for no sampler object, so no entry is made and DrawProgram's lookup misses on
                // purpose.
                if (!sampling.minFilter || samplers.count({sampling.minFilter, sampling.magFilter})) continue;
                GLuint sampler = 0;
                glGenSamplers(1, &sampler);
                glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, sampling.minFilter);
                glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, sampling.magFilter);
                samplers[{sampling.minFilter, sampling.magFilter}] = sampler;
            }
        }
    glGenSamplers(1, &nearestSampler);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Program draws get a vertex array of their own, so the inputs they keep changing never
    // disturb the quads' layout, which is set once below.
    glGenVertexArrays(1, &programArray);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so this binding
    // must come first. Frame can then refill vertexBuffer without describing its layout again.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Eight floats make 32 bytes a vertex: position at byte 0, uv at 8 and colour at 16, on the
    // locations 0, 1 and 2 that the quad programs were linked with.
    constexpr GLsizei kStride = 8 * sizeof(float);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(4 * sizeof(float)));
    for (GLuint input = 0; input < 3; ++input)
        glEnableVertexAttribArray(input);
    return true;
}

// A name that is not in the map gives 0, the window's own framebuffer. It uses find because
// operator[] would add an entry for each miss.
GLuint SceneReplayWindow::Framebuffer(GLuint recorded) const {
    const auto own = framebuffers.find(recorded);
    return own == framebuffers.end() ? 0 : own->second;
}

// Sets the whole recorded state before each clear, draw or copy, so nothing depends on what the
// draw before it left. Parameters of a disabled capability are skipped, as GL does not use them.
void SceneReplayWindow::Apply(const RecordedState& state) {
    // Only the draw binding changes; the read binding is set by Copy when it needs one.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer(state.framebuffer));
    glViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    if (Enable(GL_SCISSOR_TEST, state.scissor))
        glScissor(state.scissorBox[0], state.scissorBox[1], state.scissorBox[2], state.scissorBox[3]);
    if (Enable(GL_BLEND, state.blend))
        glBlendFuncSeparate(GLenum(state.blendFunc[0]), GLenum(state.blendFunc[1]), GLenum(state.blendFunc[2]),
                            GLenum(state.blendFunc[3]));
    if (Enable(GL_DEPTH_TEST, state.depthTest)) glDepthFunc(GLenum(state.depthFunc));
    // The depth and colour masks are set whatever the tests are, since glClear obeys them too.
    glDepthMask(state.depthMask);
    if (Enable(GL_CULL_FACE, state.cull)) {
        glCullFace(GLenum(state.cullFace));
        glFrontFace(GLenum(state.frontFace));
    }
    glColorMask(state.colorMask[0], state.colorMask[1], state.colorMask[2], state.colorMask[3]);
}

void SceneReplayWindow::DrawQuads(const RecordedDraw& draw) {
    const auto texture = textures.find(draw.texture);
    // The lookup is tested first: texture 0 has no entry and gives kColourQuads, while a known
    // texture gives glyphs or a picture by the flag.
    const int kind = texture == textures.end() ? kColourQuads : draw.glyphs ? kGlyphQuads : kPictureQuads;
    glUseProgram(quadPrograms[kind]);
    if (draw.glyphs) glUniform4fv(borderLocation, 1, draw.border);
    glBindVertexArray(vertexArray);
    // The programs' picture sampler is never assigned, so it keeps its initial value 0, and the
    // texture must be on unit 0.
    glActiveTexture(GL_TEXTURE0);
    if (kind != kColourQuads) glBindTexture(GL_TEXTURE_2D, texture->second);
    // Sampler 0 brings back the texture's own filters. It has to be bound explicitly, because a
    // program draw may have left a sampler on this unit.
    glBindSampler(0, draw.nearest ? nearestSampler : 0);
    glDrawArrays(draw.mode, GLint(draw.firstVertex), GLsizei(draw.vertexCount));
}

// Relies on Open having stored this very draw's locations, and on Frame having loaded the buffers
// that belong to this frame.
void SceneReplayWindow::DrawProgram(const RecordedDraw& draw) {
    glUseProgram(programs[draw.program]);
    glBindVertexArray(programArray);
    for (const RecordedInput& input : draw.inputs) {
        const GLuint at = GLuint(input.location);
        if (!input.enabled) {
            glDisableVertexAttribArray(at);
            // A constant input is context state and is not kept in the vertex array, so it is
            // given again at each draw.
            glVertexAttrib4fv(at, input.constant);
            continue;
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffers[input.buffer]);
        // With a buffer bound to GL_ARRAY_BUFFER, GL takes this pointer as a byte offset into it
        // and not as an address.
        const auto* offset = reinterpret_cast<const void*>(input.offset);
        if (input.integer)
            glVertexAttribIPointer(at, input.size, input.type, input.stride, offset);
        else
            glVertexAttribPointer(at, input.size, input.type, input.normalized, input.stride, offset);
        glEnableVertexAttribArray(at);
    }
    const std::vector<GLint>& locations = uniformLocations[&draw];
    for (size_t i = 0; i < draw.uniforms.size(); ++i)
        SetUniform(locations[i], draw.uniforms[i]);
    for (const RecordedSampling& sampling : draw.samplings) {
        glActiveTexture(GLenum(GL_TEXTURE0 + sampling.unit));
        glBindTexture(sampling.target, textures[sampling.texture]);
        // The pair {0, 0} is never in the map, so such a unit gets sampler 0 and uses the
        // texture's own filters.
        const auto sampler = samplers.find({sampling.minFilter, sampling.magFilter});
        glBindSampler(GLuint(sampling.unit), sampler == samplers.end() ? 0 : sampler->second);
    }
    if (draw.indexed) {
        // The element buffer binding belongs to the bound vertex array, so it must follow
        // glBindVertexArray above.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[draw.indexBuffer]);
        glDrawElements(draw.mode, draw.count, draw.indexType, reinterpret_cast<const void*>(draw.indexOffset));
    } else {
        glDrawArrays(draw.mode, draw.first, draw.count);
    }
}

// Needs a recording with at least one frame, as the index is taken modulo their number: with 3
// frames, 2 is followed by (2 + 1) % 3 = 0.
void SceneReplayWindow::Frame() {
    const size_t shown = next;
    const RecordedFrame& frame = recording->frames[shown];
    next = (next + 1) % recording->frames.size();
    // The quads' vertices and the buffers the frames wrote are given again every frame, as a
    // program that builds its frame each time gives them; the player uploads its own each frame too.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.vertices.size() * sizeof(float)), frame.vertices.data(),
                 GL_STREAM_DRAW);
    for (size_t i = 0; i < recording->buffers.size(); ++i) {
        // A streamed buffer is loaded only in the frame it belongs to, and before the draws that
        // read it. The others keep the bytes Open gave them.
        if (!recording->buffers[i].streamed || recording->buffers[i].frame != shown) continue;
        glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(recording->buffers[i].bytes.size()),
                     recording->buffers[i].bytes.data(), GL_STREAM_DRAW);
    }
    // The recorded order matters: a later draw may sample a target or a texture that an earlier
    // clear, draw, copy or upload filled.
    for (const RecordedDraw& draw : frame.draws) {
        // An upload writes to a texture and not to a framebuffer, so viewport, blending and masks
        // have no effect on it.
        if (draw.kind != RecordedDraw::Upload) Apply(draw.state);
        switch (draw.kind) {
        case RecordedDraw::Quads:
            DrawQuads(draw);
            break;
        case RecordedDraw::Program:
            DrawProgram(draw);
            break;
        case RecordedDraw::Clear:
            // Unlike the first clears in Open, this one keeps its recorded scissor, so it covers
            // only what it covered when recorded.
            glClearColor(draw.clearColor[0], draw.clearColor[1], draw.clearColor[2], draw.clearColor[3]);
            glClearDepth(draw.clearDepth);
            glClear(draw.mask);
            break;
        case RecordedDraw::Upload:
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textures[draw.texture]);
            // The alignment is global GL state, which MakeTexture and other uploads change, so
            // each upload sets its own.
            glPixelStorei(GL_UNPACK_ALIGNMENT, draw.alignment);
            // A whole upload defines the texture's storage anew and may change its size or format;
            // a partial one writes into the storage already there, at the rectangle's x and y.
            if (draw.whole)
                glTexImage2D(GL_TEXTURE_2D, 0, draw.internalFormat, draw.rectangle[2], draw.rectangle[3], 0,
                             draw.format, draw.type, draw.pixels.data());
            else
                glTexSubImage2D(GL_TEXTURE_2D, 0, draw.rectangle[0], draw.rectangle[1], draw.rectangle[2],
                                draw.rectangle[3], draw.format, draw.type, draw.pixels.data());
            break;
        case RecordedDraw::Copy:
            // Apply has already bound the destination for drawing, so only the source is bound
            // here.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer(draw.readFramebuffer));
            glBlitFramebuffer(draw.from[0], draw.from[1], draw.from[2], draw.from[3], draw.to[0], draw.to[1],
                              draw.to[2], draw.to[3], draw.mask, draw.filter);
            break;
        }
    }
    SDL_GL_SwapWindow(window);
}

// Also cleans up after an Open that stopped halfway, and a second call finds nothing left to
// release.
void SceneReplayWindow::Close() {
    for (const auto& [name, own] : framebuffers)
        glDeleteFramebuffers(1, &own);
    for (const auto& [name, own] : textures)
        glDeleteTextures(1, &own);
    for (const auto& [name, own] : programs)
        glDeleteProgram(own);
    for (const auto& [filters, own] : samplers)
        glDeleteSamplers(1, &own);
    if (!buffers.empty()) glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
    framebuffers.clear();
    textures.clear();
    programs.clear();
    samplers.clear();
    buffers.clear();
    uniformLocations.clear();
    // These tests avoid a GL call when Open got no context, where GLEW's function pointers may not
    // be loaded.
    if (nearestSampler) glDeleteSamplers(1, &nearestSampler);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (programArray) glDeleteVertexArrays(1, &programArray);
    for (GLuint& quads : quadPrograms) {
        if (quads) glDeleteProgram(quads);
        quads = 0;
    }
    // The context goes after the objects, since the deletions above need it current, and before
    // the window it was made for.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    nearestSampler = vertexBuffer = vertexArray = programArray = 0;
    context = nullptr;
    window = nullptr;
}
