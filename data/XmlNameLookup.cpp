// The installed XML name lookup.
#include "data/XmlNameLookup.h"

namespace {

XmlNameLookupFunction installedLookup = nullptr;

} // namespace

void SetXmlNameLookup(XmlNameLookupFunction lookup) {
    installedLookup = lookup;
}

wxString LookupXmlName(int32_t id) {
    return installedLookup ? installedLookup(id) : wxString();
}
