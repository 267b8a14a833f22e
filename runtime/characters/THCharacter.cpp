// THCharacter: listening and the reactions to field changes.
#include "runtime/characters/THCharacter.h"

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/characters/TCharacterServices.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/RenderComponents.h"

namespace {
// Turns changes of a character's data fields into runtime effects. The constructor subscribes to
// the data object and to the outfit linked there, and OnFieldChanged receives the changes of both,
// told apart by field id alone. Its cases read the new value back from the data and hand it to
// inherited methods, the character services or the entity's components. Some cases write fields
// themselves: a quiet write ends there, while a notifying one starts another case of the same
// switch.
constexpr int32_t kHandlerQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kHandlerNotify = TQuelvarineObject::kNotifyIfDifferent;
} // namespace

THCharacter::THCharacter(const TQelObjRef& characterObject, const TQelObjRef& sceneObject)
    : TGCharacter(characterObject, sceneObject) {
    data.AddListener(this, false);
    // The outfit is remembered in a member because the data object already holds the new link when
    // its change is reported. The former outfit could not be looked up there any more to
    // unsubscribe from it.
    listenedOutfit = data.GetLink(XmlId::CharacterCurrentOutfit);
    listenedOutfit.AddListener(this, false);
}

// Both registrations hold a plain pointer to this object, so they have to end with it. The outfit
// is taken from the member, which names the one actually listened to.
THCharacter::~THCharacter() {
    data.RemoveListener(this);
    listenedOutfit.RemoveListener(this);
}

