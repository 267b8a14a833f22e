// EditorXmlReading: what the readers of the editor's own XML files (language texts, image
// lists) share: attribute values and their failure lines "<reader> <message>".
#pragma once

#include "files/TXmlDocument.h"

// Null when the element lacks the attribute.
const char* XmlAttributeValue(rapidxml::xml_node<char>* node, const char* name);
// Logs the error "%s %s" with the reader's name and the message (its "%s" filled with the
// attribute when one is given); returns false.
bool XmlReaderFailure(const char16_t* reader, const char16_t* message, const char* attribute = nullptr);
