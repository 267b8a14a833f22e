// The open controllers, their haptic effects and the controller axes.
#include "runtime/control/TGameController.h"

#include <algorithm>
#include <cstdlib>

#include "platform/MessageLog.h"

namespace {

// Holds the open pads, a table of the effects made on them and two axis values. AddController
// fills the pad list, CreateHapticEffect adds a table row for each pad that made the effect, and
// starting or stopping by id walks those rows. The rumble stays outside the table: its effect is
// stored with the pad and rewritten at each start. The axis methods need no pad; they turn
// positions into a velocity or a movement that is read later.
int32_t AxisVelocity(int32_t component, int32_t threshold, int32_t acceleration) {
    const int64_t divisor = int64_t(threshold) - acceleration;
    // With threshold 8000 and acceleration 7000 the divisor is 1000: 20000 gives 20, -20500 gives
    // -20, and 8000 itself gives 0. The 64-bit values keep the subtraction and the absolute value
    // from overflowing.
    if (std::abs(int64_t(component)) <= threshold || divisor <= 0) return 0;
    return static_cast<int32_t>(component / divisor);
}

} // namespace

void TGameController::SetCursorAxisVelocity(const wxPoint& position, int32_t threshold, int32_t acceleration) {
    cursorVelocity = wxPoint(AxisVelocity(position.x, threshold, acceleration),
                             AxisVelocity(position.y, threshold, acceleration));
}

void TGameController::SetCharacterMoveAxis(const wxPoint& position, int32_t threshold) {
    const auto component = [&](int32_t value) { return std::abs(int64_t(value)) > threshold ? value : 0; };
    const wxPoint axis(component(position.x), component(position.y));
    // This compares with the previous axis, so it must run before moveAxis is overwritten. Going
    // from (9000, 0) to (0, 0) sets the flag, and so does one component stopping while the other
    // goes on.
    if ((moveAxis.x != 0 && axis.x == 0) || (moveAxis.y != 0 && axis.y == 0)) moveStopped = true;
    moveAxis = axis;
}

wxPoint TGameController::MoveVirtualCursor(const wxPoint& cursor, const wxPoint& windowSize) const {
    const auto clamp = [](int64_t value, int32_t size) {
        // In a window 800 wide the cursor ends at 799. The inner max keeps the upper bound at 0
        // for an empty window, since std::clamp needs bounds in order.
        return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max(size - 1, 0)));
    };
    return wxPoint(clamp(int64_t(cursor.x) + cursorVelocity.x, windowSize.x),
                   clamp(int64_t(cursor.y) + cursorVelocity.y, windowSize.y));
}

bool TGameController::TakeMoveStopped() {
    const bool stopped = moveStopped;
    // Reading clears the flag, so a stop is reported to one caller only.
    moveStopped = false;
    return stopped;
}

void TGameController::AddController(int32_t pad) {
    // Without a backend no pad gets into the list, and the loops below rely on that: they use the
    // backend unchecked.
    if (!backend) return;
    // A pad that is opened again replaces its old entry and moves to the end of the order.
    RemoveController(pad);
    OpenPad entry{pad, backend->HasHaptic(pad), -1};
    if (entry.haptic) entry.rumble = backend->CreateEffect(pad, THapticEffect{});
    pads.push_back(entry);
}

void TGameController::RemoveController(int32_t pad) {
    // Its effect entries stay: ids are counted from the table, so dropping entries would
    // hand out an id that is still in use. The backend refuses closed pads.
    std::erase_if(pads, [pad](const OpenPad& entry) { return entry.pad == pad; });
}

std::vector<int32_t> TGameController::GetControllers() const {
    std::vector<int32_t> ids;
    for (const OpenPad& entry : pads) ids.push_back(entry.pad);
    return ids;
}

int32_t TGameController::CreateHapticEffect(const THapticEffect& effect) {
    // The id is taken once, before rows are added. With 3 rows in the table it is 4; if two pads
    // make the effect the table has 5 rows and the next id is 6, so ids may skip numbers but do
    // not repeat.
    const int32_t id = static_cast<int32_t>(effects.size()) + 1;
    int32_t answer = -1;
    for (const OpenPad& entry : pads) {
        if (!entry.haptic) continue;
        if (!backend->SupportsEffect(entry.pad, effect.type)) {
            QEL_LOG(LOG_WARNING, u"controller: %s does not support this effect", backend->GetName(entry.pad));
            continue;
        }
        const int32_t index = backend->CreateEffect(entry.pad, effect);
        if (index == -1) continue;
        effects.push_back({id, entry.pad, index});
        answer = id;
    }
    return answer;
}

int32_t TGameController::CreateHapticLeftRight(uint32_t length, uint16_t largeMagnitude, uint16_t smallMagnitude) {
    return CreateHapticEffect(THapticEffect{kHapticLeftRight, length, largeMagnitude, smallMagnitude});
}

bool TGameController::StartHapticEffect(int32_t id) {
    bool ran = false;
    // The loop does not stop at the first success, because the effect has one row for each pad and
    // all of them should run. An unknown id matches no row and gives false.
    for (const EffectEntry& entry : effects)
        if (entry.id == id && backend->RunEffect(entry.pad, entry.index)) ran = true;
    return ran;
}

bool TGameController::StopHapticEffect(int32_t id) {
    // -1 means all effects here, so passing on the answer of a failed CreateHapticEffect stops
    // everything.
    if (id == -1) return StopAllHapticEffects();
    bool stopped = false;
    for (const EffectEntry& entry : effects)
        if (entry.id == id && backend->StopEffect(entry.pad, entry.index)) stopped = true;
    return stopped;
}

bool TGameController::StopAllHapticEffects() {
    bool any = false;
    for (const OpenPad& entry : pads) {
        if (!entry.haptic) continue;
        backend->StopAllEffects(entry.pad);
        any = true;
    }
    return any;
}

bool TGameController::StartRumble(float low, float high, uint32_t length) {
    bool any = false;
    // A strength of 0.5 becomes 32500 and 1.0 becomes 65000, which fits into 16 bits. Nothing is
    // clamped, so callers have to stay within 0..1.
    const THapticEffect rumble{kHapticLeftRight, length, static_cast<uint16_t>(static_cast<int32_t>(low * 65000)),
                               static_cast<uint16_t>(static_cast<int32_t>(high * 65000))};
    for (const OpenPad& entry : pads) {
        if (!entry.haptic || entry.rumble == -1) continue;
        any = true;
        // The stored effect takes the new strengths and length first and is then run, so repeated
        // rumbles need no new device effects.
        backend->UpdateEffect(entry.pad, entry.rumble, rumble);
        backend->RunEffect(entry.pad, entry.rumble);
    }
    return any;
}

bool TGameController::StopRumble() {
    bool any = false;
    for (const OpenPad& entry : pads) {
        if (!entry.haptic || entry.rumble == -1) continue;
        any = true;
        // This stops every effect on the pad, so effects started by id end together with the
        // rumble.
        backend->StopAllEffects(entry.pad);
    }
    return any;
}
