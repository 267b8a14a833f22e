// GLShader: the shader program of the OpenGL device. Every setter makes the program
// current and passes the value to the driver at once, at a location looked up once per
// name; pictures attached to samplers are bound to texture units from 2 upwards.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/NameHash.h"
#include "graphics/TShader.h"
#include "graphics/TShaderPicture.h"
#include "platform/THashMap.h"

class GLShader : public TShader {
public:
    // Units 0 and 1 stay free for the renderer's own textures.
    static constexpr int32_t kFirstSamplerUnit = 2;

    GLShader();
    ~GLShader() override;
    GLShader(const GLShader&) = delete;
    GLShader& operator=(const GLShader&) = delete;

    bool LoadFile(const std::string& name) override;
    bool LoadBinary(const std::string& container, const std::string& name) override;
    // False, with nothing kept, when a program exists already or a stage fails to compile
    // or the program fails to link.
    bool Compile(const char* fragment, const char* vertex, const char* geometry,
                 const char* varying) override;
    void Bind() override;
    void BindTextures() override;
    bool IsValid() const override { return program != 0; }
    void SetInt(const std::string& name, int32_t value) override;
    void SetIntAt(int32_t location, int32_t value) override;
    void SetFloat(const std::string& name, float x) override;
    void SetVec2v(const std::string& name, const float* v) override;
    void SetVec2(const std::string& name, float x, float y) override;
    void SetVec3v(const std::string& name, const float* v) override;
    void SetVec3(const std::string& name, float x, float y, float z) override;
    void SetVec4v(const std::string& name, const float* v) override;
    void SetVec4(const std::string& name, float x, float y, float z, float w) override;
    void SetMatrix3v(const std::string& name, const float* m) override;
    void SetMatrix3(const std::string& name, const Matrix3& m) override;
    void SetMatrix4v(const std::string& name, const float* m) override;
    void SetMatrix4Array(const std::string& name, int32_t count, const float* m) override;
    void SetMatrix4(const std::string& name, const Matrix4& m) override;
    void SetMatrix4vOnBind(const std::string& name, const float* m) override;
    void SetTexture(const std::string& sampler, TFramebuffer* framebuffer) override;
    void SetTextureFile(const std::string& sampler, const std::string& path) override;
    void SetTextureSampling(const std::string& sampler, int32_t wrap, float red, float green, float blue,
                            float alpha) override;
    int32_t GetUniformLocation(const std::string& name) override;
    int32_t GetAttribLocation(const std::string& name) override;

    uint32_t GetProgram() const { return program; }

private:
    struct Sampling {
        float border[4] = {0, 0, 0, 0};
        int32_t wrap = 0;
        int32_t nearest = 0;
    };
    using LocationCache = THashMap<std::string, int32_t, NameKeyHash>;

    // Bound, then the location of the name; -1 when the program lacks it.
    int32_t BoundLocation(const std::string& name);
    TShaderPicture* BindingPicture(int32_t location);
    void DeleteObjects();

    uint32_t program = 0; // 0: none, for all four names
    uint32_t fragmentShader = 0;
    uint32_t vertexShader = 0;
    uint32_t geometryShader = 0;
    std::map<int32_t, Sampling> sampling;
    std::vector<std::pair<int32_t, std::unique_ptr<TShaderPicture>>> textures;
    LocationCache attributeLocations;
    LocationCache uniformLocations;
    // The matrix that waits for the program's next binding.
    bool matrixPending = false;
    std::string pendingMatrixName;
    float pendingMatrix[16] = {};
};
