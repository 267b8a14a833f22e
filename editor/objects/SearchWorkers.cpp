/*
 * Runs the project search and the upkeep of the Lua symbol index on two worker threads. Index
 * requests are filled with copied texts by the caller, queued, and applied one at a time by the
 * index worker. The search worker takes the latest query, empties the old results, runs it and
 * publishes the hits, which the caller then fetches with TakeSearchResults. Both threads share one
 * state object, in which separate mutexes guard the requests, the index, the query and the
 * results. Stopping joins both threads before the leftover state is cleared.
 */
#include "editor/objects/SearchWorkers.h"

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/FoldedProjectTexts.h"
#include "editor/objects/LuaSymbolIndex.h"
#include "editor/objects/ProjectSearch.h"
#include "editor/objects/SearchHit.h"
#include "lua/ObjectPaths.h"
#include "platform/Event.h"
#include "platform/PathFunctions.h"
#include "platform/PostedEvents.h"
#include "platform/TMutex.h"
#include "platform/ThreadServices.h"
#include "platform/wxThread.h"
#include "script/commands/ProjectAccessLock.h"

namespace {

// Marks a request in the table part of its id as a rebuild of the whole index instead of an update
// of one document.
constexpr int32_t kRebuildTable = -2;
constexpr int32_t kLuaScriptPart = 138;
constexpr int kWorkerPauseMs = 5;
// Posted to no handler: the post only wakes the main loop, whose next paint shows the results.
constexpr uint32_t kEventSearchResultsReady = 39;

// An index request with the texts it needs, copied on the main thread.
struct IndexRequest {
    TObjectId id;
    // Made on the main thread: id texts come from a ring of buffers that only it may use.
    wxString documentName;
    bool isLua = false;
    std::string text;
    std::vector<LuaIndexDocumentText> documents; // a rebuild's
    wxString projectFolder;
};

// Where the project read scope and resultMutex are both needed, the scope is entered first; keep
// that order, since the opposite one could deadlock.
struct SearchWorkerState {
    TMutex requestMutex;
    std::deque<IndexRequest> requests;
    TSemaphore indexSemaphore;
    TMutex indexMutex;
    LuaSymbolIndex index;
    TMutex queryMutex;
    std::string query;
    // Atomic because a running query polls it between objects without taking queryMutex.
    std::atomic<bool> newQuery{false};
    TSemaphore searchSemaphore;
    // The search worker's own: read again after each change, not for each query.
    FoldedProjectTexts folded;
    TMutex resultMutex;
    SearchHit results;
    bool resultsReady = false;
    std::atomic<bool> stop{false};
};

SearchWorkerState& Workers() {
    static SearchWorkerState state;
    return state;
}

std::string ScriptText(const TQelObjRef& object, int32_t field) {
    wxString text = object.GetString(field);
    // Stored scripts mark line breaks with "<br/>": "a<br/>b" becomes two lines, so line numbers
    // can be counted in the text.
    text.Replace(u"<br/>", u"\n");
    return text.ToUtf8();
}

// The text of a script, or of an action part that runs Lua; false for anything else.
bool LuaTextOf(const TQelObjRef& object, std::string& text) {
    if (!object.IsSet()) return false;
    if (object.GetId().table == TableId::Scripts) {
        text = ScriptText(object, XmlId::ScriptScript);
        return true;
    }
    if (object.GetId().table == TableId::ActionParts &&
        object.GetInt(XmlId::ActionPartCommand) == kLuaScriptPart) {
        text = ScriptText(object, XmlId::ActionPartString);
        return true;
    }
    return false;
}

void CollectRebuildTexts(TQuelvarine& project, IndexRequest& request) {
    for (int32_t table : {int32_t(TableId::Scripts), int32_t(TableId::ActionParts)}) {
        if (!project.GetTable(table)) continue;
        std::vector<TQelObjRef> objects;
        project.GetObjects(table, objects, true);
        for (const TQelObjRef& object : objects) {
            std::string text;
            if (LuaTextOf(object, text))
                request.documents.push_back({object.GetId().ToText(), std::move(text)});
        }
    }
    // A loaded project's file name is relative: the load opens it from the working folder,
    // which it made the project's folder first.
    if (project.HasFileName()) request.projectFolder = AbsoluteFolderOf(project.GetFileName());
}

void HandleIndexRequest(IndexRequest& request) {
    SearchWorkerState& workers = Workers();
    // Held for the whole rebuild or update, so a Lua query waits here instead of seeing a
    // half-built index.
    const TMutexLock locked(workers.indexMutex);
    if (request.id.table == kRebuildTable)
        workers.index.Rebuild(request.documents, request.projectFolder);
    else
        workers.index.UpdateDocument(request.documentName, request.isLua, request.text);
}

void RunIndexWorker() {
    SearchWorkerState& workers = Workers();
    while (!workers.stop) {
        workers.indexSemaphore.Wait();
        std::unique_ptr<IndexRequest> request;
        {
            // The lock covers only the removal from the queue, so new requests can be queued while
            // a long rebuild runs. One request is taken per wake, matching the one signal given
            // per push.
            const TMutexLock locked(workers.requestMutex);
            if (!workers.requests.empty()) {
                request = std::make_unique<IndexRequest>(std::move(workers.requests.front()));
                workers.requests.pop_front();
            }
        }
        if (request) HandleIndexRequest(*request);
        SleepMilliseconds(kWorkerPauseMs);
    }
    // The index is emptied when the worker ends, so after a restart it needs a new rebuild
    // request.
    const TMutexLock locked(workers.indexMutex);
    workers.index.Clear();
}

// Hits hold handles: they are let go inside a read scope.
void DropHits(std::vector<std::unique_ptr<SearchHit>>& hits) {
    const ProjectReadScope reading;
    hits.clear();
}

std::vector<std::unique_ptr<SearchHit>> RunQuery(const std::string& query) {
    SearchWorkerState& workers = Workers();
    TQuelvarine* project = GetEditorGame();
    if (!project) return {};
    // Both prefixes are five characters long and differ at position 1: "ldef:Foo" looks up "Foo"
    // with definitions true, "lref:Foo" with false. Lua queries take no cancel test, so a newer
    // query is noticed only after they return.
    if (query.rfind("ldef:", 0) == 0 || query.rfind("lref:", 0) == 0)
        return RunLuaQuery(*project, query.substr(5), query[1] == 'd', workers.index, workers.indexMutex);
    return RunObjectQuery(
        *project, query, [&workers] { return workers.newQuery.load(); }, workers.folded);
}

void Publish(std::vector<std::unique_ptr<SearchHit>>& hits) {
    SearchWorkerState& workers = Workers();
    const ProjectReadScope reading;
    const TMutexLock locked(workers.resultMutex);
    for (std::unique_ptr<SearchHit>& hit : hits)
        PublishSearchHit(workers.results, std::move(hit));
    hits.clear();
    // Set even when there are no hits, so that the reader also learns of a search that found
    // nothing.
    workers.resultsReady = true;
    PostEvent(nullptr, Event(kEventSearchResultsReady));
}

void RunSearchWorker() {
    SearchWorkerState& workers = Workers();
    while (!workers.stop) {
        workers.searchSemaphore.Wait();
        std::string query;
        {
            const TMutexLock locked(workers.queryMutex);
            // Flag and text are read under one lock, so they belong together. An empty query
            // leaves newQuery set: a search that was running sees it and drops its hits, and no
            // new search starts.
            if (workers.newQuery && !workers.query.empty()) {
                workers.newQuery = false;
                query = workers.query;
            }
        }
        if (query.empty()) {
            SleepMilliseconds(kWorkerPauseMs);
            continue;
        }
        {
            // The old hits go before the query starts, so they never mix with the new ones in the
            // groups.
            const ProjectReadScope reading;
            const TMutexLock locked(workers.resultMutex);
            workers.results.children.clear();
        }
        std::vector<std::unique_ptr<SearchHit>> hits = RunQuery(query);
        // These hits may be incomplete, since the query stops early when a newer one arrives. The
        // signal for the newer query was given or is about to be, so the next Wait returns for it.
        if (workers.newQuery) {
            DropHits(hits);
            continue;
        }
        Publish(hits);
        SleepMilliseconds(kWorkerPauseMs);
    }
}

class SearchWorkerThread : public wxThread {
public:
    explicit SearchWorkerThread(void (*body)()) : body(body) {}
    void Entry() override { body(); }

private:
    void (*body)();
};

// Empty while the workers are stopped; SearchWorkersRunning relies on this.
std::unique_ptr<SearchWorkerThread>& SearchThread() {
    static std::unique_ptr<SearchWorkerThread> thread;
    return thread;
}

std::unique_ptr<SearchWorkerThread>& IndexThread() {
    static std::unique_ptr<SearchWorkerThread> thread;
    return thread;
}

} // namespace

