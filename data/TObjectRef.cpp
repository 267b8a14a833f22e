// TObjectRef: the text an object shows.
#include "data/TObjectRef.h"

#include "data/GameXmlIds.h"
#include "data/TTextRef.h"

// Shows the text of the linked name object, falling back to the object's own name when empty.
wxString TObjectRef::GetDisplayText() const {
    if (!IsSet()) return wxString();
    const wxString text = TTextRef(GetLink(XmlId::ObjectName)).GetText();
    return text.empty() ? GetName().ToWxString() : text;
}
