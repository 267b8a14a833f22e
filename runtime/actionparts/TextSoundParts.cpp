// TextSoundParts: the cases that show and wait for texts, show, hide and position
// animations, and play, stop and fade sounds, music and audio buses.
#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "runtime/actionparts/ActionPartFields.h"
#include "runtime/actionparts/TActionScene.h"
#include "runtime/actionparts/TActionSound.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TGAnimation.h"

namespace {

// Carries out the text, animation and sound commands of action parts, one function for each
// command, reached through the table at the end. A function reads its arguments from the part's
// fields, then acts on the game control, the running animations, the runtime scene or the sound
// system. Functions that wait do not block: they ask for a wait and are called again in a later
// step, and the started flag tells the first call from the repeats. In skip mode waits are left
// out, while hiding, stopping and changes to stored data still happen.
constexpr int32_t kKindCharacterAnimation = 4;
constexpr int32_t kVolumeChannels = 5;

// The empty check comes first, so an empty reference belongs to no table and its id is not read.
bool IsOfTable(const TQelObjRef& object, int32_t table) {
    return !object.IsEmpty() && object.GetId().table == table;
}

// How a text part shows its text: speaker or font and place, alignment, background.
struct TextPlacement {
    // Only one of speaker and font is filled: ShowTextCase sets the speaker, ShowTextXyCase the
    // font and position.
    TQelObjRef speaker;
    TQelObjRef font;
    wxPoint position{0, 0};
    int32_t alignment = 0;
    bool background = false;
};

// A foreground text waits until it is gone; skipping ends it.
void ShowWaitedText(TActionStepContext& c, const TQelObjRef& text, const TextPlacement& at) {
    TGameControl& control = PartControl();
    if (c.skip) {
        // The text is removed only if this part had put it up; a part reached for the first time
        // in skip mode shows nothing and has nothing to take back.
        if (parts::Started(c)) control.RemoveText(text);
        parts::SetStarted(c, false);
        return;
    }
    // Repeated calls must not show the text again, or the wait would never end.
    if (!parts::Started(c)) {
        control.ShowText(text, at.speaker, at.alignment, at.font, at.position);
        parts::SetStarted(c, true);
    }
    if (control.IsTextShown(text)) return parts::Wait(c);
    // Clearing the flag lets the same part show its text again when a jump brings the run back to
    // it.
    parts::SetStarted(c, false);
}

void ShowTextAt(TActionStepContext& c, const TextPlacement& at) {
    const TQelObjRef text = parts::Link(c);
    if (!at.background) return ShowWaitedText(c, text, at);
    // A background text needs no started flag, because the part is done as soon as the text is
    // handed over.
    if (!c.skip) PartControl().ShowBackgroundText(text, at.speaker, at.alignment, at.font, at.position);
}

void ShowTextCase(TActionStepContext& c) {
    TextPlacement at;
    at.speaker = parts::AltLink(c);
    // A link that is empty or names something other than a character falls back to the current
    // character.
    if (!IsOfTable(at.speaker, TableId::Characters)) at.speaker = PartControl().GetCurrentCharacter();
    at.alignment = c.game.GetInt(XmlId::GameTextAlignment);
    at.background = parts::Int(c) != 0;
    ShowTextAt(c, at);
}

void ShowTextXyCase(TActionStepContext& c) {
    TextPlacement at;
    at.font = parts::AltLink(c);
    at.position = wxPoint(parts::Int(c), parts::AltInt(c));
    at.alignment = c.game.GetInt(XmlId::GameSpeakerTextAlignment);
    // The background mark sits in AltInt2 here, since Int and AltInt hold the position;
    // ShowTextCase reads it from Int.
    at.background = parts::AltInt2(c) != 0;
    ShowTextAt(c, at);
}

// The part's alignment numbers put centred before right.
int32_t ObjectTextAlignment(int32_t stored) {
    // Stored 0 stays 0, 1 becomes 2 and 2 becomes 1. There is no range check here, so the caller
    // must pass 0 to 2.
    static constexpr int32_t kAlignments[] = {0, 2, 1};
    return kAlignments[stored];
}

void ShowObjectTextCase(TActionStepContext& c) {
    const wxString& sourceName = c.run.GetSourceAction().GetQualifiedName(3);
    const int32_t sourceId = c.run.GetSourceAction().GetId().id;
    // A stored value outside 0 to 2 is logged and leaves alignment 0, so the text is still shown.
    int32_t alignment = 0;
    if (parts::AltInt2(c) < 0 || parts::AltInt2(c) > 2)
        QEL_LOG(LOG_WARNING, u"Invalid alignment for text in 'Display object text' action part of action '%s' (data id: %d).",
                sourceName, sourceId);
    else
        alignment = ObjectTextAlignment(parts::AltInt2(c));
    TQelObjRef font;
    const wxString reference = c.part.GetString(XmlId::ActionPartString);
    // The part's own font reference wins. If it is missing or cannot be resolved, the font is
    // reset to empty so that the game's object font is tried next.
    if (reference.empty() || !ResolveObjectReference(reference, font, false)) font = TQelObjRef();
    if (font.IsEmpty()) font = c.game.GetLink(XmlId::GameObjectFont);
    if (font.IsEmpty())
        QEL_LOG(LOG_WARNING,
                u"No object font set. The text in 'Display object text' action part of action '%s' (data id: %d) "
                u"will not be visible.",
                sourceName, sourceId);
    // The call is made even when no font was found; the warning above is the only difference in
    // that case.
    PartControl().ShowObjectText(parts::Link(c), parts::AltLink(c), alignment, font,
                                 wxPoint(parts::Int(c), parts::AltInt(c)), false, false);
}

void HideObjectTextCase(TActionStepContext& c) {
    PartControl().RemoveObjectTexts(parts::Link(c));
}

void SkipCurrentTextCase(TActionStepContext&) { PartControl().SkipText(); }

void WaitonCharacterTextCase(TActionStepContext& c) {
    if (!c.skip && PartControl().IsCharacterTalking(parts::Link(c))) parts::Wait(c);
}

void WaitonNarrationTextCase(TActionStepContext& c) {
    if (!c.skip && PartControl().HasNarrationText()) parts::Wait(c);
}

void SetTextOutputCase(TActionStepContext& c) {
    // Values of 3 and above leave the current setting as it is.
    if (parts::Int(c) < 3) c.game.SetInt(XmlId::GameTextOutput, parts::Int(c), parts::kNotify);
}

void SetTextSpeedCase(TActionStepContext& c) {
    // A linked value takes precedence over the number in the part, and it is read once, when the
    // part runs; later changes of that value do not reach the text speed through this part.
    const TQelObjRef value = parts::Link(c);
    c.game.SetInt(XmlId::GameTextSpeed, value.IsEmpty() ? parts::Int(c) : value.GetInt(XmlId::ValueInt),
                  parts::kNotify);
}

// An animation whose parent is an outfit belongs to the outfit's character.
TGCharacter* OutfitCharacter(const TQelObjRef& animation) {
    const TQelObjRef outfit = animation.GetParent();
    if (!IsOfTable(outfit, TableId::Outfits)) return nullptr;
    return TGCharacter::Find(outfit.GetParent());
}

// Decides how long a waiting part waits: an animation is busy while it is active, a character
// while it talks. Anything else, including an empty reference or a character that is not found, is
// never busy, so a wait on it ends at once.
bool IsObjectBusy(const TQelObjRef& object) {
    if (IsOfTable(object, TableId::Animations)) return IsAnimationActive(object);
    if (IsOfTable(object, TableId::Characters)) {
        const TGCharacter* character = TGCharacter::Find(object);
        return character && character->IsTalking();
    }
    return false;
}

void ShowAnimationOf(const TQelObjRef& animation, bool opposite) {
    if (animation.IsEmpty()) return;
    TGAnimation* started = nullptr;
    // An outfit's animation has to run through its character, which keeps its own animation state;
    // other animations are started directly.
    if (IsOfTable(animation.GetParent(), TableId::Outfits)) {
        if (TGCharacter* character = OutfitCharacter(animation))
            started = character->PlayCharacterAnimation(animation, kKindCharacterAnimation, opposite, -1);
    } else if (!IsAnimationActive(animation)) {
        // An animation that is already active is left running and not restarted. The entity is
        // looked up from the animation's parent, and the added event is sent only when the lookup
        // gives 0 or above.
        const int32_t entity = PartControl().FindEntityOfObject(animation.GetParent());
        started = StartAnimation(animation, entity, opposite, 100, -1);
        if (started && entity >= 0) SendAnimationAdded(static_cast<uint32_t>(entity), *started);
    }
    if (started) started->SetStartedByUser(true);
}

void StopAnimationOrCharacterAnimation(const TQelObjRef& animation) {
    if (animation.IsEmpty()) return;
    if (!IsOfTable(animation.GetParent(), TableId::Outfits)) return HideAnimation(animation);
    TGCharacter* character = OutfitCharacter(animation);
    // The character is stopped only while it plays exactly this animation as kind 4. Without the
    // check, hiding one animation would cut off another that has since replaced it, or a talk or
    // walk animation.
    if (!character || character->GetDataObject().GetInt(XmlId::CharacterAnimState) != kKindCharacterAnimation ||
        character->GetAnimationObject() != animation)
        return;
    character->StopCharacterAnimation(kKindCharacterAnimation);
    // With the animation stopped, the character has to choose the state that follows it.
    character->UpdateAnimationState();
}

void ShowHideAnimationCase(TActionStepContext& c) {
    const TQelObjRef object = parts::Link(c);
    // A nonzero Int hides, and this comes before the skip check so that skip mode hides too. The
    // link may be an animation or a character; for a character only its talking is stopped.
    if (parts::Int(c) != 0) {
        if (IsOfTable(object, TableId::Animations)) return StopAnimationOrCharacterAnimation(object);
        if (TGCharacter* character = TGCharacter::Find(object); character && character->IsTalking())
            character->StopCharacterAnimation(0);
        return;
    }
    if (c.skip) return;
    const bool wait = parts::AltInt2(c) != 0;
    // Without waiting, the animation is started on every call. With waiting, only the first call
    // starts it and later calls just test whether it is still busy.
    if (!wait || !parts::Started(c)) ShowAnimationOf(object, parts::AltInt(c) == 1);
    if (!wait) return;
    parts::SetStarted(c, true);
    // If nothing could be started the object is not busy, so the part finishes in the same step
    // instead of hanging.
    if (IsObjectBusy(object)) return parts::Wait(c);
    parts::SetStarted(c, false);
}

void WaitonAnimationCase(TActionStepContext& c) {
    if (!c.skip && IsObjectBusy(parts::Link(c))) parts::Wait(c);
}

void PreloadUnloadAnimationCase(TActionStepContext& c) {
    // Unloading also happens in skip mode; preloading is left out there.
    if (parts::Int(c) != 0)
        UnloadAnimation(parts::Link(c));
    else if (!c.skip)
        PreloadAnimation(parts::Link(c));
}

// Leads from the animation in the game data to its counterpart in the active animations, found by
// the same id. The result is empty when the animation is empty or belongs to no project.
TQelObjRef ActiveAnimationOf(const TQelObjRef& animation) {
    TQuelvarine* project = animation.IsEmpty() ? nullptr : animation.GetProject();
    return project ? project->GetActiveObject(TableId::ActiveAnimations, animation.GetId()) : TQelObjRef();
}

void SetFirstAnimationFrameCase(TActionStepContext& c) {
    ActiveAnimationOf(parts::Link(c)).SetInt(XmlId::AnimationFirstFrame, parts::Int(c), parts::kNotify);
}

void SetLastAnimationFrameCase(TActionStepContext& c) {
    ActiveAnimationOf(parts::Link(c)).SetInt(XmlId::AnimationLastFrame, parts::Int(c), parts::kNotify);
}

void SetAnimationPositionCase(TActionStepContext& c) {
    TQelObjRef animation = parts::Link(c);
    if (animation.IsEmpty()) {
        // A part of an action of an animation frame moves that frame's animation.
        const TQelObjRef frame = c.part.GetParent().IsEmpty() ? TQelObjRef() : c.part.GetParent().GetParent();
        if (IsOfTable(frame, TableId::AnimationFrames)) animation = frame.GetParent();
    }
    const TQelObjRef active = ActiveAnimationOf(animation);
    if (active.IsEmpty()) return;
    wxPoint position = active.GetPoint(XmlId::AnimationCurrentPosition);
    // With the animation at (100, 50) and the part holding 10 and 5, mode 0 gives (10, 5), mode 1
    // gives (110, 55) and mode 2 gives (90, 45). Any other mode returns without writing, so no
    // change is notified.
    switch (parts::AltInt2(c)) {
    case 0:
        position = {parts::Int(c), parts::AltInt(c)};
        break;
    case 1:
        position = {position.x + parts::Int(c), position.y + parts::AltInt(c)};
        break;
    case 2:
        position = {position.x - parts::Int(c), position.y - parts::AltInt(c)};
        break;
    default: return;
    }
    active.SetPoint(XmlId::AnimationCurrentPosition, position, parts::kNotify);
}

void ShowHideSnoopAnimationsCase(TActionStepContext& c) {
    TActionScene* runtime = TActionScene::Get();
    if (!runtime) return;
    if (parts::Int(c) != 0)
        runtime->SetSnoop(false, parts::AltInt(c));
    else if (!c.skip)
        runtime->SetSnoop(true, parts::AltInt(c));
    // An update by 0 ms applies the new setting at once, without advancing the fade.
    runtime->UpdateSnoop(0);
}

void PlaySoundCase(TActionStepContext& c) {
    TActionSound* sound = TActionSound::Get();
    if (c.skip || !sound) return;
    const bool wait = parts::AltInt2(c) == 1;
    // This branch runs on the steps after the sound began: it waits while the path is playing,
    // then clears the flag and lets the run go on.
    if (wait && parts::Started(c)) {
        if (sound->IsPlaying(parts::Path(c))) return parts::Wait(c);
        parts::SetStarted(c, false);
        return;
    }
    const int32_t id =
        sound->StartSound(parts::Path(c), parts::Link(c), parts::Int(c), parts::AltInt(c), false, 1, 0, 0);
    // When no sound started there is nothing to wait for, so the run continues.
    if (!wait || id == -1) return;
    c.run.SetInt(XmlId::ActionSavedValue, id, parts::kQuiet);
    parts::SetStarted(c, true);
    parts::Wait(c);
}

void PlayLoopedSoundCase(TActionStepContext& c) {
    TActionSound* sound = TActionSound::Get();
    // There is no waiting variant, since a looped sound has no end of its own to wait for.
    if (!c.skip && sound)
        sound->StartSound(parts::Path(c), parts::Link(c), parts::Int(c), parts::AltInt(c), true, 1, 0, 0);
}

void StopSoundCase(TActionStepContext& c) {
    if (TActionSound* sound = TActionSound::Get()) sound->StopSound(parts::Path(c));
}

void WaitonSoundCase(TActionStepContext& c) {
    TActionSound* sound = TActionSound::Get();
    if (!c.skip && sound && sound->IsPlaying(parts::Path(c))) parts::Wait(c);
}

void SetMusicCase(TActionStepContext& c) {
    const TQelObjRef scene = parts::Link(c).IsEmpty() ? PartControl().GetCurrentScene() : parts::Link(c);
    if (scene.IsEmpty()) return;
    // Volume and balance are stored before the path is looked at, so they change even if skip mode
    // finds the same music already set and returns early.
    scene.SetInt(XmlId::SceneMusicVolume, parts::Int(c), parts::kNotify);
    scene.SetInt(XmlId::SceneMusicBalance, parts::AltInt(c), parts::kNotify);
    const wxString path = parts::Path(c);
    if (c.skip) {
        if (path == scene.GetPath(XmlId::SceneBackgroundMusic)) return;
        // No music starts while skipping. The scene is noted once in the skip state, however many
        // parts change its music, and only the last path stays stored.
        std::vector<TQelObjRef>& scenes = c.skipState.musicScenes;
        if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) scenes.push_back(scene);
        scene.SetPath(XmlId::SceneBackgroundMusic, path, parts::kNotify);
        return;
    }
    scene.SetPath(XmlId::SceneBackgroundMusic, path, parts::kNotify);
    TActionSound* sound = TActionSound::Get();
    // Another scene's music is only stored; a sound starts just for the scene that is current. The
    // settings are read back from the scene, so they are the ones written above. Kind 0 marks it
    // as music and AltInt2 is the fade time.
    if (sound && scene == PartControl().GetCurrentScene())
        sound->StartSound(scene.GetPath(XmlId::SceneBackgroundMusic), TQelObjRef(),
                          scene.GetInt(XmlId::SceneMusicVolume), scene.GetInt(XmlId::SceneMusicBalance),
                          false, 0, parts::AltInt2(c), 0);
}

