/*
 * Builds script picture objects by hand and draws them. LoadOrvexPicture lays the object out with
 * its function table and one reference, and from then on the members reach it through
 * PictureChecked. Setters only store values in the picture or its pose, which the next draw picks
 * up. PictureDraw applies the pose, while the two matrix draws leave out its scale, rotation and
 * shader. PictureDrawSpace works beside the renderer's batch, so it flushes the batch first and
 * puts the shared projection back last.
 */
#include "player/script/OrvexPicture.h"

#include <algorithm>
#include <new>

#include "graphics/GraphicsTypes.h"
#include "graphics/Matrix3.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "player/script/ScriptRenderer.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/graphics/ScriptShaderList.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// The object was made by placement new, so its picture's destructor has to be called by hand; the
// memory block itself is not freed here.
void DestroyPicture(void* object, int32_t) {
    static_cast<oq_Picture*>(object)->picture.~TPictureIO();
}

const TypeLocator PictureLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
// Objects point at slot 1, not slot 0: seen from the object, table[0] is the destroy function and
// table[-1] the type locator. Changing the order of the slots breaks both lookups.
void* const PictureSlots[2] = {const_cast<TypeLocator*>(&PictureLocator),
                               reinterpret_cast<void*>(&DestroyPicture)};

oq_Picture& PictureChecked(oq_Picture* self) {
    // Each member goes through this check first, so a null picture fails in the same way whether
    // it is read, set or drawn.
    if (!self) nullcheck_fail();
    return *self;
}

void PictureDraw(oq_Picture* self, float alpha, int32_t color) {
    oq_Picture& picture = PictureChecked(self);
    // A picture that cannot be loaded draws nothing, and the script is not told.
    if (!picture.picture.EnsureLoaded(0)) return;
    picture.picture.Draw(SpriteTransform(picture.pose), alpha, uint32_t(color), 1.0f,
                         FindScriptShader(picture.pose.shaderSet));
}

void PictureDrawPlane(oq_Picture* self, const ScriptMat3* mat, float alpha, int32_t color) {
    oq_Picture& picture = PictureChecked(self);
    if (!mat || !picture.picture.EnsureLoaded(0)) return;
    Matrix3 transform;
    // The nine floats are copied in order, so ScriptMat3 and Matrix3 must keep the same element
    // layout.
    std::copy(mat->m, mat->m + 9, transform.m);
    // The null shader means that the pose's shaderSet has no effect here; the script's matrix
    // alone places the picture.
    picture.picture.Draw(transform, alpha, uint32_t(color), 1.0f, nullptr);
}

// Binds the tile's texture to unit 0; false when it has none.
bool PictureBindTileTexture(const TSpriteTile& tile) {
    // The sources are tried in a fixed order: shared page, own texture, render target. A negative
    // page number means that the tile is on no page, so page 0 is a valid one.
    if (tile.page >= 0) {
        // The index is compared with the number of pages before it is used, and a page may exist
        // without a texture; both cases report failure and bind nothing.
        if (size_t(tile.page) >= TexturePages().size() || !TexturePages()[size_t(tile.page)].texture)
            return false;
        TexturePages()[size_t(tile.page)].texture->texture->Bind(0);
    } else if (tile.ownTexture) {
        tile.ownTexture->Bind(0);
    } else if (tile.renderTarget) {
        // Drawn through any matrix: the mipmaps may be read.
        tile.renderTarget->UpdateMipmaps();
        tile.renderTarget->BindTexture(0);
    } else {
        return false;
    }
    return true;
}

// Describes two floats within a 16 byte vertex of four floats, position at offset 0 and uv at 8. A
// name that the shader lacks gives a negative index and leaves the attribute disabled.
VertexAttribute PictureQuadAttribute(TShader& shader, const char* name, int32_t offset) {
    VertexAttribute attribute;
    attribute.index = shader.GetAttribLocation(name);
    attribute.offset = offset;
    attribute.stride = 16;
    attribute.components = 2;
    attribute.type = COMPONENT_FLOAT;
    attribute.enabled = attribute.index >= 0;
    return attribute;
}

