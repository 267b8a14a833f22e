// SessionFile: which nodes of the object trees are expanded, kept next to the project file
// as "<project>.session": one line of ';'-ended numbers, per table its id, the count of ids
// and the ids ("4;2;17;25;30;0;"), then CR LF.
#pragma once

#include <string>

#include "editor/controls/ExpandedObjectSet.h"
#include "platform/wxString.h"

// The editor-wide table the object trees and lists fill (ExpandedObjectTable); main thread only.
ExpandedNodeTable& ExpandedNodes();

std::string SessionText(const ExpandedNodeTable& table);
// Reads records until no ';'-ended number follows; a record whose count exceeds the numbers
// left takes the ones there. False when the text holds anything else than such records (the
// records read until then are kept).
bool ParseSessionText(const std::string& text, ExpandedNodeTable& table);

// Written when the table holds anything or the file exists already. False when it could
// not be written.
bool WriteSessionFile(const wxString& projectPath, const ExpandedNodeTable& table);
// Empties the table, then fills it from the file; a missing file leaves it empty, a damaged
// one is logged and leaves what was read before the damage.
void ReadSessionFile(const wxString& projectPath, ExpandedNodeTable& table);
