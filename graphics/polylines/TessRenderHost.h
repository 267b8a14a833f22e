// TessRenderHost: what drawing a tessellated vertex list needs of the renderer core, installed
// by the renderer at start-up: its per-vertex colour shader, its shared strip indices and the
// next buffer of its vertex ring.
#pragma once

#include <cstdint>

class TBuffer;
class TShader;

class TessRenderHost {
public:
    virtual ~TessRenderHost() = default;
    // Binds the colour shader with the current projection; null when it is missing.
    virtual TShader* ActivateColorShader() = 0;
    // Makes the shared strip index list (i, i+1, i+2 per triangle) cover the triangles and binds it.
    virtual void ExtendStripIndices(int32_t triangles) = 0;
    virtual TBuffer* NextVertexBuffer() = 0;
};

TessRenderHost* GetTessRenderHost();
void SetTessRenderHost(TessRenderHost* host);
