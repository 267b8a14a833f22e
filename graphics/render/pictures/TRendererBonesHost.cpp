// The renderer's services for skeleton drawing.
#include "graphics/render/pictures/TRendererBonesHost.h"

#include "graphics/TTexture.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"
#include "graphics/render/pictures/TRendererPictures.h"

// Hands the renderer's shader, projection and buffers straight to skeleton drawing. BindFirstPart
// finds a picture's sprite record, binds the texture of its first tile to unit 0 and reports where
// that tile lies in the picture and on the texture; further tiles are not considered.
TShader* TRendererBonesHost::GetDefaultShader() {
    return renderer.GetTexturedShader();
}

Matrix4 TRendererBonesHost::GetProjection() {
    return renderer.GetProjection();
}

TBuffer* TRendererBonesHost::NextVertexBuffer() {
    return renderer.NextVertexBuffer();
}

TBuffer* TRendererBonesHost::GetQuadIndexBuffer() {
    return renderer.GetQuadIndexBuffer();
}

bool TRendererBonesHost::BindFirstPart(const TSpriteHandle& handle, BonesTexturePart& part) {
    const TTiledSprite* sprite = FindTiledSprite(&handle);
    if (!sprite || sprite->tiles.empty()) return false;
    const TSpriteTile& tile = sprite->tiles.front();
    // A tile whose page has lost its texture fails; the own texture is tried only for tiles
    // without a page.
    if (tile.page >= 0 && size_t(tile.page) < TexturePages().size() &&
        TexturePages()[size_t(tile.page)].texture) {
        const TTexturePage& page = TexturePages()[size_t(tile.page)];
        page.texture->texture->Bind(0);
        part.pageWidth = page.width;
        part.pageHeight = page.height;
    } else if (tile.page < 0 && tile.ownTexture) {
        tile.ownTexture->Bind(0);
        part.pageWidth = float(tile.ownX1 - tile.ownX0);
        part.pageHeight = float(tile.ownY1 - tile.ownY0);
    } else {
        return false;
    }
    part.sourceX1 = float(tile.x0);
    part.sourceY1 = float(tile.y0);
    part.sourceX2 = float(tile.x1);
    part.sourceY2 = float(tile.y1);
    part.pageX1 = tile.pageX;
    part.pageY1 = tile.pageY;
    // The tile lies on the page unscaled: 100 pixels wide at pageX 20, it ends at 120.
    part.pageX2 = tile.pageX + float(tile.x1 - tile.x0);
    part.pageY2 = tile.pageY + float(tile.y1 - tile.y0);
    // On an empty size the result is false although the texture is already bound.
    return part.pageWidth > 0 && part.pageHeight > 0;
}
