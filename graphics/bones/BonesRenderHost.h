// BonesRenderHost: what skeleton drawing needs of the renderer core, installed by the renderer
// at start-up: the default program, the projection, the vertex ring, the shared quad indices
// and the texture behind a picture's first part. Without a host skeletons draw nothing.
#pragma once

#include "graphics/Matrix4.h"

class TBuffer;
class TShader;
class TSpriteHandle;

// The first part of a picture on its texture: the rectangle in the picture (end exclusive),
// the same rectangle on the page and the page's size.
struct BonesTexturePart {
    float sourceX1 = 0, sourceY1 = 0, sourceX2 = 0, sourceY2 = 0;
    float pageX1 = 0, pageY1 = 0, pageX2 = 0, pageY2 = 0;
    float pageWidth = 1, pageHeight = 1;
};

class BonesRenderHost {
public:
    virtual ~BonesRenderHost() = default;
    // Attributes "position" and "uv"; uniforms "mvp_mat", "color" and "texel".
    virtual TShader* GetDefaultShader() = 0;
    virtual Matrix4 GetProjection() = 0;
    // The next buffer of the renderer's ring of dynamic vertex buffers.
    virtual TBuffer* NextVertexBuffer() = 0;
    // 0, 1, 2, 0, 2, 3.
    virtual TBuffer* GetQuadIndexBuffer() = 0;
    // Binds the texture of the handle's first part to unit 0 and describes that part; false
    // when the handle has no part with a texture.
    virtual bool BindFirstPart(const TSpriteHandle& handle, BonesTexturePart& part) = 0;
};

// Null until the renderer installs its host.
BonesRenderHost* GetBonesRenderHost();
void SetBonesRenderHost(BonesRenderHost* host);
