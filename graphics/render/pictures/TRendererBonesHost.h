// TRendererBonesHost: skeleton drawing on the renderer core. Pictures of skeletons are tiled
// sprites made by TRendererPictures; their first tile gives the texture and its place.
#pragma once

#include "graphics/bones/BonesRenderHost.h"

class GraphicsInterface;

class TRendererBonesHost final : public BonesRenderHost {
public:
    explicit TRendererBonesHost(GraphicsInterface& renderer) : renderer(renderer) {}

    TShader* GetDefaultShader() override;
    Matrix4 GetProjection() override;
    TBuffer* NextVertexBuffer() override;
    TBuffer* GetQuadIndexBuffer() override;
    bool BindFirstPart(const TSpriteHandle& handle, BonesTexturePart& part) override;

private:
    GraphicsInterface& renderer;
};
