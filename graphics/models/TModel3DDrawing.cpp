// TModel3D: the passes that render a frame of the model into its multisampled target (normals,
// shadow silhouette, colour, shadow, ambient occlusion, outline) and resolve it into the main
// target.
#include "graphics/models/TModel3D.h"

#include <assimp/scene.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <utility>

#include "graphics/GraphicsTypes.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/models/TModelAnimator.h"
#include "graphics/models/TModelCamera.h"
#include "graphics/models/TModelLight.h"
#include "platform/MessageLog.h"

namespace {

// Renders one frame by walking the scene's nodes and drawing each mesh into up to three targets: a
// silhouette for the projected shadow, normals with depth for the screen effects, and colour into
// the multisampled target. Shadow, ambient occlusion and outline are then laid over the colour,
// and the covered area is resolved into the main target. The passes share two effect targets, so
// one pass's output must be used up before the next pass clears it. Node drawing and the shadow
// also collect the screen area they cover, which limits the outline, the resolve and the next
// frame's clears. Shaders, targets, camera and light must already stand as Update left them.
constexpr float kTexel = 1.0f / float(TModel3D::kTargetSize);

// Tells DrawMesh which shader and which vertex inputs to use. The silhouette has no branch of its
// own there: it is what remains when the pass is neither colour nor normals.
enum ModelPass : int32_t { kPassNormals = 1, kPassSilhouette = 2, kPassColour = 3 };

// Draws beneath what the target already holds: the source counts for 1 minus the stored alpha.
// Over a stored alpha of 0 the source is written unchanged, over 1 the stored pixel stays, and
// over 0.25 the mix is 0.75 source and 0.25 stored.
void UnderBlending(TGraphicsSubSystem& device) {
    device.SetBlendFunc(BLEND_INV_DEST_ALPHA, BLEND_DEST_ALPHA, 0, 0);
}
// Adds the source colour at full strength and fades only the stored pixel by the source alpha,
// which fits effect textures whose colour was already weighted when they were drawn.
void PremultipliedBlending(TGraphicsSubSystem& device) {
    device.SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, 0, 0);
}
// The blending of the mesh and shadow draws. The effect passes set it again when they finish,
// because blending is device state that outlives them.
void NormalBlending(TGraphicsSubSystem& device) {
    device.SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, 0, 0);
}

// Stride and offset are in bytes. Callers ask for the location first when an input is optional,
// since a shader that does not use an input reports a negative one.
void DeclareModelInput(TGraphicsSubSystem& device, TShader& shader, const char* name, int32_t components,
                       int32_t stride, int32_t offset, int32_t type) {
    device.SetVertexAttribute(shader.GetAttribLocation(name), components, stride, offset, type);
}

} // namespace

