// Drawing and bounds of the skeleton system: regions and meshes become textured triangles
// drawn with the renderer's default program.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/GraphicsTypes.h"
#include "graphics/Matrix3.h"
#include "graphics/TBuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/bones/BonesPicture.h"
#include "graphics/bones/BonesRenderHost.h"
#include "graphics/bones/BonesSystem_Spine.h"
#include "graphics/skeleton/Atlas.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"

namespace {

// Scratch of every skeleton draw: they only grow.
std::vector<float>& MeshVertexScratch() {
    // Static, so the memory is reused from draw to draw. Each DrawMesh overwrites the contents, so
    // nothing may keep a reference to them across calls.
    static std::vector<float> vertices;
    return vertices;
}

std::vector<uint32_t>& MeshIndexScratch() {
    static std::vector<uint32_t> indices;
    return indices;
}

void BindBonesAttributes(TGraphicsSubSystem& device, TShader& shader) {
    // A vertex is 16 bytes: two floats of position at offset 0, then two floats of uv at offset 8.
    // DrawRegion and DrawMesh must write exactly this layout.
    VertexAttribute position{shader.GetAttribLocation("position"), 0, 16, 2, COMPONENT_FLOAT, 1};
    VertexAttribute uv{shader.GetAttribLocation("uv"), 8, 16, 2, COMPONENT_FLOAT, 1};
    device.BindVertexBuffers2(&position, &uv);
}

spine::AtlasRegion* AtlasRegionOf(spine::Attachment& attachment) {
    if (attachment.getType() == spine::AttachmentType::Region)
        return static_cast<spine::RegionAttachment&>(attachment).atlasRegion;
    // Whatever is not a region is cast to a mesh, so only attachments that IsDrawnKind accepts may
    // come here.
    return static_cast<spine::MeshAttachment&>(attachment).atlasRegion;
}

// A loader-made attachment takes its place in the texture from the picture's first part.
void FillTextureRegion(spine::Attachment& attachment, const BonesTexturePart& part, float width,
                       float height) {
    const bool mesh = attachment.getType() == spine::AttachmentType::Mesh;
    spine::TextureRegion region;
    // Mesh uvs span the whole picture, so the origin moves back by the trimmed margin; a region's
    // quad covers only the part itself. With pageX1 100, sourceX1 10 and a page width of 200, a
    // mesh starts at u 0.45 and a region at 0.5.
    region.u = (part.pageX1 - (mesh ? part.sourceX1 : 0)) / part.pageWidth;
    region.v = (part.pageY1 - (mesh ? part.sourceY1 : 0)) / part.pageHeight;
    region.u2 = part.pageX2 / part.pageWidth;
    region.v2 = part.pageY2 / part.pageHeight;
    region.degrees = 0;
    region.offsetX = part.sourceX1;
    // Offsets count from the picture's bottom edge: in a picture 100 high, a part that ends at row
    // 90 has an offset of 10.
    region.offsetY = height - part.sourceY2;
    region.width = part.sourceX2 - part.sourceX1;
    region.height = part.sourceY2 - part.sourceY1;
    region.originalWidth = width;
    region.originalHeight = height;
    if (mesh) {
        auto& meshAttachment = static_cast<spine::MeshAttachment&>(attachment);
        meshAttachment.region = region;
        // Recomputes the uvs that DrawMesh copies; setting the region alone would leave the old
        // ones in place.
        meshAttachment.updateRegion();
    } else {
        auto& regionAttachment = static_cast<spine::RegionAttachment&>(attachment);
        regionAttachment.region = region;
        regionAttachment.updateRegion();
    }
}

// Toward zero, held to a range whose widths still fit an int32 (a hostile file may place
// vertices anywhere).
int32_t TruncateCoordinate(float value) {
    constexpr float kLimit = 1.0e9f;
    // NaN passes through clamp unchanged, and converting it to an integer is undefined, so it is
    // caught first. With the limit at 1.0e9 the widest span is 2.0e9, below the int32 maximum of
    // 2147483647.
    if (std::isnan(value)) return 0;
    return int32_t(std::clamp(value, -kLimit, kLimit));
}

bool IsDrawnKind(const spine::Attachment* attachment) {
    return attachment && (attachment->getType() == spine::AttachmentType::Region ||
                          attachment->getType() == spine::AttachmentType::Mesh);
}

} // namespace

