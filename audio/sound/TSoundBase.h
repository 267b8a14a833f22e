// TSoundBase: the sound system's bookkeeping that needs no decoder or output: the items,
// lookups, pause and resume, stopping, queries, fades of all sounds, the container voices,
// the mixer lookup and the listing.
#pragma once

#include <memory>
#include <vector>

#include "audio/bus/AudioMixer.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/TSoundInterface.h"
#include "audio/sound/TSoundItem.h"
#include "platform/TMutex.h"

namespace soundengine {

class AudioMixer;
class AudioVoice;

class TSoundBase : public TSoundInterface {
public:
    ~TSoundBase() override;

    void SetMuted(bool on) override;
    void ResumeSound(int32_t id, bool force) override;
    void ResumeKind(int32_t kind, bool force) override;
    void PauseSound(int32_t id, bool hard) override;
    void PauseKind(int32_t kind, bool hard) override;
    void ResumeAll(bool force) override;
    void PauseAll(bool hard) override;
    void ResumeContainers(bool force) override;
    void PauseContainers(bool hard) override;
    void RemoveAllSounds() override;
    bool StopSound(int32_t id) override;
    void StopSoundByPath(const wxString& path) override;
    bool TogglePause(int32_t id) override;
    int32_t GetSoundId(const wxString& path) override;
    wxString GetSoundPath(int32_t id) override;
    bool SetSoundProperties(int32_t id, int32_t gainDb, int32_t balance, int32_t kind, bool loop,
                            int32_t offsetMs) override;
    bool SetSoundPropertiesByPath(const wxString& path, int32_t gainDb, int32_t balance, int32_t kind, bool loop,
                                  int32_t offsetMs) override;
    bool IsPlaying(int32_t id) override;
    bool IsPlayingByPath(const wxString& path) override;
    bool IsPaused(int32_t id) override;
    int32_t GetVolume(int32_t id) override;
    int32_t GetBalance(int32_t id) override;
    int32_t GetOffset(int32_t id) override;
    int32_t GetDuration(int32_t id) override;
    float GetFloatProperty(int32_t id) override;
    bool IsLooping(int32_t id) override;
    void StartContainer(const TQelObjRef& container, int32_t curve, int32_t durationMs) override;
    void StopContainer(const TQelObjRef& container, int32_t curve, int32_t durationMs) override;
    void StopContainerAll(const TQelObjRef& container, int32_t curve, int32_t durationMs) override;
    void SetSceneContainers(const std::vector<TQelObjRef>& containers) override;
    void CollectVoices() override;
    void FadeAllSounds(int32_t durationMs, int32_t targetPercent) override;
    void ListLoadedSounds(std::vector<wxString>& lines) override;

    virtual bool SetItemProperties(TSoundItem* item, int32_t gainDb, int32_t balance, int32_t kind, bool loop,
                                   int32_t offsetMs) = 0;

    TSoundItem* FindSoundByPath(const wxString& path);
    TSoundItem* FindReusableSound(const wxString& path);
    void RemoveSound(TSoundItem* item);
    const std::vector<std::unique_ptr<TSoundItem>>& Items() const { return items; }
    // The output mixer of a sound of the kind that belongs to the object: the character's
    // bus, the game's default bus of the kind, then the named mixer of the kind.
    AudioMixer* FindMixer(const TQelObjRef& object, int32_t kind);
    AudioMixer* FindMixerInTree(const TQelObjRef& object, AudioMixer* mixer);
    const std::vector<std::unique_ptr<AudioMixer>>& RootMixers() const { return rootMixers; }

protected:
    TSoundItem* FindById(int32_t id);
    // The voice of a container, routed to the mixer of its output bus.
    std::unique_ptr<AudioVoice> MakeContainerVoice(const TQelObjRef& container);

    std::vector<std::unique_ptr<TSoundItem>> items;
    TMutex itemsMutex; // recursive: Update locks it again while holding it
    TQuelvarine* project = nullptr;
    std::vector<std::unique_ptr<AudioMixer>> rootMixers;
    AudioMixer* musicMixer = nullptr;
    AudioMixer* soundMixer = nullptr;
    AudioMixer* speechMixer = nullptr;
    AudioMixer* movieMixer = nullptr;
};

} // namespace soundengine
