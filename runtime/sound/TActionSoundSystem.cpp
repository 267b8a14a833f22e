// TActionSoundSystem: each request is one call of the sound system.
#include "runtime/sound/TActionSoundSystem.h"

// Passes the action parts' requests on to the sound system and keeps no state but the reference to
// it, which must outlive this object. Sounds are addressed either by path or by the sound system's
// own ids, which go through unchanged. What the methods add is the translation between the two
// interfaces: argument order, channel numbers and names.
int32_t TActionSoundSystem::StartSound(const wxString& path, const TQelObjRef& object, int32_t volume,
                                       int32_t balance, bool loop, int32_t kind, int32_t fadeMs, int32_t offsetMs) {
    return sound.StartSound(path, object, volume, balance, loop, kind, fadeMs, offsetMs);
}

bool TActionSoundSystem::IsPlaying(const wxString& path) { return sound.IsPlayingByPath(path); }

void TActionSoundSystem::StopSound(const wxString& path) { sound.StopSoundByPath(path); }

int32_t TActionSoundSystem::FindSound(const wxString& path) { return sound.GetSoundId(path); }

bool TActionSoundSystem::GetSoundFlag(int32_t id) { return sound.IsLooping(id); }

int32_t TActionSoundSystem::GetSoundBalance(int32_t id) { return sound.GetBalance(id); }

void TActionSoundSystem::SetSoundSettings(const wxString& path, int32_t volume, int32_t balance, int32_t kind,
                                          bool flag, int32_t offsetMs) {
    // The flag goes in the place of the loop setting, matching what GetSoundFlag reads back.
    sound.SetSoundPropertiesByPath(path, volume, balance, kind, flag, offsetMs);
}

void TActionSoundSystem::SetSoundSettingsById(int32_t id, int32_t volume, int32_t balance, int32_t kind, bool flag,
                                              int32_t offsetMs) {
    sound.SetSoundProperties(id, volume, balance, kind, flag, offsetMs);
}

// The unnamed last argument is ignored, so both of its values give the same fade.
void TActionSoundSystem::FadeSound(int32_t id, int32_t durationMs, int32_t volume, bool) {
    sound.FadeSound(id, durationMs, volume);
}

// Channels 0 to 4 follow the parameter order of SetVolumes: sound, music, speech, movie, global.
int32_t TActionSoundSystem::GetVolume(int32_t channel) {
    switch (channel) {
    case 0: return sound.GetSoundVolume();
    case 1: return sound.GetMusicVolume();
    case 2: return sound.GetSpeechVolume();
    case 3: return sound.GetMovieVolume();
    case 4: return sound.GetGlobalVolume();
    default: return -1;
    }
}

void TActionSoundSystem::SetVolumes(int32_t soundLevel, int32_t music, int32_t speech, int32_t movie,
                                    int32_t global) {
    // The sound system takes music before sound, so the first two change places: 80 for sound and
    // 60 for music go on as 60, 80. All are plain integers, so the compiler would not notice a
    // mix-up.
    sound.SetVolumes(music, soundLevel, speech, movie, global);
}

void TActionSoundSystem::FadeInBus(const TQelObjRef& bus, int32_t curve, int32_t durationMs) {
    sound.StartContainer(bus, curve, durationMs);
}

void TActionSoundSystem::FadeOutBus(const TQelObjRef& bus, int32_t curve, int32_t durationMs) {
    sound.StopContainer(bus, curve, durationMs);
}
