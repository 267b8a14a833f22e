// RendererTextHost: text drawing's calls passed to the renderer.
#include "graphics/render/RendererTextHost.h"

#include "graphics/render/GraphicsInterface.h"

// Hands text drawing's requests to a renderer held by reference and keeps no state itself, so text
// shares the renderer's batch, projection and view state with other drawing. Target and game sizes
// are measured in the render target, while the output rectangle lies in the window; with a scaled
// picture they differ, as when a game 1280 wide is shown in a viewport 1920 wide.
Matrix4 RendererTextHost::GetProjection() { return renderer.GetProjection(); }

void RendererTextHost::UpdateProjection(float x, float y) { renderer.UpdateProjection(x, y); }

void RendererTextHost::PrepareQuadIndices(int32_t quads) { renderer.BindQuadIndices(quads); }

TShader* RendererTextHost::GetTextShader() { return renderer.GetTextShader(); }

TShader* RendererTextHost::GetSubpixelTextShader() { return renderer.GetSubpixelTextShader(); }

TShader* RendererTextHost::GetUserShader(int32_t index) { return renderer.GetUserShader(index); }

void RendererTextHost::BeginBatch() { renderer.BeginBatch(); }

void RendererTextHost::FlushBatch() { renderer.FlushBatch(); }

int32_t RendererTextHost::GetTargetWidth() { return renderer.GetTargetWidth(); }

int32_t RendererTextHost::GetTargetHeight() { return renderer.GetTargetHeight(); }

// The game picture's place in the window; the game is as wide as the render target.
TRect RendererTextHost::GetOutputRect() { return renderer.GetViewport(); }

int32_t RendererTextHost::GetGameWidth() { return renderer.GetTargetWidth(); }

void RendererTextHost::SaveViewState() { renderer.SaveViewState(); }

void RendererTextHost::RestoreViewState() { renderer.RestoreViewState(); }
