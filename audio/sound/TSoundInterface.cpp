// Signals, volume levels and the music rules of the sound system.
#include "audio/sound/TSoundInterface.h"

namespace soundengine {

wxString CutSoundPath(const wxString& path) {
    const size_t hash = path.find(u'#');
    return hash == wxString::npos ? path : wxString(path.substr(0, hash));
}

int32_t TSoundInterface::StartSound(const wxString& path, const TQelObjRef& object, int32_t gainDb, int32_t balance,
                                    bool loop, int32_t kind, int32_t fadeMs, int32_t offsetMs) {
    if (soundDisabled) return -1;
    if (kind != kMusic) return CreateSound(path, object, gainDb, balance, loop, kind == kWalk, 0, kind, offsetMs);
    // The same music is not restarted, whatever follows the "#".
    if (CutSoundPath(path) == CutSoundPath(musicPath)) return -1;
    if (musicId != -1) FadeSound(musicId, fadeMs, -100);
    musicPath = path;
    musicId = CreateSound(musicPath, object, gainDb, balance, true, false, fadeMs, kMusic, offsetMs);
    return musicId;
}

void TSoundInterface::SetVolumes(int32_t music, int32_t sound, int32_t speech, int32_t movie, int32_t global) {
    const auto store = [](int32_t& level, int32_t value) {
        if (static_cast<uint32_t>(value) <= 100) level = value;
    };
    store(musicVolume, music);
    store(soundVolume, sound);
    store(speechVolume, speech);
    store(movieVolume, movie);
    store(globalVolume, global);
    ApplyVolumes(music, sound, speech, movie, global);
}

void TSoundInterface::StopMusic(bool fade) {
    if (musicPath.empty()) return;
    if (fade) FadeSound(GetSoundId(musicPath), 1000, -100);
    else StopSoundByPath(musicPath);
    musicPath.clear();
}

void TSoundInterface::OnSignal(const TSignal& signal, TSignal& reply) {
    reply.type = 0;
    switch (signal.type) {
    case 0x1000:
        reply.type = 0x1000;
        reply.value1 = IsPlayingByPath(signal.path) ? 1 : 0;
        break;
    case 0x1001:
        reply.type = 0x1001;
        reply.value1 = muted ? 1 : 0;
        break;
    case 0x1002: SetMuted(signal.value1 != 0); break;
    case 0x1003:
        reply.type = 0x1003;
        reply.value1 = soundDisabled ? 1 : 0;
        break;
    case 0x1004:
        reply.type = 0x1004;
        reply.value1 = musicVolume;
        break;
    case 0x1005:
        reply.type = 0x1005;
        reply.value1 = speechVolume;
        break;
    case 0x1006:
        reply.type = 0x1006;
        reply.value1 = movieVolume;
        break;
    case 0x1007:
        reply.type = 0x1007;
        reply.value1 = globalVolume;
        break;
    case 0x1008:
        reply.type = 0x1000;
        reply.value1 = StartSound(signal.path, TQelObjRef(signal.object), signal.value1, signal.value2,
                                  signal.value3 != 0, signal.value4, 0, 0);
        break;
    case 0x100F: StopSoundByPath(signal.path); break;
    case 0x1010:
        Update();
        reply.type = 0x1012;
        reply.value1 = IsDeviceOpen() ? 1 : 0;
        break;
    case 0x1012:
        reply.type = 0x1012;
        reply.value1 = IsDeviceOpen() ? 1 : 0;
        break;
    default: break;
    }
}

} // namespace soundengine
