#include "editor/online/PluginRegistrations.h"

#include <map>
#include <set>
#include <unordered_set>

#include "editor/objects/EditorSettings.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/TIniFile.h"

namespace {

std::map<std::string, int32_t>& PartIds() {
    static auto* const ids = new std::map<std::string, int32_t>;
    return *ids;
}

std::unordered_set<const TXMLElement*>& Definitions() {
    static auto* const definitions = new std::unordered_set<const TXMLElement*>;
    return *definitions;
}

std::set<int32_t>& IfParts() {
    static auto* const parts = new std::set<int32_t>;
    return *parts;
}

int32_t UiLanguageId() {
    static const char16_t* const files[] = {u"language.1.german.xml", u"language.2.english.xml",
                                            u"language.3.spanish.xml", u"language.4.french.xml",
                                            u"language.5.dutch.xml",   u"language.6.italian.xml"};
    wxString file = files[1];
    if (TIniFile* settings = GetEditorSettings()) settings->Read(u"General/LanguageFile", file, files[1]);
    for (int32_t i = 0; i < 6; ++i)
        if (file == files[i]) return i + 1;
    return 1;
}

} // namespace

void ClearPluginActionPartIds() {
    PartIds().clear();
}

void SetPluginActionPartId(const std::string& name, int32_t id) {
    PartIds()[name] = id;
}

int32_t PluginActionPartId(const std::string& name) {
    const auto found = PartIds().find(name);
    return found == PartIds().end() ? -1 : found->second;
}

void MarkPluginDefinition(const TXMLElement* element) {
    Definitions().insert(element);
}

bool IsPluginDefinition(const TXMLElement* element) {
    return Definitions().count(element) != 0;
}

void ForgetPluginDefinitions() {
    Definitions().clear();
}

void AddCustomIfActionPart(int32_t id) {
    IfParts().insert(id);
}

bool IsCustomIfActionPart(int32_t id) {
    return IfParts().count(id) != 0;
}

void ClearCustomIfActionParts() {
    IfParts().clear();
}

void AddPluginTranslation(int32_t language, const std::string& key, const std::string& text) {
    if (language == UiLanguageId()) SetLanguageText(key, text);
}