// The first frame as one quad through the sprite shader with the matrix as its projection.
void PictureDrawSpace(oq_Picture* self, const ScriptMat4* mat, float alpha, int32_t color) {
    oq_Picture& picture = PictureChecked(self);
    GraphicsInterface* renderer = GetScriptRenderer();
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    // Tested before anything is flushed or bound, so a missing matrix, renderer, device or picture
    // leaves the drawing state as it was.
    if (!mat || !renderer || !device || !picture.picture.EnsureLoaded(0)) return;
    const TTiledSprite* sprite = FindTiledSprite(picture.picture.GetSpriteHandle().get());
    TShader* shader = renderer->GetTexturedShader();
    if (!sprite || sprite->tiles.empty() || !shader) return;
    const TSpriteTile& frame = sprite->tiles[0];
    const float px = float(picture.picture.GetPosition().x), py = float(picture.picture.GetPosition().y);
    const float w = float(picture.picture.GetWidth());
    const bool mirrored = picture.picture.GetFlag2();
    // Mirroring swaps the sides while the texture coordinates stay. With w 100, px 0 and a frame
    // from 10 to 60, x0 becomes 90 and x1 40, so the texture's left edge lands on the right.
    const float x0 = (mirrored ? w - float(frame.x0) : float(frame.x0)) + px;
    const float x1 = (mirrored ? w - float(frame.x1) : float(frame.x1)) + px;
    const float y0 = float(frame.y0) + py, y1 = float(frame.y1) + py;
    // Four corners of x, y, u, v going round the quad; the order must fit the renderer's quad
    // index buffer and the offsets given to PictureQuadAttribute.
    const float quad[16] = {x0, y0, 0, 0, x1, y0, 1, 0, x1, y1, 1, 1, x0, y1, 0, 1};
    // What the renderer has batched goes first, under this quad.
    renderer->FlushBatch();
    // On this return the batch is already flushed, but the shader and its projection have not been
    // touched.
    if (!PictureBindTileTexture(frame)) return;
    shader->Bind();
    shader->SetMatrix4v("mvp_mat", mat->m);
    const uint32_t bytes = uint32_t(color);
    // The lowest byte is red and the top byte is ignored. Each channel is multiplied by alpha to
    // suit the blend below: colour 0x0000FF at alpha 0.5 gives {0.5, 0, 0, 0.5}.
    const float tint[4] = {float(bytes & 0xFF) / 255 * alpha, float((bytes >> 8) & 0xFF) / 255 * alpha,
                           float((bytes >> 16) & 0xFF) / 255 * alpha, alpha};
    shader->SetVec4v("color", tint);
    shader->SetInt("texel", 0);
    renderer->NextVertexBuffer()->SetData(sizeof quad, quad);
    renderer->GetQuadIndexBuffer()->Bind();
    // Orvex pictures have no additive flag to set: always the premultiplied blend.
    device->SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, 0, 0);
    const VertexAttribute uv = PictureQuadAttribute(*shader, "uv", 8),
                          position = PictureQuadAttribute(*shader, "position", 0);
    device->BindVertexBuffers2(&uv, &position);
    // Six indices make the two triangles of the one quad.
    device->DrawIndexedTriangles(0, 6);
    // The shader is the renderer's own, so its projection goes back; otherwise sprites drawn later
    // through it could still use the script's matrix.
    shader->SetMatrix4v("mvp_mat", renderer->GetProjection().m);
}