void THCharacter::OnFieldChanged(int32_t fieldId, TQuelvarineObject* previousObject) {
    TEntityRegistry& registry = GetEntityRegistry();
    switch (fieldId) {
    // This field belongs to the outfit, so the change arrives through the second subscription.
    // Walk animations with a filled step list get it emptied, so that no steps from the former
    // speed stay in use.
    case XmlId::OutfitCharacterSpeed: {
        std::vector<TQelObjRef> walks;
        listenedOutfit.GetLinks(XmlId::OutfitWalkAnimations, 0, walks);
        for (const TQelObjRef& walk : walks)
            if (walk.GetListCount(XmlId::AnimationWalkSteps) > 0)
                walk.SetFloatList(XmlId::AnimationWalkSteps, {}, kHandlerQuiet);
        break;
    }
    case XmlId::CharacterWalkingSound:
        SetWalkingSound(data.GetPath(XmlId::CharacterWalkingSound));
        break;
    case XmlId::CharacterCurrentOutfit:
        // Unsubscribing has to come before the member is overwritten; otherwise the old outfit
        // would keep calling this object, even after its destruction.
        listenedOutfit.RemoveListener(this);
        listenedOutfit = data.GetLink(XmlId::CharacterCurrentOutfit);
        listenedOutfit.AddListener(this, false);
        SetOutfit(listenedOutfit);
        break;
    case XmlId::CharacterCurrentCommentSet:
        SetCommentSet(data.GetLink(XmlId::CharacterCurrentCommentSet));
        break;
    case XmlId::CharacterActive:
        SetActive(data.GetBool(XmlId::CharacterActive));
        break;
    case XmlId::CharacterFollowCharacter: {
        const TQelObjRef followed = data.GetLink(XmlId::CharacterFollowCharacter);
        if (!followed.IsSet()) {
            StopWalking();
            break;
        }
        data.StoreEmptyLink(XmlId::CharacterActionCharacter, false);
        // Positions are only comparable within one scene, so a followed character elsewhere sets
        // no destination. The notifying write is what starts the walk, through the
        // CharacterDestination case; a destination equal to the stored one starts none.
        if (followed.GetLink(XmlId::CharacterScene) == data.GetLink(XmlId::CharacterScene))
            data.SetPoint(XmlId::CharacterDestination, followed.GetPoint(XmlId::CharacterPosition),
                          kHandlerNotify);
        followTimer = 0;
        break;
    }
    case XmlId::CharacterScene: {
        // The scene code moves the character; until then the link stays on the old scene.
        const TQelObjRef scene = data.GetLink(XmlId::CharacterScene);
        // The new scene was read into a local first, since this line puts the old one back into
        // the link. The write does not notify, otherwise it would enter this same case again.
        data.StoreLink(XmlId::CharacterScene, TQelObjRef(previousObject), false, false);
        std::vector<TQelObjRef> objects;
        scene.GetLinks(XmlId::SceneObjects, 1, objects);
        // The character arrives at the position of the scene's first object, or keeps its own
        // position when the scene has none.
        const wxPoint at = objects.empty() ? GetPosition() : objects[0].GetPoint(XmlId::ObjectPosition);
        if (TCharacterServices* services = TCharacterServices::Get())
            services->MoveCharacterToScene(data, scene, at, data.GetInt(XmlId::CharacterDirection));
        break;
    }
    case XmlId::CharacterActiveCommand:
        if (TQuelvarine* project = data.GetProject())
            project->GetGameObject().StoreLink(XmlId::GameActiveCommand,
                                               data.GetLink(XmlId::CharacterActiveCommand), false, true);
        break;
    case XmlId::CharacterState:
        if (data.GetInt(XmlId::CharacterState) == kStateStanding) StopWalking();
        break;
    case XmlId::CharacterPosition: {
        // The new position is applied first, so the services and the action areas that follow work
        // with the place the character has now.
        SetPosition(data.GetPoint(XmlId::CharacterPosition));
        if (TCharacterServices* services = TCharacterServices::Get()) services->CharacterMoved(data);
        UpdateActionAreas();
        break;
    }
    case XmlId::CharacterDestination:
        SnapToWaySystem();
        WalkTo(data.GetPoint(XmlId::CharacterDestination), false, false, false);
        break;
    case XmlId::CharacterDestinationObject: {
        const TQelObjRef object = data.GetLink(XmlId::CharacterDestinationObject);
        if (!object.IsSet()) break;
        SnapToWaySystem();
        // An object at (100, 200) with offset (-10, 40) gives the destination (90, 240).
        const wxPoint destination =
            object.GetPoint(XmlId::ObjectPosition) + object.GetPoint(XmlId::ObjectOffset);
        // Written quietly because the walk is started on the next line. A notification would run
        // the CharacterDestination case too and start a second walk with other flags.
        data.SetPoint(XmlId::CharacterDestination, destination, kHandlerQuiet);
        WalkTo(destination, true, false, false);
        break;
    }
    case XmlId::CharacterInterfaces:
        OnInterfacesChanged();
        break;
    case XmlId::CharacterItems:
        if (IsCurrentCharacter()) PassItemsToInterfaces();
        break;
    case XmlId::CharacterVisibility:
        SetEntityAlpha(entity, data.GetInt(XmlId::CharacterVisibility), 0);
        break;
    case XmlId::CharacterDestVisibility:
        // Unlike CharacterVisibility, which passes a time of 0, this change is spread over the
        // time stored in the data object.
        SetEntityAlpha(entity, data.GetInt(XmlId::CharacterDestVisibility),
                       data.GetInt(XmlId::CharacterTimeToDestVisibility));
        break;
    case XmlId::CharacterDirection:
        OnDirectionChanged(data.GetInt(XmlId::CharacterDirection));
        break;
    case XmlId::CharacterTint: {
        // Red sits in the lowest byte: 0x0080FF gives red 255/255 = 1.0, green 128/255 = about 0.5
        // and blue 0. The highest byte is ignored and the color's alpha is left as it is.
        const uint32_t tint = uint32_t(data.GetInt(XmlId::CharacterTint));
        RColor& color = registry.Get<RColor>(entity);
        color.red = float(tint & 0xFF) / 255.0f;
        color.green = float((tint >> 8) & 0xFF) / 255.0f;
        color.blue = float((tint >> 16) & 0xFF) / 255.0f;
        break;
    }
    case XmlId::CharacterShaderSet:
    case XmlId::CharacterScaleX:
    case XmlId::CharacterScaleY:
        ApplyTransformFields(data, entity, -1, -1, XmlId::CharacterScaleX, XmlId::CharacterScaleY, -1, -1,
                             XmlId::CharacterShaderSet, nullptr);
        break;
    default: break;
    }
}
