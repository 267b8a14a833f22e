// RendererParticleHost: particle drawing's calls passed to the renderer.
#include "graphics/render/RendererParticleHost.h"

#include "graphics/render/GraphicsInterface.h"

// Hands particle drawing's requests to a renderer held by reference, which must therefore outlive
// this object; shaders, projection and quad indices are the renderer's own, with nothing kept
// here.
Matrix4 RendererParticleHost::GetProjection() {
    return renderer.GetProjection();
}

void RendererParticleHost::PrepareQuadIndices(int32_t quads) {
    renderer.BindQuadIndices(quads);
}

TShader* RendererParticleHost::GetUserShader(int32_t index) {
    return renderer.GetUserShader(index);
}

void RendererParticleHost::CallShaderCallback(const std::string& function, void* argument) {
    if (renderer.hooks.shaderCallback) renderer.hooks.shaderCallback(function, argument);
}
