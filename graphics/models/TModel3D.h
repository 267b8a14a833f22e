// TModel3D: one imported 3D model file: its GPU meshes with four bone influences per vertex,
// its material textures, the render settings read from its outfit, its animation handles and
// the passes that render it into its own 1024 x 1024 targets.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"
#include "graphics/models/ModelClearedArea.h"
#include "graphics/models/ModelDrawnArea.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class TBuffer;
class TFramebuffer;
class TModelAnimation;
class TModelAnimator;
class TModelCamera;
class TModelLight;
class TPictureIO;
class TShader;
class TTexture;
struct aiNode;
struct aiPropertyStore;
struct aiScene;

class TModel3D {
public:
    static constexpr int32_t kTargetSize = 1024;
    static constexpr int32_t kVertexBytes = 72;
    // The shaders hold this many bone matrices; higher bone numbers are drawn with bone 0.
    static constexpr int32_t kMaxBones = 60;

    enum ShaderSlot : int32_t {
        kDiffuse,
        kToon,
        kBlobShadow,
        kProjectedShadow,
        kGeometryOnly,
        kNormal,
        kEdgeDetection,
        kBlur,
        kHorizontalBlur,
        kVerticalBlur,
        kDilation,
        kAmbientOcclusion,
        kShaderCount
    };

    TModel3D();
    ~TModel3D();
    TModel3D(const TModel3D&) = delete;
    TModel3D& operator=(const TModel3D&) = delete;

    // Imports the file; false (with the reason in the log) when it cannot be read.
    bool Load(const wxString& path, const TQelObjRef& outfit);
    // Meshes, targets, textures and the diffuse shader; true at once when done before.
    bool SetUp();
    void LoadTextures();
    void SetTexturePaths(TStringList&& paths) { texturePaths = std::move(paths); }
    TStringList CollectMaterialTextures();
    std::vector<wxString> GetAnimationNames() const;

    void AddUse() { ++useCount; }
    int32_t ReleaseUse() { return --useCount; }
    int32_t GetUseCount() const { return useCount; }
    bool IsSetUp() const { return setUp; }
    bool IsRead() const { return read; }

    // Animation handles, counted per use.
    TModelAnimation* GetAnimation(int32_t index);
    int32_t ReleaseAnimation(TModelAnimation* handle);
    int32_t GetAnimationLengthMs(const TModelAnimation& handle, double ticksPerSecond) const;
    int32_t GetCurrentAnimationIndex() const { return currentAnimation; }
    void SetCurrentAnimation(int32_t index);

    // Render settings from the outfit; angle is the character's direction in degrees or -1.
    void Update(int32_t angle);
    void SetToonLevels(int32_t levels);
    // 128 RGBA texels: levels bands of 64 / levels texels from 0 up to 1, white beyond them;
    // all white for a count outside 1..64.
    static std::vector<float> MakeToonRamp(int32_t levels);
    void CreateNoiseTexture();
    void SetAmbientOcclusion(int32_t percent);
    void SetOutlineWidth(int32_t width);
    void SetScale(float factor) { scale = factor < 0 ? 1.0f : factor; }
    float GetNormalizeFactor() const;
    bool CreateRenderTarget();

    // Screen geometry.
    void ComputeProjectedBounds();
    wxPoint GetOriginOnTarget() const;
    TRect GetScreenRect(const TRect& objectRect);
    // True when the point of the object's rectangle misses the model's drawn pixels.
    bool IsPointTransparent(const wxPoint& point, const TRect& objectRect) const;

    // Renders one frame into the main target; key receives the animation's key when animated.
    void Draw(int32_t timeMs, double ticksPerSecond, int32_t* key);

    const wxString& GetPath() const { return path; }
    const aiScene* GetScene() const { return scene; }
    TModelAnimator* GetAnimator() const { return animator.get(); }
    TPictureIO* GetTargetPicture() const { return targetPicture.get(); }
    TFramebuffer* GetMainTarget() const { return mainTarget.get(); }
    TShader* GetShader(ShaderSlot slot) const { return shaders[slot].get(); }
    TTexture* GetToonRamp() const { return toonRamp.get(); }
    const glm::mat4& GetModelMatrix() const { return modelMatrix; }
    TModelCamera* GetCamera() const { return camera.get(); }
    TModelLight* GetLight() const { return light.get(); }
    int32_t GetOutlinePasses() const { return outlinePasses; }
    float GetOutlineThreshold() const { return outlineThreshold; }
    bool HasAmbientOcclusion() const { return ambientOcclusion; }
    float GetAmbientOcclusionStrength() const { return ambientOcclusionStrength; }
    float GetScale() const { return scale; }
    float GetShadowHalfSize() const { return shadowHalfSize; }
    const float* GetProjectedBounds() const { return projectedBounds; }
    size_t GetTextureCount() const { return textures.size(); }
    bool HasTexture(size_t material) const;

