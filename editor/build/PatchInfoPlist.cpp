// The bundle property list's identity values, through RapidXml.
#include "editor/build/PatchInfoPlist.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <cstring>
#include <iterator>
#include <vector>

#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettings.h"
#include "files/TXmlDocument.h"
#include "platform/ClockFunctions.h"
#include "platform/MessageLog.h"

namespace {

using Node = rapidxml::xml_node<char>;

// The text of the value element that follows the key; an empty element gets a text node.
void SetFollowingValue(rapidxml::xml_document<char>& document, Node& key, const std::string& value) {
    Node* element = key.next_sibling();
    while (element && element->type() != rapidxml::node_element)
        element = element->next_sibling();
    if (!element) return;
    char* text = document.allocate_string(value.c_str(), value.size() + 1);
    if (Node* content = element->first_node())
        content->value(text, value.size());
    else
        element->append_node(document.allocate_node(rapidxml::node_data, nullptr, text, 0, value.size()));
}

} // namespace

void PatchInfoPlist(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings,
                    const std::string& identifierKey) {
    std::vector<char> text(bytes, bytes + size);
    text.push_back('\0');
    char* start = text.data();
    if (size >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0) start += 3;
    rapidxml::xml_document<char> document;
    try {
        ParseXmlInPlace(document, start);
    } catch (const rapidxml::parse_error& error) {
        const wxString line = wxString::Format(u"The bundle's Info.plist cannot be read (%s); it is kept as it is.",
                                               Utf8CStringToWxString(error.what()));
        QEL_LOG(LOG_ERROR, u"%s", line);
        PostBuildStatus(line);
        output.assign(bytes, size);
        return;
    }
    const std::string values[] = {settings.Get(identifierKey), settings.Get("gamename"),
                                  "Copyright (c) " + std::to_string(GetCurrentLocalYear())};
    const char* const keys[] = {"CFBundleIdentifier", "CFBundleName", "NSHumanReadableCopyright"};
    Node* plist = document.first_node("plist");
    Node* dict = plist ? plist->first_node("dict") : nullptr;
    for (Node* child = dict ? dict->first_node() : nullptr; child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element || std::strcmp(child->name(), "key") != 0) continue;
        for (size_t i = 0; i < std::size(keys); ++i)
            if (std::strcmp(child->value(), keys[i]) == 0) SetFollowingValue(document, *child, values[i]);
    }
    output.clear();
    rapidxml::print(std::back_inserter(output), document, 0);
}
