// The visibility table of the bus page.
#include "editor/audio/BusPageGroups.h"

#include <iterator>

#include "audio/bus/AudioBus.h"
#include "editor/objects/ShownObjectName.h"

namespace {

// Maps a bus kind to the bit set of control groups its page shows. The table is indexed directly
// by the kind number, so its rows must stay in that order.
constexpr uint32_t kContainerCommon = kGroupTitle | kGroupStrip | kGroupOutput;

// By kind, for an ordinary bus.
constexpr uint32_t kGroupsByKind[] = {
    /* mix */ kContainerCommon | kGroupLoop | kGroupContent | kGroupNewBlendTrack | kGroupNewAutomation |
        kGroupChildPreview,
    /* mixer */ kGroupTitle | kGroupStrip | kGroupEq | kGroupContent | kGroupNewAutomation | kGroupNewSend,
    /* random */ kContainerCommon | kGroupRandom,
    /* sound */ kContainerCommon | kGroupWaveform | kGroupFile | kGroupLoop,
    /* sync */ kContainerCommon | kGroupLoop | kGroupSync | kGroupContent | kGroupNewAutomation,
    /* switch */ kContainerCommon | kGroupSwitch | kGroupContent,
    /* effect */ kGroupTitle | kGroupEffect | kGroupContent,
    /* generator */ kContainerCommon | kGroupLoop | kGroupGenerator,
};

} // namespace

uint32_t VisibleBusPageGroups(int32_t kind, const std::string& name) {
    // A kind such as -1 or 8 has to be caught before it indexes the table.
    if (kind < 0 || kind >= int32_t(std::size(kGroupsByKind))) return kGroupTitle;
    // The name counts for mixers only; a container that bears the same name keeps its groups.
    if (kind == soundengine::kMixerBus && IsBuiltInVolumeBus(name)) return kGroupTitle;
    return kGroupsByKind[kind];
}
