// QelSpinCtrl: a spinner bound to an integer field, or to a float field shown as an integer
// in units of 10^-decimals. It writes on every value change and does not re-read while it
// has the keyboard focus, so a value being typed is not replaced; it re-reads on focus loss.
#pragma once

#include "editor/controls/QelFieldWidget.h"
#include "gui/widgets/Spinner.h"

class QelSpinCtrl : public QelFieldWidget<Spinner> {
public:
    QelSpinCtrl(int32_t a, int32_t b, int32_t value);

    bool HandleEvent(Event* event) override;
    bool ReadValue() override;
    bool WriteValue() override;

private:
    // True when the bound field already holds the number the field shows.
    bool HoldsShownValue() const;

    bool leavingFocus = false;
};

// A stored float in spinner units: truncated toward zero, but a float that stands for a
// whole number of units (0.59 stored as 0.58999997) keeps that number.
int32_t FloatToSpinnerUnits(float value, int32_t decimals);
float SpinnerUnitsToFloat(int32_t units, int32_t decimals);
