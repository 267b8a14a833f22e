// Container patterns of the build rules ("Scene<3c>.qs", "Lang_<n>.qt"): codes in angle
// brackets expanded per object, and the description of the first object named into each
// container, which the build report lists.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Codes: '<', an optional width digit, a letter, '>'. c: the rule's counter (raised by each
// expansion), i: the object's id, n: the object's name reduced to ASCII letters and digits.
// An unknown letter is dropped with its '<' and width.
std::string ExpandContainerName(const std::string& pattern, const std::string& objectName, int32_t objectId);

// The counter of code c; the build sets it to -1 at the start of each rule.
void ResetContainerCounter();

// Container name to "<id> <name>" of the first object expanded into it; emptied per build.
std::map<std::string, std::string>& ContainerDescriptions();
