// TObjectRef: the text an object shows.
#include "data/game/TObjectRef.h"

#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"

wxString TObjectRef::GetDisplayText() const {
    // An unset handle gives an empty text before its link or name is read.
    if (!IsSet()) return wxString();
    const wxString text = TTextRef(GetLink(XmlId::ObjectName)).GetText();
    return text.empty() ? GetName().ToWxString() : text;
}
