// TGameControl's answer to the player's mouse: scripts, text regions and the dialog box, text
// skipping, the game's mouse actions and the interaction, in that order.
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/GameMouseActions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/BehaviourInputRecords.h"
#include "runtime/texts/TGText.h"

namespace {

constexpr int32_t kMouseLeftDoubleClickCode = 2, kMouseLeftButtonDownCode = 3, kLeftHoldCode = 5;
constexpr int32_t kLeftButton = 1, kMiddleButton = 2, kRightButton = 3;

// A mouse code's event type and button for behaviours; false for the codes they do not hear
// (moves, holds, gestures and touches).
bool BehaviourMouseEventOf(int32_t code, int32_t& type, int32_t& button) {
    using namespace BehaviourEventType;
    static const struct {
        int32_t code, type, button;
    } table[] = {{2, MouseDouble, kLeftButton},  {3, MouseDown, kLeftButton},   {4, MouseUp, kLeftButton},
                 {7, MouseDouble, kRightButton}, {8, MouseDown, kRightButton},  {9, MouseUp, kRightButton},
                 {10, MouseDown, kMiddleButton}, {11, MouseUp, kMiddleButton},  {12, WheelUp, 0},
                 {13, WheelDown, 0}};
    for (const auto& row : table) {
        if (row.code != code) continue;
        type = row.type;
        button = row.button;
        return true;
    }
    return false;
}

} // namespace

bool TGameControl::RequestTextSkip() {
    if (!GetCurrentText()) return false;
    const TQelObjRef gameObject = game.GetGameObject();
    if (!gameObject.GetBool(XmlId::GameAlwaysAllowSkipText) &&
        !gameObject.GetLink(XmlId::GameCutsceneAction).IsEmpty())
        return false;
    // A quick second click is still a click at the text: it is taken without skipping.
    const uint32_t now = clock.GetTicks();
    if (lastTextSkip &&
        int64_t(now - *lastTextSkip) < int64_t(gameObject.GetInt(XmlId::GameMinDelayBetweenTextSkips)))
        return true;
    lastTextSkip = now;
    SkipText();
    return true;
}

bool TGameControl::IsInteractionBlocked() const {
    const TQelObjRef gameObject = game.GetGameObject();
    if (!gameObject.GetLink(XmlId::GameCutsceneAction).IsEmpty()) return true;
    if (gameObject.GetInt(XmlId::GameDisableInteractionDuringAnim) == 0) return false;
    const TGCharacter* character = TGCharacter::Find(currentCharacter);
    return character && character->GetState() == TGCharacter::kStatePlaying;
}

void TGameControl::HandleMouse(int32_t code, int32_t kind) {
    const uint64_t start = generation;
    int32_t type = 0, button = 0;
    if (systems && hoveredEntity != kNoEntity && BehaviourMouseEventOf(code, type, button)) {
        systems->NotifyBehavioursOfMouse(hoveredEntity, type, cursorPosition, button);
        if (generation != start) return;
    }
    MouseEvent(code);
    if (generation != start) return;
    const bool leftPress = code == kMouseLeftButtonDownCode || code == kMouseLeftDoubleClickCode;
    if (HandleTextAndDialogMouse(code) || (leftPress && RequestTextSkip())) {
        if (leftPress) leftPressTaken = true;
        return;
    }
    if (leftPress) leftPressTaken = false;
    // A press that was a text's or the dialog's is not held on to the game.
    if (code == kLeftHoldCode && leftPressTaken) return;
    if (IsInteractionBlocked()) return;
    if (!StartGameMouseAction(game.GetGameObject(), code) || generation != start) return;
    if (kind && systems) systems->Interact(hoveredEntity, kind);
}
