// TShader: a shader program of the graphics device, with uniforms set by name and
// pictures attached to its samplers. A uniform or sampler the program lacks is ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Matrix3;
class Matrix4;
class TFramebuffer;
class wxString;

class TShader {
public:
    virtual ~TShader() = default;

    // A built-in blob of that name, else the file's text, handed to LoadBinary.
    virtual bool LoadFile(const std::string& name) = 0;
    virtual bool LoadBinary(const std::string& container, const std::string& name) = 0;
    // Run-time compilation; the base cannot (see the .cpp). Sources may be null.
    virtual bool Compile(const char* fragment, const char* vertex, const char* geometry, const char* varying);
    virtual void Bind() = 0;
    virtual void BindTextures() = 0;
    virtual bool IsValid() const = 0;
    virtual void SetInt(const std::string& name, int32_t value) = 0;
    virtual void SetIntAt(int32_t location, int32_t value) = 0;
    virtual void SetFloat(const std::string& name, float x) = 0;
    virtual void SetVec2v(const std::string& name, const float* v) = 0;
    virtual void SetVec2(const std::string& name, float x, float y) = 0;
    virtual void SetVec3v(const std::string& name, const float* v) = 0;
    virtual void SetVec3(const std::string& name, float x, float y, float z) = 0;
    virtual void SetVec4v(const std::string& name, const float* v) = 0;
    virtual void SetVec4(const std::string& name, float x, float y, float z, float w) = 0;
    virtual void SetMatrix3v(const std::string& name, const float* m) = 0;
    virtual void SetMatrix3(const std::string& name, const Matrix3& m) = 0;
    virtual void SetMatrix4v(const std::string& name, const float* m) = 0;
    virtual void SetMatrix4Array(const std::string& name, int32_t count, const float* m) = 0;
    virtual void SetMatrix4(const std::string& name, const Matrix4& m) = 0;
    // Sets the matrix at once while the shader is bound, else when it is bound next: a value
    // that many shaders share then binds none of them.
    virtual void SetMatrix4vOnBind(const std::string& name, const float* m) { SetMatrix4v(name, m); }
    // The sampler shows the framebuffer's colour texture.
    virtual void SetTexture(const std::string& sampler, TFramebuffer* framebuffer) = 0;
    virtual void SetTextureFile(const std::string& sampler, const std::string& path) = 0;
    virtual void SetTextureSampling(const std::string& sampler, int32_t wrap, float red, float green,
                                    float blue, float alpha) = 0;
    // -1 when absent.
    virtual int32_t GetUniformLocation(const std::string& name) = 0;
    virtual int32_t GetAttribLocation(const std::string& name) = 0;

    // Script functions that the drawing code calls around draws with this shader.
    std::string drawCallbackName;
    std::string callbackName;
    std::function<void()> nativeCallback;
};
