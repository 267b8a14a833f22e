// The mixer registry.
#include "audio/bus/MixerRegistry.h"

#include <memory>
#include <mutex>
#include <vector>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/PlayerModeFlag.h"

namespace soundengine {

namespace {
// Recursive: building a mixer may look up its equaliser effect here.
std::recursive_mutex registryLock;
// Owns the mixer and effect nodes and finds them by object id under one lock. In player mode a
// node is built at its first lookup and kept; otherwise a lookup replaces the first node. Callers
// get plain pointers that end with the node.
std::vector<std::unique_ptr<AudioMixer>>& Nodes() {
    static std::vector<std::unique_ptr<AudioMixer>> nodes;
    return nodes;
}
} // namespace

AudioMixer* GetMixer(const TQelObjRef& object) {
    if (object.IsEmpty()) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(registryLock);
    auto& nodes = Nodes();
    const uint32_t id = static_cast<uint32_t>(object.GetId().id);
    // An empty list takes this path in either mode, so the erase below has a node to remove.
    if (PlayerModeFlag() || nodes.empty()) {
        for (const auto& node : nodes)
            if (node->objectId == id) return node.get();
        std::unique_ptr<AudioMixer> built = BuildMixer(object);
        if (!built) return nullptr;
        // The vector holds pointers, so its growth leaves the nodes where they are and earlier
        // results stay valid.
        nodes.push_back(std::move(built));
        return nodes.back().get();
    }
    // Pointers from earlier lookups of this node end here, even if the new build fails.
    nodes.erase(nodes.begin());
    std::unique_ptr<AudioMixer> built = BuildMixer(object);
    if (!built) return nullptr;
    nodes.insert(nodes.begin(), std::move(built));
    return nodes.front().get();
}

void ForEachRegisteredMixer(void (*visit)(AudioMixer&, void*), void* context) {
    // The lock is held during the visits, and visit must not add or remove nodes, as that would
    // break the loop.
    std::lock_guard<std::recursive_mutex> guard(registryLock);
    for (const auto& node : Nodes())
        visit(*node, context);
}

void ClearMixerRegistry() {
    std::lock_guard<std::recursive_mutex> guard(registryLock);
    Nodes().clear();
}

} // namespace soundengine