BonesPicture* BonesSystem_Spine::DrawablePicture(spine::Attachment& attachment) {
    spine::AtlasRegion* atlasRegion = AtlasRegionOf(attachment);
    // Attachments from an atlas share the record of their page, while those made by the loader
    // carry their own.
    void* object = atlasRegion && atlasRegion->page ? atlasRegion->page->getRendererObject()
                                                    : attachment.getRendererObject();
    auto* record = static_cast<BonesPicture*>(object);
    if (!record) return nullptr;
    TPictureIO& picture = record->picture;
    picture.SetPremultiply(false);
    picture.SetUntrimmed(true);
    // Noted before loading, because the picture has its handle afterwards and the test further
    // down must still know that this was the first time.
    const bool firstTexture = !picture.GetSpriteHandle();
    if (firstTexture && !picture.EnsureLoaded(0)) {
        // Loading is tried again at each draw, but the flag keeps the message to one per record.
        if (!record->missingReported)
            QEL_LOG(LOG_ERROR, u"spine: missing picture %s", ToShownPath(picture.GetPath()));
        record->missingReported = true;
        return nullptr;
    }
    BonesTexturePart part;
    // Runs for each attachment drawn, since the previous slot may have left another texture on
    // unit 0. Draw has already made sure that there is a host.
    if (!GetBonesRenderHost()->BindFirstPart(*picture.GetSpriteHandle(), part)) return nullptr;
    // A loader-made attachment learns its picture's size and place in the texture only once that
    // is loaded. Atlas regions already hold theirs.
    if (firstTexture && !atlasRegion)
        FillTextureRegion(attachment, part, float(picture.GetWidth()), float(picture.GetHeight()));
    return record;
}

void BonesSystem_Spine::DrawRegion(spine::RegionAttachment& region, const spine::Slot& slot) {
    BonesRenderHost& host = *GetBonesRenderHost();
    TGraphicsSubSystem& device = *GetGraphicsSubSystem();
    float* world = worldVertices.data();
    // Writes eight floats, an x and a y for each corner, which the loop below interleaves with the
    // uvs.
    region.computeWorldVertices(slot, world, 0, 2);
    float vertices[16];
    for (int k = 0; k < 4; ++k) {
        vertices[k * 4] = world[k * 2];
        vertices[k * 4 + 1] = world[k * 2 + 1];
        vertices[k * 4 + 2] = region.uvs[k * 2];
        vertices[k * 4 + 3] = region.uvs[k * 2 + 1];
    }
    // Regions take the next buffer of the shared ring, whereas meshes keep buffers of their own in
    // the picture record.
    host.NextVertexBuffer()->SetData(int32_t(sizeof vertices), vertices);
    host.GetQuadIndexBuffer()->Bind();
    BindBonesAttributes(device, *host.GetDefaultShader());
    device.DrawIndexedTriangles(0, 6);
}

void BonesSystem_Spine::DrawMesh(spine::MeshAttachment& mesh, const spine::Slot& slot, BonesPicture& record,
                                 size_t& meshesDrawn) {
    const int32_t n = mesh.worldVerticesLength;
    // The length counts floats, not vertices, so the limit of 3000 allows 1500 vertices. The test
    // keeps the world buffer from overflowing and the uv reads within their array.
    if (n > kWorldVertexLimit || n <= 0 || mesh.uvs.size() < size_t(n)) return;
    TGraphicsSubSystem& device = *GetGraphicsSubSystem();
    float* world = worldVertices.data();
    mesh.computeWorldVertices(slot, 0, n, world, 0, 2);
    std::vector<float>& vertices = MeshVertexScratch();
    // Two world floats become four per vertex: a length of 8 means 4 vertices and 16 floats.
    vertices.resize(size_t(n) * 2);
    for (int32_t k = 0; k < n / 2; ++k) {
        vertices[size_t(k) * 4] = world[k * 2];
        vertices[size_t(k) * 4 + 1] = world[k * 2 + 1];
        vertices[size_t(k) * 4 + 2] = mesh.uvs[size_t(k) * 2];
        vertices[size_t(k) * 4 + 3] = mesh.uvs[size_t(k) * 2 + 1];
    }
    std::vector<uint32_t>& indices = MeshIndexScratch();
    indices.assign(mesh.triangles.begin(), mesh.triangles.end());
    const int32_t vertexBytes = int32_t(vertices.size() * sizeof(float));
    const int32_t indexBytes = int32_t(indices.size() * sizeof(uint32_t));
    // The buffer index is the mesh's place among all meshes of this Draw, so two meshes on one
    // picture do not overwrite each other's data. A record with one pair of buffers that is
    // reached as the third mesh gets two more pairs.
    while (record.vertexBuffers.size() <= meshesDrawn) {
        record.vertexBuffers.emplace_back(device.CreateBuffer(false, true, vertexBytes));
        record.indexBuffers.emplace_back(device.CreateBuffer(true, true, indexBytes));
    }
    TBuffer& vertexBuffer = *record.vertexBuffers[meshesDrawn];
    TBuffer& indexBuffer = *record.indexBuffers[meshesDrawn];
    indexBuffer.SetData(indexBytes, indices.data());
    vertexBuffer.SetData(vertexBytes, vertices.data());
    BindBonesAttributes(device, *GetBonesRenderHost()->GetDefaultShader());
    device.DrawIndexedTriangles(0, int32_t(indices.size()));
    ++meshesDrawn;
}

