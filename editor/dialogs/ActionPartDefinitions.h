// ActionPartDefinitions: the edits of the action-part administration on the editor-wide
// action-part document: a new definition, removal and moves of the definition itself (never
// of another one with the same name or id; the other definitions keep their addresses), and
// the save and the reload of the definitions file (a reload that fails keeps the definitions).
#pragma once

#include <string>

#include "platform/wxString.h"

class TXMLElement;

// Appended to the parts element, named "newActionPart" with the group.
TXMLElement* AddActionPartDefinition(TXMLElement& parts, const std::string& group);
bool RemoveActionPartDefinition(TXMLElement& parts, const TXMLElement* part);
// Swaps the part with the nearest one before (after) it in the same group; false when none.
bool MoveActionPartDefinition(TXMLElement& parts, const TXMLElement* part, bool up);
// The document and its templates through a temporary file; false when the file was not replaced.
bool SaveActionPartDefinitions(const wxString& path);
// Reads the file into new lists and takes them only when the whole file read.
bool ReloadActionPartDefinitions(const wxString& path);
