// ParticleRenderHost: what particle drawing needs of the renderer core, installed by the
// renderer at start-up: the projection, the shared quad indices, the user shaders and the
// script call of a shader's callback.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Matrix4.h"

class TShader;

class ParticleRenderHost {
public:
    virtual ~ParticleRenderHost() = default;
    virtual Matrix4 GetProjection() = 0;
    // Makes the shared quad index buffer (0,1,2, 0,2,3 per quad) cover the quads and binds it.
    virtual void PrepareQuadIndices(int32_t quads) = 0;
    // The user shader of a 1-based index; null when there is none.
    virtual TShader* GetUserShader(int32_t index) = 0;
    virtual void CallShaderCallback(const std::string& function, void* argument) = 0;
};

ParticleRenderHost* GetParticleRenderHost();
void SetParticleRenderHost(ParticleRenderHost* host);
// Drops the vertex ring and the default shader; called before the device goes away.
void ReleaseParticleDrawResources();
