// The game's mouse actions, by the interaction kind of their event.
#include "runtime/control/GameMouseActions.h"

#include "data/game/GameXmlIds.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/InteractionFunctions.h"

namespace {

// Script mouse codes of the events that have an action of their own.
constexpr int32_t kDoubleClick = 2, kLeftDown = 3, kHoldReleased = 5, kHolding = 6, kRightDown = 8,
                  kMiddleDown = 10, kWheelUp = 12, kWheelDown = 13;

int32_t ActionField(int32_t code) {
    switch (code) {
    case kLeftDown:
        return XmlId::GameLeftClickAction;
    case kDoubleClick:
        return XmlId::GameLeftDblClickAction;
    case kHoldReleased:
        return XmlId::GameLeftHoldAction;
    case kHolding:
        return XmlId::GameLeftHoldingAction;
    case kRightDown:
        return XmlId::GameRightClickAction;
    case kMiddleDown:
        return XmlId::GameMiddleClickAction;
    case kWheelUp:
        return XmlId::GameMouseWheelUpAction;
    case kWheelDown:
        return XmlId::GameMouseWheelDownAction;
    default:
        return -1;
    }
}

// The click behaviour of an interaction kind; -1 for kinds without one.
int32_t BehaviourField(int32_t kind) {
    switch (kind) {
    case kInteractLeftClick:
    case kInteractDoubleClick:
        return XmlId::GameLeftClickBehaviour;
    case kInteractRightClick:
        return XmlId::GameRightClickBehaviour;
    case kInteractHold:
        return XmlId::GameLeftHoldBehaviour;
    case kInteractMiddleClick:
        return XmlId::GameMiddleClickBehaviour;
    default:
        return -1;
    }
}

} // namespace

bool StartGameMouseAction(const TQelObjRef& game, int32_t code) {
    const int32_t field = ActionField(code);
    if (field == -1) return true;
    const TQelObjRef action = game.GetLink(field);
    if (action.IsEmpty()) return true;
    StartAction(action);
    const int32_t behaviour = BehaviourField(MouseEventInteractionCode(code));
    return behaviour == -1 || game.GetInt(behaviour) != 0;
}
