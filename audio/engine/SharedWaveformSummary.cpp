// The summary worker: one thread taking the queued files in turn, and the files whose
// summaries are held, by path, size and modification time.
#include "audio/engine/SharedWaveformSummary.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "audio/engine/CodecLock.h"
#include "audio/engine/WaveformSummary.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"

namespace {

struct FileVersion {
    int64_t size = 0;
    int64_t modified = 0;
    bool operator==(const FileVersion&) const = default;
};

struct HeldSummary {
    FileVersion version;
    std::weak_ptr<SharedWaveformSummary> summary;
};

class SummaryWorker {
public:
    // The codec lock, which the builds take, is made first so that it outlives the worker: the
    // worker is joined only when the program ends, after its current build.
    SummaryWorker() { CodecLock(); }
    ~SummaryWorker() {
        {
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
    }

    std::shared_ptr<const SharedWaveformSummary> Request(const wxString& path) {
        FileStat stat;
        GetFileStat(path, stat);
        const FileVersion version{stat.size, stat.modificationTime};
        std::lock_guard<std::mutex> hold(lock);
        std::erase_if(held, [](const auto& entry) { return entry.second.summary.expired(); });
        HeldSummary& entry = held[path];
        if (auto summary = entry.summary.lock(); summary && entry.version == version) return summary;
        auto summary = std::make_shared<SharedWaveformSummary>();
        entry = {version, summary};
        queue.emplace_back(path, summary);
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
        changed.notify_all();
        return summary;
    }

    void Wait(const SharedWaveformSummary& summary) {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return summary.Ready(); });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [&] { return stopping || !queue.empty(); });
            if (stopping) return;
            auto [path, wanted] = std::move(queue.front());
            queue.pop_front();
            std::shared_ptr<SharedWaveformSummary> summary = wanted.lock();
            if (!summary) continue;
            hold.unlock();
            summary->read = BuildWaveformSummary(path, summary->peaks, summary->levels, summary->sampleRate,
                                                 summary->channels, summary->duration);
            hold.lock();
            summary->ready.store(true, std::memory_order_release);
            // Let go before any waiter runs: a summary that its waiters drop is gone, and the
            // next request reads the file again.
            summary.reset();
            changed.notify_all();
        }
    }

    std::mutex lock;
    std::condition_variable changed;
    std::map<wxString, HeldSummary> held;
    std::deque<std::pair<wxString, std::weak_ptr<SharedWaveformSummary>>> queue;
    bool stopping = false;
    std::thread thread;
};

SummaryWorker& Worker() {
    static SummaryWorker worker;
    return worker;
}

} // namespace

void SharedWaveformSummary::Wait() const {
    if (!Ready()) Worker().Wait(*this);
}

std::shared_ptr<const SharedWaveformSummary> RequestWaveformSummary(const wxString& path) {
    return Worker().Request(ToNativePath(path));
}
