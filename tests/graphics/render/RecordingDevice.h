// Test helper: a graphics device that draws nothing and records what the renderer asks of
// it: calls in order, and for every draw the shader, its uniforms, the vertices, the blend
// function, the render target and the bound textures.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"

// Stands in for a real graphics back end, so tests can inspect what was drawn without a GPU.
// Buffers, textures, framebuffers and shaders keep a reference to the device that made them, and
// binding one changes the device's current state. A draw call then goes to Record, which copies
// that state into a RecordedDraw, so later uploads or uniform changes leave earlier records as
// they were. Whatever a record is to show must be bound and set before the draw, and the device
// must still exist when a resource is bound.
class RecordingDevice;

struct RecordedDraw {
    // Record also stores "lineloop" and "indexedlines" here.
    std::string kind; // "triangles", "indexed", "lines"
    int32_t count = 0;
    std::string shader;
    std::map<std::string, std::vector<float>> uniforms;
    std::vector<float> vertices;
    int32_t blend[4] = {0, 0, 0, 0};
    std::string target; // "back" or "fb<id>"
    std::string textures[4];
    // Stays -1 when no vertex buffer was bound, which is distinct from any real id because buffers
    // are numbered from 0.
    int32_t vertexBuffer = -1;

    // A missing name or component gives -999 instead of throwing, so a test's comparison simply
    // fails. With {0.5, 1} stored, index 1 gives 1 and index 2 gives -999.
    float Uniform(const std::string& name, size_t i = 0) const {
        auto it = uniforms.find(name);
        return it == uniforms.end() || it->second.size() <= i ? -999.0f : it->second[i];
    }
};

class RecBuffer : public TBuffer {
public:
    RecBuffer(RecordingDevice& d, int32_t i, bool isIndex) : device(d), id(i), index(isIndex) {}
    // All three upload calls end in SetData, so each replaces the whole contents, counts as one
    // upload and leaves the buffer bound.
    void SetContents(int32_t size, const void* data) override { SetData(size, data); }
    void SetBytes(int32_t size, const void* data) override { SetData(size, data); }
    void SetData(int32_t size, const void* data) override;
    void Bind() override;
    RecordingDevice& device;
    int32_t id;
    bool index;
    std::vector<uint8_t> bytes;
    int32_t uploads = 0;
};

class RecTexture : public TTexture {
public:
    RecTexture(RecordingDevice& d, std::string n) : device(d), name(std::move(n)) {}
    void Create(bool, bool, bool, bool compressedFlag, int32_t k, int32_t w, int32_t h) override {
        compressed = compressedFlag;
        kind = k;
        width = w;
        height = h;
        valid = true;
        // The 0xEE fill makes pixels that no Update has written recognisable. Kind 3 takes three
        // bytes per pixel and every other kind four, so a 2 by 2 texture of kind 3 holds 12 bytes.
        pixels.assign(size_t(w) * h * size_t(k == 3 ? 3 : 4), 0xEE);
    }
    void CreateFloat(int32_t w, int32_t h) override { Create(false, false, false, false, 4, w, h); }
    void Bind(int32_t unit) override;
    // Copies a tightly packed w by h block and skips pixels past the right or bottom edge; x and y
    // must not be negative. In a texture 4 wide, an update at x = 3 with w = 2 writes column 0 of
    // each source row and drops column 1, while the source still advances by the full w.
    void Update(int32_t x, int32_t y, int32_t w, int32_t h, const void* data) override {
        updates.push_back({x, y, w, h});
        const int32_t bpp = kind == 3 ? 3 : 4;
        const auto* src = static_cast<const uint8_t*>(data);
        for (int32_t row = 0; row < h; ++row)
            for (int32_t col = 0; col < w; ++col)
                if (x + col < width && y + row < height)
                    std::memcpy(&pixels[(size_t(y + row) * width + size_t(x + col)) * bpp],
                                src + (size_t(row) * w + size_t(col)) * bpp, size_t(bpp));
    }
    void UpdateAll(const void* data) override { Update(0, 0, width, height, data); }
    void SetSampling(bool, int32_t, float, float, float, float) override {}
    void SetMipmapNearest(bool) override {}
    void GenerateMipmaps() override {}
    bool IsValid() const override { return valid; }
    RecordingDevice& device;
    std::string name;
    bool valid = false, compressed = false;
    int32_t kind = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;
    struct Region {
        int32_t x, y, w, h;
    };
    // Regions as they were requested, before clipping to the texture.
    std::vector<Region> updates;
};

