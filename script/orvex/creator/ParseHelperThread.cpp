// The parse helper: one thread and its queue of jobs, made at the first job and kept to the end
// of the process (never destroyed, so that no job meets a queue already gone at exit).
#include "script/orvex/creator/ParseHelperThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/MemoryFunctions.h"

namespace {

struct Helper {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::packaged_task<void()>> jobs;
    bool started = false;

    void Work() {
        // The later half of a game's scripts is parsed here, into this thread's heap.
        AdviseHugePagesForThreadHeap();
        for (;;) {
            std::packaged_task<void()> job;
            {
                std::unique_lock<std::mutex> hold(lock);
                wake.wait(hold, [this] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
};

Helper* Started() {
    static Helper* const helper = [] {
        auto* made = new Helper;
        try {
            std::thread([made] { made->Work(); }).detach();
            made->started = true;
        } catch (const std::system_error&) {
        }
        return made;
    }();
    return helper->started ? helper : nullptr;
}

} // namespace

std::optional<std::future<void>> ParseHelperThread::Run(std::function<void()> job) {
    Helper* helper = Started();
    if (!helper) return std::nullopt;
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    {
        const std::lock_guard<std::mutex> hold(helper->lock);
        helper->jobs.push_back(std::move(task));
    }
    helper->wake.notify_one();
    return done;
}
