// UnpackingLeftovers: the hidden folders that an unpacking works in, and what the next project
// load does with those that a killed editor left. A name is made of the owner's part ("." and a
// plug-in's name, or nothing for an object zip), a marker and the six letters or digits that
// made the folder unique, so that a leftover is told from any folder of the user's.
#pragma once

#include <functional>

#include "platform/wxString.h"

// An object zip's or a plug-in's folder while it is unpacked.
inline constexpr char16_t kUnpackingMarker[] = u".unpacking-";
// A plug-in's old folder moved aside while its successor takes its name.
inline constexpr char16_t kReplacedMarker[] = u".replaced-";
inline constexpr size_t kUniqueNameLength = 6;

// Calls found with the path and the owner's name (empty when unnamed) of each folder in the
// folder whose name is the owner's part, the marker and the unique characters: a named owner's
// part when named, else none. Links and files are never taken for such folders.
void ForEachLeftoverFolder(const wxString& folder, const char16_t* marker, bool named,
                           const std::function<void(const wxString& path, const wxString& owner)>& found);
// What killed object zip imports left in the project's folder.
void CleanObjectZipLeftovers(const wxString& projectFolder);
