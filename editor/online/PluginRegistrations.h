// What plug-in scripts register in the editor while the loader runs them: the ids of the custom
// action parts that the loading plug-in claimed, and the definition elements that plug-ins added
// to the editor's action-part definitions (taken out again by the next loading pass).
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
