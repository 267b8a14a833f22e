// The event-marker callbacks.
#include "audio/bus/AudioEventListeners.h"

#include <mutex>
#include <utility>
#include <vector>

namespace soundengine {

namespace {
// Keeps token and callback pairs and calls them in the order they were added. One mutex guards the
// list and the token counter, and Notify holds it while the callbacks run. A callback must
// therefore not call Add, Remove or Notify, because the mutex is not recursive.
std::mutex listenersLock;
int nextToken = 1;
std::vector<std::pair<int, AudioEventListeners::Callback>>& Listeners() {
    static std::vector<std::pair<int, AudioEventListeners::Callback>> listeners;
    return listeners;
}
} // namespace

int AudioEventListeners::Add(Callback callback) {
    std::lock_guard<std::mutex> guard(listenersLock);
    Listeners().emplace_back(nextToken, std::move(callback));
    return nextToken++;
}

// Waits for a running Notify, so the callback is no longer in use once this returns. An unknown
// token removes nothing.
void AudioEventListeners::Remove(int token) {
    std::lock_guard<std::mutex> guard(listenersLock);
    std::erase_if(Listeners(), [token](const auto& entry) { return entry.first == token; });
}

void AudioEventListeners::Notify(const TQelObjRef& linked) {
    std::lock_guard<std::mutex> guard(listenersLock);
    for (const auto& [token, callback] : Listeners())
        callback(linked);
}

} // namespace soundengine