void SetVolumeCase(TActionStepContext& c) {
    TActionSound* sound = TActionSound::Get();
    const int32_t channel = parts::Int(c);
    // The range check protects the index into the levels array below.
    if (!sound || channel < 0 || channel >= kVolumeChannels) return;
    const int32_t current = sound->GetVolume(channel);
    int64_t level = current;
    switch (parts::AltInt(c)) {
    case 0:
        level = parts::AltInt2(c);
        break;
    case 1:
        // The sum is made in 64 bits so that a large number in the part cannot overflow before the
        // clamp. A level of 70 raised by 50 gives 120, stored as 100; a level of 30 lowered by 50
        // gives -20, stored as 0.
        level = int64_t{current} + parts::AltInt2(c);
        break;
    case 2:
        level = int64_t{current} - parts::AltInt2(c);
        break;
    default: break;
    }
    // Only the chosen channel gets a level: raising music (channel 1) to 100 passes -1, 100, -1,
    // -1, -1.
    int32_t levels[kVolumeChannels] = {-1, -1, -1, -1, -1};
    levels[channel] = static_cast<int32_t>(std::clamp<int64_t>(level, 0, 100));
    sound->SetVolumes(levels[0], levels[1], levels[2], levels[3], levels[4]);
}

bool IsCurrentMusic(const wxString& path) {
    const TQelObjRef scene = PartControl().GetCurrentScene();
    return !scene.IsEmpty() && scene.GetPath(XmlId::SceneBackgroundMusic) == path;
}

