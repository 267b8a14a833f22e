// SearchWorkers: the two editor threads of the project search. The index worker keeps the Lua
// symbol index from requests that carry copies of the script texts; the search worker runs
// one query at a time and publishes only the last query's hits, grouped by owner. The main
// thread queues requests, hands over queries and takes the results; the three locks (request
// queue, index, results) are never held two at a time.
#pragma once

#include <functional>
#include <string>

#include "files/TObjectId.h"

class LuaSymbolIndex;
class TMutex;
struct SearchHit;

// Main thread. (-2,-2) rebuilds the index from the whole project; a script or action part
// updates its document; other tables are ignored.
void QueueIndexRequest(const TObjectId& id);
// Creates both semaphores, then starts the search worker and the index worker, once.
bool StartSearchWorkers();
// Sets the stop flag, wakes both workers and waits for them; a search under way ends first.
void StopSearchWorkers();
bool SearchWorkersRunning();
// Main thread: the query the search worker takes at its next wake-up; an empty query
// starts nothing.
void StartProjectSearch(const std::string& query);
// Main thread: when new results are ready, visits their root under the result lock, clears
// the ready flag and answers true.
bool TakeSearchResults(const std::function<void(const SearchHit& root)>& visit);

// Readers of the index (the Lua language services) hold this lock while they read it.
TMutex& GetLuaIndexMutex();
LuaSymbolIndex& GetLuaSymbolIndex();
