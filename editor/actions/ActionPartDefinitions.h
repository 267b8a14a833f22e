// ActionPartDefinitions: the action-part definitions of the editor's "ActionParts" template
// element as the action editors read them: by id, in template order, with their display
// texts, and the word matching of the chooser's search and of quick entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wxString.h"

class TXMLElement;

// Null when the document has no "ActionParts" element.
TXMLElement* FindActionPartsElement();
// Null without the element or without a definition of the id.
TXMLElement* FindActionPartDefinition(int32_t commandId);
// The definitions in template order; empty without the element.
std::vector<TXMLElement*> ActionPartDefinitionList();
// The user-interface text of the definition's tag name.
std::string ActionPartDisplayText(const TXMLElement& definition);
// The text split at spaces and lowered: two spaces give an empty word, a trailing space adds
// none, an empty text gives no words.
std::vector<wxString> SplitSearchWords(const std::string& text);
// Every word occurs in the lowered display text.
bool MatchesAllWords(const std::string& displayText, const std::vector<wxString>& words);
