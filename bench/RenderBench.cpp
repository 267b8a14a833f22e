// A 1080p frame of 500 sprites from 10 pictures drawn by the renderer, batched per picture
// as the engine batches, against the same quads issued raw through OpenGL in the same
// process; and the cost of one unbatched DrawTexture. Run under xvfb-run (Mesa llvmpipe).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/OwnPageAllocator.h"
#include "graphics/Matrix3.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/TFramebuffer.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTiledSprite.h"

namespace {

// kSprites has to be a multiple of kPictures: the drawing loops take kSprites / kPictures = 50
// sprites per picture, and a remainder would never be drawn. The window is 640 x 360, so a
// finished 1920 x 1080 frame is shrunk by 3 in each direction.
constexpr int32_t kRenderWidth = 1920, kRenderHeight = 1080;
constexpr int32_t kPictures = 10, kSprites = 500, kPictureSize = 64;
const uint8_t kWhite[4] = {255, 255, 255, 255};

// Built once and shared by the benchmarks, so each starts from the GL state the one before left.
// Members are destroyed in reverse order: the pictures go first, then the allocator, then the
// renderer it was built on.
struct Scene {
    SDL_Window* window = nullptr;
    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<OwnPageAllocator> allocator;
    std::vector<std::shared_ptr<TTiledSprite>> pictures;
    std::vector<float> x, y; // sprite positions, picture i owns sprites i*50 .. i*50+49

    Scene() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
        // SDL reads these attributes when the window and context are created, so setting them
        // after SDL_CreateWindow would be too late.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("render-bench", 0, 0, 640, 360, SDL_WINDOW_OPENGL);
        if (!window || !SDL_GL_CreateContext(window)) std::abort();
        SetApplicationWindow(window);
        // The context made above has to be current by now, since everything from here on works
        // through GL.
        auto* device = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(device);
        renderer = std::make_unique<GraphicsInterface>(device, false, 1, false, false, false, 640, 360);
        TRect viewport;
        if (!renderer->Init(640, 360, kRenderWidth, kRenderHeight, viewport)) std::abort();
        allocator = std::make_unique<OwnPageAllocator>(*renderer);
        SetPageAllocator(allocator.get());
        for (int32_t p = 0; p < kPictures; ++p) {
            std::vector<uint8_t> pixels(size_t(kPictureSize) * kPictureSize * 4);
            // The product wraps at 256, which gives each picture its own pattern: byte 100 is 300
            // - 256 = 44 in picture 0 and 400 - 256 = 144 in picture 1.
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * (p + 3));
            std::shared_ptr<TTiledSprite> sprite;
            renderer->CreateSpriteTexture(sprite, pixels.data(), kPictureSize, kPictureSize, 4, kPictureSize * 4, false);
            pictures.push_back(sprite);
        }
        // A fixed seed puts the sprites in the same places on each run, so timings of different
        // runs compare.
        uint32_t seed = 12345;
        auto next = [&](int32_t range) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after short periods, so the lowest eight are
            // dropped before the remainder is taken. Results are whole numbers from 0 to range -
            // 1.
            return float((seed >> 8) % uint32_t(range));
        };
        // Taking the picture size off the range keeps the quads inside the target: x is at most
        // 1855, so a right edge reaches 1919 at most, and a bottom edge 1079.
        for (int32_t i = 0; i < kSprites; ++i) {
            x.push_back(next(kRenderWidth - kPictureSize));
            y.push_back(next(kRenderHeight - kPictureSize));
        }
    }
};

// The static is built on the first call, inside main and not during program start. Benchmarks call
// this before their timing loop, so the setup is not measured.
Scene& GetScene() {
    static Scene scene;
    return scene;
}

