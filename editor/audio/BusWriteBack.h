// Writing the bus page back: the values go into the runtime object, the sound engine writes
// its settings text and linked objects, and two commands store them (after a rename, when a
// sound takes a new file) as one undo step. The page's own change events are swallowed.
#pragma once

#include <string>
#include <vector>

#include "audio/bus/BusSettingsText.h"
#include "platform/wxString.h"

struct AudioBusPageState;
struct BusPageValues;

// "setValue(VAudioBusSettings,'<escaped text>','<bus>')".
wxString BusSettingsCommand(const std::string& settings, const TQelObjRef& bus);
// "setValue(VAudioBusLinkedObjects,{'<ref>',...},'<bus>')".
wxString BusLinkedObjectsCommand(const soundengine::LinkedObjects& linked, const TQelObjRef& bus);

// Runs the commands in order, each only after the one before succeeded; when two or more of
// them entered the undo queue, the first and the last that did are marked as one group, so a
// command that failed or pushed nothing leaves no open group behind. False after a failure.
bool RunCommandsAsOneStep(const std::vector<wxString>& commands);

// Stores the values into the selected bus; nothing without a selected bus.
void WriteBusBack(AudioBusPageState& state, const BusPageValues& values);
