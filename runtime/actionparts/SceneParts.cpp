// SceneParts: the cases that change the current scene and its user interface: scene changes,
// scrolling, light and way systems, object moves and fades, interfaces, the active command,
// the cursor, the current and saved object, overlay fades, value tweens and the earthquake.
#include "data/game/GameTableIds.h"
#include "data/game/TInterfaceRef.h"
#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"
#include "runtime/actionparts/ActionPartFields.h"
#include "runtime/actionparts/TActionScene.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"

namespace {

// Changes what the player sees of the current scene, mostly by writing fields of the game, scene,
// object, character or interface that a part links. Scene changes span several executions: the
// first starts the change and marks the part as started, later ones wait until the scene control
// is done. Moves, overlay fades and value changes become linear tweens handed to the game control,
// while object, character and interface fades only store a time and a target. Where a part may
// leave its scene link empty, the current scene is used instead.
TQelObjRef SceneOrCurrent(const TQelObjRef& scene) {
    return scene.IsEmpty() ? PartControl().GetCurrentScene() : scene;
}

// The part waits while the scene control changes the scene; the run is marked as waiting
// for the change either way.
void AwaitSceneChange(TActionStepContext& c) {
    // Call this after the change has been requested, since it asks the scene control whether one
    // is under way. If none is, or during a skip, the part does not wait and finishes in the same
    // execution.
    c.run.waitsForSceneChange = true;
    c.run.suspended = false;
    if (!c.skip && PartControl().GetSceneControl().IsChangingScene()) {
        parts::SetStarted(c, true);
        parts::Wait(c);
    }
}

// A later execution of a part that started a change.
bool ContinueSceneChange(TActionStepContext& c) {
    // False tells the caller to begin a new change. True means this execution belonged to a change
    // already started, and the caller must return at once.
    if (!parts::Started(c)) return false;
    if (PartControl().GetSceneControl().IsChangingScene()) {
        parts::Wait(c);
        return true;
    }
    // The change is over. Clearing both flags lets the same part start a new change the next time
    // it runs, and returning without Wait finishes it now.
    parts::SetStarted(c, false);
    c.run.waitsForSceneChange = false;
    return true;
}

void ChangeSceneCase(TActionStepContext& c) {
    // This check has to come first: without it, each execution during the wait would send the
    // character off again.
    if (ContinueSceneChange(c)) return;
    const TQelObjRef object = parts::Link(c);
    const TQelObjRef character = PartControl().GetCharacter(parts::AltLink(c));
    if (c.skip) {
        // The scene is shown when the skip ends; the character is there already.
        c.skipState.scene = object.IsEmpty() ? TQelObjRef() : object.GetParent();
        PlaceCharacterAtObject(character, object, parts::AltInt(c));
    } else {
        PartControl().GetSceneControl().MoveCharacterToObject(character, object, parts::AltInt(c));
    }
    AwaitSceneChange(c);
}

// The scene control has no use for the part's flag (242) yet; whether the scene is a menu
// comes from the scene.
void ShowSceneCase(TActionStepContext& c) {
    if (ContinueSceneChange(c)) return;
    const TQelObjRef scene = parts::Link(c);
    if (c.skip)
        c.skipState.scene = scene;
    else
        PartControl().GetSceneControl().ShowScene(scene, !scene.IsEmpty() && scene.GetBool(XmlId::SceneIsMenu));
    AwaitSceneChange(c);
}

void ScrollSceneCase(TActionStepContext& c) {
    // The view size comes from the scroll component of the current scene's entity. Without an
    // entity or component the view stays 0, 0, and the object's position itself becomes the scroll
    // point.
    const int32_t entity = PartControl().FindEntityOfObject(PartControl().GetCurrentScene());
    TEntityRegistry& registry = GetEntityRegistry();
    wxPoint view{0, 0};
    if (entity >= 0 && registry.Has<RSceneScroll>(static_cast<uint32_t>(entity))) {
        const RSceneScroll& scroll = registry.Get<RSceneScroll>(static_cast<uint32_t>(entity));
        // Half the view is subtracted below to put the object in the middle. With a view of 800 by
        // 600 and an object at 1000, 500, the scroll point is 600, 200. Nothing is clamped here:
        // an object at 100, 100 gives -300, -200.
        view = {scroll.viewWidth >> 1, scroll.viewHeight >> 1};
    }
    const wxPoint& position = parts::Link(c).GetPoint(XmlId::ObjectPosition);
    c.game.SetPoint(XmlId::GameScrollToPoint, {position.x - view.x, position.y - view.y}, parts::kQuiet);
}

void ScrollSceneXyCase(TActionStepContext& c) {
    // The numbers are the scroll point as it stands, without the half view that ScrollSceneCase
    // subtracts.
    c.game.SetPoint(XmlId::GameScrollToPoint, {parts::Int(c), parts::AltInt(c)}, parts::kNotify);
}

void SetScrollcharacterCase(TActionStepContext& c) {
    // Zero turns centring on and any other number turns it off. The scroll character is stored in
    // both cases.
    c.game.SetBool(XmlId::GameScrollCenterCharacter, parts::Int(c) == 0, parts::kNotify);
    c.game.StoreLink(XmlId::GameScrollCharacter, PartControl().GetCharacter(parts::Link(c)), false, true);
}

void SetLightmapCase(TActionStepContext& c) {
    const TQelObjRef scene = SceneOrCurrent(parts::Link(c));
    TActionScene* runtime = TActionScene::Get();
    // Only the current scene gets a transition, started while the scene still holds its previous
    // light map path. Any other scene just receives the new path.
    if (runtime && scene == PartControl().GetCurrentScene()) runtime->StartLightmapTransition(parts::Int(c));
    scene.SetPath(XmlId::SceneLightMap, parts::Path(c), parts::kNotify);
}

void SetBrightnessCase(TActionStepContext& c) {
    SceneOrCurrent(parts::Link(c)).SetInt(XmlId::SceneBrightness, parts::Int(c), parts::kNotify);
}

// The area keeps its other edges; right and bottom are edges, not sizes.
void SetScrollableArea(TActionStepContext& c, bool horizontal) {
    const TQelObjRef scene = SceneOrCurrent(parts::Link(c));
    // Works on a copy of the rectangle, so the axis that is not being set is written back
    // unchanged. Edges 100 and 900 become x 100 and width 800.
    TRect area = scene.GetRect(XmlId::SceneScrollableArea);
    if (horizontal) {
        area.x = parts::Int(c);
        area.width = parts::AltInt(c) - parts::Int(c);
    } else {
        area.y = parts::Int(c);
        area.height = parts::AltInt(c) - parts::Int(c);
    }
    scene.SetRect(XmlId::SceneScrollableArea, area, parts::kNotify);
}
void SetHorizontalScrollableAreaCase(TActionStepContext& c) { SetScrollableArea(c, true); }
void SetVerticalScrollableAreaCase(TActionStepContext& c) { SetScrollableArea(c, false); }

void ChangeWaysystemCase(TActionStepContext& c) {
    const TQelObjRef waySystem = parts::Link(c);
    // The scene to change is the parent of the way system, so without a link there is nothing to
    // act on.
    if (waySystem.IsEmpty()) return;
    const TQelObjRef scene = waySystem.GetParent();
    scene.StoreLink(XmlId::SceneCurrentWaySystem, waySystem, false, true);
    std::vector<TQelObjRef> characters;
    if (TQuelvarine* project = c.game.GetProject()) project->GetObjects(TableId::Characters, characters, false);
    // The link stored above changes the scene's data only. Characters that are in this scene and
    // have a runtime object must be switched one by one, and the others are passed over.
    for (const TQelObjRef& character : characters)
        if (character.GetLink(XmlId::CharacterScene) == scene)
            if (TGCharacter* runtime = TGCharacter::Find(character)) runtime->SetWaySystem(waySystem);
}

// Two linear tweens of a point field (or of one number, with a still second record).
void StartTween(const TQelObjRef& object, int32_t field, double fromA, double toA, double fromB, double toB,
                double durationMs) {
    // Both overloads ignore an empty object, so a tween is never started without a target.
    if (object.IsEmpty()) return;
    TObjectTween tween;
    tween.object = object;
    tween.field = field;
    tween.easeA = tween.easeB = kEaseLinearIn;
    InitTween(tween.a, fromA, toA, durationMs, GetEaseFunction(kEaseLinearIn), false, false);
    InitTween(tween.b, fromB, toB, durationMs, GetEaseFunction(kEaseLinearIn), false, false);
    PartControl().StartTween(tween);
}
void StartTween(const TQelObjRef& object, int32_t field, double from, double to, double durationMs) {
    if (object.IsEmpty()) return;
    TObjectTween tween;
    tween.object = object;
    tween.field = field;
    tween.easeA = tween.easeB = kEaseLinearIn;
    InitTween(tween.a, from, to, durationMs, GetEaseFunction(kEaseLinearIn), false, false);
    // The second record runs from 0 to 0, so only the first one carries a changing number.
    InitTween(tween.b, 0, 0, 1, GetEaseFunction(kEaseLinearIn), false, false);
    PartControl().StartTween(tween);
}

void MoveObjectCase(TActionStepContext& c) {
    const TQelObjRef object = parts::Link(c);
    if (object.IsEmpty()) return;
    // The move is relative to the offset at this moment: an offset of 10 and a distance of 30 end
    // at 40. A part that runs during an earlier move therefore counts from where the object has
    // got to, not from that move's end.
    const wxPoint& offset = object.GetPoint(XmlId::ObjectOffset);
    StartTween(object, XmlId::ObjectOffset, offset.x, offset.x + parts::Int(c), offset.y,
               offset.y + parts::AltInt(c), parts::AltInt2(c));
}

void MoveObjectToCase(TActionStepContext& c) {
    const TQelObjRef object = parts::Link(c);
    if (object.IsEmpty()) return;
    const wxPoint& offset = object.GetPoint(XmlId::ObjectOffset);
    // The part gives a place in the scene, but the tween changes the offset, which is counted from
    // the object's position. A target of 500 with a position of 450 needs an offset of 50, and the
    // position itself stays as it is.
    const wxPoint& position = object.GetPoint(XmlId::ObjectPosition);
    StartTween(object, XmlId::ObjectOffset, offset.x, parts::Int(c) - position.x, offset.y,
               parts::AltInt(c) - position.y, parts::AltInt2(c));
}

void SetFadeEffectCase(TActionStepContext& c) {
    c.game.SetInt(XmlId::GameFadeEffect, parts::Int(c), parts::kNotify);
    c.game.SetInt(XmlId::GameFadeDelay, parts::AltInt(c), parts::kNotify);
}

// A linked value object takes precedence over the number in the part. It is read once, when the
// fade starts, so later changes to the value do not move the target.
int32_t FadeTarget(const TActionStepContext& c) {
    const TQelObjRef value = parts::AltLink(c);
    return value.IsEmpty() ? parts::Int(c) : value.GetInt(XmlId::ValueInt);
}

void FadeObjectCase(TActionStepContext& c) {
    const TQelObjRef object = parts::Link(c);
    // The time goes in before the target, so the new duration is already in place when the new
    // visibility is written.
    object.SetInt(XmlId::ObjectTimeToDestVisibility, parts::AltInt(c), parts::kNotify);
    object.SetInt(XmlId::ObjectDestVisibility, FadeTarget(c), parts::kNotify);
}

void FadeCharacterCase(TActionStepContext& c) {
    const TQelObjRef character = PartControl().GetCharacter(parts::Link(c));
    character.SetInt(XmlId::CharacterTimeToDestVisibility, parts::AltInt(c), parts::kNotify);
    character.SetInt(XmlId::CharacterDestVisibility, FadeTarget(c), parts::kNotify);
}

// Serves the log messages below, where a part without a class link still needs a readable name.
wxString ClassName(const TQelObjRef& interfaceClass) {
    return interfaceClass.IsEmpty() ? wxString(u"Empty") : interfaceClass.GetName().ToWxString();
}

void FadeInterfaceCase(TActionStepContext& c) {
    const TQelObjRef interfaceClass = parts::Link(c);
    std::vector<TQelObjRef> interfaces;
    // Searches the interfaces linked by the game, while ShowHideInterfaceCase looks only at those
    // of the current character.
    c.game.GetLinks(XmlId::GameInterfaces, 0, interfaces);
    bool found = false;
    // The loop does not stop at the first match: several interfaces of the same class all fade.
    for (const TQelObjRef& shown : interfaces) {
        if (shown.GetLink(XmlId::InterfaceInterfaceClass) != interfaceClass) continue;
        shown.SetInt(XmlId::InterfaceTimeToDestVisibility, parts::AltInt(c), parts::kNotify);
        shown.SetInt(XmlId::InterfaceDestVisibility, parts::Int(c), parts::kNotify);
        found = true;
    }
    if (!found && LogLevelEnabled(LOG_DEBUG))
        LogPrintf(LOG_DEBUG,
                  u"Could not find interface with class '%s' for action part FADE_INTERFACE in action '%s' "
                  u"(data id: %d). ",
                  ClassName(interfaceClass), c.run.GetSourceAction().GetName().ToWxString(),
                  c.run.GetSourceAction().GetId().id);
}

void ShowHideInterfaceCase(TActionStepContext& c) {
    const TQelObjRef interfaceClass = parts::Link(c);
    const TQelObjRef character = PartControl().GetCurrentCharacter();
    std::vector<TQelObjRef> interfaces;
    character.GetLinks(XmlId::CharacterInterfaces, 0, interfaces);
    bool found = false;
    for (const TQelObjRef& shown : interfaces) {
        if (shown.GetLink(XmlId::InterfaceInterfaceClass) != interfaceClass) continue;
        found = true;
        // 0 shows, 1 hides and 2 toggles: with 2 and a visible interface, the test below gives
        // false and hides it. Any other number changes nothing, yet the interface still counts as
        // found and no message is logged.
        const bool visible = shown.GetBool(XmlId::InterfaceVisible);
        if (parts::Int(c) == 0 || parts::Int(c) == 1 || parts::Int(c) == 2)
            shown.SetBool(XmlId::InterfaceVisible, parts::Int(c) == 0 || (parts::Int(c) == 2 && !visible),
                          parts::kNotify);
    }
    if (!found && LogLevelEnabled(LOG_DEBUG))
        LogPrintf(LOG_DEBUG,
                  u"Could not find interface with class '%s' for action part SHOW_HIDE_INTERFACE in action '%s' "
                  u"(data id: %d). Current character is '%s' (id: %d).",
                  ClassName(interfaceClass), c.run.GetSourceAction().GetName().ToWxString(),
                  c.run.GetSourceAction().GetId().id, character.GetName().ToWxString(), character.GetId().id);
}

void ShowHideInterfacesCase(TActionStepContext& c) {
    // Only 1 hides the interfaces; any other number shows them again.
    c.game.SetBool(XmlId::GameHideInterfaces, parts::Int(c) == 1, parts::kNotify);
}

// Swaps the current character's interfaces of one class for the linked one. With A and B shown,
// adding A2 of A's class leaves B, A2: the new one always goes to the end. If the linked interface
// was already in the list, it is dropped and appended again, so it does not appear twice. An empty
// link adds nothing and only removes the interfaces that have no class.
void ChangeInterfaceCase(TActionStepContext& c) {
    const TQelObjRef added = parts::Link(c);
    const TQelObjRef addedClass = added.IsEmpty() ? TQelObjRef() : added.GetLink(XmlId::InterfaceInterfaceClass);
    const TQelObjRef character = PartControl().GetCurrentCharacter();
    std::vector<TQelObjRef> interfaces, kept;
    character.GetLinks(XmlId::CharacterInterfaces, 0, interfaces);
    int32_t scroll = 0;
    bool remembered = false;
    for (const TQelObjRef& shown : interfaces) {
        const TQelObjRef shownClass = shown.GetLink(XmlId::InterfaceInterfaceClass);
        if (!(shownClass == addedClass || (shownClass.IsEmpty() && addedClass.IsEmpty()))) {
            kept.push_back(shown);
            continue;
        }
        // The new interface takes over how far the item list was scrolled. If several interfaces
        // are replaced, the last one decides.
        scroll = shown.GetInt(XmlId::InterfaceItemsScrollPosition);
        remembered = true;
    }
    if (!added.IsEmpty()) {
        // Without a replaced interface there is no position to take over, and the added one keeps
        // its own.
        if (remembered) added.SetInt(XmlId::InterfaceItemsScrollPosition, scroll, parts::kNotify);
        kept.push_back(added);
    }
    character.SetLinks(XmlId::CharacterInterfaces, kept, true);
}

void ShowHideCursorCase(TActionStepContext& c) {
    c.game.SetBool(XmlId::GameHideCursor, parts::Int(c) == 1, parts::kNotify);
}

void SetCursorCase(TActionStepContext& c) {
    TQelObjRef cursor = parts::Link(c);
    // An empty link asks for the default: the scene's own cursor in a menu, the active command
    // elsewhere. If that is empty too, the shown cursor is left alone.
    if (cursor.IsEmpty()) {
        const TQelObjRef scene = PartControl().GetCurrentScene();
        cursor = !scene.IsEmpty() && scene.GetBool(XmlId::SceneIsMenu) ? scene.GetLink(XmlId::SceneCursor)
                                                                        : c.game.GetLink(XmlId::GameActiveCommand);
    }
    if (!cursor.IsEmpty()) PartControl().GetCursorControl().SetShownCursor(cursor);
}

// The interface whose buttons hold the command.
TQelObjRef InterfaceOfCommand(const TQelObjRef& command) {
    return command.IsEmpty() ? TQelObjRef() : command.GetParent();
}

void SetCommandCase(TActionStepContext& c) {
    // 0 makes the linked command active. 1 and 2 ignore the link and work on the interface that
    // owns the active command: 1 returns it to its standard command, 2 moves it to the next.
    if (parts::Int(c) == 0) {
        c.game.StoreLink(XmlId::GameActiveCommand, parts::Link(c), false, true);
        return;
    }
    const TInterfaceRef shown = InterfaceOfCommand(c.game.GetLink(XmlId::GameActiveCommand));
    // Without an active command, or with one that has no parent, there is no interface to switch.
    if (shown.IsEmpty()) return;
    if (parts::Int(c) == 1)
        shown.StoreLink(XmlId::InterfaceActiveCommand, shown.GetLink(XmlId::InterfaceStandardCommand), false, true);
    else if (parts::Int(c) == 2)
        shown.SelectNextCommand();
}

void IfCommandCase(TActionStepContext& c) {
    if (parts::Link(c) != c.game.GetLink(XmlId::GameActiveCommand)) SkipBranch(c);
}

// A button that is its interface's active command stays selected.
void SetActiveSpriteCase(TActionStepContext& c) {
    const TQelObjRef button = parts::Link(c);
    const int32_t entity = PartControl().FindEntityOfObject(button);
    TActionScene* runtime = TActionScene::Get();
    // The entity number is cast to unsigned below, so the negative value for no entity has to be
    // ruled out first.
    if (entity < 0 || !runtime) return;
    // Selecting is unconditional; only the way to deselect looks at the owner's active command.
    if (parts::Int(c) != 0) return runtime->SetButtonSelected(static_cast<uint32_t>(entity), true);
    const TQelObjRef owner = button.GetParent();
    if (!owner.IsEmpty() && owner.GetLink(XmlId::InterfaceActiveCommand) == button) return;
    runtime->SetButtonSelected(static_cast<uint32_t>(entity), false);
}

void SetPickupItemCase(TActionStepContext& c) {
    const TQelObjRef item = parts::Link(c);
    c.game.StoreLink(XmlId::GameUsedItem, item, false, true);
    // The item counts as picked only with 1 and a real item, so an empty link clears both the item
    // and the flag.
    c.game.SetBool(XmlId::GameUsedItemPicked, parts::Int(c) == 1 && !item.IsEmpty(), parts::kNotify);
}

void SaveObjectCase(TActionStepContext& c) {
    PartControl().SaveCurrentObject();
    c.game.StoreLink(XmlId::GameSavedObject, c.game.GetLink(XmlId::GameCurrentObject), false, true);
}

void ClearSavedobjectCase(TActionStepContext& c) { c.game.StoreEmptyLink(XmlId::GameSavedObject, true); }

bool CurrentObjectMatches(const TQelObjRef& current, int32_t test) {
    // The table is checked before the item flag is read, because characters can be the current
    // object too. A current character therefore fails tests 2 and 3 and passes 0 and 4.
    const bool isObject = !current.IsEmpty() && current.GetId().table == TableId::Objects;
    switch (test) {
    case 0: return !current.IsEmpty();
    case 1: return current.IsEmpty();
    case 2: return isObject && !current.GetBool(XmlId::ObjectIsItem);
    case 3: return isObject && current.GetBool(XmlId::ObjectIsItem);
    case 4: return !current.IsEmpty() && current.GetId().table == TableId::Characters;
    // An unknown test number counts as met, so the branch runs.
    default: return true;
    }
}

void IfCurrentObjectCase(TActionStepContext& c) {
    if (!CurrentObjectMatches(c.game.GetLink(XmlId::GameCurrentObject), parts::Int(c))) SkipBranch(c);
}

void FadeToColorCase(TActionStepContext& c) {
    // Here Int holds the duration and AltInt the target, the other way round from TweenValueCase.
    // The fade starts from the present visibility, so one that interrupts another does not jump.
    // The colour is not tweened and applies at once.
    StartTween(c.game, XmlId::GameOverlayVisibility, c.game.GetInt(XmlId::GameOverlayVisibility),
               parts::AltInt(c), parts::Int(c));
    c.game.SetInt(XmlId::GameOverlayColor, parts::AltInt2(c), parts::kNotify);
}

void TweenValueCase(TActionStepContext& c) {
    const TQelObjRef value = parts::Link(c);
    if (value.IsEmpty()) return;
    const TQelObjRef target = parts::AltLink(c);
    // The target is read once, at the start: a linked value supplies its float, otherwise the
    // part's whole number is used. If the linked value changes later, the running tween keeps its
    // old goal.
    const double to = target.IsEmpty() ? parts::Int(c) : target.GetFloat(XmlId::ValueFloat);
    StartTween(value, XmlId::ValueFloat, value.GetFloat(XmlId::ValueFloat), to, parts::AltInt(c));
}

void StartStopEarthquakeCase(TActionStepContext& c) {
    if (parts::Int(c) != 0) {
        // Stopping clears only the flag; force and speed keep their last values.
        c.game.SetBool(XmlId::GameQuake, false, parts::kQuiet);
        return;
    }
    // A force below 1 is ignored altogether, so an earthquake already running goes on with its old
    // settings.
    if (parts::AltInt(c) < 1) return;
    c.game.SetInt(XmlId::GameQuakeForce, parts::AltInt(c), parts::kQuiet);
    c.game.SetInt(XmlId::GameQuakeSpeed, parts::AltInt2(c), parts::kQuiet);
    // The flag is set last, when force and speed are already in place.
    c.game.SetBool(XmlId::GameQuake, true, parts::kQuiet);
}

// The functions are local to this namespace, so a new case can be reached from outside only
// through a row here.
const TPartCase kSceneCases[] = {
    {ActionCommand::ChangeScene, ChangeSceneCase},
    {ActionCommand::ShowScene, ShowSceneCase},
    {ActionCommand::ScrollScene, ScrollSceneCase},
    {ActionCommand::ScrollSceneXy, ScrollSceneXyCase},
    {ActionCommand::SetScrollcharacter, SetScrollcharacterCase},
    {ActionCommand::SetLightmap, SetLightmapCase},
    {ActionCommand::SetBrightness, SetBrightnessCase},
    {ActionCommand::SetHorizontalScrollableArea, SetHorizontalScrollableAreaCase},
    {ActionCommand::SetVerticalScrollableArea, SetVerticalScrollableAreaCase},
    {ActionCommand::ChangeWaysystem, ChangeWaysystemCase},
    {ActionCommand::MoveObject, MoveObjectCase},
    {ActionCommand::MoveObjectTo, MoveObjectToCase},
    {ActionCommand::SetFadeEffect, SetFadeEffectCase},
    {ActionCommand::FadeObject, FadeObjectCase},
    {ActionCommand::FadeCharacter, FadeCharacterCase},
    {ActionCommand::FadeInterface, FadeInterfaceCase},
    {ActionCommand::ShowHideInterface, ShowHideInterfaceCase},
    {ActionCommand::ShowHideInterfaces, ShowHideInterfacesCase},
    {ActionCommand::ChangeInterface, ChangeInterfaceCase},
    {ActionCommand::ShowHideCursor, ShowHideCursorCase},
    {ActionCommand::SetCursor, SetCursorCase},
    {ActionCommand::SetCommand, SetCommandCase},
    {ActionCommand::IfCommand, IfCommandCase},
    {ActionCommand::SetActiveSprite, SetActiveSpriteCase},
    {ActionCommand::SetPickupItem, SetPickupItemCase},
    {ActionCommand::SaveObject, SaveObjectCase},
    {ActionCommand::ClearSavedobject, ClearSavedobjectCase},
    {ActionCommand::IfCurrentObject, IfCurrentObjectCase},
    {ActionCommand::FadeToColor, FadeToColorCase},
    {ActionCommand::TweenValue, TweenValueCase},
    {ActionCommand::StartStopEarthquake, StartStopEarthquakeCase},
};

} // namespace

void RegisterSceneParts(bool install) {
    RegisterParts(kSceneCases, install);
}
