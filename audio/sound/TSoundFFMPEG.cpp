// The sound system: device, audio thread, sound items, mixers, volumes and fades.
#include "audio/sound/TSoundFFMPEG.h"

#include <SDL.h>

#include <cmath>

#include "audio/al/AudioLayer.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/EffectSlotRegistry.h"
#include "audio/sound/ContainerVoices.h"
#include "audio/sound/SoundClock.h"
#include "audio/sound/SoundDevice.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"

namespace soundengine {

namespace {
std::atomic<int32_t> soundIdCounter{0};
} // namespace

TSoundFFMPEG::TSoundFFMPEG() {
    EnsureAudioDevice();
    frameClock = SoundMilliseconds();
    audioThread = SDL_CreateThread(AudioThreadMain, "Qel Audio Thread", this);
}

TSoundFFMPEG::~TSoundFFMPEG() {
    running = false;
    if (audioThread) SDL_WaitThread(audioThread, nullptr);
    DeleteContainerVoices();
    RemoveAllSounds();
    rootMixers.clear();
    deletionList.clear();
}

int TSoundFFMPEG::AudioThreadMain(void* self) {
    auto* system = static_cast<TSoundFFMPEG*>(self);
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    while (system->running) {
        system->AudioPass();
        SDL_Delay(2);
    }
    return 0;
}

void TSoundFFMPEG::AudioPass() {
    TMutexLock lock(itemsMutex);
    for (const auto& item : items) {
        AudioVoice* voice = static_cast<TFFMPEGSoundItem&>(*item).voice.get();
        if (voice && voice->Update() == 0 && !voice->IsPlaying()) voice->StartStream();
    }
    UpdateContainerVoices(false);
}

bool TSoundFFMPEG::IsDeviceOpen() {
    return AudioContextExists();
}

int32_t TSoundFFMPEG::CreateSound(const wxString& path, const TQelObjRef& object, int32_t gainDb, int32_t balance,
                                  bool loop, bool keep, int32_t fadeMs, int32_t kind, int32_t offsetMs) {
    const wxString itemPath = CutSoundPath(path);
    TFFMPEGSoundItem* item = nullptr;
    if (keep) {
        TMutexLock lock(itemsMutex);
        item = static_cast<TFFMPEGSoundItem*>(FindReusableSound(itemPath));
    }
    std::unique_ptr<TFFMPEGSoundItem> created;
    if (!item) {
        created = std::make_unique<TFFMPEGSoundItem>();
        item = created.get();
    }
    item->paused = item->stopped = item->deleting = item->fading = false;
    item->keep = keep;
    item->path = itemPath;
    item->gain = static_cast<float>(gainDb);
    item->volume = std::pow(10.0f, item->gain / 20.0f) * 100.0f;
    item->balance = static_cast<float>(balance) / 100.0f;
    item->kind = kind;
    item->offset = offsetMs;
    item->object = object;
    item->mixer = FindMixer(object, kind);
    if (created) {
        auto bus = std::make_unique<AudioSourceBus>();
        bus->SetSource(path.ToUtf8());
        if (bus->cachedFile) {
            item->id = soundIdCounter++;
            bus->looping = loop;
            bus->loops = 0;
            bus->monoOutput = true;
            item->voice = std::make_unique<AudioVoice>(std::move(bus));
            item->voice->SetMixer(item->mixer);
            item->voice->monoCapable = true;
        }
    }
    if (!item->voice) {
        LogPrintf(LOG_ERROR, u"Failed to open soundfile '%s'. Audio format is probably not supported or file is corrupt.",
                  itemPath);
        return -1;
    }
    if (offsetMs == 0) item->voice->StartStream();
    SetItemProperties(item, static_cast<int32_t>(item->gain), balance, kind, loop, offsetMs);
    if (fadeMs < 1) {
        item->ApplyVolume();
        if (!created) item->Play();
    } else {
        item->fadeDuration = fadeMs;
        item->fading = true;
        item->fadeElapsed = 0;
        item->fadeFrom = 0.0f;
        item->fadeTo = 1.0f;
        item->voice->SetVolume(0);
        item->voice->Resume();
    }
    item->voice->Update();
    if (created) {
        TMutexLock lock(itemsMutex);
        items.push_back(std::move(created));
    }
    return item->id;
}

bool TSoundFFMPEG::SetItemProperties(TSoundItem* base, int32_t gainDb, int32_t balance, int32_t, bool loop,
                                     int32_t offsetMs) {
    auto* item = static_cast<TFFMPEGSoundItem*>(base);
    if (!item) return false;
    const int32_t gain = gainDb >= 1 ? 0 : std::max(gainDb, -100);
    item->gain = static_cast<float>(gain);
    item->volume = std::pow(10.0f, item->gain / 20.0f) * 100.0f;
    item->balance = static_cast<float>(std::clamp(balance, -100, 100)) / 100.0f;
    if (!item->voice) return true;
    item->ApplyVolume();
    item->voice->SetPan(item->balance);
    if (loop != item->voice->IsLooping()) item->voice->SetLooping(loop);
    if (offsetMs != 0) {
        item->offset = offsetMs;
        item->voice->Seek(offsetMs);
    }
    return true;
}

void TSoundFFMPEG::FadeSound(int32_t id, int32_t durationMs, int32_t targetDb) {
    for (const auto& item : items) {
        if (item->id != id) continue;
        item->fading = true;
        item->fadeElapsed = 0;
        item->fadeDuration = durationMs;
        const float target = std::pow(10.0f, static_cast<float>(targetDb) / 20.0f) * 100.0f;
        item->fadeFrom = static_cast<float>(item->GetVolume()) / 100.0f;
        item->fadeTo = target / 100.0f;
    }
}

void TSoundFFMPEG::ApplyVolumes(int32_t, int32_t, int32_t, int32_t, int32_t global) {
    TMutexLock lock(itemsMutex);
    if (global != -1) masterLevel = static_cast<float>(global);
    if (muted) return;
    EnsureAudioDevice();
    if (AudioContextExists()) alListenerf(AL_GAIN, masterLevel * 0.01f);
}

void TSoundFFMPEG::LoadMixers(TQuelvarine* game) {
    TMutexLock lock(itemsMutex);
    RemoveAllSounds();
    DeleteContainerVoices();
    {
        TMutexLock voicesLock(ContainerVoicesLock());
        rootMixers.clear();
    }
    project = game;
    musicMixer = soundMixer = speechMixer = movieMixer = nullptr;
    if (!project) return;
    std::vector<TQelObjRef> links;
    project->GetGameObject().GetLinks(XmlId::GameAudioMixLinks, 0, links);
    for (const TQelObjRef& link : links)
        if (link.GetInt(XmlId::AudioBusType) == kMixerBus)
            if (std::unique_ptr<AudioMixer> mixer = BuildMixer(link)) rootMixers.push_back(std::move(mixer));
    std::vector<AudioMixer*> stack;
    for (const auto& root : rootMixers)
        stack.push_back(root.get());
    while (!stack.empty()) {
        AudioMixer* mixer = stack.back();
        stack.pop_back();
        if (mixer->name == "eMusicVolume") musicMixer = mixer;
        else if (mixer->name == "eSoundVolume") soundMixer = mixer;
        else if (mixer->name == "eSpeechVolume") speechMixer = mixer;
        else if (mixer->name == "eMovieVolume") movieMixer = mixer;
        for (const auto& child : mixer->children)
            stack.push_back(child.get());
    }
}

void TSoundFFMPEG::RebindMixers() {
    TMutexLock lock(itemsMutex);
    for (const auto& base : items) {
        auto& item = static_cast<TFFMPEGSoundItem&>(*base);
        AudioMixer* mixer = FindMixer(item.object, item.kind);
        if (mixer == item.mixer) continue;
        item.mixer = mixer;
        if (item.voice) item.voice->SetMixer(mixer);
    }
}

void TSoundFFMPEG::Update() {
    TMutexLock lock(itemsMutex);
    {
        TMutexLock again(itemsMutex);
        for (AudioVoice* voice : deletionList)
            for (auto it = items.begin(); it != items.end(); ++it)
                if (static_cast<TFFMPEGSoundItem&>(**it).voice.get() == voice) {
                    items.erase(it);
                    break;
                }
        deletionList.clear();
    }
    {
        TMutexLock again(itemsMutex);
        for (const auto& base : items) {
            auto& item = static_cast<TFFMPEGSoundItem&>(*base);
            if (!item.voice || item.keep || item.deleting || !item.voice->IsFinished()) continue;
            item.deleting = true;
            deletionList.push_back(item.voice.get());
        }
    }
    if (project) {
        const struct {
            AudioMixer* mixer;
            int32_t level;
        } levels[] = {{musicMixer, musicVolume}, {soundMixer, soundVolume}, {speechMixer, speechVolume},
                      {movieMixer, movieVolume}};
        for (const auto& entry : levels)
            if (entry.mixer) entry.mixer->volume = 10.0f * std::log(static_cast<float>(entry.level) / 100.0f);
        for (const auto& root : rootMixers) {
            root->UpdateValues();
            root->Update();
        }
        CollectEffectSlots();
    }
    const uint64_t now = SoundMilliseconds();
    const int32_t dt = static_cast<int32_t>(now - frameClock);
    frameClock = now;
    for (size_t i = 0; i < items.size();) {
        auto& item = static_cast<TFFMPEGSoundItem&>(*items[i]);
        if (!item.voice) {
            ++i;
            continue;
        }
        if (item.mixer && item.voice->root) {
            TMutexLock sound(SoundLock());
            item.voice->root->pitch = item.mixer->effectivePitch;
            item.voice->root->lpf = item.mixer->effectiveLpf;
            item.voice->root->hpf = item.mixer->effectiveHpf;
        }
        if (!item.fading) {
            item.ApplyVolume();
            ++i;
            continue;
        }
        item.fadeElapsed += dt;
        if (item.fadeElapsed < item.fadeDuration) {
            item.SetFadeFactor(item.fadeFrom + (item.fadeTo - item.fadeFrom) * static_cast<float>(item.fadeElapsed) /
                                                   static_cast<float>(item.fadeDuration));
            ++i;
            continue;
        }
        item.SetFadeFactor(item.fadeTo);
        item.fading = false;
        if (item.fadeTo > 0.0001f) {
            ++i;
            continue;
        }
        item.Stop();
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace soundengine
