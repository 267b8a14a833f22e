// TModel3D: import through Assimp, set-up of meshes, targets, textures and the diffuse shader,
// animation handles, and the services that fill an outfit's texture list.
#include "graphics/models/TModel3D.h"

#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cmath>
#include <cstring>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/models/ModelImport.h"
#include "graphics/models/ModelTexturePaths.h"
#include "graphics/models/TModelAnimation.h"
#include "graphics/models/TModelAnimator.h"
#include "graphics/models/TModelCamera.h"
#include "graphics/models/TModelLight.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

// Imports a model file and turns it into what drawing needs: vertex and index buffers, render
// targets and textures, plus counted animation handles. Load only reads the file into scene; SetUp
// later creates the device objects from it, once. SetUpModel measures the bounds, has BuildMesh
// pack each mesh, then makes the multisampled target and loads the textures.
// CollectMaterialTextures fills the path lists that LoadTextures reads, so it must run before
// set-up for its paths to be used there.
const float kQuadVertices[24] = {-1, -1, 0, 1, 0, 0, 1, -1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, -1, 1, 0, 1, 0, 1};
// Two triangles over the four corners, 1-2-0 and 2-3-0, both wound counter-clockwise so that
// culling treats them alike.
const uint32_t kQuadIndices[6] = {1, 2, 0, 2, 3, 0};

std::unique_ptr<TBuffer> MakeModelBuffer(bool index, bool dynamic, int32_t size, const void* data) {
    std::unique_ptr<TBuffer> buffer(GetGraphicsSubSystem()->CreateBuffer(index, dynamic, size));
    if (data) buffer->SetData(size, data);
    return buffer;
}

// Cuts the fraction off instead of rounding: 0.5 gives 127.5 and so 127, the same grey BuildMesh
// starts from.
uint8_t ColourByte(float channel) {
    return uint8_t(int32_t(channel * 255.0f));
}

} // namespace

TModel3D::TModel3D() {
    // 96 bytes are four vertices of six floats: a position of four and a texture coordinate of
    // two. This quad starts without data and is dynamic, while the full-screen one is filled once.
    shadowQuad = MakeModelBuffer(false, true, 96, nullptr);
    fullscreenQuad = MakeModelBuffer(false, false, 96, kQuadVertices);
    quadIndices = MakeModelBuffer(true, false, 24, kQuadIndices);
}

TModel3D::~TModel3D() {
    if (scene) aiReleaseImport(scene);
    if (properties) aiReleasePropertyStore(properties);
    animator.reset();
    for (TModelAnimation* handle : handles)
        if (handle->Release() <= 0) delete handle;
}

// Creates no buffers, targets or textures for the model. read is set even when the import fails,
// so that a later SetUp gets as far as logging the unreadable model.
bool TModel3D::Load(const wxString& modelPath, const TQelObjRef& owner) {
    read = true;
    path = modelPath;
    outfit = owner;
    targetPicture = std::make_unique<TPictureIO>();
    properties = CreateModelImportProperties();
    scene = ImportModelFile(path, properties);
    return scene != nullptr;
}

// Both outcomes are remembered, so the work is done at most once however often this is called.
// Load must come first: a call before it fails, and Load does not clear that failure.
bool TModel3D::SetUp() {
    if (setUp) return true;
    // A failed set-up is not repeated every frame, with its warnings.
    if (setUpFailed) return false;
    const BoundTargetKeeper keeper;
    setUpFailed = !SetUpModel();
    return !setUpFailed;
}

