// LoadFixups: small operations the fix-ups after loading rely on: the label of a dialog part,
// the rewriting of line-break tags and the order of an outfit's directed animations.
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

// The part's number path through its dialogs ("3.2."), a space and its text, cut to 80
// characters.
wxString DialogPartLabel(const TQelObjRef& dialogPart);
// Every "<br>" becomes "<br/>".
wxString ReplaceBreakTags(const wxString& text);
// By AnimationDirection, then by order.
bool AnimationDirectionLess(const TQelObjRef& a, const TQelObjRef& b);
