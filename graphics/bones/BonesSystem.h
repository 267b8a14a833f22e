// BonesSystem: a skeletal animation player. One system holds the skeletons of one model file
// (or of an outfit's list of files) and any number of playing animations, its instances: small
// integers naming an animation state. Instances are never removed; a freed one is reused by
// the next start. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/TRect.h"
#include "platform/wxString.h"

class Matrix3;

class BonesSystem {
public:
    BonesSystem() = default;
    virtual ~BonesSystem() = default;
    BonesSystem(const BonesSystem&) = delete;
    BonesSystem& operator=(const BonesSystem&) = delete;

    // Loading. Texts need no terminating NUL; an atlas of none means loader mode.
    virtual void LoadFromMemory(const wxString& name, const wxString& directory, const char* skeleton,
                                size_t length, const char* atlas, size_t atlasLength) = 0;
    virtual void LoadFromFiles(const std::vector<wxString>& files) = 0;
    virtual void LoadSkeletonData(const char* skeleton, size_t length, const char* atlas,
                                  size_t atlasLength) = 0;

    // Animation ids are skeleton index x 1000 + animation index.
    virtual std::vector<std::pair<int32_t, std::string>> GetAnimationList() = 0;
    virtual std::vector<std::string> GetAnimationNames(int32_t skeleton) = 0;
    // In the skeleton's world (its position and root scale), each coordinate truncated.
    virtual TRect GetBounds(int32_t instance) = 0;
    virtual float GetAnimationDuration(int32_t animation) = 0;
    // The animation's duration less 0.002 s, at least 0.001 s.
    virtual float GetInstanceDuration(int32_t instance) = 0;
    // The new instance, or -1.
    virtual int32_t StartAnimation(const std::string& name, bool loop) = 0;
    virtual int32_t StartFileAnimation(const std::string& file, const std::string& name, bool loop) = 0;
    // Poses the skeleton at the time: from the setup pose when reset is set or another
    // instance was applied last.
    virtual void SetInstanceTime(int32_t instance, float time, bool reset) = 0;
    // Adds the instance's pose at the time on top of the current one.
    virtual void MixInstance(int32_t instance, float time) = 0;
    // Like SetInstanceTime without the reset flag, but a switch of instance starts at 0.
    virtual void ApplyInstanceTime(int32_t instance, float time) = 0;
    // Colour factors 0..1.
    virtual void Draw(int32_t instance, const Matrix3& transform, float red, float green, float blue,
                      float alpha) = 0;
    virtual void SetSkin(const std::string& name);
    virtual void SetAttachment(const std::string& slot, const std::string& attachment);
    virtual void SetPosition(int32_t instance, float x, float y) = 0;
    virtual void SetScale(int32_t instance, float scaleX, float scaleY) = 0;

    // The state keeps its track until the instance is reused.
    void FreeInstance(int32_t instance);
    float GetInstanceTime(int32_t instance) const;
    int32_t GetInstanceCount() const { return int32_t(instanceTimes.size()); }
    bool IsInstanceFree(int32_t instance) const;
    const std::vector<wxString>& GetFileNames() const { return fileNames; }

    // Kept by the cache: 0 for the first user, one more per further user.
    int32_t useCount = 0;

protected:
    bool IsValidInstance(int32_t instance) const { return uint32_t(instance) < instanceTimes.size(); }
    // Cuts every file name before its first '#'.
    void CutFileNames();

    std::vector<wxString> fileNames;
    std::vector<bool> freeFlags;
    std::vector<float> instanceTimes;
    float timeScale = 1.0f;
    int32_t lastAppliedInstance = 0;
    std::vector<int32_t> instanceSkeletons;
};
