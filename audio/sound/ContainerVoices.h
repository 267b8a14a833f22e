// The voices of started audio containers, and those finished and waiting to be deleted on
// the main thread. Lock order: ContainerVoicesLock before RetiredVoicesLock.
#pragma once

#include <vector>

class TMutex;

namespace soundengine {

class AudioVoice;

std::vector<AudioVoice*>& ContainerVoices();
TMutex& ContainerVoicesLock();
std::vector<AudioVoice*>& RetiredVoices();
TMutex& RetiredVoicesLock();

// Updates the container voices that render on the calling thread's side (main: those with
// generator buses; audio: the others) and retires those that finished.
void UpdateContainerVoices(bool mainThread);
// The main thread's per-frame step for voices whose trees run script code.
void CollectFinishedVoices();
// Deletes every container voice (shutdown, loading mixers).
void DeleteContainerVoices();

} // namespace soundengine
