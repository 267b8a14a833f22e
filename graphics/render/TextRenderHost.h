// TextRenderHost: what text drawing needs of the renderer core, installed by the renderer at
// start-up: the projection and its origin, the shared quad indices, the text shaders, the
// scripts' shaders, and for the native-resolution pass where the game picture lies in the
// window and the view state around it.
#pragma once

#include <cstdint>

#include "graphics/Matrix4.h"
#include "platform/TRect.h"

class TShader;

class TextRenderHost {
public:
    virtual ~TextRenderHost() = default;
    virtual Matrix4 GetProjection() = 0;
    // Recomputes the projection of the current target shifted by (x, y) pixels.
    virtual void UpdateProjection(float x, float y) = 0;
    // Makes the shared quad index list (0,1,2, 0,2,3 per quad) cover the quads and binds it.
    virtual void PrepareQuadIndices(int32_t quads) = 0;
    // Attributes "position", "uv"; uniforms "texel", "color", "borderColor", "mvp_mat".
    virtual TShader* GetTextShader() = 0;
    // The same plus "bg" and "offset".
    virtual TShader* GetSubpixelTextShader() = 0;
    // The scripts' shader of a 1-based index; null when there is none.
    virtual TShader* GetUserShader(int32_t index) = 0;
    // One batch for the letters of a bitmap text.
    virtual void BeginBatch() = 0;
    virtual void FlushBatch() = 0;
    virtual int32_t GetTargetWidth() = 0;
    virtual int32_t GetTargetHeight() = 0;
    // Where the game picture is shown in the window, and the game's width in pixels.
    virtual TRect GetOutputRect() = 0;
    virtual int32_t GetGameWidth() = 0;
    // Around the native-resolution pass: saving also switches the projection to window pixels.
    virtual void SaveViewState() = 0;
    virtual void RestoreViewState() = 0;
};

TextRenderHost* GetTextRenderHost();
void SetTextRenderHost(TextRenderHost* host);
