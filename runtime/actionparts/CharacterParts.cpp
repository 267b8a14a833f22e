// CharacterParts: the cases that act on characters: the current character, walks and the
// waits for them, turning, placing, showing, following, outfits, fonts, sounds, inventories
// and the character tests.
#include "data/game/TCharacterRef.h"
#include "lua/PolygonGeometry.h"
#include "platform/MessageLog.h"
#include "runtime/actionparts/ActionPartFields.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/RuntimeTrace.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/scenes/THScene.h"

namespace {

// Carries out the character commands: a case reads its arguments from the part and then changes
// the character's stored data, its runtime object or the shown scene. The table at the end ties
// commands to cases, and RegisterCharacterParts hands it to the interpreter. A case that has to
// wait sets the stop flag and is entered again later; where it also starts something, the run's
// Started flag tells the first pass from the later ones. The tests change nothing and call
// SkipBranch when they fail.
constexpr int32_t kStateStanding = 2;
constexpr int32_t kStateTalking = 4;
// Compared with the runtime object's state, while the two states above are compared with the
// character's stored one.
constexpr int32_t kStatePlayingAnimation = 5;

// Lets the control choose the character for a link. Some cases use the link as it is stored
// instead, so exchanging the two forms can change which character a command acts on.
TQelObjRef Character(const TQelObjRef& link) { return PartControl().GetCharacter(link); }

// An object's walk target: its position moved by its offset.
wxPoint WalkTarget(const TQelObjRef& object) {
    const wxPoint& position = object.GetPoint(XmlId::ObjectPosition);
    const wxPoint& offset = object.GetPoint(XmlId::ObjectOffset);
    // Position (100, 200) with offset (10, -5) gives (110, 195).
    return {position.x + offset.x, position.y + offset.y};
}

// A character without a runtime object counts as idle, so a wait for it ends at once.
bool IsBusy(const TQelObjRef& character) {
    const TGCharacter* runtime = TGCharacter::Find(character);
    return runtime && runtime->IsBusy();
}

// Shared end of the walk cases. Clearing Started when the wait is over makes the next run of the
// part set its target again; skipping never waits.
void WaitForWalk(TActionStepContext& c, const TQelObjRef& character) {
    if (!c.skip && IsBusy(character)) return parts::Wait(c);
    parts::SetStarted(c, false);
}

// While a text is shown or a dialog is running the change is dropped, not put off: the case does
// not wait and the action goes on with the old character.
void ChangeCharacterCase(TActionStepContext& c) {
    const TQelObjRef character = parts::Link(c);
    if (c.skip) {
        // Skipping only notes the character and its scene in the skip state; the control itself is
        // not touched here.
        c.skipState.character = character;
        c.skipState.scene = character.GetLink(XmlId::CharacterScene);
        return;
    }
    TGameControl& control = PartControl();
    if (!control.IsTextShown() && control.GetRunningDialog().IsEmpty()) control.ChangeCharacter(character);
}

// Skipping puts the character at the target at once.
void SetWalkTarget(const TActionStepContext& c, const TQelObjRef& character, const wxPoint& target) {
    if (c.skip) character.SetPoint(XmlId::CharacterPosition, target, parts::kNotify);
    character.SetPoint(XmlId::CharacterDestination, target, parts::kNotify);
}

// With waiting on, the first pass stores the target and sets Started, and later passes only check
// whether the walk has ended. Without the flag each pass would store the target anew. With waiting
// off, the target is stored and the action goes on at once.
void CharacterGotoCase(TActionStepContext& c) {
    const TQelObjRef character = Character(parts::Link(c));
    const bool wait = parts::Int(c) != 0;
    if (!wait || !parts::Started(c)) {
        SetWalkTarget(c, character, WalkTarget(parts::AltLink(c)));
        if (wait) parts::SetStarted(c, true);
    }
    // Checked in the same pass as the store, so a character that is not busy after it ends the
    // part immediately.
    if (wait) WaitForWalk(c, character);
}

void CharacterGotoXyCase(TActionStepContext& c) {
    const TQelObjRef character = Character(parts::Link(c));
    // Here the wait flag is the third number, since the first two hold the target's x and y.
    const bool wait = parts::AltInt2(c) != 0;
    if (!wait || !parts::Started(c)) {
        SetWalkTarget(c, character, {parts::Int(c), parts::AltInt(c)});
        // A skipped walk has nothing to wait for, so it is not marked as started.
        if (wait) parts::SetStarted(c, !c.skip);
    }
    if (wait) WaitForWalk(c, character);
}

// Needs no Started flag: the case starts nothing, so each pass can simply test again.
void WaitonCharacterCase(TActionStepContext& c) {
    if (!c.skip && IsBusy(Character(parts::Link(c)))) parts::Wait(c);
}

// Turns the character and waits while the runtime object plays an animation. The direction is
// stored only on a first pass and only when the character stands or talks; in another state the
// turn is left out, but an animation already playing is still waited for.
void AlignCharacterCase(TActionStepContext& c) {
    const TQelObjRef character = Character(parts::Link(c));
    const TGCharacter* runtime = TGCharacter::Find(character);
    const int32_t state = character.GetInt(XmlId::CharacterState);
    if (!parts::Started(c) && (state == kStateStanding || state == kStateTalking)) {
        int32_t direction = parts::Int(c);
        // A linked object takes precedence over the part's number: the direction then runs from
        // the character to the object's walk target. From (100, 100) to a target at (150, 80) the
        // vector is (50, -20).
        if (const TQelObjRef target = parts::AltLink(c); !target.IsEmpty()) {
            const wxPoint& from = character.GetPoint(XmlId::CharacterPosition);
            const wxPoint to = WalkTarget(target);
            direction = DirectionFromVector(float(to.x - from.x), float(to.y - from.y));
        }
        character.SetInt(XmlId::CharacterDirection, direction, parts::kNotify);
        // The runtime state is read after the direction was stored, so an animation set off by
        // that change is seen here.
        if (runtime && runtime->GetState() == kStatePlayingAnimation && !c.skip) parts::SetStarted(c, true);
    }
    if (c.skip || !runtime || runtime->GetState() != kStatePlayingAnimation) {
        parts::SetStarted(c, false);
        return;
    }
    parts::Wait(c);
}

void SetCharacterToObjectCase(TActionStepContext& c) {
    PlaceCharacterAtObject(Character(parts::Link(c)), parts::AltLink(c), parts::Int(c));
}

// The scene runtime places the character, so that the scene link's own reaction (which
// starts at the scene's first object) does not run.
void SetCharacterToPositionCase(TActionStepContext& c) {
    // An empty scene link means the current scene.
    const TQelObjRef scene =
        parts::AltLink(c).IsEmpty() ? PartControl().GetCurrentScene() : parts::AltLink(c);
    THScene::MoveCharacter(Character(parts::Link(c)), scene, {parts::Int(c), parts::AltInt(c)},
                           parts::AltInt2(c));
}

void ShowCharacterCase(TActionStepContext& c) {
    TSceneControl& scenes = PartControl().GetSceneControl();
    // A later pass only watches the scene change. It has to come before ShowScene, which would
    // otherwise be called again on each pass.
    if (parts::Started(c)) {
        if (scenes.IsChangingScene()) return parts::Wait(c);
        parts::SetStarted(c, false);
        return;
    }
    const TQelObjRef scene = parts::Link(c).GetLink(XmlId::CharacterScene);
    if (c.skip) {
        c.skipState.scene = scene;
        return;
    }
    // A character without a scene passes an empty scene, with the menu flag false.
    scenes.ShowScene(scene, !scene.IsEmpty() && scene.GetBool(XmlId::SceneIsMenu));
    // Started is set only if the change is still going on; a change that is complete on return
    // ends the part in this one pass.
    if (scenes.IsChangingScene()) {
        parts::SetStarted(c, true);
        parts::Wait(c);
    }
}

void HideCharacterCase(TActionStepContext& c) {
    // 1 hides the character; any other number shows it.
    Character(parts::Link(c)).SetBool(XmlId::CharacterActive, parts::Int(c) != 1, parts::kNotify);
}

void FollowCharacterCase(TActionStepContext& c) {
    TQelObjRef follower = Character(parts::Link(c));
    TQelObjRef leader = PartControl().GetCurrentCharacter();
    // Normally the linked character follows the current one; 1 swaps the roles.
    if (parts::Int(c) == 1) std::swap(follower, leader);
    // Distance and action go in first, so that both are in place once the follow link is set.
    follower.SetInt(XmlId::CharacterFollowReachDistance, parts::AltInt(c), parts::kNotify);
    follower.StoreLink(XmlId::CharacterFollowAction, parts::AltLink(c), false, true);
    follower.StoreLink(XmlId::CharacterFollowCharacter, leader, false, true);
}

// Clears only the link to the leader; the reach distance and the follow action stay stored.
void StopFollowCase(TActionStepContext& c) {
    parts::Link(c).StoreEmptyLink(XmlId::CharacterFollowCharacter, true);
}

void StopCharacterCase(TActionStepContext& c) {
    if (TGCharacter* runtime = TGCharacter::Find(parts::Link(c))) runtime->StopWalking();
}

// The speed belongs to the outfit, not the character: after a change of outfit, the other outfit's
// own speed counts.
void SetCharacterspeedCase(TActionStepContext& c) {
    Character(parts::Link(c))
        .GetLink(XmlId::CharacterCurrentOutfit)
        .SetInt(XmlId::OutfitCharacterSpeed, parts::Int(c), parts::kNotify);
}

void SetCharacteranimIndexCase(TActionStepContext& c) {
    Character(parts::Link(c)).SetInt(XmlId::CharacterAnimIndex, parts::Int(c), parts::kNotify);
}

void ChangeOutfitCase(TActionStepContext& c) {
    const TQelObjRef outfit = parts::Link(c);
    // The character is found as the outfit's parent, so the part needs no character link.
    if (!outfit.IsEmpty()) outfit.GetParent().StoreLink(XmlId::CharacterCurrentOutfit, outfit, false, true);
}

// The first link is the comment set and the second the character. An empty set leaves the current
// one in place.
void ChangeCommentsetCase(TActionStepContext& c) {
    if (!parts::Link(c).IsEmpty())
        Character(parts::AltLink(c))
            .StoreLink(XmlId::CharacterCurrentCommentSet, parts::Link(c), false, true);
}

void ChangeWalkingsoundCase(TActionStepContext& c) {
    Character(parts::Link(c)).SetPath(XmlId::CharacterWalkingSound, parts::Path(c), parts::kNotify);
}

void ChangeFontCase(TActionStepContext& c) {
    Character(parts::AltLink(c)).StoreLink(XmlId::CharacterFont, parts::Link(c), false, true);
}

void ChangeCharacterInteractionPositionCase(TActionStepContext& c) {
    const TQelObjRef character = Character(parts::Link(c));
    const TQelObjRef object = parts::AltLink(c);
    // A linked object supplies both position and direction, and the part's three numbers are then
    // ignored. The position is taken without the walk offset.
    const wxPoint position =
        object.IsEmpty() ? wxPoint{parts::Int(c), parts::AltInt(c)} : object.GetPoint(XmlId::ObjectPosition);
    const int32_t direction = object.IsEmpty() ? parts::AltInt2(c) : object.GetInt(XmlId::ObjectDirection);
    character.SetPoint(XmlId::CharacterActionDestPosition, position, parts::kNotify);
    character.SetInt(XmlId::CharacterActionDestDirection, direction, parts::kNotify);
}

// The used item goes unless it was picked up.
void ClearUsedItem(const TQelObjRef& game) {
    if (!game.GetBool(XmlId::GameUsedItemPicked)) game.StoreEmptyLink(XmlId::GameUsedItem, true);
}

// The item leaves the cursor when it is the used one.
void DropUsedItem(const TQelObjRef& game, const TQelObjRef& item) {
    // The empty test matters: without a used item the link is empty too, and an empty item would
    // compare equal to it.
    if (item.IsEmpty() || game.GetLink(XmlId::GameUsedItem) != item) return;
    game.StoreEmptyLink(XmlId::GameUsedItem, true);
    // Only a picked-up item is being dragged, so otherwise clearing the link is enough.
    if (!game.GetBool(XmlId::GameUsedItemPicked)) return;
    PartControl().GetCursorControl().StopDragging();
    game.SetBool(XmlId::GameUsedItemPicked, false, parts::kNotify);
}

void AddRemoveItemCase(TActionStepContext& c) {
    const TQelObjRef item = parts::Link(c);
    const TCharacterRef character(Character(parts::AltLink(c)));
    // 0 adds the item; any other number removes it, after taking it off the cursor if it was the
    // used one.
    if (parts::Int(c) == 0) {
        character.AddItem(item, parts::AltInt(c) != 0);
        return;
    }
    DropUsedItem(c.game, item);
    character.RemoveItem(item);
}

void RemoveAllItemsFromCharacterCase(TActionStepContext& c) {
    ClearUsedItem(c.game);
    Character(parts::Link(c)).SetLinks(XmlId::CharacterItems, {}, true);
}

void GiveAllItemsToCharacterCase(TActionStepContext& c) {
    const TQelObjRef giver = parts::Link(c);
    std::vector<TQelObjRef> items;
    // The list is copied before the giver's is emptied; the other order would leave nothing to
    // hand over.
    giver.GetLinks(XmlId::CharacterItems, 0, items);
    TCharacterRef(parts::AltLink(c)).AddItems(items);
    giver.SetLinks(XmlId::CharacterItems, {}, true);
}

void PreloadUnloadCharacterCase(TActionStepContext& c) {
    const TQelObjRef character = parts::Link(c);
    if (character.IsEmpty() || character.GetLink(XmlId::CharacterScene) != PartControl().GetCurrentScene()) return;
    // Both tests come before the call, so the names are fetched only when the line will be
    // written.
    if (IsActionTraceOn() && LogLevelEnabled(LOG_INFO))
        LogPrintf(LOG_INFO,
                  u"'Preload/Unload character' action part of action '%s' (data id: %d) was not executed because "
                  u"character '%s' (id: %d) is on current scene.",
                  c.run.GetSourceAction().GetName().ToWxString(), c.run.GetSourceAction().GetId().id,
                  character.GetName().ToWxString(), character.GetId().id);
}

void IfCharacterCase(TActionStepContext& c) {
    if (parts::Link(c) != PartControl().GetCurrentCharacter()) SkipBranch(c);
}

void IfCharacterOnSceneCase(TActionStepContext& c) {
    const TQelObjRef scene =
        parts::AltLink(c).IsEmpty() ? PartControl().GetCurrentScene() : parts::AltLink(c);
    if (parts::Link(c).GetLink(XmlId::CharacterScene) != scene) SkipBranch(c);
}

// Plain integers: 355 is not within 0 +- 10.
bool IsAligned(int32_t direction, int32_t target, int32_t tolerance, int32_t mode) {
    // With target 90 and tolerance 10, mode 0 accepts 80 to 100 and mode 1 accepts 90 to 100, ends
    // included. Any other mode accepts every direction, so the branch runs.
    switch (mode) {
    case 0: return target - tolerance <= direction && direction <= target + tolerance;
    case 1: return target <= direction && direction <= target + tolerance;
    default: return true;
    }
}

void IfCharacterIsAlignedToCase(TActionStepContext& c) {
    const int32_t direction = Character(parts::Link(c)).GetInt(XmlId::CharacterDirection);
    // The tolerance is the third number and the mode the second, the reverse of the parameter
    // order's look in the part.
    if (!IsAligned(direction, parts::Int(c), parts::AltInt2(c), parts::AltInt(c))) SkipBranch(c);
}

void IfCharacterHasItemCase(TActionStepContext& c) {
    if (!TCharacterRef(parts::Link(c)).HasItem(parts::AltLink(c))) SkipBranch(c);
}

void IfCharacterIsCurrentOutfitCase(TActionStepContext& c) {
    if (Character(parts::Link(c)).GetLink(XmlId::CharacterCurrentOutfit) != parts::AltLink(c)) SkipBranch(c);
}

// The P commands share a case with their plain forms, because the wait is decided by the part's
// own number and not by the command. A case missing from this table is never registered.
const TPartCase kCharacterCases[] = {
    {ActionCommand::ChangeCharacter, ChangeCharacterCase},
    {ActionCommand::CharacterGoto, CharacterGotoCase},
    {ActionCommand::CharacterGotoP, CharacterGotoCase},
    {ActionCommand::CharacterGotoXy, CharacterGotoXyCase},
    {ActionCommand::CharacterGotoXyp, CharacterGotoXyCase},
    {ActionCommand::WaitonCharacter, WaitonCharacterCase},
    {ActionCommand::AlignCharacter, AlignCharacterCase},
    {ActionCommand::SetCharacterToObject, SetCharacterToObjectCase},
    {ActionCommand::SetCharacterToPosition, SetCharacterToPositionCase},
    {ActionCommand::ShowCharacter, ShowCharacterCase},
    {ActionCommand::HideCharacter, HideCharacterCase},
    {ActionCommand::FollowCharacter, FollowCharacterCase},
    {ActionCommand::StopFollow, StopFollowCase},
    {ActionCommand::StopCharacter, StopCharacterCase},
    {ActionCommand::SetCharacterspeed, SetCharacterspeedCase},
    {ActionCommand::SetCharacteranimIndex, SetCharacteranimIndexCase},
    {ActionCommand::ChangeOutfit, ChangeOutfitCase},
    {ActionCommand::ChangeCommentset, ChangeCommentsetCase},
    {ActionCommand::ChangeWalkingsound, ChangeWalkingsoundCase},
    {ActionCommand::ChangeFont, ChangeFontCase},
    {ActionCommand::ChangeCharacterInteractionPosition, ChangeCharacterInteractionPositionCase},
    {ActionCommand::AddRemoveItem, AddRemoveItemCase},
    {ActionCommand::RemoveAllItemsFromCharacter, RemoveAllItemsFromCharacterCase},
    {ActionCommand::GiveAllItemsToCharacter, GiveAllItemsToCharacterCase},
    {ActionCommand::PreloadUnloadCharacter, PreloadUnloadCharacterCase},
    {ActionCommand::IfCharacter, IfCharacterCase},
    {ActionCommand::IfCharacterOnScene, IfCharacterOnSceneCase},
    {ActionCommand::IfCharacterIsAlignedTo, IfCharacterIsAlignedToCase},
    {ActionCommand::IfCharacterHasItem, IfCharacterHasItemCase},
    {ActionCommand::IfCharacterIsCurrentOutfit, IfCharacterIsCurrentOutfitCase},
};

} // namespace

void PlaceCharacterAtObject(const TQelObjRef& character, const TQelObjRef& object, int32_t direction) {
    // With either one empty, the character stays where it is.
    if (object.IsEmpty() || character.IsEmpty()) return;
    THScene::MoveCharacterToObject(character, object,
                                   direction == -1 ? object.GetInt(XmlId::ObjectDirection) : direction);
}

void RegisterCharacterParts(bool install) {
    RegisterParts(kCharacterCases, install);
}
