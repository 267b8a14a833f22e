/*
 * Carries a number between an integer or float field and a spinner that holds whole units. A
 * change of the spinner's value calls WriteValue, which skips a number the field already holds and
 * otherwise sends it through RunWrite. ReadValue does nothing while the spinner has the focus,
 * unless leavingFocus says that the focus is just going away.
 */
#include "editor/controls/QelSpinCtrl.h"

#include <cmath>
#include <limits>

#include "data/model/DataTypeCode.h"
#include "editor/controls/UndoCoalescing.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"

namespace {

constexpr double kUnitTolerance = 1e-3;

double UnitPower(int32_t decimals) {
    return std::pow(10.0, double(decimals));
}

} // namespace

int32_t FloatToSpinnerUnits(float value, int32_t decimals) {
    const double scaled = double(value) * UnitPower(decimals);
    // The tolerance pushes away from zero before truncation. With 2 decimals, -0.58999997 scales
    // to about -58.999997, becomes -59.000997 and gives -59, while 0.5899 becomes 58.991 and stays
    // 58.
    const double units = std::trunc(scaled + std::copysign(kUnitTolerance, scaled));
    // Written as a negated test so that NaN, which fails every comparison, also ends here and
    // never reaches the cast.
    if (!(units > double(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
    if (units >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(units);
}

float SpinnerUnitsToFloat(int32_t units, int32_t decimals) {
    // Both operands are exact for ordinary values, so 59 units at 2 decimals give the float
    // nearest to 0.59.
    return static_cast<float>(units) / static_cast<float>(UnitPower(decimals));
}

QelSpinCtrl::QelSpinCtrl(int32_t a, int32_t b, int32_t value) : QelFieldWidget<Spinner>(a, b, value) {
    valueCallbacks.push_back([this](int32_t) { WriteValue(); });
}

bool QelSpinCtrl::HandleEvent(Event* event) {
    if (event->type == kEventFocusLost) {
        // The container still counts the spinner as focused while it tells it.
        leavingFocus = true;
        ReadValue();
        UpdateText(true);
        leavingFocus = false;
    }
    return QelFieldWidget<Spinner>::HandleEvent(event);
}

bool QelSpinCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty() || (HasFocus() && !leavingFocus)) return true;
    reading = true;
    const int32_t kind = GetFieldValueType(fieldId);
    if (kind == eDataInt)
        SetValue(object.GetInt(fieldId));
    else if (kind == eDataFloat)
        SetValue(FloatToSpinnerUnits(object.GetFloat(fieldId), GetDecimals()));
    reading = false;
    return true;
}

bool QelSpinCtrl::HoldsShownValue() const {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return false;
    const int32_t kind = GetFieldValueType(fieldId);
    if (kind == eDataInt) return object.GetInt(fieldId) == GetValue();
    // An exact comparison: a field of 0.594 shows as 59 units at 2 decimals, but differs from 0.59
    // and doesn't count as held.
    if (kind == eDataFloat) return object.GetFloat(fieldId) == SpinnerUnitsToFloat(GetValue(), GetDecimals());
    return false;
}

bool QelSpinCtrl::WriteValue() {
    // Enter after typing commits the number its keystrokes already wrote: no second, empty step.
    if (!changeCallback && HoldsShownValue()) return true;
    return RunWrite(
        [&](bool groupStart) {
            const int32_t kind = GetFieldValueType(fieldId);
            if (kind == eDataInt)
                link->SetValueInt(GetValue(), groupStart, wxString());
            else if (kind == eDataFloat)
                link->SetValueFloat(SpinnerUnitsToFloat(GetValue(), GetDecimals()), groupStart, wxString());
        },
        // Every keystroke writes; a number typed into the field is one undo step, as in a text
        // field. Steps (arrows, wheel, drags) stay one undo step each.
        [&](TCommand* pushed) {
            if (!changeCallback && IsEdited()) CoalesceSetValues(pushed);
        });
}