// Reads the texts here, on the calling thread, so that the index worker never touches the project.
// Ids from tables other than scripts and action parts are ignored, apart from the rebuild mark.
void QueueIndexRequest(const TObjectId& id) {
    IndexRequest request;
    request.id = id;
    if (id.table == kRebuildTable) {
        if (TQuelvarine* project = GetEditorGame()) CollectRebuildTexts(*project, request);
    } else if (id.table == TableId::Scripts || id.table == TableId::ActionParts) {
        TQelObjRef object;
        if (TQuelvarine* project = GetEditorGame()) project->GetObject(id, object);
        // An action part that no longer runs Lua is still sent, with isLua false and an empty
        // text, so the index hears of the change.
        request.isLua = LuaTextOf(object, request.text);
        request.documentName = id.ToText();
    } else {
        return;
    }
    SearchWorkerState& workers = Workers();
    {
        const TMutexLock locked(workers.requestMutex);
        workers.requests.push_back(std::move(request));
    }
    workers.indexSemaphore.Signal();
}

bool StartSearchWorkers() {
    if (SearchWorkersRunning()) return true;
    SearchWorkerState& workers = Workers();
    // Must be cleared before the threads run, or their loops would end at once.
    workers.stop = false;
    SearchThread() = std::make_unique<SearchWorkerThread>(RunSearchWorker);
    IndexThread() = std::make_unique<SearchWorkerThread>(RunIndexWorker);
    const bool started = SearchThread()->Run() && IndexThread()->Run();
    if (!started) StopSearchWorkers();
    return started;
}