// Pushes the frame's matrices and light into the shaders first, then runs the passes in a fixed
// order, because the shadow, occlusion and outline passes read what the node walk has drawn.
// Without an animator the caller's key is left untouched.
void TModel3D::Draw(int32_t timeMs, double ticksPerSecond, int32_t* key) {
    if (!read) return;
    if (!setUp) {
        QEL_LOG(LOG_INFO, u"Draw error: The model \"%s\" has not yet been read.", path);
        return;
    }
    // A model scaled to 0 is not shown; its shadow and projection would divide by the scale.
    if (scale <= 0 || !camera || !light) return;
    if (animator) {
        // The pose is set before any node is drawn: ComputeBoneMatrices is later called with no
        // time of its own.
        const int32_t k = animator->Animate(timeMs, ticksPerSecond);
        if (key) *key = k;
    }
    TGraphicsSubSystem& device = *GetGraphicsSubSystem();
    device.SetCulling(true);
    device.SetDepthTest(true);
    // DrawNode makes the same choice, so the matrices and light set here reach the shader that
    // draws the colour.
    TShader* colour = toon && shaders[kToon] ? shaders[kToon].get() : shaders[kDiffuse].get();
    const glm::mat4 projectionView = camera->GetProjection() * camera->GetView();
    const glm::mat4 mvp = projectionView * modelMatrix;
    if (shadowMode == 2 && shaders[kGeometryOnly]) {
        const float h = camera->GetHeight();
        // The silhouette is looked at along the y axis. The up vector is therefore z: one along y
        // would be parallel to the view direction and give no valid view matrix.
        const glm::mat4 shadowView =
            TModelCamera::LookAt(glm::vec3(0, -h - 2, 0), glm::vec3(0), glm::vec3(0, 0, 1));
        shaders[kGeometryOnly]->SetMatrix4v("modelMatrix", glm::value_ptr(modelMatrix));
        const glm::mat4 shadowMvp = camera->GetProjection() * shadowView * modelMatrix;
        shaders[kGeometryOnly]->SetMatrix4v("modelViewProjectionMatrix", glm::value_ptr(shadowMvp));
    }
    if ((ambientOcclusion || outline) && shaders[kNormal]) {
        shaders[kNormal]->SetMatrix4v("modelMatrix", glm::value_ptr(modelMatrix));
        shaders[kNormal]->SetMatrix4v("modelViewProjectionMatrix", glm::value_ptr(mvp));
    }
    colour->Bind();
    colour->SetMatrix4v("modelMatrix", glm::value_ptr(modelMatrix));
    colour->SetMatrix4v("modelViewProjectionMatrix", glm::value_ptr(mvp));
    const float* lightPosition = light->GetPosition();
    colour->SetVec3("lightPosition", lightPosition[0], lightPosition[1], lightPosition[2]);
    colour->SetVec4v("lightAmbientColor", light->GetAmbientColor());
    colour->SetVec4v("lightDiffuseColor", light->GetDiffuseColor());

    {
        // Lives to the end of this block, so the caller's target is bound again once the last pass
        // is done.
        const BoundTargetKeeper keeper;
        // Each clear covers what the last frame drew; the rest of the target is still clear.
        mainTarget->Bind();
        mainCleared.Clear(device, false);
        // Read before the passes run, because DrawAmbientOcclusion changes the device's clear
        // colour.
        const float* with = device.GetClearColor();
        const bool blank = with[0] == 0 && with[1] == 0 && with[2] == 0 && with[3] == 0;
        multisampledTarget->Bind();
        multisampledCleared.Clear(device, true);
        if (shadowMode == 2 && firstEffectTarget) {
            firstEffectTarget->Bind();
            firstEffectCleared.Clear(device, true);
        }
        const bool normals = (ambientOcclusion || outline) && normalTarget;
        if (normals) {
            normalTarget->Bind();
            normalCleared.Clear(device, true);
        }
        // Both areas belong to one frame: DrawNode fills the first and DrawShadow the second, and
        // ResolvedArea unites them.
        drawnArea.Reset();
        shadowArea.Reset();
        if (scene->mRootNode) DrawNode(scene->mRootNode, mvp);
        // The silhouettes are seen from the shadow's view, anywhere on the target.
        if (shadowMode == 2 && firstEffectTarget) firstEffectCleared.Forget();
        // Comes before the two effects because it samples the silhouettes in the first effect
        // target, which both of them clear for their own use.
        DrawShadow(projectionView);
        if (ambientOcclusion && shaders[kAmbientOcclusion] && noiseTexture && firstEffectTarget &&
            secondEffectTarget && normalTarget)
            DrawAmbientOcclusion();
        if (outline && shaders[kEdgeDetection] && firstEffectTarget && normalTarget) DrawOutline();

        // Both targets were cleared alike, so only the drawn pixels need resolving.
        const TRect area = ResolvedArea();
        multisampledTarget->ResolveAreaTo(mainTarget.get(), area.x, area.y, area.width, area.height);
        // Every pass of the frame drew inside the resolved area.
        mainCleared.Add(area);
        // Cleared to nothing, the target holds colour only where the frame resolved.
        if (blank)
            mainTarget->SetBlankOutside(area.x, area.y, area.width, area.height);
        else
            mainTarget->ForgetBlank();
        // Noted only now, so that the next frame's clear covers what this frame drew. The effect
        // targets are noted inside the passes that fill them.
        multisampledCleared.Add(area);
        if (normals) normalCleared.Add(area);
    }
    // Made when a draw samples the target smaller than it is.
    if (mipmaps) mainTarget->InvalidateMipmaps();
    device.SetCulling(false);
    device.SetDepthTest(false);
}

