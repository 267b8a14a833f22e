// TModel3D: the render settings read from the outfit (model matrix, camera, light, shadow,
// toon ramp, outline, ambient occlusion and the optional shaders and targets they need), and
// the model's geometry on the target and on the screen.
#include "graphics/models/TModel3D.h"

#include <cmath>
#include <ctime>
#include <random>

#include <glm/ext/matrix_transform.hpp>

#include "data/game/GameXmlIds.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/models/TModelCamera.h"
#include "graphics/models/TModelLight.h"
#include "platform/MessageLog.h"

namespace {

// Turns the outfit's settings into what the drawing passes read: matrices, camera, light, mode
// flags, and the shaders and targets each effect needs. Update runs on a model that is set up,
// creates resources when an effect is switched on and frees them when it goes off; the effect
// targets come last because they depend on the flags read before. A shader that fails to load ends
// the update at that point, and the settings below it keep their former values. The remaining
// methods project the stored vertices or the model's origin through the same matrices to place the
// figure on the target and on the screen, or test a drawn pixel.
struct ModelShaderFile {
    const char* file;
    const char16_t* warning;
};

// By shader slot.
const ModelShaderFile kModelShaderFiles[TModel3D::kShaderCount] = {
    {"3d_diffuse.bin", u"Error creating shader m_pDiffuseShader for model \"%s\"."},
    {"3d_toon.bin", u"Error creating shader m_pToonShader for model \"%s\"."},
    {"3d_blobshadow.bin", u"Error creating shader m_pBlobShadowShader for model \"%s\"."},
    {"3d_shadowproj.bin", u"Error creating shader m_pProjectionShadowShader for model \"%s\"."},
    {"3d_geomonly.bin", u"Error creating shader m_pGeometryOnlyShader for model \"%s\"."},
    {"3d_normal.bin", u"Error creating shader m_pNormalShader for model \"%s\"."},
    {"3d_edge.bin", u"Error creating shader m_pEdgeDetectionShader for model \"%s\"."},
    {"3d_blur.bin", u"Error creating shader m_pBlurShader for model \"%s\"."},
    {"3d_blurhori.bin", u"Error creating shader m_pHorizontalBlurShader for model \"%s\"."},
    {"3d_blurvert.bin", u"Error creating shader m_pVerticalBlurShader for model \"%s\"."},
    {"3d_dilation.bin", u"Error creating shader m_pDilationShader for model \"%s\"."},
    {"3d_ao.bin", u"Error creating shader m_pAmbientOcclusionShader for model \"%s\"."},
};

// Red in the lowest byte; alpha 1.
void ModelColourOf(int32_t value, float* rgba) {
    // For 0x0000FF80 red is 0x80 / 255, about 0.5, green is 1 and blue 0. The top byte is ignored.
    for (int i = 0; i < 3; ++i)
        rgba[i] = float((uint32_t(value) >> (8 * i)) & 0xFF) / 255.0f;
    rgba[3] = 1.0f;
}

} // namespace

bool TModel3D::EnsureShader(ShaderSlot slot) {
    if (shaders[slot]) return true;
    // The shader goes into its slot before it is loaded, and it stays there when it turns out not
    // to be valid.
    shaders[slot].reset(GetGraphicsSubSystem()->CreateShader());
    shaders[slot]->LoadFile(kModelShaderFiles[slot].file);
    if (shaders[slot]->IsValid()) return true;
    QEL_LOG(LOG_WARNING, kModelShaderFiles[slot].warning, path);
    return false;
}

// One over the length of the vector formed by all six bounds: corners (0, 0, 0) and (3, 4, 0) give
// a sum of 25 and a factor of 0.2. Doubles keep the squares of large bounds from overflowing, and
// a sum that is not finite gives 1.
float TModel3D::GetNormalizeFactor() const {
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += double(boundsMin[i]) * boundsMin[i] + double(boundsMax[i]) * boundsMax[i];
    // A model whose every vertex sits at the origin has no size to normalise.
    return sum > 0 && std::isfinite(sum) ? float(1.0 / std::sqrt(sum)) : 1.0f;
}

