// Item bookkeeping, container voices and mixer lookup of the sound system.
#include "audio/sound/TSoundBase.h"

#include <algorithm>

#include "audio/bus/BusFactory.h"
#include "audio/bus/EffectSlotRegistry.h"
#include "audio/sound/ContainerVoices.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"

namespace soundengine {

// Keeps the sound items under the recursive itemsMutex and the container voices under
// ContainerVoicesLock, and turns calls by id, path or kind into operations on them. Calls by id or
// path look the item up and use it within one hold of the lock, because the item may be freed once
// the lock is released. Container voices sit in shared lists outside this object: starting adds
// one, stopping only fades it, and CollectVoices frees those retired since. Mixers belong to the
// trees under rootMixers, and voices merely point to them.
TSoundBase::~TSoundBase() = default;

// Takes no lock itself; callers hold itemsMutex across both the lookup and their use of the
// result. An item that is no longer live is passed over even when its id matches.
TSoundItem* TSoundBase::FindById(int32_t id) {
    for (const auto& item : items)
        if (item->IsLive() && item->id == id) return item.get();
    return nullptr;
}

TSoundItem* TSoundBase::FindSoundByPath(const wxString& path) {
    // Only the query is cut; it is compared, ignoring case, with each item's path as stored.
    const wxString query = CutSoundPath(path);
    for (const auto& item : items)
        if (item->IsLive() && item->path.CompareNoCase(query) == 0) return item.get();
    return nullptr;
}

// Finds an item that StopSound kept for another playing. Unlike FindSoundByPath it compares the
// path uncut and case-sensitively, so the caller must pass it exactly as the item stores it.
TSoundItem* TSoundBase::FindReusableSound(const wxString& path) {
    for (const auto& item : items)
        if (!item->deleting && item->stopped && item->path == path) return item.get();
    return nullptr;
}

void TSoundBase::RemoveSound(TSoundItem* item) {
    const auto found = std::find_if(items.begin(), items.end(), [item](const auto& entry) { return entry.get() == item; });
    if (found == items.end()) return;
    // The item is stopped while still in the list. The erase then destroys it, so the caller's
    // pointer is dead on return.
    item->Stop();
    items.erase(found);
}

void TSoundBase::SetMuted(bool on) {
    TMutexLock lock(itemsMutex);
    // The flag is stored as well as applied, because ResumeItem and TogglePause read it when an
    // item starts playing again later.
    muted = on;
    for (const auto& item : items) {
        if (on) item->Silence();
        else item->ApplyVolume();
    }
}

// Clears both pause marks even on a stopped item, which then does not play. Silence has to come
// before Play, or a muted item could be heard on resuming.
static void ResumeItem(TSoundItem& item, bool muted) {
    item.paused = false;
    item.hardPaused = false;
    if (item.stopped) return;
    if (muted) item.Silence();
    item.Play();
}

static void PauseItem(TSoundItem& item, bool hard) {
    item.paused = true;
    item.Pause();
    // A soft pause leaves an earlier hard mark standing, so ResumeSound, ResumeKind and ResumeAll
    // still need force for that item.
    if (hard) item.hardPaused = true;
}

void TSoundBase::ResumeSound(int32_t id, bool force) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    if (!item || (item->hardPaused && !force)) return;
    ResumeItem(*item, muted);
}

void TSoundBase::ResumeKind(int32_t kind, bool force) {
    TMutexLock lock(itemsMutex);
    for (const auto& item : items)
        if (item->paused && item->kind == kind && !(item->hardPaused && !force)) ResumeItem(*item, muted);
}

void TSoundBase::PauseSound(int32_t id, bool hard) {
    TMutexLock lock(itemsMutex);
    if (TSoundItem* item = FindById(id)) PauseItem(*item, hard);
}

void TSoundBase::PauseKind(int32_t kind, bool hard) {
    TMutexLock lock(itemsMutex);
    for (const auto& item : items)
        if (!item->paused && item->kind == kind) PauseItem(*item, hard);
}

void TSoundBase::ResumeAll(bool force) {
    // The container step takes and releases its own lock before itemsMutex is locked, so the two
    // are not held together here. PauseAll keeps the same order.
    ResumeContainers(force);
    TMutexLock lock(itemsMutex);
    for (const auto& item : items)
        if (item->paused && !(item->hardPaused && !force)) ResumeItem(*item, muted);
}

