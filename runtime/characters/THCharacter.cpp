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

using namespace XmlId;

namespace {
constexpr int32_t kQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;
} // namespace

THCharacter::THCharacter(const TQelObjRef& characterObject, const TQelObjRef& sceneObject)
    : TGCharacter(characterObject, sceneObject) {
    data.AddListener(this, false);
    listenedOutfit = data.GetLink(CharacterCurrentOutfit);
    listenedOutfit.AddListener(this, false);
}

THCharacter::~THCharacter() {
    data.RemoveListener(this);
    listenedOutfit.RemoveListener(this);
}

void THCharacter::OnFieldChanged(int32_t fieldId, TQuelvarineObject* previousObject) {
    TEntityRegistry& registry = GetEntityRegistry();
    switch (fieldId) {
    case OutfitCharacterSpeed: {
        std::vector<TQelObjRef> walks;
        listenedOutfit.GetLinks(OutfitWalkAnimations, 0, walks);
        for (const TQelObjRef& walk : walks)
            if (walk.GetListCount(AnimationWalkSteps) > 0) walk.SetFloatList(AnimationWalkSteps, {}, kQuiet);
        break;
    }
    case CharacterWalkingSound: SetWalkingSound(data.GetPath(CharacterWalkingSound)); break;
    case CharacterCurrentOutfit:
        listenedOutfit.RemoveListener(this);
        listenedOutfit = data.GetLink(CharacterCurrentOutfit);
        listenedOutfit.AddListener(this, false);
        SetOutfit(listenedOutfit);
        break;
    case CharacterCurrentCommentSet: SetCommentSet(data.GetLink(CharacterCurrentCommentSet)); break;
    case CharacterActive: SetActive(data.GetBool(CharacterActive)); break;
    case CharacterFollowCharacter: {
        const TQelObjRef followed = data.GetLink(CharacterFollowCharacter);
        if (!followed.IsSet()) {
            StopWalking();
            break;
        }
        data.StoreEmptyLink(CharacterActionCharacter, false);
        if (followed.GetLink(CharacterScene) == data.GetLink(CharacterScene))
            data.SetPoint(CharacterDestination, followed.GetPoint(CharacterPosition), kNotify);
        followTimer = 0;
        break;
    }
    case CharacterScene: {
        // The scene code moves the character; until then the link stays on the old scene.
        const TQelObjRef scene = data.GetLink(CharacterScene);
        data.StoreLink(CharacterScene, TQelObjRef(previousObject), false, false);
        std::vector<TQelObjRef> objects;
        scene.GetLinks(SceneObjects, 1, objects);
        const wxPoint at = objects.empty() ? GetPosition() : objects[0].GetPoint(ObjectPosition);
        if (TCharacterServices* services = TCharacterServices::Get())
            services->MoveCharacterToScene(data, scene, at, data.GetInt(CharacterDirection));
        break;
    }
    case CharacterActiveCommand:
        if (TQuelvarine* project = data.GetProject())
            project->GetGameObject().StoreLink(GameActiveCommand, data.GetLink(CharacterActiveCommand), false, true);
        break;
    case CharacterState:
        if (data.GetInt(CharacterState) == kStateStanding) StopWalking();
        break;
    case CharacterPosition: {
        SetPosition(data.GetPoint(CharacterPosition));
        if (TCharacterServices* services = TCharacterServices::Get()) services->CharacterMoved(data);
        UpdateActionAreas();
        break;
    }
    case CharacterDestination:
        SnapToWaySystem();
        WalkTo(data.GetPoint(CharacterDestination), false, false, false);
        break;
    case CharacterDestinationObject: {
        const TQelObjRef object = data.GetLink(CharacterDestinationObject);
        if (!object.IsSet()) break;
        SnapToWaySystem();
        const wxPoint destination = object.GetPoint(ObjectPosition) + object.GetPoint(ObjectOffset);
        data.SetPoint(CharacterDestination, destination, kQuiet);
        WalkTo(destination, true, false, false);
        break;
    }
    case CharacterInterfaces: OnInterfacesChanged(); break;
    case CharacterItems:
        if (IsCurrentCharacter()) PassItemsToInterfaces();
        break;
    case CharacterVisibility: SetEntityAlpha(entity, data.GetInt(CharacterVisibility), 0); break;
    case CharacterDestVisibility:
        SetEntityAlpha(entity, data.GetInt(CharacterDestVisibility), data.GetInt(CharacterTimeToDestVisibility));
        break;
    case CharacterDirection: OnDirectionChanged(data.GetInt(CharacterDirection)); break;
    case CharacterTint: {
        const uint32_t tint = uint32_t(data.GetInt(CharacterTint));
        RColor& color = registry.Get<RColor>(entity);
        color.red = float(tint & 0xFF) / 255.0f;
        color.green = float((tint >> 8) & 0xFF) / 255.0f;
        color.blue = float((tint >> 16) & 0xFF) / 255.0f;
        break;
    }
    case CharacterShaderSet:
    case CharacterScaleX:
    case CharacterScaleY:
        ApplyTransformFields(data, entity, -1, -1, CharacterScaleX, CharacterScaleY, -1, -1, CharacterShaderSet, nullptr);
        break;
    default: break;
    }
}
