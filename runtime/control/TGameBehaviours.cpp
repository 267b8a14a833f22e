/*
 * Keeps the list of behaviours made for the game object and passes on to them what happens in the
 * game. Frame updates come through the entity registry, where the constructor registers two static
 * handlers that cast the receiver back and call the matching method; keys and controller events
 * come in directly and are first turned into the behaviours' own event records. Build sets the
 * list and the owner, and behaviours attached later join the same list with that owner. Clear
 * destroys what the list holds and runs before each rebuild and at destruction.
 */
#include "runtime/control/TGameBehaviours.h"

#include <cstdlib>

#include "data/game/GameXmlIds.h"
#include "runtime/control/TGameScripts.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/AttachedBehaviours.h"
#include "runtime/objects/BehaviourInputRecords.h"

namespace {

// The key event types of the game control's key routing.
constexpr int32_t kGameBehavioursKeyDown = 1, kKeyUp = 2, kTextInput = 3, kPadDown = 4, kPadUp = 5,
                  kPadAxis = 6, kPadAdded = 7, kPadRemoved = 8;

// The cast holds because the two handlers below are registered under the kind number of
// TGameBehaviours alone.
TGameBehaviours* Receiver(EComponent* receiver) {
    return static_cast<TGameBehaviours*>(receiver);
}
void OnFixedUpdate(EComponent* receiver, const void*) {
    Receiver(receiver)->OnFixedUpdate();
}
void OnUpdate(EComponent* receiver, const void* payload) {
    // An update without a payload counts as zero seconds.
    Receiver(receiver)->OnUpdate(payload ? *static_cast<const float*>(payload) : 0.0f);
}

// Gives -1 for a type that is no controller event, which NotifyKey takes as the sign to stop.
int32_t ControllerType(int32_t keyType) {
    switch (keyType) {
    case kPadDown: return BehaviourEventType::ControllerDown;
    case kPadUp: return BehaviourEventType::ControllerUp;
    case kPadAxis: return BehaviourEventType::ControllerAxis;
    case kPadAdded: return BehaviourEventType::ControllerConnected;
    case kPadRemoved: return BehaviourEventType::ControllerDisconnected;
    default: return -1;
    }
}

} // namespace

TGameBehaviours::TGameBehaviours() {
    TEntityRegistry& registry = GetEntityRegistry();
    // The same number is used for both handlers and for Subscribe; it ties this object to the
    // handlers registered for its kind.
    const int32_t row = ObjectKindNumber<TGameBehaviours>();
    registry.RegisterEventHandler(row, EventTypeNumber<FixedUpdateEvent>(), ::OnFixedUpdate);
    registry.RegisterEventHandler(row, EventTypeNumber<UpdateEvent>(), ::OnUpdate);
    Subscribe(row);
}

TGameBehaviours::~TGameBehaviours() {
    Clear();
}

void TGameBehaviours::Build(const TQelObjRef& gameObject) {
    Clear();
    owner = gameObject;
    // The game's behaviours belong to no entity.
    CreateComponentBehaviours(behaviours, gameObject, XmlId::GameBehaviours, kNoEntity);
}

// The owner is kept, so a behaviour attached after Clear still gets the game object of the last
// Build.
void TGameBehaviours::Clear() {
    DestroyBehaviours(behaviours);
}

// The behaviour joins under the owner set by the last Build; before a first Build that owner is
// empty. The leading :: picks the free function over this method.
void TGameBehaviours::AttachBehaviour(void* behaviour) {
    ::AttachBehaviour(behaviours, behaviour, owner, kNoEntity);
}

bool TGameBehaviours::RemoveBehaviour(void* behaviour) {
    return ::RemoveBehaviour(behaviours, behaviour);
}

void TGameBehaviours::Render() {
    RenderBehaviours(behaviours);
}

void TGameBehaviours::NotifyKey(const TKeyEvent& event) {
    // With nobody to tell, the conversion of the text to UTF-8 is spared.
    if (behaviours.empty()) return;
    // Types 1 to 3 become a keyboard event and end here; the pad types 4 to 8 go on below.
    if (event.type == kGameBehavioursKeyDown || event.type == kKeyUp || event.type == kTextInput) {
        TBehaviourKeyEvent key;
        key.type = event.type == kGameBehavioursKeyDown ? BehaviourEventType::KeyDown
                   : event.type == kKeyUp               ? BehaviourEventType::KeyUp
                                                        : BehaviourEventType::TextInput;
        key.keyCode = event.key;
        key.text = event.text.ToUtf8();
        // Keeps the low 16 bits of the modifiers: 0x10040 becomes 0x0040.
        key.mod = event.modifiers & 0xFFFF;
        TellBehaviours(behaviours, BehaviourEvent::Keyboard, 0.0f, &key);
        return;
    }
    const int32_t type = ControllerType(event.type);
    if (type < 0) return;
    // Buttons and axes name their pad in the modifiers, as arrivals and removals do.
    TBehaviourControllerEvent pad;
    pad.type = type;
    pad.device = event.modifiers;
    if (event.type == kPadAxis) {
        pad.axis = event.key;
        // An axis position arrives as decimal text: "-12000" becomes -12000.0. Text that is no
        // number gives 0.
        pad.value = float(std::atoi(event.text.ToUtf8().c_str()));
    } else if (event.type == kPadDown || event.type == kPadUp) {
        // An arrival or removal sets neither button nor axis, just the type and the device.
        pad.button = event.key;
    }
    TellBehaviours(behaviours, BehaviourEvent::Controller, 0.0f, &pad);
}

void TGameBehaviours::OnFixedUpdate() {
    TellBehaviours(behaviours, BehaviourEvent::FixedUpdate, 0.0f);
}

void TGameBehaviours::OnUpdate(float seconds) {
    TellBehaviours(behaviours, BehaviourEvent::Update, seconds);
}