// Returns false at the first step the model cannot do without: the scene, either target, valid
// bone weights or the diffuse shader. A skipped mesh or a missing texture file only logs a
// warning, if anything, and set-up goes on.
bool TModel3D::SetUpModel() {
    if (!read) return false;
    if (!scene) {
        QEL_LOG(LOG_INFO, u"Error reading model \"%s\".", path);
        return false;
    }
    mipmaps = true;
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    mainTarget.reset(device->CreateFramebuffer());
    const TQelObjRef game =
        outfit.IsSet() && outfit.GetProject() ? outfit.GetProject()->GetGameObject() : TQelObjRef();
    const bool nearest = game.IsSet() && game.GetBool(XmlId::GameNearestNeighborInterpolation);
    mainTarget->Create(nearest, false, false, kTargetSize, kTargetSize, false);
    // The new target's contents are unknown, so the next clear has to cover all of it.
    mainCleared.Forget();
    if (!mainTarget->IsValid()) {
        QEL_LOG(LOG_WARNING, u"Error setting up the main rendering buffer for model \"%s\".", path);
        return false;
    }
    targetPicture->SetFromFramebuffer(*mainTarget);

    for (int i = 0; i < 3; ++i) {
        // Starts inside out, so the first vertex replaces both ends; a model without any vertex
        // under its nodes keeps these values.
        boundsMin[i] = 1e10f;
        boundsMax[i] = -1e10f;
    }
    if (scene->mRootNode) ComputeBounds(scene->mRootNode);

    meshes.clear();
    // One slot for each mesh of the scene, so the indices agree. Slots of skipped meshes stay
    // null, and code that walks the list has to allow for that.
    meshes.resize(scene->mNumMeshes);
    bool boneWarning = false;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh* mesh = scene->mMeshes[i];
        auto entry = std::make_unique<Mesh>();
        entry->faceCount = int32_t(mesh->mNumFaces);
        entry->vertexCount = int32_t(mesh->mNumVertices);
        entry->boneCount = int32_t(mesh->mNumBones);
        entry->materialIndex = int32_t(mesh->mMaterialIndex);
        // Leaves the slot null without a warning, unlike the cases below.
        if (mesh->mNumFaces == 0 || mesh->mNumVertices == 0) continue;
        const char16_t* missing =
            !mesh->HasPositions() ? u"Mesh %i of model \"%s\" has no vertices and is not loaded."
            : !mesh->HasNormals() ? u"Mesh %i of model \"%s\" has no normals and is not loaded."
            : !mesh->HasFaces()   ? u"Mesh %i of model \"%s\" has no polygon faces and is not loaded."
                                  : nullptr;
        if (missing) {
            QEL_LOG(LOG_WARNING, missing, int32_t(i), path);
            continue;
        }
        // One bad mesh rejects the whole model, not just that mesh.
        if (!BuildMesh(int32_t(i), *entry)) {
            QEL_LOG(LOG_WARNING, u"Model \"%s\" has invalid bone weights and is not loaded.", path);
            return false;
        }
        if (mesh->mNumBones > unsigned(kMaxBones)) boneWarning = true;
        meshes[i] = std::move(entry);
    }
    if (boneWarning)
        QEL_LOG(LOG_WARNING,
                u"Model \"%s\" has more than %i bones; the vertices of the bones after them follow bone 0.",
                path, kMaxBones);

    // Stays null for a model without animations, which is why SetCurrentAnimation tests it.
    if (scene->mNumAnimations > 0) animator = std::make_unique<TModelAnimator>(scene, 0);

    if (!CreateRenderTarget()) return false;
    LoadTextures();
    if (!EnsureShader(kDiffuse)) return false;
    // Set before Update, so that a SetUp call made from there returns at once instead of starting
    // over.
    setUp = true;
    QEL_LOG(LOG_INFO, u"Model \"%s\" loaded successfully.", path);
    Update(0);
    return true;
}

// Replaces any earlier multisampled target, so the record of its cleared area is reset along with
// it.
bool TModel3D::CreateRenderTarget() {
    if (!read) return false;
    multisampledTarget.reset(GetGraphicsSubSystem()->CreateFramebuffer());
    multisampledTarget->CreateMultisampled(false, true, kTargetSize, kTargetSize);
    multisampledCleared.Forget();
    if (!multisampledTarget->IsValid()) {
        QEL_LOG(LOG_WARNING, u"Error setting up rendering targets for model \"%s\".", path);
        return false;
    }
    return true;
}