// Draws one whole frame. Picture p covers sprites p * 50 to p * 50 + 49, the same split and order
// the raw benchmark uses, so both sides draw the same quads.
void EngineFrame(Scene& s) {
    GraphicsInterface& r = *s.renderer;
    r.BeginFrame(true, 0);
    const int32_t perPicture = kSprites / kPictures;
    for (int32_t p = 0; p < kPictures; ++p) {
        r.BeginBatch();
        for (int32_t i = p * perPicture; i < (p + 1) * perPicture; ++i) {
            const float d[4] = {s.x[size_t(i)], s.y[size_t(i)], kPictureSize, kPictureSize};
            r.DrawTexture(s.pictures[size_t(p)].get(), Matrix3(), TRect(0, 0, kPictureSize, kPictureSize), d, 1,
                          false, kWhite, nullptr, false);
        }
    }
    r.FlushBatch();
    r.EndFrame(false, true);
    // Waits until GL has carried out the frame, so the time covers the drawing and not just the
    // handing over of commands. The raw frame waits at the same point, before its swap.
    glFinish();
    r.Present();
}

void BM_EngineFrame500SpritesBatched(benchmark::State& state) {
    Scene& s = GetScene();
    for (auto _ : state) EngineFrame(s);
}
// Wall-clock time is what counts here: a software rasterizer works on threads of its own, and the
// processor time of the calling thread would leave them out.
BENCHMARK(BM_EngineFrame500SpritesBatched)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The raw side: its own program, a 1080p framebuffer, one upload and one draw per picture,
// and the scaled copy into the window, as plain OpenGL calls.
struct RawGL {
    // The index buffer is filled once in the constructor; the vertex buffer gets new contents on
    // each Draw.
    GLuint program = 0, framebuffer = 0, colour = 0, vertices = 0, indices = 0;
    GLint position = 0, uv = 0, mvp = 0, colourUniform = 0, texel = 0;

