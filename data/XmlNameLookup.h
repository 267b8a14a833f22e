// The texts of XML name ids for log messages. The data model names fields and tables by id
// only; the schema installs the name table's lookup here once the names are registered.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

using XmlNameLookupFunction = wxString (*)(int32_t id);

void SetXmlNameLookup(XmlNameLookupFunction lookup);
// The registered name of the id; empty when unknown or when no lookup is installed.
wxString LookupXmlName(int32_t id);