void TSoundBase::PauseAll(bool hard) {
    PauseContainers(hard);
    TMutexLock lock(itemsMutex);
    for (const auto& item : items)
        if (!item->paused) PauseItem(*item, hard);
}

void TSoundBase::ResumeContainers(bool force) {
    TMutexLock lock(ContainerVoicesLock());
    for (AudioVoice* voice : ContainerVoices()) {
        if (voice->hardPaused && !force) continue;
        voice->Resume();
        voice->hardPaused = false;
    }
}

void TSoundBase::PauseContainers(bool hard) {
    TMutexLock lock(ContainerVoicesLock());
    for (AudioVoice* voice : ContainerVoices()) {
        voice->Pause();
        if (hard) voice->hardPaused = true;
    }
}

void TSoundBase::RemoveAllSounds() {
    TMutexLock lock(itemsMutex);
    while (!items.empty()) {
        items.front()->Stop();
        items.erase(items.begin());
    }
}

bool TSoundBase::StopSound(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    if (!item) return false;
    // A kept item stays in the list marked as stopped, where FindReusableSound can pick it up. Any
    // other item is destroyed at once.
    if (item->keep) {
        item->Stop();
        item->stopped = true;
    } else {
        RemoveSound(item);
    }
    return true;
}

void TSoundBase::StopSoundByPath(const wxString& path) {
    TMutexLock lock(itemsMutex);
    // StopSound locks itemsMutex a second time, which works only because the mutex is recursive.
    // It may destroy the item, so nothing may touch the item afterwards.
    if (TSoundItem* item = FindSoundByPath(path)) StopSound(item->id);
}

bool TSoundBase::TogglePause(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    if (!item) return false;
    if (item->paused) {
        item->paused = false;
        if (muted) item->Silence();
        item->Play();
    } else {
        item->paused = true;
        item->Pause();
    }
    return true;
}

int32_t TSoundBase::GetSoundId(const wxString& path) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindSoundByPath(path);
    return item && item->IsPlaying() ? item->id : -1;
}

wxString TSoundBase::GetSoundPath(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    return item && (item->IsPlaying() || item->paused) ? item->path : wxString();
}

bool TSoundBase::SetSoundProperties(int32_t id, int32_t gainDb, int32_t balance, int32_t kind, bool loop,
                                    int32_t offsetMs) {
    TMutexLock lock(itemsMutex);
    // An unknown id arrives in SetItemProperties as null, so every implementation has to accept a
    // null item.
    return SetItemProperties(FindById(id), gainDb, balance, kind, loop, offsetMs);
}

bool TSoundBase::SetSoundPropertiesByPath(const wxString& path, int32_t gainDb, int32_t balance, int32_t kind,
                                          bool loop, int32_t offsetMs) {
    TMutexLock lock(itemsMutex);
    return SetItemProperties(FindSoundByPath(path), gainDb, balance, kind, loop, offsetMs);
}

bool TSoundBase::IsPlaying(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    return item && !item->paused && item->IsPlaying();
}

bool TSoundBase::IsPlayingByPath(const wxString& path) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindSoundByPath(path);
    return item && !item->paused && item->IsPlaying();
}

bool TSoundBase::IsPaused(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    return item && item->paused;
}

int32_t TSoundBase::GetVolume(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    return item ? item->GetVolume() : -1;
}

int32_t TSoundBase::GetBalance(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    // An unknown id gives 0, the same as an item with no balance set, so the result does not show
    // whether the id exists.
    return item ? item->GetBalance() : 0;
}

int32_t TSoundBase::GetOffset(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    return item ? item->GetOffset() : -1;
}

int32_t TSoundBase::GetDuration(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    return item ? item->GetDuration() : -1;
}

float TSoundBase::GetFloatProperty(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    return item ? item->GetFloatProperty() : 0.0f;
}

bool TSoundBase::IsLooping(int32_t id) {
    TMutexLock lock(itemsMutex);
    TSoundItem* item = FindById(id);
    return item && item->IsLooping();
}