void BonesSystem_Spine::Draw(int32_t instance, const Matrix3& transform, float red, float green, float blue,
                             float alpha) {
    BonesRenderHost* host = GetBonesRenderHost();
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (instance == -1 || !host || !device) return;
    SelectInstance(instance);
    if (!current) return;
    // Posing changes only the bones' local values; the vertex computations need the world
    // transforms worked out from them.
    current->updateWorldTransform();
    // The source colour is added unscaled and the target is weighted by one minus the source
    // alpha, which is the blending for premultiplied colours.
    device->SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_ONE);
    TShader& shader = *host->GetDefaultShader();
    const Matrix4 projection = host->GetProjection();
    shader.Bind();
    shader.SetMatrix4v("mvp_mat", MultiplyMatrices(transform.ToMatrix4(), projection).m);
    shader.SetInt("texel", 0);
    size_t meshesDrawn = 0;
    // The draw order runs from back to front, so later slots cover earlier ones.
    for (spine::Slot* slot : current->drawOrder) {
        spine::Attachment* attachment = slot->getAttachment();
        if (!IsDrawnKind(attachment)) continue;
        BonesPicture* record = DrawablePicture(*attachment);
        if (!record) continue;
        const spine::Color& skeletonColor = current->color;
        // The factors multiply: a skeleton red of 0.5, a slot red of 0.5 and an argument of 1 give
        // 0.25. Slots differ in colour, so this is set again for each one.
        shader.SetVec4("color", skeletonColor.r * slot->color.r * red,
                       skeletonColor.g * slot->color.g * green, skeletonColor.b * slot->color.b * blue,
                       skeletonColor.a * slot->color.a * alpha);
        if (attachment->getType() == spine::AttachmentType::Region)
            DrawRegion(static_cast<spine::RegionAttachment&>(*attachment), *slot);
        else
            DrawMesh(static_cast<spine::MeshAttachment&>(*attachment), *slot, *record, meshesDrawn);
    }
    // The default program is shared with the renderer, so it gets the plain projection back.
    shader.SetMatrix4v("mvp_mat", projection.m);
}

TRect BonesSystem_Spine::GetBounds(int32_t instance) {
    if (instance == -1) return TRect(0, 0, 0, 0);
    SelectInstance(instance);
    if (!current) return TRect(0, 0, 0, 0);
    current->updateWorldTransform();
    // Starting from 0 would pull the origin into the box: vertices between x 50 and 80 would give
    // a left edge of 0. The first vertex therefore sets all four limits, and with nothing to
    // measure the result is an empty rectangle.
    bool any = false;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    float* world = worldVertices.data();
    for (spine::Slot* slot : current->drawOrder) {
        spine::Attachment* attachment = slot->getAttachment();
        // Pictures are not consulted, so a slot whose picture cannot be loaded still counts
        // towards the bounds.
        if (!IsDrawnKind(attachment)) continue;
        // A region has four corners of two floats each; a mesh replaces this with its own length.
        int32_t count = 8;
        if (attachment->getType() == spine::AttachmentType::Region) {
            static_cast<spine::RegionAttachment*>(attachment)->computeWorldVertices(*slot, world, 0, 2);
        } else {
            auto* mesh = static_cast<spine::MeshAttachment*>(attachment);
            count = mesh->worldVerticesLength;
            // Meshes above the limit would overrun the world buffer.
            if (count > kWorldVertexLimit || count <= 0) continue;
            mesh->computeWorldVertices(*slot, 0, count, world, 0, 2);
        }
        for (int32_t k = 0; k + 1 < count; k += 2) {
            // Truncation goes toward zero, so 1.7 becomes 1 and -1.7 becomes -1.
            const int32_t x = TruncateCoordinate(world[k]), y = TruncateCoordinate(world[k + 1]);
            if (!any) {
                minX = maxX = x;
                minY = maxY = y;
                any = true;
            }
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // The last two values are sizes, not edges: x from 10 to 50 gives a width of 40.
    return TRect(minX, minY, maxX - minX, maxY - minY);
}
