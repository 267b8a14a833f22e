// ConsoleListings: the developer console's listings of scenes, characters, conditions and
// values with their current run-time state, appended as lines.
#pragma once

#include <vector>

#include "platform/wxString.h"

class TQuelvarine;

void ListScenes(TQuelvarine& project, std::vector<wxString>& lines);
void ListCharacters(TQuelvarine& project, std::vector<wxString>& lines);
void ListConditions(TQuelvarine& project, std::vector<wxString>& lines);
void ListValues(TQuelvarine& project, std::vector<wxString>& lines);