void TModel3D::Update(int32_t angle) {
    if (!read) return;
    if (!setUp) {
        QEL_LOG(LOG_INFO, u"Update error: The model \"%s\" has not yet been read.", path);
        return;
    }
    // Creating targets further down may bind them; the keeper restores the caller's target on each
    // of the early returns as well.
    const BoundTargetKeeper keeper;
    // The direction is offset by a quarter turn: 0 degrees becomes pi / 2 and 90 becomes pi. The
    // -1 for no direction is turned like any other angle, to 89 degrees.
    rotation = float((angle + 90) / 180.0 * M_PI);
    // The setting is in percent: 150 gives 1.5. SetScale turns a negative value into 1, while 0
    // stays 0 and hides the model.
    SetScale(float(outfit.GetInt(XmlId::OutfitModelScaleFactor)) / 100.0f);
    const float ex = std::sqrt(boundsMin[0] * boundsMin[0] + boundsMax[0] * boundsMax[0]);
    const float ey = std::sqrt(boundsMin[1] * boundsMin[1] + boundsMax[1] * boundsMax[1]);
    const float ez = std::sqrt(boundsMin[2] * boundsMin[2] + boundsMax[2] * boundsMax[2]);
    const float k = GetNormalizeFactor();
    // glm multiplies each new step on the right, so a vertex goes through them in reverse: shifted
    // along y, rotated about y, scaled, then normalised and turned over in y. Another order would
    // change the result; rotating before y is negated, for one, would reverse the turn.
    modelMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(k, -k, k));
    modelMatrix = glm::scale(modelMatrix, glm::vec3(scale));
    modelMatrix = glm::rotate(modelMatrix, rotation, glm::vec3(0, 1, 0));
    // Moves the model by half its height: with y from 0 to 2, ey is 2 and at scale 1 the shift is
    // -1, which centres it on the origin.
    modelMatrix = glm::translate(modelMatrix, glm::vec3(0, -ey * scale * 0.5f, 0));

    // A scale of 0 hides the model; its shadow has no size then.
    const double d = scale > 0 ? std::min(ex, ez) / (double(scale) * 2) : 0.0;
    shadowHalfSize = float(d);
    const float D = shadowHalfSize;
    // Four corners at y = 0, each with x, y, z, w and two texture coordinates, in order around the
    // square. DrawShadow projects the same corners.
    const float quad[24] = {-D, 0, -D, 1, 0, 0, D, 0, -D, 1, 1, 0, D, 0, D, 1, 1, 1, -D, 0, D, 1, 0, 1};
    shadowQuad->SetData(sizeof quad, quad);

    shadowMode = outfit.GetInt(XmlId::OutfitModelShadow);
    // Percent to a fraction; the sign is dropped, so -30 counts as 0.3.
    shadowVisibility = std::fabs(float(outfit.GetInt(XmlId::OutfitModelShadowVisibility)) / 100.0f);
    if (shadowMode == 1) {
        if (!EnsureShader(kBlobShadow)) return;
    } else {
        shaders[kBlobShadow].reset();
    }
    if (shadowMode == 2) {
        if (!EnsureShader(kProjectedShadow) || !EnsureShader(kGeometryOnly)) return;
    } else if (shaders[kProjectedShadow]) {
        shaders[kProjectedShadow].reset();
        shaders[kGeometryOnly].reset();
    }

    const int32_t cameraAngle = outfit.GetInt(XmlId::OutfitCameraAngle);
    const int32_t cameraHeight = outfit.GetInt(XmlId::OutfitCameraHeight);
    // Values out of range are reported but used as they are, not clamped.
    if (cameraAngle < -90 || cameraAngle > 90)
        QEL_LOG(LOG_WARNING,
                u"The value for VOutfitCameraAngle is out of the valid range [-90, 90]. The model might "
                u"not be visible.");
    if (cameraHeight < -100 || cameraHeight > 100)
        QEL_LOG(LOG_WARNING,
                u"The value for VOutfitCameraHeight is out of the valid range [-100, 100]. The model "
                u"might not be visible.");
    // The height setting is a percentage of half the model's scaled height, with the sign turned:
    // 50 on a model with ey = 2 at scale 1 gives -0.5.
    const float h = ey * scale * 0.5f * (-float(cameraHeight) / 100.0f);
    bool changed = false;
    if (!camera) {
        camera = std::make_unique<TModelCamera>(h, float(cameraAngle));
        changed = true;
    } else {
        camera->SetAngle(float(cameraAngle));
        camera->SetHeight(h);
    }
    camera->UpdateView();
    // TakeChanged stands first so that it is called for a new camera too; after a plain "changed
    // ||" it would be skipped.
    if (camera->TakeChanged() || changed) ComputeProjectedBounds();

    const float position[3] = {outfit.GetFloat(XmlId::OutfitLightPosX),
                               outfit.GetFloat(XmlId::OutfitLightPosY),
                               outfit.GetFloat(XmlId::OutfitLightPosZ)};
    float diffuse[4], ambient[4];
    ModelColourOf(outfit.GetInt(XmlId::OutfitLightColor), diffuse);
    ModelColourOf(outfit.GetInt(XmlId::OutfitAmbientLightColor), ambient);
    if (!light) {
        light = std::make_unique<TModelLight>(position, ambient, diffuse);
    } else {
        // The light is kept between updates and only its values are replaced, so a pointer from
        // GetLight stays valid.
        light->SetPosition(position);
        light->SetDiffuseColor(diffuse);
        light->SetAmbientColor(ambient);
    }

    toon = outfit.GetBool(XmlId::OutfitModelUseToonShading);
    // The ramp follows the setting even while toon shading is off, so it is there when the shading
    // is switched on.
    SetToonLevels(outfit.GetInt(XmlId::OutfitModelToonNuances));
    if (!toon)
        shaders[kToon].reset();
    else if (!EnsureShader(kToon))
        return;

    outline = outfit.GetBool(XmlId::OutfitModelShowOutline);
    ModelColourOf(outfit.GetInt(XmlId::OutfitModelOutlineColor), outlineColor);
    SetOutlineWidth(outfit.GetInt(XmlId::OutfitModelOutlineWidth));
    // Edge, blur and dilation shaders are made in this order, so the edge shader stands for all
    // three.
    if (!outline && shaders[kEdgeDetection]) {
        shaders[kEdgeDetection].reset();
        shaders[kBlur].reset();
        shaders[kDilation].reset();
    } else if (outline &&
               (!EnsureShader(kEdgeDetection) || !EnsureShader(kBlur) || !EnsureShader(kDilation))) {
        return;
    }

    // Taken before the setting is read: whether the shader exists tells if the effect was on, and
    // only a change from off to on or back does any work.
    const bool hadAmbientOcclusion = shaders[kAmbientOcclusion] != nullptr;
    SetAmbientOcclusion(outfit.GetInt(XmlId::OutfitModelAmbientOcclusion));
    if (!ambientOcclusion && hadAmbientOcclusion) {
        shaders[kAmbientOcclusion].reset();
        shaders[kHorizontalBlur].reset();
        shaders[kVerticalBlur].reset();
        noiseTexture.reset();
    } else if (ambientOcclusion && !hadAmbientOcclusion) {
        if (!EnsureShader(kAmbientOcclusion) || !EnsureShader(kHorizontalBlur) ||
            !EnsureShader(kVerticalBlur))
            return;
        // Made only when the effect comes on. Filling over a million texels at each update would
        // be slow, and the noise would change with it.
        CreateNoiseTexture();
    }
    // Comes last because it decides by shadowMode, outline, outlinePasses and ambientOcclusion,
    // all set above.
    UpdateEffectTargets();
}

