// SceneReplay: the bare program a player's frames are measured against. While recording, frame by
// frame, every clear, draw, framebuffer copy and texture upload the process makes is taken down
// with the GL state it ran under. A draw of a 2D program (a "position" input, one picture at most) keeps its vertices
// already through the shader's "mvp_mat" and its "color" (and a glyph shader's "borderColor")
// and the texture on unit 0; a draw of any other program (a 3D model's passes, a video frame's
// colour conversion) keeps the program's shader texts, its uniform values, its vertex inputs and
// the textures it samples. The pictures of the textures that are not drawn into are read back.
// SceneReplayWindow then draws the frames in turn in a window of its own as a bare program would
// (a video's frame, which not every one of the player's frames shows, in as many of them): the 2D
// quads with small plain shaders, given to GL again every frame; the other draws with their own
// shaders over buffers uploaded once, save those the frame wrote; the same uploads of pixels,
// clears, render targets and copies, with nothing of the engine in between.
#pragma once

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The state a clear, draw or copy ran under.
struct RecordedState {
    GLuint framebuffer = 0; // drawn into
    GLint viewport[4] = {};
    bool scissor = false;
    GLint scissorBox[4] = {};
    bool blend = false;
    GLint blendFunc[4] = {}; // source and destination colour, source and destination alpha
    bool depthTest = false;
    GLint depthFunc = GL_LESS;
    GLboolean depthMask = GL_TRUE;
    bool cull = false;
    GLint cullFace = GL_BACK, frontFace = GL_CCW;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
};

// A vertex input of a program draw: an array in one of the recorded buffers, or a constant.
struct RecordedInput {
    GLint location = 0;
    bool enabled = false;
    GLint size = 4;
    GLenum type = GL_FLOAT;
    bool normalized = false, integer = false;
    GLsizei stride = 0;
    size_t offset = 0;
    size_t buffer = 0; // into Recording::buffers
    float constant[4] = {0, 0, 0, 1};
};

// A uniform's values as the draw saw them: count elements of the GLSL type, 32-bit words each.
struct RecordedUniform {
    std::string name;
    GLenum type = GL_FLOAT;
    GLint count = 1;
    std::vector<uint32_t> words;
};

struct RecordedSampling {
    GLint unit = 0;
    GLenum target = GL_TEXTURE_2D;
    GLuint texture = 0;
    GLint minFilter = 0, magFilter = 0; // of the sampler object bound to the unit; 0 when none
};

struct RecordedDraw {
    enum Kind { Quads, Program, Clear, Copy, Upload } kind = Quads;
    RecordedState state;
    GLenum mode = GL_TRIANGLES;
    // Quads: into RecordedFrame::vertices, 8 floats each: x, y, u, v, r, g, b, a.
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    GLuint texture = 0;   // 0: the colour alone; Upload: the texture given its pixels
    bool nearest = false; // a nearest sampler was bound on unit 0
    bool glyphs = false;  // the texture holds glyph coverage: the body's in red, the border's in green
    float border[4] = {}; // the border's colour of glyphs
    // Program: the program's draw, of indices from an element buffer or of vertices from first.
    GLuint program = 0;
    bool indexed = false;
    size_t indexBuffer = 0; // into Recording::buffers
    GLenum indexType = GL_UNSIGNED_INT;
    size_t indexOffset = 0;
    GLint first = 0;
    GLsizei count = 0;
    std::vector<RecordedInput> inputs;
    std::vector<RecordedUniform> uniforms;
    std::vector<RecordedSampling> samplings;
    // Clear: what it clears, to what.
    GLbitfield mask = 0;
    float clearColor[4] = {};
    double clearDepth = 1;
    // Copy: from the read framebuffer's rectangle to the state's framebuffer's, mask and filter above.
    GLuint readFramebuffer = 0;
    GLint from[4] = {}, to[4] = {};
    GLenum filter = GL_NEAREST;
    // Upload: pixels given to the texture while the frame was drawn, the whole picture anew or a
    // rectangle of it, each frame again.
    bool whole = false;
    GLint internalFormat = GL_RGBA8;
    GLint rectangle[4] = {}; // x, y, width, height
    GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
    GLint alignment = 4; // of the pixels' rows
    std::vector<uint8_t> pixels;
};

struct RecordedTexture {
    GLenum target = GL_TEXTURE_2D;
    GLint width = 0, height = 0, samples = 0;
    GLint internalFormat = GL_RGBA8;
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR, wrapS = GL_CLAMP_TO_EDGE, wrapT = GL_CLAMP_TO_EDGE;
    bool renderTarget = false; // attached to a recorded framebuffer: drawn, not loaded
    std::vector<uint8_t> pixels;
};

// A buffer's bytes as the program draws read them; streamed when the frame itself wrote them.
struct RecordedBuffer {
    std::vector<uint8_t> bytes;
    bool streamed = false;
    size_t frame = 0; // of the first draw that read them
};

struct RecordedProgram {
    std::vector<std::pair<GLenum, std::string>> shaders; // kind and text
    std::vector<std::pair<std::string, GLint>> attributes; // name and location
};

struct RecordedFramebuffer {
    GLuint colour = 0, depth = 0; // textures; 0 when none
    GLenum depthAttachment = GL_DEPTH_ATTACHMENT;
};

struct RecordedFrame {
    std::vector<RecordedDraw> draws;
    std::vector<float> vertices;
};

struct Recording {
    std::vector<RecordedFrame> frames;
    std::vector<RecordedBuffer> buffers;
    std::map<GLuint, RecordedTexture> textures;
    std::map<GLuint, RecordedProgram> programs;
    std::map<GLuint, RecordedFramebuffer> framebuffers;
    int skippedDraws = 0; // draws and uploads of a kind the replay does not make
};

// How the pixels of a texture of the internal format go to and from GL.
struct PixelFormat {
    GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
    size_t bytes = 4; // per pixel
};
PixelFormat PixelFormatOf(GLint internalFormat);

// Starts taking down draws into a first frame, and NextRecordedFrame into the next; StopRecording
// ends it and reads back what the draws used.
void StartRecording();
void NextRecordedFrame();
Recording StopRecording();

struct SceneReplayWindow {
    // False when no window, context or shader could be made.
    bool Open(int width, int height, const Recording& recording);
    // Draws the next recorded frame, the first after the last, and swaps.
    void Frame();
    void Close();

private:
    void Apply(const RecordedState& state);
    void DrawQuads(const RecordedDraw& draw);
    void DrawProgram(const RecordedDraw& draw);
    GLuint Framebuffer(GLuint recorded) const;

    const Recording* recording = nullptr;
    size_t next = 0; // the frame drawn next
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    enum QuadKind { kColourQuads, kPictureQuads, kGlyphQuads };
    GLuint quadPrograms[3] = {};
    GLuint vertexArray = 0, vertexBuffer = 0, nearestSampler = 0;
    GLuint programArray = 0; // the vertex inputs of the program draws
    GLint borderLocation = -1;
    std::map<GLuint, GLuint> textures;     // recorded name -> own texture
    std::map<GLuint, GLuint> framebuffers; // recorded name -> own framebuffer
    std::map<GLuint, GLuint> programs;     // recorded name -> own program
    std::vector<GLuint> buffers;           // as Recording::buffers
    std::map<const RecordedDraw*, std::vector<GLint>> uniformLocations; // per program draw
    std::map<std::pair<GLint, GLint>, GLuint> samplers; // by filters
};