// A null previous target stands for the default framebuffer, which the destructor binds in that
// case. Restoring in the destructor also covers methods that return early.
TModel3D::BoundTargetKeeper::BoundTargetKeeper()
    : previous(GetGraphicsSubSystem()->GetCurrentFramebuffer()) {}

TModel3D::BoundTargetKeeper::~BoundTargetKeeper() {
    if (previous)
        previous->Bind();
    else
        GetGraphicsSubSystem()->BindDefaultFramebuffer();
}

// Draws the node's own meshes, then its children, depth first. All nodes get the same mvp; any
// movement of a skinned mesh comes from its bone matrices.
void TModel3D::DrawNode(const aiNode* node, const glm::mat4& mvp) {
    static const glm::mat4 kIdentity(1.0f);
    // Each mesh's matrices are used up before the children are drawn: one buffer serves all.
    std::vector<float>& bones = boneScratch;
    // Room for 60 matrices of 16 floats, 960 in all. The shaders are given the full array each
    // time, however few bones the mesh has.
    bones.resize(size_t(kMaxBones) * 16);
    for (unsigned slot = 0; slot < node->mNumMeshes; ++slot) {
        if (node->mMeshes[slot] >= scene->mNumMeshes) continue;
        const int32_t index = int32_t(node->mMeshes[slot]);
        const aiMesh* mesh = scene->mMeshes[index];
        // The buffer still holds the mesh drawn before. Starting from identities keeps unused
        // places, and meshes without bones, from taking over its pose.
        for (int32_t b = 0; b < kMaxBones; ++b)
            std::copy(glm::value_ptr(kIdentity), glm::value_ptr(kIdentity) + 16, &bones[size_t(b) * 16]);
        if (mesh->HasBones() && animator) {
            const std::vector<aiMatrix4x4>& list = animator->ComputeBoneMatrices(node, slot);
            // A list that does not match the mesh's bone count cannot be assigned to its bone
            // numbers, so the mesh is left out of every pass and of the drawn area.
            if (list.size() != mesh->mNumBones) continue;
            // Assimp's rows become the shaders' columns.
            for (size_t b = 0; b < list.size() && b < size_t(kMaxBones); ++b)
                std::copy(&list[b].a1, &list[b].a1 + 16, &bones[b * 16]);
        }
        if (shadowMode == 2 && shaders[kGeometryOnly] && firstEffectTarget) {
            shaders[kGeometryOnly]->Bind();
            shaders[kGeometryOnly]->SetMatrix4Array("boneMatrices", kMaxBones, bones.data());
            firstEffectTarget->Bind();
            DrawMesh(index, kPassSilhouette);
        }
        if ((ambientOcclusion || outline) && shaders[kNormal] && normalTarget) {
            shaders[kNormal]->Bind();
            shaders[kNormal]->SetMatrix4Array("boneMatrices", kMaxBones, bones.data());
            normalTarget->Bind();
            DrawMesh(index, kPassNormals);
        }
        TShader* colour = toon && shaders[kToon] ? shaders[kToon].get() : shaders[kDiffuse].get();
        colour->Bind();
        colour->SetMatrix4Array("boneMatrices", kMaxBones, bones.data());
        // The passes before this one may have bound other targets, so the colour target is bound
        // again for each mesh.
        multisampledTarget->Bind();
        DrawMesh(index, kPassColour);
        // Must use the same bone matrices as the draw, while the buffer still holds them: the area
        // is that of the posed vertices, not of the stored ones.
        if (meshes[size_t(index)])
            drawnArea.AddMesh(meshes[size_t(index)]->positions, meshes[size_t(index)]->influences, bones.data(),
                              kMaxBones, mvp);
    }
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        DrawNode(node->mChildren[c], mvp);
}