// Walks the node tree and widens the bounds by the vertices of each mesh a node refers to. Node
// transforms are not applied, so the box is in the meshes' own coordinates. A mesh used by two
// nodes is measured twice with the same result, and one no node uses does not count.
void TModel3D::ComputeBounds(const aiNode* node) {
    for (unsigned n = 0; n < node->mNumMeshes; ++n) {
        if (node->mMeshes[n] >= scene->mNumMeshes) continue;
        const aiMesh* mesh = scene->mMeshes[node->mMeshes[n]];
        for (unsigned v = 0; mesh->HasPositions() && v < mesh->mNumVertices; ++v) {
            const aiVector3D& p = mesh->mVertices[v];
            for (int i = 0; i < 3; ++i) {
                boundsMin[i] = std::min(boundsMin[i], p[unsigned(i)]);
                boundsMax[i] = std::max(boundsMax[i], p[unsigned(i)]);
            }
        }
    }
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        ComputeBounds(node->mChildren[c]);
}

// Packs a mesh into one vertex and one index buffer and keeps positions and influences in memory
// as well. Each record holds the position at byte 0, normal at 16, colour at 28, texture
// coordinate at 32, bone indices at 40 and weights at 56, ending at 72; the vertex layout used for
// drawing must agree. Returns false only when a vertex has more than four influences.
bool TModel3D::BuildMesh(int32_t index, Mesh& entry) {
    const aiMesh* mesh = scene->mMeshes[index];
    // The importer lists weights by bone, while the records need them by vertex, so they are
    // regrouped here first.
    std::vector<std::vector<std::pair<unsigned, float>>> influences(mesh->mNumVertices);
    for (unsigned b = 0; b < mesh->mNumBones; ++b)
        for (unsigned w = 0; w < mesh->mBones[b]->mNumWeights; ++w) {
            const aiVertexWeight& weight = mesh->mBones[b]->mWeights[w];
            // A weight for a vertex the mesh does not have is dropped; it would otherwise index
            // past the list.
            if (weight.mVertexId < mesh->mNumVertices)
                influences[weight.mVertexId].emplace_back(b, weight.mWeight);
        }

    uint8_t materialColour[4] = {127, 127, 127, 255};
    // Vertex colours take precedence; the material's colour is looked up only for a mesh without
    // them. Its alpha is not taken over, so the fourth byte stays 255.
    if (!mesh->HasVertexColors(0) && mesh->mMaterialIndex < scene->mNumMaterials &&
        scene->mMaterials[mesh->mMaterialIndex]) {
        aiColor4D diffuse(0.5f, 0.5f, 0.5f, 1.0f);
        aiGetMaterialColor(scene->mMaterials[mesh->mMaterialIndex], "$clr.diffuse", 0, 0, &diffuse);
        materialColour[0] = ColourByte(diffuse.r);
        materialColour[1] = ColourByte(diffuse.g);
        materialColour[2] = ColourByte(diffuse.b);
    }

    std::vector<uint8_t> vertices(size_t(mesh->mNumVertices) * kVertexBytes);
    entry.positions.resize(size_t(mesh->mNumVertices) * 4);
    // Left empty for a mesh without bones, which is what ModelDrawnArea::AddMesh takes as
    // unskinned. Otherwise each vertex adds four indices and then four weights, the order AddMesh
    // reads.
    if (mesh->mNumBones > 0) entry.influences.reserve(size_t(mesh->mNumVertices) * 8);
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
        uint8_t* record = &vertices[size_t(v) * kVertexBytes];
        float* position = &entry.positions[size_t(v) * 4];
        position[0] = mesh->mVertices[v].x;
        position[1] = mesh->mVertices[v].y;
        position[2] = mesh->mVertices[v].z;
        position[3] = 1.0f;
        std::memcpy(record, position, 16);
        std::memcpy(record + 16, &mesh->mNormals[v], 12);
        if (mesh->HasVertexColors(0)) {
            const aiColor4D& c = mesh->mColors[0][v];
            const uint8_t colour[4] = {ColourByte(c.r), ColourByte(c.g), ColourByte(c.b), ColourByte(c.a)};
            std::memcpy(record + 28, colour, 4);
        } else {
            std::memcpy(record + 28, materialColour, 4);
        }
        float uv[2] = {0, 0};
        if (mesh->HasTextureCoords(0)) {
            uv[0] = mesh->mTextureCoords[0][v].x;
            // Flips the vertical axis and ignores the sign: both 0.25 and -0.25 become 0.75.
            uv[1] = 1.0f - std::fabs(mesh->mTextureCoords[0][v].y);
        }
        std::memcpy(record + 32, uv, 8);
        // Without bones the rest of the record keeps the zeros the vector was created with.
        if (mesh->mNumBones == 0) continue;
        if (influences[v].size() > 4) return false;
        float bones[4] = {0, 0, 0, 0}, weights[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < influences[v].size(); ++k) {
            // A bone beyond the limit is replaced by bone 0 but keeps its weight, so the vertex's
            // weights still have the same sum. Indices are stored as floats, like the weights.
            bones[k] = influences[v][k].first < unsigned(kMaxBones) ? float(influences[v][k].first) : 0.0f;
            weights[k] = influences[v][k].second;
        }
        std::memcpy(record + 40, bones, 16);
        std::memcpy(record + 56, weights, 16);
        entry.influences.insert(entry.influences.end(), bones, bones + 4);
        entry.influences.insert(entry.influences.end(), weights, weights + 4);
    }

    // Three indices per face whatever the face holds: missing ones stay 0 and a fourth is ignored,
    // so the buffer's size always follows from the face count.
    std::vector<uint32_t> indices(size_t(mesh->mNumFaces) * 3, 0);
    for (unsigned f = 0; f < mesh->mNumFaces; ++f)
        for (unsigned k = 0; k < 3 && k < mesh->mFaces[f].mNumIndices; ++k)
            indices[size_t(f) * 3 + k] = mesh->mFaces[f].mIndices[k];
    entry.indexBuffer = MakeModelBuffer(true, false, int32_t(indices.size() * 4), indices.data());
    entry.vertexBuffer = MakeModelBuffer(false, false, int32_t(vertices.size()), vertices.data());
    return true;
}

