// The renderer's list of loaded shaders as entity set-up reads it (shader set n is entry
// n - 1). The renderer installs it.
#pragma once

#include <cstddef>

class TShader;

class TLoadedShaders {
public:
    virtual size_t GetShaderCount() const = 0;
    virtual TShader* GetShader(size_t index) const = 0;
    virtual bool IsUsable(const TShader* shader) const = 0;

    static void Install(TLoadedShaders* shaders);
    static TLoadedShaders* Get();

protected:
    ~TLoadedShaders() = default;
};
