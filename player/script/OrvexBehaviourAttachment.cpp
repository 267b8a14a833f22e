/*
 * Lets scripts add behaviour objects to, and take them from, whatever is currently running for a
 * wrapped engine object. Both natives go through one search that turns the wrapper into its live
 * owner and hands that to a generic visitor, so the attach and remove code is written once for all
 * owner types. Owners keep records around the script objects, and a record is found again by the
 * identity of the object it holds.
 */
#include "player/script/OrvexBehaviourAttachment.h"

#include <memory>

#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interfaces/TButton.h"
#include "runtime/interfaces/TGInterface.h"
#include "runtime/objects/TObject.h"
#include "runtime/scenes/THScene.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/ScriptBehaviour.h"

namespace {

// The owner's list holds ScriptBehaviour records as untyped pointers, so the match is on the
// script object inside a record, not on the record's own address. Null means the object is not
// attached to this owner.
template <class Owner> void* RecordOf(const Owner& owner, const void* object) {
    for (void* behaviour : owner.GetBehaviours())
        if (static_cast<ScriptBehaviour*>(behaviour)->Object() == object) return behaviour;
    return nullptr;
}

// For TGameBehaviours the plain overload below wins over this template, so that type needs no
// GetEntity.
template <class Owner> uint32_t OrvexBehaviourAttachmentEntityOf(const Owner& owner) {
    return owner.GetEntity();
}
// The game's behaviours belong to no entity.
uint32_t OrvexBehaviourAttachmentEntityOf(const TGameBehaviours&) {
    return kNoEntity;
}

template <class Owner> void Attach(Owner& owner, void* object) {
    // Keeps an object from getting a second record on the same owner; a repeated attach ends here
    // without a log line.
    if (RecordOf(owner, object)) return;
    // Adopt may give no record, and then the owner is left as it was. Otherwise release() hands
    // the record over to the owner.
    if (std::unique_ptr<ScriptBehaviour> record =
            ScriptBehaviour::Adopt(object, OrvexBehaviourAttachmentEntityOf(owner)))
        owner.AttachBehaviour(record.release());
}

template <class Owner> void OrvexBehaviourAttachmentRemove(Owner& owner, void* object) {
    if (void* record = RecordOf(owner, object)) owner.RemoveBehaviour(record);
}

// Visits the running form of the wrapper's engine object; false when it has none that keeps
// behaviours.
template <class Visit> bool WithRunningOwner(const void* wrapper, Visit visit) {
    const TQelObjRef& object = QelObjHandle(wrapper);
    // The shown scene is compared directly, before the game control is needed at all.
    if (THScene* shown = THScene::GetShown(); shown && shown->GetDataObject() == object) {
        visit(*shown);
        return true;
    }
    TGameControl* control = GetPlayerGameControl();
    // The IsSet test keeps an unset reference from matching a game whose own object is unset.
    if (control && object.IsSet() && control->GetGame().GetGameObject() == object) {
        visit(control->GetGameBehaviours());
        return true;
    }
    // Without a game control the result is -1, the same as for an object with no entity, and both
    // end as not running.
    const int32_t found = control ? control->FindEntityOfObject(object) : -1;
    if (found < 0) return false;
    const uint32_t entity = uint32_t(found);
    TEntityRegistry& registry = GetEntityRegistry();
    if (registry.Has<TObject*>(entity)) {
        visit(*registry.Get<TObject*>(entity));
    } else if (registry.Has<TButton*>(entity)) {
        visit(*registry.Get<TButton*>(entity));
    } else if (registry.Has<TGInterface*>(entity)) {
        visit(*registry.Get<TGInterface*>(entity));
    } else if (registry.Has<TGCharacter*>(entity)) {
        visit(*registry.Get<TGCharacter*>(entity));
    } else {
        return false;
    }
    return true;
}

void LogNotRunning(const void* wrapper, const char* what) {
    QEL_LOG(LOG_DEBUG, u"%s: '%s' keeps no running behaviours", Utf8ToWxString(what),
            QelObjHandle(wrapper).GetName().ToWxString());
}

void AttachBehaviourNative(const void* wrapper, void* behaviour) {
    if (IsEmptyQelObj(wrapper) || !behaviour) return;
    // True means an owner was visited, even if the object was already attached, so the log line
    // appears only when no owner was found.
    if (!WithRunningOwner(wrapper, [behaviour](auto& owner) { Attach(owner, behaviour); }))
        LogNotRunning(wrapper, "AttachBehaviour");
}

void RemoveBehaviourNative(const void* wrapper, void* behaviour) {
    if (IsEmptyQelObj(wrapper) || !behaviour) return;
    if (!WithRunningOwner(wrapper,
                          [behaviour](auto& owner) { OrvexBehaviourAttachmentRemove(owner, behaviour); }))
        LogNotRunning(wrapper, "RemoveBehaviour");
}

} // namespace

void FillOrvexBehaviourNatives(GameNatives& natives) {
    natives.attachBehaviour = &AttachBehaviourNative;
    natives.removeBehaviour = &RemoveBehaviourNative;
}
