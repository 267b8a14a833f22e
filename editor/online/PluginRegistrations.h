// What plug-in scripts register in the editor while the loader runs them: the ids of the custom
// action parts that the loading plug-in claimed, the definition elements that plug-ins added to
// the editor's action-part definitions (taken out again by the next loading pass), the custom
// parts that open a condition block, and interface texts.
#pragma once

#include <cstdint>
#include <string>

class TXMLElement;

// Emptied before each plug-in's claims.
void ClearPluginActionPartIds();
void SetPluginActionPartId(const std::string& name, int32_t id);
// The id of a name the loading plug-in claimed; -1 for another name.
int32_t PluginActionPartId(const std::string& name);

void MarkPluginDefinition(const TXMLElement* element);
bool IsPluginDefinition(const TXMLElement* element);
void ForgetPluginDefinitions();

void AddCustomIfActionPart(int32_t id);
bool IsCustomIfActionPart(int32_t id);
void ClearCustomIfActionParts();

// The text of the key when the language (1 German ... 6 Italian) is the editor's interface
// language ("General/LanguageFile"; a file not among the six counts as 1); else nothing.
void AddPluginTranslation(int32_t language, const std::string& key, const std::string& text);
