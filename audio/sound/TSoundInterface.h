// TSoundInterface: the sound system as the engine sees it. It answers the sound signals,
// keeps the five volume levels and the music rules, and declares every operation.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/TSignalSlot.h"
#include "platform/wxString.h"

class TQuelvarine;

namespace soundengine {

// 0 background music, 1 sound effect, 2 speech, 3 walk sound, 4 movie sound.
enum SoundKind : int32_t { kMusic = 0, kEffect = 1, kSpeech = 2, kWalk = 3, kMovie = 4 };

// The path cut before its first "#".
wxString CutSoundPath(const wxString& path);

class TSoundInterface : public TSignalSlot {
public:
    ~TSoundInterface() override = default;
    void OnSignal(const TSignal& signal, TSignal& reply) override;

    int32_t StartSound(const wxString& path, const TQelObjRef& object, int32_t gainDb, int32_t balance, bool loop,
                       int32_t kind, int32_t fadeMs, int32_t offsetMs);
    void SetVolumes(int32_t music, int32_t sound, int32_t speech, int32_t movie, int32_t global);
    int32_t GetMusicVolume() const { return musicVolume; }
    int32_t GetSoundVolume() const { return soundVolume; }
    int32_t GetSpeechVolume() const { return speechVolume; }
    int32_t GetMovieVolume() const { return movieVolume; }
    int32_t GetGlobalVolume() const { return globalVolume; }
    void SetSoundDisabled(bool on) { soundDisabled = on; }
    void StopMusic(bool fade);

    virtual void SetMuted(bool on) = 0;
    virtual void ResumeSound(int32_t id, bool force) = 0;
    virtual void ResumeKind(int32_t kind, bool force) = 0;
    virtual void PauseSound(int32_t id, bool hard) = 0;
    virtual void PauseKind(int32_t kind, bool hard) = 0;
    virtual void ResumeAll(bool force) = 0;
    virtual void PauseAll(bool hard) = 0;
    virtual void ResumeContainers(bool force) = 0;
    virtual void PauseContainers(bool hard) = 0;
    virtual void RemoveAllSounds() = 0;
    virtual int32_t CreateSound(const wxString& path, const TQelObjRef& object, int32_t gainDb, int32_t balance,
                                bool loop, bool keep, int32_t fadeMs, int32_t kind, int32_t offsetMs) = 0;
    virtual bool StopSound(int32_t id) = 0;
    virtual void StopSoundByPath(const wxString& path) = 0;
    virtual bool TogglePause(int32_t id) = 0;
    virtual int32_t GetSoundId(const wxString& path) = 0;
    virtual wxString GetSoundPath(int32_t id) = 0;
    virtual bool SetSoundProperties(int32_t id, int32_t gainDb, int32_t balance, int32_t kind, bool loop,
                                    int32_t offsetMs) = 0;
    virtual bool SetSoundPropertiesByPath(const wxString& path, int32_t gainDb, int32_t balance, int32_t kind,
                                          bool loop, int32_t offsetMs) = 0;
    virtual bool IsPlaying(int32_t id) = 0;
    virtual bool IsPlayingByPath(const wxString& path) = 0;
    virtual bool IsPaused(int32_t id) = 0;
    virtual int32_t GetVolume(int32_t id) = 0;
    virtual int32_t GetBalance(int32_t id) = 0;
    virtual int32_t GetOffset(int32_t id) = 0;
    virtual int32_t GetDuration(int32_t id) = 0;
    virtual float GetFloatProperty(int32_t id) = 0;
    virtual bool IsLooping(int32_t id) = 0;
    virtual void StartContainer(const TQelObjRef& container, int32_t curve, int32_t durationMs) = 0;
    virtual void StopContainer(const TQelObjRef& container, int32_t curve, int32_t durationMs) = 0;
    virtual void StopContainerAll(const TQelObjRef& container, int32_t curve, int32_t durationMs) = 0;
    virtual void SetSceneContainers(const std::vector<TQelObjRef>& containers) = 0;
    virtual void CollectVoices() = 0;
    virtual void LoadMixers(TQuelvarine* project) = 0;
    virtual void RebindMixers() = 0;
    virtual void FadeSound(int32_t id, int32_t durationMs, int32_t targetDb) = 0;
    virtual void FadeAllSounds(int32_t durationMs, int32_t targetPercent) = 0;
    virtual void ListLoadedSounds(std::vector<wxString>& lines) = 0;
    virtual void Update() = 0;
    virtual bool IsDeviceOpen() = 0;
    virtual void ApplyVolumes(int32_t music, int32_t sound, int32_t speech, int32_t movie, int32_t global) = 0;

protected:
    bool soundDisabled = false;
    bool muted = false;
    int32_t musicId = -1;
    wxString musicPath;
    int32_t soundVolume = 100;
    int32_t musicVolume = 100;
    int32_t speechVolume = 100;
    int32_t movieVolume = 100;
    int32_t globalVolume = 100;
};

} // namespace soundengine