// Expects the caller to have bound the target and the pass's shader with its bone matrices. It
// adds the vertex layout and, for colour, the material. A mesh that was not loaded draws nothing.
void TModel3D::DrawMesh(int32_t index, int32_t pass) {
    if (!read || index < 0 || size_t(index) >= meshes.size() || !meshes[size_t(index)]) return;
    const Mesh& mesh = *meshes[size_t(index)];
    TGraphicsSubSystem& device = *GetGraphicsSubSystem();
    TShader* shader = shaders[kGeometryOnly].get();
    if (pass == kPassColour && toon && shaders[kToon] && toonRamp) {
        shader = shaders[kToon].get();
        toonRamp->Bind(1);
        shader->SetInt("toonTexture", 1);
    } else if (pass == kPassColour) {
        shader = shaders[kDiffuse].get();
    } else if (pass == kPassNormals) {
        shader = shaders[kNormal].get();
    }
    if (!shader) return;
    // One vertex is 72 bytes: position at 0 (four floats), normal at 16 (three), colour at 28
    // (four bytes), texture coordinates at 32 (two floats), bone indices at 40 and weights at 56
    // (four floats each). The offsets used below must change together with the vertex buffer's
    // layout.
    DeclareModelInput(device, *shader, "inPosition", 4, kVertexBytes, 0, COMPONENT_FLOAT);
    for (const auto& [name, components, offset] :
         {std::tuple{"inNormal", 3, 16}, std::tuple{"inBoneWeights", 4, 56},
          std::tuple{"inBoneIndices", 4, 40}})
        if (shader->GetAttribLocation(name) >= 0)
            DeclareModelInput(device, *shader, name, components, kVertexBytes, offset, COMPONENT_FLOAT);
    if (pass == kPassColour) {
        // A mesh without a material has index -1; raising it to 0 keeps the unsigned conversion
        // from giving a huge number. The sign is still tested on the next line.
        const size_t material = size_t(std::max(mesh.materialIndex, 0));
        if (mesh.materialIndex >= 0 && HasTexture(material)) {
            if (shader->GetAttribLocation("inTexCoord") >= 0)
                DeclareModelInput(device, *shader, "inTexCoord", 2, kVertexBytes, 32, COMPONENT_FLOAT);
            if (mesh.secondTexture && material < secondTextures.size() && secondTextures[material].texture) {
                secondTextures[material].texture->Bind(1);
                shader->SetInt("texture2", 1);
                shader->SetInt("useTexture2", 1);
            } else {
                // A uniform keeps its value between draws, so the switch has to be turned off
                // explicitly or the last mesh's second texture would apply here too.
                shader->SetInt("useTexture2", 0);
            }
            textures[material].texture->Bind(0);
            shader->SetInt("_texture", 0);
            shader->SetInt("useTexture", 1);
        } else {
            // Without a loaded texture the mesh is coloured by its vertices, four bytes each.
            if (shader->GetAttribLocation("inColor") >= 0)
                DeclareModelInput(device, *shader, "inColor", 4, kVertexBytes, 28, COMPONENT_UBYTE);
            shader->SetInt("useTexture", 0);
        }
    }
    mesh.indexBuffer->Bind();
    mesh.vertexBuffer->Bind();
    // Three indices per face: a mesh of 200 faces draws 600.
    device.DrawIndexedTriangles(0, mesh.faceCount * 3);
}

// Describes the quads' 24-byte vertex: four position floats, then two texture coordinates at byte
// 16. The shadow quad that Update fills has the same layout.
void TModel3D::DeclareQuadInputs(TShader& shader) {
    TGraphicsSubSystem& device = *GetGraphicsSubSystem();
    DeclareModelInput(device, shader, "inPosition", 4, 24, 0, COMPONENT_FLOAT);
    if (shader.GetAttribLocation("inTexCoord") >= 0)
        DeclareModelInput(device, shader, "inTexCoord", 2, 24, 16, COMPONENT_FLOAT);
}

