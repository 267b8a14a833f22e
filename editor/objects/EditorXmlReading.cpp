// Shared pieces of the editor's XML readers.
#include "editor/objects/EditorXmlReading.h"

#include "platform/MessageLog.h"

const char* XmlAttributeValue(rapidxml::xml_node<char>* node, const char* name) {
    rapidxml::xml_attribute<char>* attribute = node->first_attribute(name);
    return attribute ? attribute->value() : nullptr;
}

bool XmlReaderFailure(const char16_t* reader, const char16_t* message, const char* attribute) {
    const wxString text =
        attribute ? wxString::Format(message, Utf8CStringToWxString(attribute)) : wxString(message);
    QEL_LOG(LOG_ERROR, u"%s %s", reader, text);
    return false;
}
