// TObjectId: the reference texts of object ids.
#include "files/TObjectId.h"

#include <string>

#include "platform/wxString.h"

wxString TObjectId::ToText() const {
    return wxString::Format(u"(%d,%d)", table, id);
}

std::string TObjectId::ToUtf8Text() const {
    return ToText().ToUtf8();
}
