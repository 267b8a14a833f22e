// Lookups in the action-part definitions document and the case-free word matching.
#include "editor/actions/ActionPartDefinitions.h"

#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "platform/UnicodeCase.h"

TXMLElement* FindActionPartsElement() {
    return FindXMLElement("ActionParts", ActionPartDocument(), false);
}

// The id is looked up by its decimal text, 12 as "12".
TXMLElement* FindActionPartDefinition(int32_t commandId) {
    TXMLElement* parts = FindActionPartsElement();
    return parts ? parts->FindChildByAttribute("id", std::to_string(commandId)) : nullptr;
}

// The pointers are borrowed: the element's children own the definitions, so a list must not be
// kept across changes to the document.
std::vector<TXMLElement*> ActionPartDefinitionList() {
    std::vector<TXMLElement*> list;
    if (TXMLElement* parts = FindActionPartsElement())
        for (const auto& child : parts->children)
            list.push_back(child.get());
    return list;
}

std::string ActionPartDisplayText(const TXMLElement& definition) {
    return GetLanguageTextForKey(definition.name);
}

// "go  to " gives "go", "" and "to": after the last space start equals the size and the loop ends.
// Cutting at a space byte cannot split a UTF-8 character.
std::vector<wxString> SplitSearchWords(const std::string& text) {
    std::vector<wxString> words;
    if (text.empty()) return words;
    size_t start = 0;
    while (start < text.size()) {
        const size_t space = text.find(' ', start);
        const size_t end = space == std::string::npos ? text.size() : space;
        words.push_back(LowerCaseText(Utf8ToWxString(text.substr(start, end - start))));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return words;
}

// The words must already be lowered, as SplitSearchWords leaves them, because only the display
// text is lowered here. Their order does not matter, a word may match inside a longer one, and no
// words at all match everything.
bool MatchesAllWords(const std::string& displayText, const std::vector<wxString>& words) {
    const wxString lowered = LowerCaseText(Utf8ToWxString(displayText));
    for (const wxString& word : words)
        if (!lowered.Contains(word)) return false;
    return true;
}
