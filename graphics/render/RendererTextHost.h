// RendererTextHost: the renderer's services to text drawing. The renderer makes and installs
// it once its resources exist and removes it when it goes.
#pragma once

#include "graphics/render/TextRenderHost.h"

class GraphicsInterface;

class RendererTextHost : public TextRenderHost {
public:
    explicit RendererTextHost(GraphicsInterface& renderer) : renderer(renderer) {}

    Matrix4 GetProjection() override;
    void UpdateProjection(float x, float y) override;
    void PrepareQuadIndices(int32_t quads) override;
    TShader* GetTextShader() override;
    TShader* GetSubpixelTextShader() override;
    TShader* GetUserShader(int32_t index) override;
    void BeginBatch() override;
    void FlushBatch() override;
    int32_t GetTargetWidth() override;
    int32_t GetTargetHeight() override;
    TRect GetOutputRect() override;
    int32_t GetGameWidth() override;
    void SaveViewState() override;
    void RestoreViewState() override;

private:
    GraphicsInterface& renderer;
};
