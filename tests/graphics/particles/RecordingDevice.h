// Test helper: a device, shader and renderer host that draw nothing and record the calls
// particle drawing makes. Installed as the process's device and host while they live.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "graphics/TBuffer.h"
#include "graphics/TShader.h"
#include "graphics/particles/ParticleRenderHost.h"
#include "tests/graphics/FlagDevice.h"

// Keeps a copy of the last data it was given and reports itself as the buffer filled last. It does
// so through a reference to a pointer owned by the creator, which must therefore outlive the
// buffer.
class RecordingBuffer : public TBuffer {
public:
    explicit RecordingBuffer(RecordingBuffer*& filled) : lastFilled(filled) {}
    // All three ways of filling end in SetData, so a test sees the same record whichever one the
    // drawing code uses.
    void SetContents(int32_t size, const void* data) override { SetData(size, data); }
    void SetBytes(int32_t size, const void* data) override { SetData(size, data); }
    void SetData(int32_t size, const void* data) override {
        bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        lastFilled = this;
    }
    // Binding leaves no trace: a draw is paired with the buffer filled last, not the one bound
    // last.
    void Bind() override {}
    std::vector<uint8_t> bytes;
    RecordingBuffer*& lastFilled;
};

// Records the loaded name, the number of binds, integer uniforms and one matrix; the other setters
// drop their values.
class RecordingShader : public TShader {
public:
    bool LoadFile(const std::string& name) override {
        loaded = name;
        return true;
    }
    bool LoadBinary(const std::string&, const std::string&) override { return true; }
    void Bind() override { ++binds; }
    void BindTextures() override {}
    // Valid once a non-empty name was loaded. LoadBinary reports success but sets no name, so it
    // does not make the shader valid.
    bool IsValid() const override { return !loaded.empty(); }
    void SetInt(const std::string& name, int32_t value) override { ints.emplace_back(name, value); }
    void SetIntAt(int32_t, int32_t) override {}
    void SetFloat(const std::string&, float) override {}
    void SetVec2v(const std::string&, const float*) override {}
    void SetVec2(const std::string&, float, float) override {}
    void SetVec3v(const std::string&, const float*) override {}
    void SetVec3(const std::string&, float, float, float) override {}
    void SetVec4v(const std::string&, const float*) override {}
    void SetVec4(const std::string&, float, float, float, float) override {}
    void SetMatrix3v(const std::string&, const float*) override {}
    void SetMatrix3(const std::string&, const Matrix3&) override {}
    void SetMatrix4v(const std::string& name, const float* m) override {
        // Copies 16 floats, so the caller's matrix may go away afterwards.
        if (name == "mvp_mat") std::memcpy(mvp, m, sizeof mvp);
    }
    void SetMatrix4Array(const std::string&, int32_t, const float*) override {}
    void SetMatrix4(const std::string&, const Matrix4&) override {}
    void SetTexture(const std::string&, TFramebuffer*) override {}
    void SetTextureFile(const std::string&, const std::string&) override {}
    void SetTextureSampling(const std::string&, int32_t, float, float, float, float) override {}
    int32_t GetUniformLocation(const std::string&) override { return -1; }
    // An attribute's location is its place in the list, for example 0 for color and 3 for center;
    // unknown names give -1. The loop bound must follow the length of the list.
    int32_t GetAttribLocation(const std::string& name) override {
        static const char* names[] = {"color", "position", "uv", "center", "rotation", "scale"};
        for (int32_t i = 0; i < 6; ++i)
            if (name == names[i]) return i;
        return -1;
    }
    std::string loaded;
    int binds = 0;
    float mvp[16] = {};
    std::vector<std::pair<std::string, int32_t>> ints;
};

// Plays both the device and the renderer host, so one object sees the whole sequence of calls
// behind a draw.
class RecordingDevice : public FlagDevice, public ParticleRenderHost {
public:
    struct Draw {
        int32_t first;
        int32_t indices;
        int32_t quads;
        int32_t src, dst;
        std::vector<uint8_t> vertices;
    };
    RecordingDevice() : FlagDevice(false) { SetParticleRenderHost(this); }
    // The drawing resources go first, while the device's members still exist: its buffers refer to
    // the current pointer below.
    ~RecordingDevice() override {
        ReleaseParticleDrawResources();
        SetParticleRenderHost(nullptr);
    }
    // The caller owns the new buffer. Every buffer shares the one current pointer, so it names the
    // latest filled among all of them.
    TBuffer* CreateBuffer(bool, bool, int32_t size) override {
        bufferSizes.push_back(size);
        return new RecordingBuffer(current);
    }
    // The caller owns the shader; the member only points to the latest one and must not be used
    // after that shader is deleted.
    TShader* CreateShader() override { return shader = new RecordingShader; }
    void SetVertexAttribute(int32_t index, int32_t components, int32_t stride, int32_t offset, int32_t type) override {
        // The record's fields are in a different order from the parameters: the offset comes
        // second, ahead of stride and components.
        attributes.push_back({index, offset, stride, components, type, 1});
    }
    // Only the first two factors are kept; the last two are ignored.
    void SetBlendFunc(int32_t src, int32_t dst, int32_t, int32_t) override { blend = {src, dst}; }
    void DrawIndexedTriangles(int32_t first, int32_t count) override {
        // A draw joins its own arguments with what earlier calls left behind: prepared quads,
        // blend factors and buffer contents. The bytes are copied, so refilling a buffer leaves
        // earlier records intact; if none was filled yet, the list is empty.
        draws.push_back({first, count, preparedQuads, blend.first, blend.second, current ? current->bytes : std::vector<uint8_t>()});
    }
    // ParticleRenderHost
    Matrix4 GetProjection() override { return Matrix4::Scaling(2, 3, 1); }
    void PrepareQuadIndices(int32_t quads) override { preparedQuads = quads; }
    // Only index 1 can have a user shader; any other index gives null, which lets tests ask for
    // one that does not exist.
    TShader* GetUserShader(int32_t index) override { return index == 1 ? userShader : nullptr; }
    // The argument is kept as a bare pointer for comparison and is not read.
    void CallShaderCallback(const std::string& function, void* argument) override {
        callbacks.emplace_back(function, argument);
    }

    std::vector<int32_t> bufferSizes;
    RecordingBuffer* current = nullptr;
    RecordingShader* shader = nullptr;
    TShader* userShader = nullptr;
    std::vector<VertexAttribute> attributes;
    std::pair<int32_t, int32_t> blend{0, 0};
    std::vector<Draw> draws;
    int32_t preparedQuads = 0;
    std::vector<std::pair<std::string, void*>> callbacks;
};