// 50 percent gives a strength of 250, and anything above 100 stays at 500. Zero or less turns the
// effect off and leaves the old strength, which is not used then.
void TModel3D::SetAmbientOcclusion(int32_t percent) {
    const float p = float(percent) / 100.0f;
    ambientOcclusion = p > 0;
    if (ambientOcclusion) ambientOcclusionStrength = p > 1 ? 500.0f : 500.0f * p;
}

// Narrow outlines vary the edge threshold, wide ones add dilation steps. Width 5 gives a threshold
// of 1.035 and width 10 gives 0.07, the value kept from there on. Width 20 gives 10 passes, which
// is 5 dilation steps; width 11 still gives 5 passes and so none. The width is held to 1..100.
void TModel3D::SetOutlineWidth(int32_t width) {
    const int32_t w = width <= 0 ? 1 : std::min(width, 100);
    if (w < 11) {
        outlinePasses = 5;
        outlineThreshold = 2.0f - float(w) * 1.93f / 10.0f;
    } else {
        outlinePasses = (w - 10) / 2 + 5;
        outlineThreshold = 0.07f;
    }
}

// Effect targets have the size of the main target, so a texture coordinate means the same pixel in
// every pass.
std::unique_ptr<TFramebuffer> TModel3D::MakeEffectTarget(bool nearest, bool depth) const {
    std::unique_ptr<TFramebuffer> target(GetGraphicsSubSystem()->CreateFramebuffer());
    target->Create(nearest, depth, false, kTargetSize, kTargetSize, false);
    return target;
}