class RecFramebuffer : public TFramebuffer {
public:
    RecFramebuffer(RecordingDevice& d, int32_t i) : device(d), id(i) {}
    bool IsValid() const override { return valid; }
    // Goes through Create, so creates counts multisampled and plain creations alike.
    void CreateMultisampled(bool nearest, bool depth, int32_t w, int32_t h) override {
        Create(nearest, depth, false, w, h, false);
    }
    void Create(bool, bool, bool, int32_t w, int32_t h, bool) override;
    void Bind() override;
    void BindTexture(int32_t unit) override;
    void BindDepthTexture(int32_t) override {}
    void ResolveTo(TFramebuffer*) override {}
    void GenerateMipmaps() override {}
    void ReadPixels(void*, int32_t, int32_t, int32_t, int32_t) override {}
    void ReadAll(void*) override {}
    TTexture* TakeTexture() override;
    RecordingDevice& device;
    int32_t id;
    bool valid = false;
    int32_t creates = 0;
};

// Uniforms are stored per shader and survive binding another one. Setting one does not require the
// shader to be bound, but a draw shows only the uniforms of the shader bound at that moment.
class RecShader : public TShader {
public:
    explicit RecShader(RecordingDevice& d) : device(d) {}
    bool LoadFile(const std::string& n) override;
    // The first string is ignored; the second becomes the name, so failingShaders applies to
    // binaries as well.
    bool LoadBinary(const std::string&, const std::string& n) override { return LoadFile(n); }
    void Bind() override;
    void BindTextures() override { ++textureBinds; }
    bool IsValid() const override { return valid; }
    void SetInt(const std::string& n, int32_t v) override { uniforms[n] = {float(v)}; }
    void SetIntAt(int32_t, int32_t) override {}
    void SetFloat(const std::string& n, float x) override { uniforms[n] = {x}; }
    void SetVec2v(const std::string& n, const float* v) override { uniforms[n] = {v[0], v[1]}; }
    void SetVec2(const std::string& n, float x, float y) override { uniforms[n] = {x, y}; }
    void SetVec3v(const std::string& n, const float* v) override { uniforms[n] = {v[0], v[1], v[2]}; }
    void SetVec3(const std::string& n, float x, float y, float z) override { uniforms[n] = {x, y, z}; }
    void SetVec4v(const std::string& n, const float* v) override { uniforms[n] = {v[0], v[1], v[2], v[3]}; }
    void SetVec4(const std::string& n, float x, float y, float z, float w) override { uniforms[n] = {x, y, z, w}; }
    void SetMatrix3v(const std::string& n, const float* m) override { uniforms[n].assign(m, m + 9); }
    // Only the name is kept, with no values, so Uniform returns -999 for it.
    void SetMatrix3(const std::string& n, const Matrix3&) override { uniforms[n] = {}; }
    void SetMatrix4v(const std::string& n, const float* m) override { uniforms[n].assign(m, m + 16); }
    // Keeps the first matrix of the array, whatever the count.
    void SetMatrix4Array(const std::string& n, int32_t, const float* m) override { uniforms[n].assign(m, m + 16); }
    // A single 1 marks the uniform as set; the matrix itself is not recorded. Tests that compare
    // values rely on SetMatrix4v.
    void SetMatrix4(const std::string& n, const Matrix4&) override { uniforms[n] = {1}; }
    void SetTexture(const std::string&, TFramebuffer*) override {}
    void SetTextureFile(const std::string&, const std::string&) override {}
    void SetTextureSampling(const std::string&, int32_t, float, float, float, float) override {}
    int32_t GetUniformLocation(const std::string&) override { return 0; }
    int32_t GetAttribLocation(const std::string& n) override { return n == "position" ? 0 : 1; }
    RecordingDevice& device;
    std::string name;
    bool valid = false;
    int32_t textureBinds = 0;
    std::map<std::string, std::vector<float>> uniforms;
};

