// The bundle property list's identity values and icon files, through RapidXml.
#include "editor/build/PatchInfoPlist.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <cstring>
#include <iterator>
#include <vector>

#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettings.h"
#include "editor/objects/LanguageTexts.h"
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

// Parses the property list (a byte order mark skipped) into the document, whose nodes point into
// text; false, with the parser's reason, when it does not parse.
bool ParsePropertyList(rapidxml::xml_document<char>& document, std::vector<char>& text, const char* bytes,
                       size_t size, wxString& reason) {
    text.assign(bytes, bytes + size);
    text.push_back('\0');
    char* start = text.data();
    if (size >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0) start += 3;
    try {
        ParseXmlInPlace(document, start);
    } catch (const rapidxml::parse_error& error) {
        reason = Utf8CStringToWxString(error.what());
        return false;
    }
    return true;
}

// The dictionary of the plist element; null when there is none.
Node* TopDictionary(rapidxml::xml_document<char>& document) {
    Node* plist = document.first_node("plist");
    return plist ? plist->first_node("dict") : nullptr;
}

bool IsKey(const Node& node, const char* key) {
    return node.type() == rapidxml::node_element && std::strcmp(node.name(), "key") == 0 &&
           std::strcmp(node.value(), key) == 0;
}

Node* NewElement(rapidxml::xml_document<char>& document, const char* name, const std::string& text = {}) {
    return document.allocate_node(rapidxml::node_element, name,
                                  text.empty() ? nullptr : document.allocate_string(text.c_str(), text.size() + 1), 0,
                                  text.size());
}

// The key and its value, a dictionary whose one key names the icon files.
void AppendIcons(rapidxml::xml_document<char>& document, Node& dict, const char* key,
                 const std::vector<std::string>& icons) {
    Node* files = NewElement(document, "array");
    for (const std::string& icon : icons)
        files->append_node(NewElement(document, "string", icon));
    Node* primary = NewElement(document, "dict");
    primary->append_node(NewElement(document, "key", "CFBundleIconFiles"));
    primary->append_node(files);
    Node* icon = NewElement(document, "dict");
    icon->append_node(NewElement(document, "key", "CFBundlePrimaryIcon"));
    icon->append_node(primary);
    dict.append_node(NewElement(document, "key", key));
    dict.append_node(icon);
}

} // namespace

void PatchInfoPlist(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings,
                    const std::string& identifierKey) {
    std::vector<char> text;
    rapidxml::xml_document<char> document;
    wxString reason;
    if (!ParsePropertyList(document, text, bytes, size, reason)) {
        const wxString line =
            wxString::Format(u"The bundle's Info.plist cannot be read (%s); it is kept as it is.", reason);
        QEL_LOG(LOG_ERROR, u"%s", line);
        PostBuildStatus(line);
        output.assign(bytes, size);
        return;
    }
    Node* dict = TopDictionary(document);
    const std::string values[] = {settings.Get(identifierKey), settings.Get("gamename"),
                                  "Copyright (c) " + std::to_string(GetCurrentLocalYear())};
    const char* const keys[] = {"CFBundleIdentifier", "CFBundleName", "NSHumanReadableCopyright"};
    for (Node* child = dict ? dict->first_node() : nullptr; child; child = child->next_sibling())
        for (size_t i = 0; i < std::size(keys); ++i)
            if (IsKey(*child, keys[i])) SetFollowingValue(document, *child, values[i]);
    output.clear();
    rapidxml::print(std::back_inserter(output), document, 0);
}

void ListBundleIcons(std::string& output, const char* bytes, size_t size, const std::vector<std::string>& iPhoneIcons,
                     const std::vector<std::string>& iPadIcons) {
    std::vector<char> text;
    rapidxml::xml_document<char> document;
    wxString reason;
    const bool binary = size >= 6 && std::memcmp(bytes, "bplist", 6) == 0;
    Node* dict = !binary && ParsePropertyList(document, text, bytes, size, reason) ? TopDictionary(document) : nullptr;
    if (!dict) {
        if (reason.empty()) reason = binary ? u"it is a binary property list" : u"it holds no plist element with a dict";
        QEL_LOG(LOG_ERROR, u"The bundle's Info.plist lists no icons: %s", reason);
        ReportBuildLine(Utf8ToWxString(GetLanguageText("#ExportIconsNotListed")));
        output.assign(bytes, size);
        return;
    }
    const char* const keys[] = {"CFBundleIcons", "CFBundleIcons~ipad"};
    for (Node* child = dict->first_node(); child;) {
        Node* next = child->next_sibling();
        if (IsKey(*child, keys[0]) || IsKey(*child, keys[1])) {
            Node* value = next;
            while (value && value->type() != rapidxml::node_element)
                value = value->next_sibling();
            next = value ? value->next_sibling() : nullptr;
            if (value) dict->remove_node(value);
            dict->remove_node(child);
        }
        child = next;
    }
    AppendIcons(document, *dict, keys[0], iPhoneIcons);
    AppendIcons(document, *dict, keys[1], iPadIcons);
    output.clear();
    rapidxml::print(std::back_inserter(output), document, 0);
}