void StopSearchWorkers() {
    SearchWorkerState& workers = Workers();
    // Set before the signals, so that a worker woken by them finds it at its next loop test and
    // does not wait again.
    workers.stop = true;
    workers.searchSemaphore.Signal();
    workers.indexSemaphore.Signal();
    // A query in progress watches newQuery and not stop, so the join can last until it finishes.
    // Once both threads have ended, the folded texts can be replaced without a lock.
    for (std::unique_ptr<SearchWorkerThread>* thread : {&SearchThread(), &IndexThread()})
        if (*thread) {
            (*thread)->Wait();
            thread->reset();
        }
    {
        const TMutexLock locked(workers.requestMutex);
        workers.requests.clear();
    }
    // A load replaces the project while the workers are stopped.
    workers.folded = FoldedProjectTexts();
    const TMutexLock locked(workers.resultMutex);
    workers.results.children.clear();
    workers.resultsReady = false;
}

bool SearchWorkersRunning() {
    return SearchThread() != nullptr;
}

// Only the latest query is kept. If "a", "ab" and "abc" come in quickly, the worker may run just
// "abc"; the spare wakes find newQuery clear and do nothing.
void StartProjectSearch(const std::string& query) {
    SearchWorkerState& workers = Workers();
    {
        const TMutexLock locked(workers.queryMutex);
        workers.query = query;
        workers.newQuery = true;
    }
    workers.searchSemaphore.Signal();
}

// Each published result is handed out once; further calls return false until the next one. The
// visit runs under resultMutex, which keeps the tree still but makes the search worker wait, so it
// should be short and keep no reference to the root.
bool TakeSearchResults(const std::function<void(const SearchHit& root)>& visit) {
    SearchWorkerState& workers = Workers();
    const TMutexLock locked(workers.resultMutex);
    if (!workers.resultsReady) return false;
    workers.resultsReady = false;
    visit(workers.results);
    return true;
}

// Hold this while using GetLuaSymbolIndex, because the index worker changes the index under the
// same mutex.
TMutex& GetLuaIndexMutex() {
    return Workers().indexMutex;
}

LuaSymbolIndex& GetLuaSymbolIndex() {
    return Workers().index;
}