class RecordingDevice : public TGraphicsSubSystem {
public:
    // Installs itself as the process-wide graphics subsystem, so constructing a second device
    // replaces the first as the current one.
    explicit RecordingDevice(bool upside = false) {
        upsideDown = upside;
        SetGraphicsSubSystem(this);
    }
    ~RecordingDevice() override {
        // Clears the registration only if it is still this device's, so destroying an older device
        // does not unregister a newer one.
        if (GetGraphicsSubSystem() == this) SetGraphicsSubSystem(nullptr);
    }

    TFramebuffer* CreateFramebuffer() override {
        ++framebuffersMade;
        // Framebuffers and textures share one counter: a framebuffer made first is "fb1" and a
        // texture made next is "tex2". The device keeps no list of what it creates, so releasing
        // the objects is up to the caller.
        return new RecFramebuffer(*this, nextId++);
    }
    TTexture* CreateTexture() override { return new RecTexture(*this, "tex" + std::to_string(nextId++)); }
    TShader* CreateShader() override { return new RecShader(*this); }
    TBuffer* CreateBuffer(bool index, bool, int32_t) override { return new RecBuffer(*this, nextBuffer++, index); }
    TFramebuffer* GetCurrentFramebuffer() override { return currentFramebuffer; }
    int32_t GetMaxTextureSize() override { return maxTexture; }
    bool Init(int32_t, int32_t, int32_t, int32_t) override { return initOk; }
    void BeginFrame() override { calls.push_back("BeginFrame"); }
    void Present() override { calls.push_back("Present"); }
    void SetVertexAttribute(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void BindVertexBuffers3(const VertexAttribute*, const VertexAttribute*, const VertexAttribute*) override {}
    void BindVertexBuffers2(const VertexAttribute* a, const VertexAttribute* b) override {
        attributes = {*a, *b};
    }
    void BindVertexBuffer(const VertexAttribute* a) override { attributes = {*a}; }
    void DrawTriangles(int32_t, int32_t count) override { Record("triangles", count); }
    void DrawLines(int32_t, int32_t count) override { Record("lines", count); }
    void DrawLineLoop(int32_t, int32_t count) override { Record("lineloop", count); }
    void DrawIndexedTriangles(int32_t, int32_t count) override { Record("indexed", count); }
    void DrawIndexedLines(int32_t, int32_t count) override { Record("indexedlines", count); }
    void BindDefaultFramebuffer() override { currentFramebuffer = nullptr; }
    void UnbindTexture(int32_t unit) override { textures[unit].clear(); }
    void SetClearColor(float r, float g, float b, float a) override { clear = {r, g, b, a}; }
    void Clear(bool) override {
        // Logs the colour with the six decimals of std::to_string and without alpha, for example
        // "Clear back 0.000000,0.000000,0.000000".
        calls.push_back("Clear " + Target() + " " + std::to_string(clear[0]) + "," + std::to_string(clear[1]) + "," +
                        std::to_string(clear[2]));
    }
    void SetBlendFunc(int32_t s, int32_t d, int32_t sa, int32_t da) override {
        blend[0] = s;
        blend[1] = d;
        blend[2] = sa;
        blend[3] = da;
    }
    // Remembers the rectangle and fills the destination with a fixed byte. Three bytes are written
    // per pixel, so the destination must hold w * h * 3 bytes.
    bool ReadPixels(int32_t x, int32_t y, int32_t w, int32_t h, void* destination) override {
        readRect = {x, y, w, h};
        std::memset(destination, 0x5A, size_t(w) * h * 3);
        return true;
    }
    void SetSurfaceSize(int32_t, int32_t, bool) override {}
    void EnableScissor(int32_t, int32_t, int32_t, int32_t) override {}
    void DisableScissor() override {}
    void SetDepthTest(bool) override {}
    void SetCulling(bool) override {}
    void SetViewport(int32_t, int32_t, int32_t, int32_t) override {}
    std::string GetRendererInfo() override { return "recording"; }

    std::string Target() const { return currentFramebuffer ? "fb" + std::to_string(FramebufferId()) : "back"; }
    int32_t FramebufferId() const;
    // Returns copies in drawing order, or an empty vector when the shader drew nothing.
    std::vector<RecordedDraw> DrawsWith(const std::string& shader) const {
        std::vector<RecordedDraw> out;
        for (const RecordedDraw& d : draws)
            if (d.shader == shader) out.push_back(d);
        return out;
    }

    // Every draw call ends here. Without a bound shader the name and uniforms stay empty, and
    // without a vertex buffer the vertices do.
    void Record(const std::string& kind, int32_t count) {
        RecordedDraw d;
        d.kind = kind;
        d.count = count;
        if (currentShader) {
            d.shader = currentShader->name;
            d.uniforms = currentShader->uniforms;
        }
        if (currentVertexBuffer) {
            d.vertexBuffer = currentVertexBuffer->id;
            // The whole buffer is read as floats, not just the vertices the draw covers. Bytes
            // beyond the last full float are dropped: 10 bytes give 2 floats.
            d.vertices.resize(currentVertexBuffer->bytes.size() / 4);
            std::memcpy(d.vertices.data(), currentVertexBuffer->bytes.data(), d.vertices.size() * 4);
        }
        std::copy(blend, blend + 4, d.blend);
        d.target = Target();
        // Only the first four of the eight texture units are recorded.
        for (int i = 0; i < 4; ++i) d.textures[i] = textures[i];
        draws.push_back(d);
        calls.push_back("Draw " + kind + " " + d.shader);
    }

    int32_t maxTexture = 16384;
    bool initOk = true;
    // Consulted when a shader loads, so names must be added before that. Removing a name does not
    // make a failed shader valid until it is loaded again.
    std::set<std::string> failingShaders;
    std::vector<std::string> calls;
    std::vector<RecordedDraw> draws;
    std::vector<VertexAttribute> attributes;
    // Null means the back buffer. This and the three pointers below refer to what was bound last
    // and own nothing.
    TFramebuffer* currentFramebuffer = nullptr;
    RecShader* currentShader = nullptr;
    RecBuffer* currentVertexBuffer = nullptr;
    RecBuffer* currentIndexBuffer = nullptr;
    std::string textures[8];
    int32_t blend[4] = {0, 0, 0, 0};
    std::vector<float> clear{0, 0, 0, 0};
    // Empty until the first ReadPixels, so a test can clear it and later see whether another read
    // took place.
    std::vector<int32_t> readRect;
    int32_t nextId = 1;
    int32_t nextBuffer = 0;
    int32_t framebuffersMade = 0;
};

inline void RecBuffer::SetData(int32_t size, const void* data) {
    bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    ++uploads;
    // An upload leaves the buffer bound, so the next draw records its contents even without a
    // separate Bind call.
    Bind();
}
// The conditional picks which of the two slots to assign, so binding an index buffer leaves the
// vertex buffer in place.
inline void RecBuffer::Bind() { (index ? device.currentIndexBuffer : device.currentVertexBuffer) = this; }
inline void RecTexture::Bind(int32_t unit) { device.textures[unit] = name; }
inline void RecFramebuffer::Create(bool, bool, bool, int32_t w, int32_t h, bool) {
    width = w;
    height = h;
    valid = true;
    ++creates;
}
inline void RecFramebuffer::Bind() { device.currentFramebuffer = this; }
inline void RecFramebuffer::BindTexture(int32_t unit) { device.textures[unit] = "fb" + std::to_string(id); }
inline TTexture* RecFramebuffer::TakeTexture() {
    // The new texture takes the framebuffer's size but no pixel storage, since Create is not
    // called. Its "taken-fb" name keeps it distinguishable in draw records from the framebuffer
    // itself.
    auto* t = new RecTexture(device, "taken-fb" + std::to_string(id));
    t->width = width;
    t->height = height;
    t->valid = true;
    return t;
}
inline bool RecShader::LoadFile(const std::string& n) {
    // The name is stored even when loading fails, so a failed shader can still be identified.
    name = n;
    valid = !device.failingShaders.count(n);
    return valid;
}
inline void RecShader::Bind() { device.currentShader = this; }
// Needs a current framebuffer, which Target checks first, and one made by this device, since the
// cast is unchecked.
inline int32_t RecordingDevice::FramebufferId() const { return static_cast<RecFramebuffer*>(currentFramebuffer)->id; }