// Builds the voice and its bus tree but does not put it in the list; the caller owns it until
// then. The mixer stays null when the container has no output bus or no mixer carries that bus's
// id.
std::unique_ptr<AudioVoice> TSoundBase::MakeContainerVoice(const TQelObjRef& container) {
    auto voice = std::make_unique<AudioVoice>(BuildBusTree(container));
    const TQelObjRef output = container.GetLink(XmlId::AudioBusOutputBus);
    if (!output.IsEmpty()) {
        const uint32_t id = static_cast<uint32_t>(output.GetId().id);
        for (const auto& root : rootMixers) {
            // FindMixerInTree looks only below the mixer it is given, so the root's own id is
            // compared first.
            AudioMixer* found = root->objectId == id ? root.get() : FindMixerInTree(output, root.get());
            if (found) {
                voice->mixer = found;
                break;
            }
        }
    }
    voice->busObject = container;
    voice->containerStarted = true;
    return voice;
}

void TSoundBase::StartContainer(const TQelObjRef& container, int32_t curve, int32_t durationMs) {
    if (soundDisabled) return;
    {
        TMutexLock lock(ContainerVoicesLock());
        // A container already in the list is not started twice, except one whose root is a random
        // bus, which may have several voices at once.
        for (AudioVoice* voice : ContainerVoices())
            if (voice->busObject == container && !(voice->root && voice->root->kind == kRandomBus)) return;
    }
    // The tree is built with the lock released, so updates of other voices need not wait for it.
    std::unique_ptr<AudioVoice> voice = MakeContainerVoice(container);
    voice->FadeIn(durationMs, curve);
    TMutexLock lock(ContainerVoicesLock());
    ContainerVoices().push_back(voice.release());
}

void TSoundBase::StopContainer(const TQelObjRef& container, int32_t curve, int32_t durationMs) {
    TMutexLock lock(ContainerVoicesLock());
    // Fades only the first voice found for the container. The voice stays in the list until an
    // update pass sees it finish and retires it.
    for (AudioVoice* voice : ContainerVoices())
        if (voice->busObject == container) {
            voice->FadeOut(durationMs, curve);
            return;
        }
}

void TSoundBase::StopContainerAll(const TQelObjRef& container, int32_t curve, int32_t durationMs) {
    TMutexLock lock(ContainerVoicesLock());
    for (AudioVoice* voice : ContainerVoices())
        if (voice->busObject == container) voice->FadeOut(durationMs, curve);
}

void TSoundBase::SetSceneContainers(const std::vector<TQelObjRef>& containers) {
    if (soundDisabled) return;
    // Ends up with the containers that still need a voice. With A and B running and B and C
    // wanted, A fades out over 400 ms, B plays on untouched and only C is started.
    std::vector<TQelObjRef> remaining = containers;
    {
        TMutexLock lock(ContainerVoicesLock());
        for (AudioVoice* voice : ContainerVoices()) {
            const auto found = std::find(remaining.begin(), remaining.end(), voice->busObject);
            // Each voice uses up one entry, so with two voices of a container listed once, the
            // second one is faded out. Voices already fading are left alone, since a new FadeOut
            // would start their fade again.
            if (found != remaining.end()) remaining.erase(found);
            else if (voice->containerStarted && !voice->fadingOut) voice->FadeOut(400, 0);
        }
    }
    std::vector<std::unique_ptr<AudioVoice>> started;
    for (const TQelObjRef& container : remaining) {
        std::unique_ptr<AudioVoice> voice = MakeContainerVoice(container);
        voice->FadeIn(400, 0);
        // Sets the bus values before the voice joins the list; otherwise its first update could
        // run before CollectVoices had refreshed them.
        if (voice->root) voice->root->UpdateValues();
        started.push_back(std::move(voice));
    }
    TMutexLock lock(ContainerVoicesLock());
    for (auto& voice : started)
        ContainerVoices().push_back(voice.release());
}

void TSoundBase::CollectVoices() {
    // Refreshes the bus values of listed voices, then deletes the retired ones. The list lock is
    // released before the retired lock is taken, so deleting does not hold up the list.
    CollectEffectSlots();
    {
        TMutexLock lock(ContainerVoicesLock());
        for (AudioVoice* voice : ContainerVoices())
            if (voice->root) voice->root->UpdateValues();
    }
    TMutexLock lock(RetiredVoicesLock());
    for (AudioVoice* voice : RetiredVoices())
        delete voice;
    RetiredVoices().clear();
}

