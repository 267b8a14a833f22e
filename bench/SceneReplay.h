// SceneReplay: the bare program a player frame is measured against. While recording, every
// triangle draw and clear the process makes is taken down with the GL state it ran under (target
// framebuffer, viewport, scissor, blending, the texture on unit 0 and its sampling), its vertices
// already through the shader's "mvp_mat" and its "color" (and a glyph shader's "borderColor");
// the pictures of the textures it
// sampled are read back. SceneReplayWindow then draws the same pictures with one plain shader
// in a window of its own: the same textures, quads (given to GL again every frame), blending,
// render targets and the stretched copy into the window, with nothing of the engine in between.
#pragma once

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <vector>

struct RecordedDraw {
    bool clear = false; // a clear of the target with clearColor instead of a draw
    float clearColor[4] = {};
    GLenum mode = GL_TRIANGLES;
    GLuint framebuffer = 0;
    GLint viewport[4] = {};
    bool scissor = false;
    GLint scissorBox[4] = {};
    bool blend = false;
    GLint blendFunc[4] = {}; // source and destination colour, source and destination alpha
    GLuint texture = 0;      // 0: the colour alone
    bool nearest = false;    // a nearest sampler was bound on unit 0
    bool glyphs = false;     // the texture holds glyph coverage: the body's in red, the border's in green
    float border[4] = {};    // the border's colour of glyphs
    size_t firstVertex = 0;  // into RecordedFrame::vertices, 8 floats each: x, y, u, v, r, g, b, a
    size_t vertexCount = 0;
};

struct RecordedTexture {
    GLint width = 0, height = 0;
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    bool renderTarget = false; // the colour buffer of a recorded framebuffer: drawn, not loaded
    std::vector<uint8_t> pixels;
};

struct RecordedFrame {
    std::vector<RecordedDraw> draws;
    std::vector<float> vertices;
    std::map<GLuint, RecordedTexture> textures;
    std::map<GLuint, GLuint> framebufferTextures; // framebuffer -> its colour texture
    int skippedDraws = 0;                        // draws of programs without a "position" input
};

// Starts taking down draws; StopRecording ends it and reads back the textures the draws used.
void StartRecording();
RecordedFrame StopRecording();

struct SceneReplayWindow {
    // False when no window, context or shader could be made.
    bool Open(int width, int height, const RecordedFrame& frame);
    // Draws the recorded frame and swaps.
    void Frame();
    void Close();

private:
    const RecordedFrame* frame = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0, vertexArray = 0, vertexBuffer = 0, nearestSampler = 0;
    GLint textureLocation = -1, texturedLocation = -1, glyphsLocation = -1, borderLocation = -1;
    std::map<GLuint, GLuint> textures;     // recorded name -> own texture
    std::map<GLuint, GLuint> framebuffers; // recorded name -> own framebuffer
};