void ChangeSoundSettingsCase(TActionStepContext& c) {
    TActionSound* sound = TActionSound::Get();
    if (!sound) return;
    const wxString path = parts::Path(c);
    // The current scene's music keeps kind 0 and a set flag; any other path is treated as an
    // effect.
    if (IsCurrentMusic(path))
        return sound->SetSoundSettings(path, parts::Int(c), parts::AltInt(c), 0, true, 0);
    const int32_t id = sound->FindSound(path);
    // The effect keeps the flag it has now. The test for -1 comes first, so the flag is not asked
    // for when no sound is playing.
    sound->SetSoundSettings(path, parts::Int(c), parts::AltInt(c), 1, id != -1 && sound->GetSoundFlag(id), 0);
}

void FadeSoundCase(TActionStepContext& c) {
    TActionSound* sound = TActionSound::Get();
    if (!sound) return;
    const int32_t id = sound->FindSound(parts::Path(c));
    // A sound that is not playing cannot be faded, and the part does nothing.
    if (id == -1) return;
    if (!c.skip) return sound->FadeSound(id, parts::AltInt(c), parts::Int(c), true);
    const bool music = IsCurrentMusic(parts::Path(c));
    // Skip mode jumps straight to the target volume instead of fading, and passes the present
    // balance back so that it does not change.
    sound->SetSoundSettingsById(id, parts::Int(c), sound->GetSoundBalance(id), music ? 0 : 1, music, 0);
}

