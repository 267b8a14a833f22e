// The editor's language table.
#include "editor/objects/LanguageTexts.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "editor/objects/EditorXmlReading.h"
#include "platform/MessageLog.h"

namespace {

std::unordered_map<std::string, std::string>& LanguageTable() {
    static std::unordered_map<std::string, std::string> table;
    return table;
}

void ReplaceAllInText(std::string& text, const std::string& from, const char* to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + std::strlen(to)))
        text.replace(at, from.size(), to);
}

bool LanguageFailure(const char16_t* message, const char* attribute = nullptr) {
    return XmlReaderFailure(u"LoadLanguage", message, attribute);
}

} // namespace

std::string GetLanguageTextForKey(const std::string& key) {
    const auto& table = LanguageTable();
    const auto found = table.find(!key.empty() && key[0] == '#' ? key.substr(1) : key);
    if (found == table.end()) return key;
    const std::string& text = found->second;
    return !text.empty() && text[0] == '~' ? text.substr(1) : text;
}

std::string GetLanguageText(const char* key) {
    return GetLanguageTextForKey(key ? key : "");
}

wxString GetLanguageText(const wxString& key) {
    return Utf8ToWxString(GetLanguageTextForKey(key.ToUtf8()));
}

void SetLanguageText(const std::string& key, const std::string& text) {
    LanguageTable()[key] = text;
}

void ClearLanguageTexts() {
    LanguageTable().clear();
}

std::vector<std::string> CollectLanguageKeys() {
    std::vector<std::string> keys;
    keys.reserve(LanguageTable().size());
    for (const auto& [key, text] : LanguageTable())
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool LoadLanguage(const wxString& path) {
    QEL_LOG(LOG_INFO, u"Loading '%s'...", path);
    std::unique_ptr<TXmlDocument> document;
    try {
        document = LoadXMLDocument(path);
    } catch (const rapidxml::parse_error&) {
        document.reset();
    }
    rapidxml::xml_node<char>* root = document ? document->GetFirstNode() : nullptr;
    if (!document) return LanguageFailure(u"Failed to parse document");
    while (root && root->type() != rapidxml::node_element)
        root = root->next_sibling();
    if (!root || std::strcmp(root->name(), "language") != 0)
        return LanguageFailure(u"Invalid root-element. Expected <language>.");
    if (!XmlAttributeValue(root, "name")) return LanguageFailure(u"Attribute '%s' not found.", "name");

    auto& table = LanguageTable();
    table.clear();
    for (auto* group = root->first_node(); group; group = group->next_sibling()) {
        if (group->type() != rapidxml::node_element) continue;
        for (auto* entry = group->first_node(); entry; entry = entry->next_sibling()) {
            if (entry->type() != rapidxml::node_element) continue;
            const char* name = XmlAttributeValue(entry, "name");
            if (!name) return LanguageFailure(u"Attribute '%s' not found.", "name");
            const char* value = XmlAttributeValue(entry, "text");
            if (!value) return LanguageFailure(u"Attribute '%s' not found.", "text");
            std::string text = *value ? value : name;
            ReplaceAllInText(text, "\\t", "\t");
            ReplaceAllInText(text, "<br/>", "\n");
            ReplaceAllInText(text, "\\n", "\n");
            table[name] = std::move(text);
        }
    }
    return true;
}
