// TButtonRef: texts, condition and command kind of buttons.
#include "data/game/TButtonRef.h"

#include "data/game/GameXmlIds.h"
#include "data/game/TConditionRef.h"
#include "data/game/TTextRef.h"

// Follows a button's links to its texts and condition and tells its command kind. The text getters
// return an empty string for an unset handle, and the standard-command test compares this button's
// id with the one its parent links.
wxString TButtonRef::GetNameText() const {
    return IsSet() ? TTextRef(GetLink(XmlId::ButtonName)).GetText() : wxString();
}

wxString TButtonRef::GetConjunctionText() const {
    return IsSet() ? TTextRef(GetLink(XmlId::ButtonConjunction)).GetText() : wxString();
}

bool TButtonRef::IsConditionMet() const {
    const bool met = TConditionRef(GetLink(XmlId::ButtonCondition)).Evaluate();
    // With no linked condition the result is true, so the negate flag alone makes it false.
    return GetBool(XmlId::ButtonConditionNegate) ? !met : met;
}

bool TButtonRef::IsCommandButton() const {
    const int32_t type = GetInt(XmlId::ButtonType);
    return type == 3 || type == 6;
}

bool TButtonRef::IsStandardCommand() const {
    if (IsEmpty()) return false;
    const TQelObjRef standard = GetParent().GetLink(XmlId::InterfaceStandardCommand);
    return standard.IsSet() && standard.GetId() == GetId();
}
