// AudioBusCommands: the add and delete functions of the audio-bus trees: a pop-up menu of the
// bus types that fit the row (mixer buses or containers), each creating a typed, named bus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"

class BaseContainer;

struct AudioBusMenuEntry {
    std::string label;
    std::function<void()> create;
};

// Empty unless the child table is 37 (AudioBusses). nodeField is the field the tree row lists.
std::vector<AudioBusMenuEntry> AudioBusMenuEntries(const TQelObjRef& object, int32_t childTable,
                                                   int32_t nodeField);
// Opens the entries as a pop-up menu of the root at the mouse position.
void AddAudioBus(const TQelObjRef& object, int32_t childTable, int32_t nodeField, BaseContainer* root);
void CreateMixerBus(int32_t nodeField, const TQelObjRef& object, int32_t type);
void CreateContainerBus(int32_t nodeField, const TQelObjRef& object, int32_t type);
void DeleteAudioBus(const TQelObjRef& object);