// Fewer paths than materials are accepted, and HasTexture then answers false for the rest. With
// more paths than materials neither list is loaded.
void TModel3D::LoadTextures() {
    if (!read || !scene) return;
    if (texturePaths.size() > scene->mNumMaterials) {
        QEL_LOG(LOG_WARNING, u"The number of textures in the QED file and the model file \"%s\" differ.",
                path);
        return;
    }
    LoadTextureList(texturePaths, textures, true);
    LoadTextureList(secondTexturePaths, secondTextures, false);
}

// Adds one entry per path even when its file cannot be loaded, so an entry's position stays that
// of its path. Such an entry has no texture, which HasTexture reports for the first list.
void TModel3D::LoadTextureList(const TStringList& paths, std::vector<TextureEntry>& list, bool keepPicture) {
    list.clear();
    for (const TUtf8String& entryPath : paths) {
        TextureEntry entry;
        wxString native = entryPath.ToWxString();
        MakeNativePath(native);
        auto picture = std::make_unique<TPictureIO>();
        if (picture->LoadFromFile(native, 2) && picture->GetPixels()) {
            entry.texture.reset(GetGraphicsSubSystem()->CreateTexture());
            entry.texture->Create(false, false, mipmaps, false, picture->GetBytesPerPixel(),
                                  picture->GetWidth(), picture->GetHeight());
            entry.texture->UpdateAll(picture->GetPixels());
            if (mipmaps) {
                entry.texture->SetMipmapNearest(false);
                entry.texture->GenerateMipmaps();
            }
            // Only the first list keeps its decoded pixels in memory; entries of the second get an
            // empty picture object, and their pixels are freed once uploaded.
            entry.picture = keepPicture ? std::move(picture) : std::make_unique<TPictureIO>();
        } else {
            QEL_LOG(LOG_WARNING, u"The texture file \"%s\" of model \"%s\" was not found.",
                    entryPath.ToWxString(), path);
        }
        list.push_back(std::move(entry));
    }
}