// Lays a flat quad at y = 0 under the figure, textured with the silhouettes in mode 2. Any mode
// other than 1 and 2 draws nothing and leaves the shadow area empty. The depth test stays on from
// Draw.
void TModel3D::DrawShadow(const glm::mat4& projectionView) {
    TShader* shader = shadowMode == 1                        ? shaders[kBlobShadow].get()
                      : shadowMode == 2 && firstEffectTarget ? shaders[kProjectedShadow].get()
                                                             : nullptr;
    if (!shader) return;
    TGraphicsSubSystem& device = *GetGraphicsSubSystem();
    multisampledTarget->Bind();
    // The quad is a single layer, so it has to show whichever of its sides faces the camera.
    device.SetCulling(false);
    shader->Bind();
    glm::mat4 shadowMvp = projectionView * modelMatrix;
    if (shadowMode == 2) {
        firstEffectTarget->BindTexture(0);
        shader->SetInt("_texture", 0);
        // The silhouettes already show the turned model. Turning the quad back cancels the
        // rotation in modelMatrix, so the shadow is not rotated twice.
        shadowMvp = glm::rotate(shadowMvp, -rotation, glm::vec3(0, 1, 0));
        // Cancels the model's scale and doubles the quad: at scale 0.5 the factor is 4, and the
        // 0.5 inside modelMatrix brings it to 2. Draw has already returned for a scale of 0, so
        // the division holds.
        shadowMvp = glm::scale(shadowMvp, glm::vec3(2 / scale, 1, 2 / scale));
    }
    shader->SetMatrix4v("modelViewProjectionMatrix", glm::value_ptr(shadowMvp));
    shader->SetFloat("shadowVisibility", shadowVisibility);
    const float D = shadowHalfSize;
    // The same four corners as in the quad's buffer, projected with the same matrix, so that the
    // resolve reaches the whole shadow and not only the figure.
    for (const auto& [x, z] : {std::pair{-D, -D}, std::pair{D, -D}, std::pair{D, D}, std::pair{-D, D}})
        shadowArea.AddPoint(shadowMvp * glm::vec4(x, 0, z, 1));
    shader->SetFloat("shadowDistance", shadowHalfSize);
    shadowQuad->Bind();
    DeclareQuadInputs(*shader);
    quadIndices->Bind();
    device.DrawIndexedTriangles(0, 6);
    device.SetCulling(true);
}

// Computes occlusion from the normal target's depth into the first effect target, blurs it
// horizontally into the second and vertically onto the colour. Splitting the blur by direction
// needs the second target, because a target cannot be read while it is drawn into.
void TModel3D::DrawAmbientOcclusion() {
    TGraphicsSubSystem& device = *GetGraphicsSubSystem();
    firstEffectTarget->Bind();
    // The clear must leave alpha 0 everywhere, or the under blending below would hold the
    // occlusion back.
    device.SetClearColor(0, 0, 0, 0);
    firstEffectCleared.Clear(device, false);
    TShader& occlusion = *shaders[kAmbientOcclusion];
    occlusion.Bind();
    noiseTexture->Bind(1);
    occlusion.SetInt("randomNormalTexture", 1);
    occlusion.SetFloat("strength", ambientOcclusionStrength);
    UnderBlending(device);
    normalTarget->BindDepthTexture(0);
    DrawFullscreenQuad(occlusion);
    // The quad covered every pixel, so the next clear of this target has to cover it whole.
    firstEffectCleared.Forget();

    secondEffectTarget->Bind();
    secondEffectCleared.Clear(device, false);
    firstEffectTarget->BindTexture(0);
    DrawFullscreenQuad(*shaders[kHorizontalBlur]);
    secondEffectCleared.Forget();

    PremultipliedBlending(device);
    multisampledTarget->Bind();
    secondEffectTarget->BindTexture(0);
    DrawFullscreenQuad(*shaders[kVerticalBlur]);
    NormalBlending(device);
}