void SetOutputBusCase(TActionStepContext& c) {
    // Link is the bus and AltLink the character that gets it. An empty bus link leaves the
    // character's bus unchanged.
    if (!parts::Link(c).IsEmpty())
        PartControl()
            .GetCharacter(parts::AltLink(c))
            .StoreLink(XmlId::CharacterAudioBus, parts::Link(c), false, true);
}

void FadeBusCase(TActionStepContext& c) {
    TActionSound* sound = TActionSound::Get();
    if (!sound || parts::Link(c).IsEmpty()) return;
    // Int 0 fades in, any other number fades out. AltInt2 is passed before AltInt in both calls.
    if (parts::Int(c) == 0)
        sound->FadeInBus(parts::Link(c), parts::AltInt2(c), parts::AltInt(c));
    else
        sound->FadeOutBus(parts::Link(c), parts::AltInt2(c), parts::AltInt(c));
}

// A new command of this group needs its function and a row here; without the row no handler is
// registered for it from this table.
const TPartCase kTextSoundCases[] = {
    {ActionCommand::ShowText, ShowTextCase},
    {ActionCommand::ShowTextXy, ShowTextXyCase},
    {ActionCommand::ShowObjectText, ShowObjectTextCase},
    {ActionCommand::HideObjectText, HideObjectTextCase},
    {ActionCommand::SkipCurrentText, SkipCurrentTextCase},
    {ActionCommand::WaitonCharacterText, WaitonCharacterTextCase},
    {ActionCommand::WaitonNarrationText, WaitonNarrationTextCase},
    {ActionCommand::SetTextOutput, SetTextOutputCase},
    {ActionCommand::SetTextSpeed, SetTextSpeedCase},
    {ActionCommand::ShowHideAnimation, ShowHideAnimationCase},
    {ActionCommand::WaitonAnimation, WaitonAnimationCase},
    {ActionCommand::PreloadUnloadAnimation, PreloadUnloadAnimationCase},
    {ActionCommand::SetFirstAnimationFrame, SetFirstAnimationFrameCase},
    {ActionCommand::SetLastAnimationFrame, SetLastAnimationFrameCase},
    {ActionCommand::SetAnimationPosition, SetAnimationPositionCase},
    {ActionCommand::ShowHideSnoopAnimations, ShowHideSnoopAnimationsCase},
    {ActionCommand::PlaySound, PlaySoundCase},
    {ActionCommand::PlayLoopedSound, PlayLoopedSoundCase},
    {ActionCommand::StopSound, StopSoundCase},
    {ActionCommand::WaitonSound, WaitonSoundCase},
    {ActionCommand::SetMusic, SetMusicCase},
    {ActionCommand::SetVolume, SetVolumeCase},
    {ActionCommand::ChangeSoundSettings, ChangeSoundSettingsCase},
    {ActionCommand::FadeSound, FadeSoundCase},
    {ActionCommand::SetOutputBus, SetOutputBusCase},
    {ActionCommand::FadeBus, FadeBusCase},
};

} // namespace

void RegisterTextSoundParts(bool install) {
    RegisterParts(kTextSoundCases, install);
}