void PictureSize(oq_Picture* self, ScriptPoint* result) {
    const oq_Picture& picture = PictureChecked(self);
    *result = {picture.picture.GetWidth(), picture.picture.GetHeight()};
}
void PicturePosition(oq_Picture* self, ScriptPoint* result) {
    const wxPoint& position = PictureChecked(self).picture.GetPosition();
    *result = {position.x, position.y};
}
void SetPicturePosition(oq_Picture* self, const ScriptPoint* position) {
    oq_Picture& picture = PictureChecked(self);
    // A null position changes nothing, though a null picture has already failed above.
    if (position) picture.picture.SetPosition(wxPoint(position->x, position->y));
}
float PictureScaleX(oq_Picture* self) {
    return PictureChecked(self).pose.scaleX;
}
void SetPictureScaleX(oq_Picture* self, float scale) {
    PictureChecked(self).pose.scaleX = scale;
}
float PictureScaleY(oq_Picture* self) {
    return PictureChecked(self).pose.scaleY;
}
void SetPictureScaleY(oq_Picture* self, float scale) {
    PictureChecked(self).pose.scaleY = scale;
}
void SetPictureScale(oq_Picture* self, float scale) {
    SpritePose& pose = PictureChecked(self).pose;
    // Sets both axes at once, so an earlier difference between scaleX and scaleY is lost.
    pose.scaleX = pose.scaleY = scale;
}
float PictureRotation(oq_Picture* self) {
    return PictureChecked(self).pose.rotation;
}
void SetPictureRotation(oq_Picture* self, float radians) {
    PictureChecked(self).pose.rotation = radians;
}
void PictureRotationCenter(oq_Picture* self, ScriptPoint* result) {
    const SpritePose& pose = PictureChecked(self).pose;
    *result = {pose.rotationCenterX, pose.rotationCenterY};
}
void SetPictureRotationCenter(oq_Picture* self, const ScriptPoint* centre) {
    // The picture is checked before the centre, so a null picture fails even when the centre is
    // null too.
    SpritePose& pose = PictureChecked(self).pose;
    if (!centre) return;
    pose.rotationCenterX = centre->x;
    pose.rotationCenterY = centre->y;
}
int32_t PictureShaderSet(oq_Picture* self) {
    return PictureChecked(self).pose.shaderSet;
}
void SetPictureShaderSet(oq_Picture* self, int32_t shader) {
    PictureChecked(self).pose.shaderSet = shader;
}

} // namespace

oq_Picture* LoadOrvexPicture(const ScriptString* file) {
    // The values follow the field order of oq_Picture: table, one reference for the caller, empty
    // picture, default pose. Adding or moving a field there means changing this list.
    auto* picture = new (ScriptObjectNew(sizeof(oq_Picture))) oq_Picture{PictureSlots + 1, 1, {}, {}};
    // A null file name is tried as an empty one, and the result of the load decides what is
    // returned.
    if (LoadScriptSprite(picture->picture, std::string(file ? file->View() : ""))) return picture;
    // Gives up the single reference set above, so a failed load leaves no object behind.
    ReleaseScriptObject(picture);
    return nullptr;
}

void FillOrvexPictureNatives(GameNatives& natives) {
    natives.pictureDraw = &PictureDraw;
    natives.pictureDrawPlane = &PictureDrawPlane;
    natives.pictureDrawSpace = &PictureDrawSpace;
    natives.pictureSize = &PictureSize;
    natives.picturePosition = &PicturePosition;
    natives.setPicturePosition = &SetPicturePosition;
    natives.pictureScaleX = &PictureScaleX;
    natives.setPictureScaleX = &SetPictureScaleX;
    natives.pictureScaleY = &PictureScaleY;
    natives.setPictureScaleY = &SetPictureScaleY;
    natives.setPictureScale = &SetPictureScale;
    natives.pictureRotation = &PictureRotation;
    natives.setPictureRotation = &SetPictureRotation;
    natives.pictureRotationCenter = &PictureRotationCenter;
    natives.setPictureRotationCenter = &SetPictureRotationCenter;
    natives.pictureShaderSet = &PictureShaderSet;
    natives.setPictureShaderSet = &SetPictureShaderSet;
}