// Finds edges in the normal target's depth, thickens them for wide outlines and blurs the result
// onto the colour. It runs after the occlusion, so the outline lies on top of it.
void TModel3D::DrawOutline() {
    TGraphicsSubSystem& device = *GetGraphicsSubSystem();
    const bool dilate = outlinePasses > 5 && secondEffectTarget;
    firstEffectTarget->Bind();
    firstEffectCleared.Clear(device, false);
    if (dilate) {
        secondEffectTarget->Bind();
        secondEffectCleared.Clear(device, false);
    }
    // Beyond this rectangle the passes have nothing to change, so clears, scissor and resolve can
    // all keep to it.
    const TRect area = drawnArea.GetRect(OutlineMargin(), kTargetSize);
    // The passes below draw inside the area only.
    firstEffectCleared.Add(area);
    if (dilate) secondEffectCleared.Add(area);
    // The scissor is on for the one quad only, so that it cannot cut the clears between the steps.
    auto drawInArea = [&](TShader& shader) {
        device.EnableScissor(area.x, area.y, area.width, area.height);
        DrawFullscreenQuad(shader);
        device.DisableScissor();
    };
    TShader& edges = *shaders[kEdgeDetection];
    edges.Bind();
    edges.SetFloat("size", float(kTargetSize));
    edges.SetFloat("offset", kTexel);
    edges.SetFloat("threshold", outlineThreshold);
    edges.SetVec4v("contourColor", outlineColor);
    UnderBlending(device);
    // Edges go into the first target; each dilation step reads one target and grows into the other.
    firstEffectTarget->Bind();
    normalTarget->BindDepthTexture(0);
    drawInArea(edges);
    NormalBlending(device);
    TFramebuffer* holder = firstEffectTarget.get();
    if (dilate) {
        TShader& dilation = *shaders[kDilation];
        dilation.Bind();
        dilation.SetFloat("size", float(kTargetSize));
        dilation.SetFloat("offset", kTexel);
        // Outline passes of 7 give two steps: the edges start in the first target, step 0 writes
        // the second, step 1 writes the first again, and holder ends on the first.
        for (int32_t pass = 0; pass < outlinePasses - 5; ++pass) {
            TFramebuffer* into =
                holder == firstEffectTarget.get() ? secondEffectTarget.get() : firstEffectTarget.get();
            into->Bind();
            ModelClearedArea& cleared = into == firstEffectTarget.get() ? firstEffectCleared : secondEffectCleared;
            // What an earlier step left here must go first: under blending would keep the old
            // pixels in front of the new ones.
            cleared.Clear(device, false);
            cleared.Add(area);
            holder->BindTexture(0);
            UnderBlending(device);
            drawInArea(dilation);
            NormalBlending(device);
            holder = into;
        }
    }
    multisampledTarget->Bind();
    PremultipliedBlending(device);
    // After the loop holder names the target written last, or the first target when there was no
    // dilation.
    holder->BindTexture(0);
    drawInArea(*shaders[kBlur]);
    NormalBlending(device);
}

int32_t TModel3D::OutlineMargin() const {
    // Beyond the figure the edges are transparent and the other passes keep them so: each pass
    // spreads them by at most one texel (edges, each dilation, the blur), so the figure's area
    // grown by that many texels and a few for rounding holds every pixel the passes change.
    const bool dilate = outlinePasses > 5 && secondEffectTarget;
    // Ten outline passes give 5 + 8 = 13 texels; without dilation the margin is 8.
    return (dilate ? outlinePasses - 5 : 0) + 8;
}

TRect TModel3D::ResolvedArea() const {
    // The occlusion passes cover the whole target.
    if (ambientOcclusion) return TRect(0, 0, kTargetSize, kTargetSize);
    // Two texels beyond the vertices hold every sample a triangle can touch.
    constexpr int32_t kEdge = 2;
    const TRect figure = drawnArea.GetRect(outline ? OutlineMargin() : kEdge, kTargetSize);
    return ModelDrawnArea::Unite(figure, shadowArea.GetRect(kEdge, kTargetSize));
}

// The caller binds the target, sets the blending and puts the source on texture unit 0. Depth
// testing is off so that the quad covers every pixel. Culling and depth test are switched on at
// the end whatever they were before, which suits use inside Draw only.
void TModel3D::DrawFullscreenQuad(TShader& shader) {
    TGraphicsSubSystem& device = *GetGraphicsSubSystem();
    device.SetCulling(false);
    device.SetDepthTest(false);
    shader.Bind();
    shader.SetInt("_texture", 0);
    fullscreenQuad->Bind();
    DeclareQuadInputs(shader);
    quadIndices->Bind();
    device.DrawIndexedTriangles(0, 6);
    device.SetCulling(true);
    device.SetDepthTest(true);
}
