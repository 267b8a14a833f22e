// PathRelocation: the file paths of a set of objects and of every object they own, at any
// depth and each object once (an ownership cycle ends), and the command strings that replace
// the start of those paths.
#pragma once

#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

// The given objects, then what they own, each once, in the order they are reached.
std::vector<TQelObjRef> CollectRelocationObjects(const std::vector<TQelObjRef>& given);
// Path fields, sprite paths (native form), sprite list, path list and text list sound paths.
std::vector<std::string> CollectRelocationPaths(const std::vector<TQelObjRef>& objects);
// One setValue per value that changes: path fields and sprites in native form, list entries
// as stored but for the replaced start.
std::vector<wxString> RelocationCommands(const std::vector<TQelObjRef>& objects, const std::string& search,
                                         const std::string& replace);
