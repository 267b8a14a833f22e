// Pushing and taking engine events.
#include "runtime/control/TEngineEvents.h"

void TEngineEvents::Push(const wxString& name, const wxString& data) {
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back({name, data});
}

std::vector<TEngineEvent> TEngineEvents::TakeAll() {
    std::vector<TEngineEvent> taken;
    std::lock_guard<std::mutex> lock(mutex);
    // The swap leaves the queue empty and copies no event, so pushing threads wait only briefly.
    taken.swap(queue);
    return taken;
}