bool TModel3D::HasTexture(size_t material) const {
    return material < textures.size() && textures[material].texture;
}

// Refills both path lists from the scene; they end up empty if the import failed. Textures already
// loaded are left alone until LoadTextures runs.
TStringList TModel3D::CollectMaterialTextures() {
    texturePaths.clear();
    secondTexturePaths.clear();
    if (!scene) return {};
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
        const aiMaterial* material = scene->mMaterials[m];
        aiString name;
        // A material without a diffuse texture still gets an entry, so that texturePaths has one
        // path per material and the material's index finds its texture.
        if (aiGetMaterialTexture(material, aiTextureType_DIFFUSE, 0, &name) != aiReturn_SUCCESS) name.Set("");
        texturePaths.push_back(TUtf8String(BuildTexturePath(path, name.C_Str())));
        aiString normal;
        if (aiGetMaterialTexture(material, aiTextureType_NORMALS, 0, &normal) == aiReturn_SUCCESS)
            secondTexturePaths.push_back(TUtf8String(BuildTexturePath(path, normal.C_Str())));
    }
    return texturePaths;
}

std::vector<wxString> TModel3D::GetAnimationNames() const {
    std::vector<wxString> names;
    for (unsigned a = 0; scene && a < scene->mNumAnimations; ++a)
        names.push_back(Utf8ToWxString(scene->mAnimations[a]->mName.C_Str()));
    return names;
}

// Hands out one shared handle per animation: a second request for the same index returns the same
// object with one more use. Pair each call with ReleaseAnimation. An index outside the scene's
// animations gives a handle with index -1 and no name or duration set, not null.
TModelAnimation* TModel3D::GetAnimation(int32_t index) {
    for (TModelAnimation* handle : handles)
        if (handle->GetIndex() == index) {
            handle->AddUse();
            ++useCount;
            return handle;
        }
    auto* handle = new TModelAnimation(this);
    if (scene && index >= 0 && index < int32_t(scene->mNumAnimations)) {
        const aiAnimation* animation = scene->mAnimations[index];
        handle->SetIndex(index);
        handle->SetName(Utf8ToWxString(animation->mName.C_Str()));
        handle->SetDuration(animation->mDuration);
        handle->SetTicksPerSecond(animation->mTicksPerSecond);
        handle->SetRenderTarget(mainTarget.get());
    } else {
        handle->SetIndex(-1);
    }
    handle->SetPicture(targetPicture.get());
    handle->SetModelPath(wxString(path));
    handles.push_back(handle);
    handle->AddUse();
    ++useCount;
    return handle;
}

// Drops one use and returns the uses left over all handles. After two requests for animation 0 and
// one for animation 1 the count is 3, and releasing one of them returns 2. A handle that is not in
// the list, such as null, changes nothing.
int32_t TModel3D::ReleaseAnimation(TModelAnimation* handle) {
    const auto found = std::find(handles.begin(), handles.end(), handle);
    if (found == handles.end()) return useCount;
    // The handle goes with its last use and leaves the list too, so GetAnimation cannot find a
    // deleted one.
    if (handle->Release() == 0) {
        delete handle;
        handles.erase(found);
    }
    return --useCount;
}

// Rounds to the nearest millisecond: 20 ticks at an effective 30 per second are 666.67, and adding
// 0.5 before the cut gives 667.
int32_t TModel3D::GetAnimationLengthMs(const TModelAnimation& handle, double ticksPerSecond) const {
    const double t = handle.GetEffectiveTicksPerSecond(ticksPerSecond);
    return int32_t(handle.GetDuration() / t * 1000.0 + 0.5);
}

// The index is stored even when there is no such animation or no animator; in that case the
// animator's own selection does not change.
void TModel3D::SetCurrentAnimation(int32_t index) {
    currentAnimation = index;
    if (scene && index < int32_t(scene->mNumAnimations) && animator) animator->SelectAnimation(index);
}
