// EditorMouseProperties: the game's mouse settings: an action for each click, double click,
// wheel turn and hold of the running game, the time until a press counts as held, and for four
// of the events whether the playing character is sent nowhere, to the cursor or to the
// objects. The page edits the game object and binds itself to it when it is built.
#pragma once

#include <array>

#include "editor/objects/QelEditor.h"

class QelActionLinkCtrl;
class QelRadioButton;
class QelSpinCtrl;

class EditorMouseProperties : public QelEditor {
public:
    enum MouseEvent : int32_t { kLeft, kRight, kDoubleClick, kMiddle, kWheelUp, kWheelDown, kHoldPressed, kHoldReleased,
                           kEventCount };
    // The events with behaviour radios.
    enum Behaviours : int32_t { kLeftBehaviour, kRightBehaviour, kMiddleBehaviour, kHoldBehaviour,
                                kBehaviourCount };

    EditorMouseProperties();

    QelActionLinkCtrl* GetAction(int32_t event) const { return actions[size_t(event)]; }
    // The radio of the behaviour value (0 no, 1 to the cursor, 2 to the objects).
    QelRadioButton* GetBehaviour(int32_t behaviours, int32_t value) const {
        return radios[size_t(behaviours)][size_t(value)];
    }
    QelSpinCtrl* GetHoldTime() const { return holdTime; }

private:
    std::array<QelActionLinkCtrl*, kEventCount> actions{};
    std::array<std::array<QelRadioButton*, 3>, kBehaviourCount> radios{};
    QelSpinCtrl* holdTime;
};
