// The frame's copy of the render target into a 1280x720 window on SDL's offscreen driver (Mesa
// llvmpipe), the way the copy stage draws it: a textured quad with source-alpha blending, the
// same quad without blending (an opaque target), glBlitFramebuffer, and the unblended quad
// sampled nearest (as an unscaled target is copied). Arg 0 is the target's width: 640 (the
// demo's 640x360, stretched linearly) or 1280 (one texel to the pixel).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

namespace {

// Opens a window with a GL context, fills a texture with a pattern and times copying it to the
// window in one of four ways. FrameCopy drives a CopyWindow in a fixed order: Open builds the GL
// objects, Copy draws and presents one frame, Close tears down. The filter is chosen once in Open,
// while blending or blitting is chosen in each Copy. Untimed copies come first, and glFinish ends
// each timed one so that the drawing itself is measured.
constexpr int kWidth = 1280, kHeight = 720;

// The values are passed as the benchmark's second argument and cast back, so they show up as
// numbers in the run names. Copy treats kNearest like kUnblended; the difference lies in the
// filter that Open sets.
enum CopyKind { kBlended = 0, kUnblended = 1, kBlit = 2, kNearest = 3 };

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Holds the window, its context and the GL objects. There is no destructor, so the user must call
// Close, also after an Open that failed.
struct CopyWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0, texture = 0, framebuffer = 0, buffer = 0;
    int targetWidth = 0, targetHeight = 0;

    bool Open(int width, bool nearest) {
        // Must precede SDL_Init, which picks the video driver; the final 1 replaces a value
        // already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("copy", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!window || !(context = SDL_GL_CreateContext(window))) return false;
        glewExperimental = GL_TRUE;
        // Needs a current context to look up the GL functions; creating the context above made it
        // current.
        glewInit();
        targetWidth = width;
        // Keeps the window's proportions: 640 * 720 / 1280 = 360, and 1280 gives 720. Multiplying
        // first avoids losing the fraction in integer division.
        targetHeight = width * kHeight / kWidth;
        std::vector<unsigned char> pixels(size_t(targetWidth) * targetHeight * 4);
        // Each fourth byte is alpha and stays 255, so the blended copy yields the same picture as
        // the unblended one. The others wrap at 256: byte 40 becomes 280 - 256 = 24.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 4 == 3 ? 255 : (unsigned char)(i * 7);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Only level 0 is uploaded, and the default minifying filter expects mipmaps; without this
        // line the texture would be incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetWidth, targetHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        // Wraps the same texture, without copying it, because a blit reads from a framebuffer and
        // not from a texture.
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, "#version 110\nattribute vec2 position; attribute vec2 uv;"
                                                          "varying vec2 v; void main() { v = uv;"
                                                          "gl_Position = vec4(position, 0.0, 1.0); }"));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, "#version 110\nuniform sampler2D texel; varying vec2 v;"
                                                            "void main() { gl_FragColor = texture2D(texel, v); }"));
        // Locations take effect at linking, so they are bound before it. Copy relies on 0 being
        // the position and 1 the texture coordinate.
        glBindAttribLocation(program, 0, "position");
        glBindAttribLocation(program, 1, "uv");
        glLinkProgram(program);
        // Two triangles of three vertices, each x, y, u, v. The lower left corner (-1, -1) takes
        // texel corner (0, 0), the same orientation as the blit.
        const float quad[24] = {-1, 1, 0, 1, 1, 1, 1, 1, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, -1, -1, 0, 0};
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glViewport(0, 0, kWidth, kHeight);
        return true;
    }

    void Copy(CopyKind kind) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (kind == kBlit) {
            // Replaces only the read side; the draw side stays the window, bound above.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glBlitFramebuffer(0, 0, targetWidth, targetHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT,
                              targetWidth == kWidth ? GL_NEAREST : GL_LINEAR);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        } else {
            if (kind == kBlended) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            glUseProgram(program);
            glBindTexture(GL_TEXTURE_2D, texture);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
            // A vertex is four floats, 16 bytes; the texture coordinate starts after the first
            // two, at byte 8.
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
        SDL_GL_SwapWindow(window);
    }

    // Copes with a partly finished Open by testing each handle. The context goes before its window
    // and takes the GL objects with it.
    void Close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

void FrameCopy(benchmark::State& state) {
    CopyWindow copy;
    const auto kind = CopyKind(state.range(1));
    if (!copy.Open(int(state.range(0)), kind == kNearest)) {
        state.SkipWithError("no window");
        copy.Close();
        return;
    }
    // Lets one-time costs of the first frames pass before timing; the glFinish after it keeps
    // their queued work out of the first timed iteration.
    for (int i = 0; i < 30; ++i) copy.Copy(kind);
    glFinish();
    for (auto _ : state) {
        copy.Copy(kind);
        // GL calls may return before the drawing is done, so without this wait an iteration could
        // time little more than the queueing.
        glFinish();
    }
    copy.Close();
}
// Two widths times four kinds make eight runs, each with its own window. Real time is used because
// a software renderer may draw on threads other than the one whose CPU time is measured.
BENCHMARK(FrameCopy)
    ->ArgNames({"target", "kind"})
    ->ArgsProduct({{640, 1280}, {kBlended, kUnblended, kBlit, kNearest}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);

} // namespace