    struct Mesh {
        std::vector<float> positions;
        // Per vertex of a skinned mesh: four bone indices, then their four weights.
        std::vector<float> influences;
        int32_t materialIndex = -1;
        int32_t faceCount = 0;
        int32_t vertexCount = 0;
        int32_t boneCount = 0;
        std::unique_ptr<TBuffer> indexBuffer;
        std::unique_ptr<TBuffer> vertexBuffer;
        bool secondTexture = false;
    };
    // One place per scene mesh; null where the mesh was not loaded.
    const std::vector<std::unique_ptr<Mesh>>& GetMeshes() const { return meshes; }

private:
    // Binds the target that was bound at its construction again when it goes: creating and
    // drawing into the model's targets must not move the caller's drawing elsewhere.
    struct BoundTargetKeeper {
        BoundTargetKeeper();
        ~BoundTargetKeeper();
        TFramebuffer* previous;
    };
    struct TextureEntry {
        std::unique_ptr<TPictureIO> picture;
        std::unique_ptr<TTexture> texture;
    };

    bool SetUpModel();
    void ComputeBounds(const aiNode* node);
    bool BuildMesh(int32_t index, Mesh& entry);
    void LoadTextureList(const TStringList& paths, std::vector<TextureEntry>& list, bool keepPicture);
    // Creates the shader of the slot from its file when absent; false (warning logged) when the
    // new shader is not valid. A shader already in its slot is not tested again.
    bool EnsureShader(ShaderSlot slot);
    void UpdateEffectTargets();
    std::unique_ptr<TFramebuffer> MakeEffectTarget(bool nearest, bool depth) const;

    void DrawNode(const aiNode* node, const glm::mat4& mvp);
    void DrawMesh(int32_t index, int32_t pass);
    void DrawShadow(const glm::mat4& projectionView);
    void DrawAmbientOcclusion();
    void DrawOutline();
    void DrawFullscreenQuad(TShader& shader);
    int32_t OutlineMargin() const;
    TRect ResolvedArea() const;
    void DeclareQuadInputs(TShader& shader);

    bool read = false;
    bool setUp = false;
    bool setUpFailed = false;
    int32_t useCount = 0;
    std::unique_ptr<TFramebuffer> mainTarget;
    std::unique_ptr<TFramebuffer> multisampledTarget;
    std::unique_ptr<TFramebuffer> firstEffectTarget;
    std::unique_ptr<TFramebuffer> secondEffectTarget;
    std::unique_ptr<TFramebuffer> normalTarget;
    std::unique_ptr<TPictureIO> targetPicture;
    std::unique_ptr<TTexture> noiseTexture;
    std::unique_ptr<TTexture> toonRamp;
    TStringList texturePaths;
    std::vector<TextureEntry> textures;
    TStringList secondTexturePaths;
    std::vector<TextureEntry> secondTextures;
    bool mipmaps = true;
    std::unique_ptr<TShader> shaders[kShaderCount];
    std::unique_ptr<TBuffer> shadowQuad;
    std::unique_ptr<TBuffer> fullscreenQuad;
    std::unique_ptr<TBuffer> quadIndices;
    std::unique_ptr<TModelLight> light;
    std::unique_ptr<TModelCamera> camera;
    int32_t currentAnimation = 0;
    std::unique_ptr<TModelAnimator> animator;
    std::vector<TModelAnimation*> handles;
    const aiScene* scene = nullptr;
    aiPropertyStore* properties = nullptr;
    float boundsMin[3] = {};
    float boundsMax[3] = {};
    TQelObjRef outfit;
    wxString path;
    float scale = 1;
    float rotation = 0;
    glm::mat4 modelMatrix{1.0f};
    std::vector<std::unique_ptr<Mesh>> meshes;
    float shadowHalfSize = 0;
    // Least x, greatest y, greatest x, least y on the target, 0..1.
    float projectedBounds[4] = {1, 0, 0, 1};
    int32_t shadowMode = 0;
    float shadowVisibility = 0;
    bool toon = false;
    // -1 until the first ramp is made, so that every model gets one.
    int32_t toonLevels = -1;
    bool outline = false;
    float outlineColor[4] = {0, 0, 0, 1};
    int32_t outlinePasses = 5;
    float outlineThreshold = 0;
    // What this frame's meshes and shadow cover; the outline passes and the resolve keep to it.
    ModelDrawnArea drawnArea;
    ModelDrawnArea shadowArea;
    std::vector<float> boneScratch;
    // What of each target the next clear must cover.
    ModelClearedArea mainCleared{kTargetSize}, multisampledCleared{kTargetSize}, firstEffectCleared{kTargetSize},
        secondEffectCleared{kTargetSize}, normalCleared{kTargetSize};
    bool ambientOcclusion = false;
    float ambientOcclusionStrength = 0;
};
