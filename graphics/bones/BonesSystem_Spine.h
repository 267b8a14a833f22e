// BonesSystem_Spine: the skeleton system over the skeleton runtime, for 4.x skeleton files.
// Each loaded file adds a skeleton (with its atlas, when it came with one); each instance has
// its own animation state over the first skeleton's data.
#pragma once

#include <memory>
#include <vector>

#include "graphics/bones/BonesSystem.h"
#include "graphics/bones/VAttachmentLoader.h"
#include "graphics/skeleton/SkeletonRuntime.h"

class BonesSystem_Spine : public BonesSystem {
public:
    // World values a mesh may have; larger meshes are neither drawn nor bounded.
    static constexpr int32_t kWorldVertexLimit = 3000;

    BonesSystem_Spine();
    ~BonesSystem_Spine() override;

    void LoadFromMemory(const wxString& name, const wxString& directory, const char* skeleton, size_t length,
                        const char* atlas, size_t atlasLength) override;
    void LoadFromFiles(const std::vector<wxString>& files) override;
    void LoadSkeletonData(const char* skeleton, size_t length, const char* atlas,
                          size_t atlasLength) override;

    std::vector<std::pair<int32_t, std::string>> GetAnimationList() override;
    std::vector<std::string> GetAnimationNames(int32_t skeleton) override;
    TRect GetBounds(int32_t instance) override;
    float GetAnimationDuration(int32_t animation) override;
    float GetInstanceDuration(int32_t instance) override;
    int32_t StartAnimation(const std::string& name, bool loop) override;
    int32_t StartFileAnimation(const std::string& file, const std::string& name, bool loop) override;
    void SetInstanceTime(int32_t instance, float time, bool reset) override;
    void MixInstance(int32_t instance, float time) override;
    void ApplyInstanceTime(int32_t instance, float time) override;
    void Draw(int32_t instance, const Matrix3& transform, float red, float green, float blue,
              float alpha) override;
    void SetSkin(const std::string& name) override;
    void SetAttachment(const std::string& slot, const std::string& attachment) override;
    void SetPosition(int32_t instance, float x, float y) override;
    void SetScale(int32_t instance, float scaleX, float scaleY) override;

    int32_t StartSkeletonAnimation(int32_t skeleton, int32_t animation, bool loop);
    spine::Skeleton* GetInstanceSkeleton(int32_t instance) const;
    int32_t GetSkeletonCount() const { return int32_t(skeletons.size()); }
    spine::Skeleton* GetCurrentSkeleton() const { return current; }

protected:
    // Called once a skeleton is built and set to its setup pose.
    virtual void OnSkeletonBuilt(spine::Skeleton&) {}

private:
    struct Source {
        std::unique_ptr<spine::Atlas> atlas;
        std::unique_ptr<spine::SkeletonData> data;
    };

    void EndLoad();
    void InstallPagePictures(spine::Atlas& atlas);
    void ReportReadError(const std::string& error) const;
    // Makes the instance's skeleton current; false for an invalid instance.
    bool SelectInstance(int32_t instance);
    void DrawRegion(spine::RegionAttachment& region, const spine::Slot& slot);
    void DrawMesh(spine::MeshAttachment& mesh, const spine::Slot& slot, struct BonesPicture& record,
                  size_t& meshesDrawn);
    // The picture record of an attachment, made drawable; null when it has none or cannot load.
    struct BonesPicture* DrawablePicture(spine::Attachment& attachment);

    std::vector<Source> sources;
    std::vector<std::unique_ptr<spine::Skeleton>> skeletons;
    // Per file name: the index of its skeleton, -1 when the file failed to load.
    std::vector<int32_t> fileSkeletons;
    spine::Skeleton* current = nullptr;
    const spine::SkeletonData* stateDataBase = nullptr;
    std::vector<std::unique_ptr<spine::AnimationStateData>> stateData;
    std::vector<std::unique_ptr<spine::AnimationState>> states;
    std::unique_ptr<VAttachmentLoader> loader;
    bool atlasMode = false;
    std::vector<float> worldVertices;
    wxString loadingName; // for messages about the file being read
};
