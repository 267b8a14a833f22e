// RendererParticleHost: the renderer's services to particle drawing. The renderer makes and
// installs it once its resources exist and removes it, with the particles' own draw resources,
// before the device goes.
#pragma once

#include "graphics/particles/ParticleRenderHost.h"

class GraphicsInterface;

class RendererParticleHost : public ParticleRenderHost {
public:
    explicit RendererParticleHost(GraphicsInterface& renderer) : renderer(renderer) {}

    Matrix4 GetProjection() override;
    void PrepareQuadIndices(int32_t quads) override;
    TShader* GetUserShader(int32_t index) override;
    // Through the renderer's shader callback hook; nothing while none is installed.
    void CallShaderCallback(const std::string& function, void* argument) override;

private:
    GraphicsInterface& renderer;
};
