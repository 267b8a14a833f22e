// Which groups of controls the bus page shows for each kind of bus. The four volume buses that
// every game has show their title only.
#pragma once

#include <cstdint>
#include <string>

enum BusPageGroup : uint32_t {
    kGroupTitle = 1u << 0,
    kGroupWaveform = 1u << 1,
    kGroupFile = 1u << 2,
    kGroupStrip = 1u << 3,
    kGroupOutput = 1u << 4,
    kGroupLoop = 1u << 5,
    kGroupEq = 1u << 6,
    kGroupGenerator = 1u << 7,
    kGroupEffect = 1u << 8,
    kGroupRandom = 1u << 9,
    kGroupSwitch = 1u << 10,
    kGroupSync = 1u << 11,
    kGroupContent = 1u << 12,
    kGroupNewBlendTrack = 1u << 13,
    kGroupNewAutomation = 1u << 14,
    kGroupNewSend = 1u << 15,
    kGroupChildPreview = 1u << 16,
};

// The groups for a bus of the kind with the name; an unknown kind shows the title only.
uint32_t VisibleBusPageGroups(int32_t kind, const std::string& name);