void TSoundBase::FadeAllSounds(int32_t durationMs, int32_t targetPercent) {
    for (const auto& item : items) {
        // Music is left out, and an item already fading keeps its own fade. Only the fade's fields
        // are filled in here; with volume 80 and target 20 it runs from 0.8 to 0.2.
        if (item->fading || item->kind == kMusic) continue;
        item->fading = true;
        item->fadeElapsed = 0;
        item->fadeDuration = durationMs;
        item->fadeFrom = static_cast<float>(item->GetVolume()) / 100.0f;
        item->fadeTo = static_cast<float>(targetPercent) / 100.0f;
    }
}

void TSoundBase::ListLoadedSounds(std::vector<wxString>& lines) {
    TMutexLock lock(itemsMutex);
    if (items.empty()) {
        lines.push_back(u"No Loaded Sounds");
        return;
    }
    lines.push_back(u"Loaded Sounds:");
    const auto flag = [](bool on) { return on ? u"True" : u"False"; };
    for (const auto& item : items) {
        if (item->deleting) continue;
        lines.push_back(wxString::Format(u"Sound File: %s", item->path));
        lines.push_back(wxString::Format(u"Volume: %ld, Balance: %ld, Paused: %s, Stopped: %s", item->GetVolume(),
                                         item->GetBalance(), flag(item->paused), flag(item->stopped)));
        // Items that are not kept after stopping are the ones listed as streamed.
        lines.push_back(wxString::Format(u"Streamed: %s", flag(!item->keep)));
        lines.push_back(wxString());
    }
}

// Searches depth first by object id and does not compare the mixer passed in, so callers test that
// one themselves. A null mixer means searching below every root in turn.
AudioMixer* TSoundBase::FindMixerInTree(const TQelObjRef& object, AudioMixer* mixer) {
    const uint32_t id = static_cast<uint32_t>(object.GetId().id);
    if (!mixer) {
        for (const auto& root : rootMixers)
            if (AudioMixer* found = FindMixerInTree(object, root.get())) return found;
        return nullptr;
    }
    // Trees are built without cycles, so the walk ends.
    for (const auto& child : mixer->children) {
        if (child->objectId == id) return child.get();
        if (AudioMixer* found = FindMixerInTree(object, child.get())) return found;
    }
    return nullptr;
}

AudioMixer* TSoundBase::FindMixer(const TQelObjRef& object, int32_t kind) {
    // Without a project there is no game object to read default buses from, and even the named
    // mixers are not used.
    if (!project) return nullptr;
    TQelObjRef handle = object;
    const TQelObjRef game = project->GetGameObject();
    // Indexed by kind, so the order of the entries must follow the numbering of the sound kinds.
    static const int32_t kDefaultBus[] = {XmlId::GameDefaultMusicBus, XmlId::GameDefaultSoundBus,
                                          XmlId::GameDefaultSpeechBus, XmlId::GameWalksoundBus,
                                          XmlId::GameDefaultMovieBus};
    if (handle.IsEmpty()) {
        if (kind >= 0 && kind <= 4) handle = game.GetLink(kDefaultBus[kind]);
    } else if (handle.GetId().table == TableId::Characters) {
        // A character without a bus of its own falls back to the game's speech bus, whatever kind
        // was asked for. An object from another table is taken to be the bus itself.
        handle = handle.GetLink(XmlId::CharacterAudioBus);
        if (handle.IsEmpty()) handle = game.GetLink(XmlId::GameDefaultSpeechBus);
    }
    if (!handle.IsEmpty()) {
        const uint32_t id = static_cast<uint32_t>(handle.GetId().id);
        for (const auto& root : rootMixers) {
            if (root->objectId == id) return root.get();
            if (AudioMixer* found = FindMixerInTree(handle, root.get())) return found;
        }
    }
    // Reached when no bus was set or no mixer has its id. Effects and walking sounds share one
    // mixer, and an unknown kind gives null.
    switch (kind) {
    case kMusic: return musicMixer;
    case kEffect:
    case kWalk: return soundMixer;
    case kSpeech: return speechMixer;
    case kMovie: return movieMixer;
    default: return nullptr;
    }
}

} // namespace soundengine