    static GLuint Stage(GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }
    // Needs a current GL context, so an object of this type can be made only after GetScene has
    // run.
    RawGL() {
        program = glCreateProgram();
        glAttachShader(program, Stage(GL_VERTEX_SHADER, "#version 110\nattribute vec2 position; attribute vec2 uv;"
                                                        "uniform mat4 mvp; varying vec2 v;"
                                                        "void main() { v = uv; gl_Position = mvp * vec4(position, 0.0, 1.0); }"));
        glAttachShader(program, Stage(GL_FRAGMENT_SHADER, "#version 110\nuniform sampler2D texel; uniform vec4 color;"
                                                          "varying vec2 v; void main() { gl_FragColor = texture2D(texel, v) * color; }"));
        glLinkProgram(program);
        // Locations exist only once the program is linked, so they are asked for after
        // glLinkProgram.
        position = glGetAttribLocation(program, "position");
        uv = glGetAttribLocation(program, "uv");
        mvp = glGetUniformLocation(program, "mvp");
        colourUniform = glGetUniformLocation(program, "color");
        texel = glGetUniformLocation(program, "texel");
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        // The default minifying filter reads mipmaps. This texture has none, and without a plain
        // filter it would count as incomplete when the window copy samples it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // A null pointer allocates the storage and leaves the contents undefined; the clear at the
        // start of each frame fills them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kRenderWidth, kRenderHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glGenBuffers(1, &vertices);
        glGenBuffers(1, &indices);
        std::vector<uint32_t> list;
        // Two triangles per quad share the corners 0 and 2: quad 1 becomes 4, 5, 6 and 4, 6, 7.
        // The list covers kSprites quads, which is the most one Draw can take.
        for (uint32_t q = 0; q < uint32_t(kSprites); ++q)
            list.insert(list.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.size() * 4), list.data(), GL_STATIC_DRAW);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Each quad is 4 vertices of 4 floats (x, y, u, v), so 64 bytes; 50 quads upload 3200 bytes
    // and draw 300 indices. Program, uniforms, texture and framebuffer must be set by the caller.
    void Draw(const float* quads, int32_t count) {
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        // Giving the buffer new storage on each call lets the driver avoid waiting for earlier
        // draws that still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count) * 64, quads, GL_STREAM_DRAW);
        glEnableVertexAttribArray(GLuint(position));
        glEnableVertexAttribArray(GLuint(uv));
        glVertexAttribPointer(GLuint(position), 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        // With a buffer bound, the pointer is a byte offset into it: u and v follow the 8 bytes of
        // x and y.
        glVertexAttribPointer(GLuint(uv), 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, nullptr);
    }
};

void BM_RawGLFrame500Sprites(benchmark::State& state) {
    Scene& s = GetScene();
    // Made after GetScene, whose context the constructor uses, and kept for later calls, since the
    // library may run this function several times.
    static RawGL raw;
    const int32_t perPicture = kSprites / kPictures;
    std::vector<float> quads(size_t(perPicture) * 16);
    const Matrix4 target = MakeOrthoProjection(0, kRenderWidth, kRenderHeight, 0);
    const Matrix4 window = MakeOrthoProjection(0, 640, 360, 0);
    // One quad over the whole window. v is 1 at y = 0 and 0 at y = 360, the reverse of the sprite
    // quads, whose v grows with y.
    const float copy[16] = {0, 0, 0, 1, 640, 0, 1, 1, 640, 360, 1, 0, 0, 360, 0, 0};
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, raw.framebuffer);
        glViewport(0, 0, kRenderWidth, kRenderHeight);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // Set afresh in each frame, because the window copy at the end of the loop leaves another
        // blend function and another matrix behind.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
        glUseProgram(raw.program);
        glUniformMatrix4fv(raw.mvp, 1, GL_FALSE, target.m);
        glUniform4f(raw.colourUniform, 1, 1, 1, 1);
        glUniform1i(raw.texel, 0);
        glActiveTexture(GL_TEXTURE0);
        for (int32_t p = 0; p < kPictures; ++p) {
            for (int32_t k = 0; k < perPicture; ++k) {
                const float x0 = s.x[size_t(p * perPicture + k)], y0 = s.y[size_t(p * perPicture + k)];
                const float x1 = x0 + kPictureSize, y1 = y0 + kPictureSize;
                const float q[16] = {x0, y0, 0, 0, x1, y0, 1, 0, x1, y1, 1, 1, x0, y1, 0, 1};
                std::copy(q, q + 16, quads.begin() + ptrdiff_t(k) * 16);
            }
            // The quads' coordinates run from 0 to 1 over the entire page, so this matches the
            // engine's output only while each picture fills a page of its own.
            TexturePages()[size_t(s.pictures[size_t(p)]->tiles[0].page)].texture->texture->Bind(0);
            raw.Draw(quads.data(), perPicture);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 640, 360);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUniformMatrix4fv(raw.mvp, 1, GL_FALSE, window.m);
        // The framebuffer this texture belongs to was unbound above; sampling it while still
        // drawing into it would be undefined.
        glBindTexture(GL_TEXTURE_2D, raw.colour);
        raw.Draw(copy, 1);
        glFinish();
        SDL_GL_SwapWindow(s.window);
    }
    // The engine's binding cache must not trust what the raw calls changed.
    s.renderer->GetTargetFramebuffer()->Bind();
}
BENCHMARK(BM_RawGLFrame500Sprites)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// One unbatched DrawTexture of an 8 x 8 quad: the per-sprite cost on the processor side.
void BM_UnbatchedDrawTexturePerSprite(benchmark::State& state) {
    Scene& s = GetScene();
    GraphicsInterface& r = *s.renderer;
    // The frame is opened before the loop and closed after it, so the loop times DrawTexture
    // alone.
    r.BeginFrame(true, 0);
    int32_t i = 0;
    for (auto _ : state) {
        // Positions and pictures cycle separately: i = 505 takes position 5 and picture 5.
        // Neighbouring draws use different pictures, and the small quad keeps the pixel work low.
        const float d[4] = {s.x[size_t(i % kSprites)], s.y[size_t(i % kSprites)], 8, 8};
        r.DrawTexture(s.pictures[size_t(i % kPictures)].get(), Matrix3(), TRect(0, 0, kPictureSize, kPictureSize), d,
                      1, false, kWhite, nullptr, false);
        // Ends the frame after each 1000 draws so that work does not pile up in one endless frame.
        // The clock is stopped meanwhile, so this is not charged to the sprites.
        if (++i % 1000 == 0) {
            state.PauseTiming();
            r.EndFrame(true, true);
            r.BeginFrame(true, 0);
            state.ResumeTiming();
        }
    }
    glFinish();
    r.EndFrame(true, true);
}
BENCHMARK(BM_UnbatchedDrawTexturePerSprite)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