void TModel3D::UpdateEffectTargets() {
    const bool needFirst = ambientOcclusion || outline || shadowMode == 2;
    if (needFirst && !firstEffectTarget) {
        firstEffectTarget = MakeEffectTarget(false, true);
        // A new target has no known contents, so its first clear must cover all of it whatever was
        // noted for a former one.
        firstEffectCleared.Forget();
    }
    else if (!needFirst && secondEffectTarget)
        firstEffectTarget.reset();
    // Only occlusion and outline read the normals. A projected shadow alone gets by with the first
    // effect target.
    if (!ambientOcclusion && !outline) {
        secondEffectTarget.reset();
        normalTarget.reset();
        shaders[kNormal].reset();
        return;
    }
    // The second target serves the occlusion blur and the dilation; an outline of width 11 or less
    // does without it.
    if ((ambientOcclusion || outlinePasses > 5) && !secondEffectTarget) {
        secondEffectTarget = MakeEffectTarget(true, false);
        secondEffectCleared.Forget();
    }
    if (!normalTarget) {
        normalTarget = MakeEffectTarget(true, true);
        normalCleared.Forget();
    }
    if (EnsureShader(kNormal) && !shaders[kNormal]->IsValid())
        QEL_LOG(LOG_WARNING, kModelShaderFiles[kNormal].warning, path);
}

std::vector<float> TModel3D::MakeToonRamp(int32_t levels) {
    std::vector<float> ramp(128 * 4, 1.0f);
    // Also keeps the division below from meeting 0, and the band width from becoming 0 above 64
    // levels.
    if (levels < 1 || levels > 64) return ramp;
    // Four levels give bands of 16 texels with 0, 1/3, 2/3 and 1. Three levels give 21 each, so
    // texel 63 is left over and stays white.
    const int32_t k = 64 / levels;
    for (int32_t i = 0; i < levels; ++i) {
        // One level is a flat ramp of shadow.
        const float v = levels > 1 ? float(i) / float(levels - 1) : 0.0f;
        for (int32_t t = i * k; t < i * k + k; ++t)
            ramp[size_t(t) * 4] = ramp[size_t(t) * 4 + 1] = ramp[size_t(t) * 4 + 2] = v;
    }
    return ramp;
}

// The ramp is built again only for a new count, so calling this at every update costs nothing
// while the setting stays the same.
void TModel3D::SetToonLevels(int32_t levels) {
    if (!read || levels == toonLevels) return;
    toonLevels = levels;
    toonRamp.reset(GetGraphicsSubSystem()->CreateTexture());
    toonRamp->CreateFloat(128, 1);
    toonRamp->UpdateAll(MakeToonRamp(levels).data());
}

void TModel3D::CreateNoiseTexture() {
    if (!read) return;
    // Its own generator: the project's random sequence must not move with a model's noise.
    std::minstd_rand random(uint32_t(std::time(nullptr)));
    std::uniform_int_distribution<int32_t> draw(0, 32767);
    std::vector<uint8_t> texels(size_t(kTargetSize) * kTargetSize * 4);
    for (size_t t = 0; t < texels.size(); t += 4) {
        // Four random parts are divided by their common length and stored as bytes: four times 0.5
        // has length 1 and gives 127 each. No part is negative, and four zeros, which have no
        // direction, are stored as 0.
        float v[4];
        double length = 0;
        for (float& c : v) {
            c = float(draw(random)) / 32767.0f;
            length += double(c) * c;
        }
        length = std::sqrt(length);
        for (int c = 0; c < 4; ++c)
            texels[t + size_t(c)] = length > 0 ? uint8_t(int32_t(float(v[c] / length) * 255.0f)) : 0;
    }
    noiseTexture.reset(GetGraphicsSubSystem()->CreateTexture());
    noiseTexture->Create(false, false, false, false, 4, kTargetSize, kTargetSize);
    noiseTexture->UpdateAll(texels.data());
    noiseTexture->SetSampling(false, 2, 0, 0, 0, 0);
}

