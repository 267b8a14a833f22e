// The graphics tools' shared memory, emptied when the editor announces a new game.
#include "editor/canvas/GraphicsToolMemory.h"

#include "editor/objects/TQelLink.h"
#include "platform/EventHandler.h"

namespace {
uint64_t OverrideKey(const TObjectId& id) {
    return uint64_t(uint32_t(id.id)) << 32 | uint32_t(id.table);
}

// Told of every new game through a link on all tables; lives as long as the process.
class ProjectReplacedWatcher : public EventHandler {
public:
    ProjectReplacedWatcher() {
        link.SetTable(kLinkAllTables, nullptr);
        link.receivers[0] = this;
        link.SetActive(true);
    }
    bool HandleEvent(Event*) override {
        GraphicsToolMemory::Clear();
        return false;
    }

private:
    TQelLink link;
};

struct SharedMemory {
    std::unordered_map<uint32_t, TGraphicsItemState> itemStates;
    std::unordered_map<uint64_t, TVisibilityOverride> overrides;
    ProjectReplacedWatcher watcher;
};

SharedMemory& Memory() {
    // Never destroyed: tools that outlive static destruction still find it.
    static SharedMemory* memory = new SharedMemory;
    return *memory;
}
} // namespace

std::unordered_map<uint32_t, TGraphicsItemState>& GraphicsToolMemory::ItemStates() {
    return Memory().itemStates;
}

std::unordered_map<uint64_t, TVisibilityOverride>& GraphicsToolMemory::Overrides() {
    return Memory().overrides;
}

TGraphicsItemState* GraphicsToolMemory::FindItemState(const TObjectId& id) {
    auto it = ItemStates().find(uint32_t(id.ToPacked()));
    return it == ItemStates().end() ? nullptr : &it->second;
}

TGraphicsItemState& GraphicsToolMemory::ItemState(const TObjectId& id) {
    return ItemStates()[uint32_t(id.ToPacked())];
}

TVisibilityOverride* GraphicsToolMemory::FindOverride(const TObjectId& id) {
    auto it = Overrides().find(OverrideKey(id));
    return it == Overrides().end() ? nullptr : &it->second;
}

TVisibilityOverride& GraphicsToolMemory::AddOverride(const TObjectId& id) {
    return Overrides()[OverrideKey(id)];
}

void GraphicsToolMemory::RemoveOverride(const TObjectId& id) {
    Overrides().erase(OverrideKey(id));
}

void GraphicsToolMemory::Clear() {
    ItemStates().clear();
    Overrides().clear();
}
