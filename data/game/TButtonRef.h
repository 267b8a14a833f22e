// TButtonRef: the handle to a Buttons object with its texts, condition and command kind.
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TButtonRef : public TQelObjRef {
public:
    TButtonRef() = default;
    TButtonRef(const TQelObjRef& button) : TQelObjRef(button) {}

    // The current-language texts of ButtonName and ButtonConjunction; empty for an empty handle.
    wxString GetNameText() const;
    wxString GetConjunctionText() const;
    // The linked condition (true when none), inverted by ButtonConditionNegate.
    bool IsConditionMet() const;
    // ButtonType 3 or 6.
    bool IsCommandButton() const;
    // The parent interface names this button as its standard command.
    bool IsStandardCommand() const;
};