// Projects each loaded mesh's stored vertices, without bone matrices, so an animation's movement
// is not part of the bounds.
void TModel3D::ComputeProjectedBounds() {
    if (!camera) return;
    const glm::mat4 p = camera->GetProjection() * camera->GetView() * modelMatrix;
    // The least values start at 1 and the greatest at 0, so that vertices on the target pull them
    // into place. Without a loaded mesh they stay reversed.
    projectedBounds[0] = 1;
    projectedBounds[1] = 0;
    projectedBounds[2] = 0;
    projectedBounds[3] = 1;
    for (const auto& mesh : meshes) {
        if (!mesh) continue;
        for (size_t v = 0; v + 3 < mesh->positions.size(); v += 4) {
            const glm::vec4 c =
                p * glm::vec4(mesh->positions[v], mesh->positions[v + 1], mesh->positions[v + 2], 1.0f);
            // Dividing by w gives -1..1 across the view, which is moved to 0..1: -1 becomes 0 and
            // 0 becomes 0.5. Vertices outside the view go beyond that range and are not clamped.
            const float sx = (c.x / c.w + 1) * 0.5f, sy = (c.y / c.w + 1) * 0.5f;
            projectedBounds[0] = std::min(projectedBounds[0], sx);
            projectedBounds[1] = std::max(projectedBounds[1], sy);
            projectedBounds[2] = std::max(projectedBounds[2], sx);
            projectedBounds[3] = std::min(projectedBounds[3], sy);
        }
    }
}

// The model's origin in target pixels: one projected to the middle lies at 512, 512. Without a
// camera the result is a default point.
wxPoint TModel3D::GetOriginOnTarget() const {
    if (!camera) return wxPoint();
    const glm::vec4 c = camera->GetProjection() * camera->GetView() * modelMatrix * glm::vec4(0, 0, 0, 1);
    return wxPoint(int32_t((c.x / c.w + 1) * 0.5f * kTargetSize),
                   int32_t((c.y / c.w + 1) * 0.5f * kTargetSize));
}

TRect TModel3D::GetScreenRect(const TRect& object) {
    if (!camera) return object;
    // Taken afresh because Update refreshes the bounds only when the camera changes, while
    // rotation and scale move them too.
    ComputeProjectedBounds();
    const glm::vec4 c = camera->GetProjection() * camera->GetView() * modelMatrix * glm::vec4(0, 0, 0, 1);
    const float ox = (c.x / c.w + 1) * 0.5f;
    const float dx = projectedBounds[2] - projectedBounds[0];
    TRect rect;
    // Assumes the origin divides the figure's width in the same ratio as the target's. With ox and
    // dx at 0.5 and an object 400 wide the left edge is 100, less the margin of 25; the width is
    // then 200 plus 50 for both margins.
    rect.x = int32_t((ox - dx * ox) * float(object.width)) - 25 + object.x;
    rect.width = int32_t(dx * float(object.width) + 0.5f) + 50;
    // When the estimate leaves the object or is wider than the target, the whole object width is
    // used instead. The height is judged separately below.
    if (rect.x < object.x || rect.x > object.x + object.width || rect.width > kTargetSize ||
        rect.x + rect.width > object.x + object.width) {
        rect.x = object.x;
        rect.width = object.width;
    }
    // The model matrix turns y over and the picture shows the target's first stored row at its
    // top: the top is the least projected y (the greatest would mirror an off-centre model).
    rect.y = object.y - 25 + int32_t(projectedBounds[3] * float(object.height));
    // Bounds of 0.25 to 0.75 in an object at y = 100 with height 500 give a top of 200 and a
    // height of 300, ending at 500 and so inside the object's 600.
    rect.height = int32_t((projectedBounds[1] - projectedBounds[3]) * float(object.height) + 0.5f) + 50;
    if (rect.y < object.y || rect.y > object.y + object.height || rect.height > kTargetSize ||
        rect.y + rect.height > object.y + object.height) {
        rect.y = object.y;
        rect.height = object.height;
    }
    return rect;
}

bool TModel3D::IsPointTransparent(const wxPoint& point, const TRect& object) const {
    if (!read || !setUp || !mainTarget || object.width <= 0 || object.height <= 0) return true;
    // The point in the object's rectangle maps onto the whole target; a hit needs a drawn pixel there.
    const int32_t x = int32_t(int64_t(point.x) * kTargetSize / object.width);
    const int32_t y = int32_t(int64_t(point.y) * kTargetSize / object.height);
    if (x < 0 || y < 0 || x >= kTargetSize || y >= kTargetSize) return true;
    // The model matrix turns y over, so the target's first stored row is the picture's top.
    const BoundTargetKeeper keeper;
    mainTarget->Bind();
    // Starts at zero, so a read that delivers nothing counts as transparent.
    uint8_t rgba[4] = {0, 0, 0, 0};
    mainTarget->ReadPixels(rgba, x, y, 1, 1);
    // Faint pixels at the figure's rim do not count as hits: alpha 15 is transparent, 16 is not.
    return rgba[3] < 16;
}
