// The picture load queue.
#include "graphics/pictures/TPictureLoadQueue.h"

#include <algorithm>

#include "graphics/pictures/ProfilerSections.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPicturePreloader.h"
#include "platform/ThreadServices.h"

namespace {
// Moves pictures from the caller through reader threads and back to where textures are made. A
// picture waits in pending_ (state 1), is taken by a thread in TakeNext (2), comes back through
// AddDone into done_ (3), and is collected into ready_ (4) for CreateTexture; 5 means it has left
// the queue. pendingMutex_ guards pending_ and doneMutex_ guards done_, while ready_ has no lock
// and so must be used from one thread only. Cancelled pictures that a thread still holds become
// orphans, which the queue deletes itself.
TPictureLoadQueue* installedQueue = nullptr;

// While a thread reads a picture its releaser polls this often.
constexpr int kReleasePollMs = 5;
constexpr int kWaitPollMs = 1;

// Removes the first match only. The result tells callers holding the list's lock whether the
// picture was still there or has moved on.
bool Erase(std::vector<TPictureIO*>& list, TPictureIO* picture) {
    const auto it = std::find(list.begin(), list.end(), picture);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// State 4 is left out: such a picture is in ready_, where no thread takes it.
bool InPipeline(int32_t state) {
    return state >= 1 && state <= 3;
}
} // namespace

TPictureLoadQueue* GetPictureLoadQueue() {
    return installedQueue;
}
void SetPictureLoadQueue(TPictureLoadQueue* queue) {
    installedQueue = queue;
}

TPictureLoadQueue::TPictureLoadQueue() = default;

TPictureLoadQueue::~TPictureLoadQueue() {
    // All threads are told to stop before the first wait, so they wind down together instead of
    // one after another.
    for (auto& thread : threads_)
        thread->Stop();
    for (auto& thread : threads_)
        thread->Wait();
    // Orphans are read by now; they leave the pipeline before they go.
    for (TPictureIO* orphan : orphans_) {
        orphan->SetPreloadState(0);
        delete orphan;
    }
    // The thread objects go after the orphans, whose preloader pointers may still refer to them.
    threads_.clear();
    if (installedQueue == this) installedQueue = nullptr;
}

void TPictureLoadQueue::StartThreads(int32_t count, int32_t blockSize) {
    for (int32_t k = 0; k < count; ++k) {
        // The last argument counts down: three threads get 2, 1 and 0.
        threads_.push_back(std::make_unique<TPicturePreloader>(*this, blockSize, count - 1 - k));
        threads_.back()->Run();
    }
}

void TPictureLoadQueue::Add(TPictureIO* picture) {
    // A texture found in the cache leaves nothing to read, so the picture is never queued.
    if (picture->TakeFromCache()) return;
    picture->TakeEnginePathForm();
    {
        TMutexLock lock(pendingMutex_);
        picture->SetCancelRequested(false);
        // Set under the lock and before the push: once a thread can see the picture it may set
        // state 2, which a later write would overwrite.
        picture->SetPreloadState(1);
        pending_.push_back(picture);
    }
    SignalWork();
}

void TPictureLoadQueue::AddMany(std::vector<TPictureIO*> pictures) {
    {
        // One lock for the whole batch: no thread takes a picture from it until all are queued,
        // and a single signal then wakes the waiting threads.
        TMutexLock lock(pendingMutex_);
        for (TPictureIO* picture : pictures) {
            if (picture->TakeFromCache()) continue;
            picture->TakeEnginePathForm();
            picture->SetPreloadPriority(kPriorityBatch);
            picture->SetCancelRequested(false);
            picture->SetPreloadState(1);
            pending_.push_back(picture);
        }
    }
    SignalWork();
}

void TPictureLoadQueue::WaitForWork(int32_t milliseconds) {
    std::unique_lock lock(workMutex_);
    const uint64_t seen = workGeneration_;
    // The generation tells a real signal from a spurious wake-up. Only signals after entry count;
    // otherwise the timeout ends the wait.
    workArrived_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                          [&] { return workGeneration_ != seen; });
}

void TPictureLoadQueue::SignalWork() {
    {
        std::lock_guard lock(workMutex_);
        ++workGeneration_;
    }
    workArrived_.notify_all();
}

void TPictureLoadQueue::MoveToFront(TPictureIO* picture) {
    TMutexLock lock(pendingMutex_);
    // Does nothing when a thread has already taken the picture.
    if (!Erase(pending_, picture)) return;
    picture->SetPreloadPriority(kPriorityFront);
    // Position matters besides priority: TakeNext keeps the first of equal priorities, so the
    // picture moved last is read first.
    pending_.insert(pending_.begin(), picture);
}

void TPictureLoadQueue::SetPriority(TPictureIO* picture, int32_t priority) {
    // The lock keeps a priority from changing while TakeNext compares them. The list order stays
    // as it is.
    TMutexLock lock(pendingMutex_);
    picture->SetPreloadPriority(priority);
}

bool TPictureLoadQueue::RemovePending(TPictureIO* picture) {
    TMutexLock lock(pendingMutex_);
    return Erase(pending_, picture);
}

size_t TPictureLoadQueue::GetPendingCount() {
    TMutexLock lock(pendingMutex_);
    return pending_.size();
}

void TPictureLoadQueue::CancelMany(std::vector<TPictureIO*>& pictures) {
    TMutexLock lock(pendingMutex_);
    if (std::none_of(pictures.begin(), pictures.end(),
                     [](TPictureIO* picture) { return InPipeline(picture->GetPreloadState()); }))
        return;
    // TakeNext needs the same lock, so no picture can go from state 1 to 2 between this loop and
    // the next.
    for (TPictureIO* picture : pictures)
        if (picture->GetPreloadState() == 1) {
            Erase(pending_, picture);
            picture->SetPreloadState(5);
        }
    // A picture taken by a thread stays in state 2 until the thread hands it on: the state
    // cannot change between this test and the hand-over to the orphans.
    for (auto it = pictures.begin(); it != pictures.end();) {
        if ((*it)->GetPreloadState() == 2) {
            // Ownership passes to the queue, so the picture must come from new and the caller must
            // not touch it again. Of pictures in states 1, 2 and 3, the caller's list keeps the
            // first and third.
            orphans_.push_back(*it);
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
}

TPictureIO* TPictureLoadQueue::TakeNext() {
    if (suspended_) return nullptr;
    TMutexLock lock(pendingMutex_);
    if (pending_.empty()) return nullptr;
    auto chosen = pending_.begin();
    // A default priority at the front is taken at once, in order of arrival. Otherwise the lowest
    // number wins: with 999, 999, -1 the third picture is taken.
    if ((*chosen)->GetPreloadPriority() != kPriorityDefault) {
        int32_t best = 9999999;
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if ((*it)->GetPreloadPriority() < best) {
                best = (*it)->GetPreloadPriority();
                chosen = it;
            }
    }
    TPictureIO* picture = *chosen;
    pending_.erase(chosen);
    picture->SetPreloadState(2);
    return picture;
}

void TPictureLoadQueue::AddDone(TPictureIO* picture) {
    TMutexLock lock(doneMutex_);
    // State and list change under one lock, so RemovePicture can test both together.
    picture->SetPreloadState(3);
    done_.push_back(picture);
}

std::vector<TPictureIO*>& TPictureLoadQueue::CollectDone(std::vector<TPictureIO*>& out) {
    // Orphans are set aside because RemoveDone may take the thread's mutex, which must not be
    // taken while the done mutex is held.
    std::vector<TPictureIO*> finished;
    {
        TMutexLock lock(doneMutex_);
        for (TPictureIO* picture : done_) {
            picture->SetPreloadState(4);
            if (Erase(orphans_, picture))
                finished.push_back(picture);
            else
                out.push_back(picture);
        }
        done_.clear();
    }
    for (TPictureIO* orphan : finished) {
        // The thread has to forget the orphan before it is deleted, or it would keep a dangling
        // pointer.
        if (TPicturePreloader* thread = orphan->GetPreloader()) thread->RemoveDone(orphan);
        orphan->SetPreloadState(5);
        delete orphan;
    }
    return out;
}

void TPictureLoadQueue::FinishPreloaded(TPictureIO* picture) {
    // Comes before the pointer is cleared, since it is the only way to the thread here.
    if (TPicturePreloader* thread = picture->GetPreloader()) thread->RemoveDone(picture);
    picture->SetPreloader(nullptr);
    picture->SetPreloadState(5);
}

void TPictureLoadQueue::TakeOutOfReady(TPictureIO* picture) {
    // Loops so that a picture listed more than once leaves no entry behind.
    while (Erase(ready_, picture)) {
        picture->SetPreloadState(5);
        if (TPicturePreloader* thread = picture->GetPreloader()) thread->RemoveDone(picture);
    }
}

void TPictureLoadQueue::RemovePicture(TPictureIO* picture) {
    // Follows the picture through the stages in order: ready, pending, in a thread's hands, done.
    // The caller is blocked for as long as a thread still holds it.
    TakeOutOfReady(picture);
    const int32_t state = picture->GetPreloadState();
    if (!InPipeline(state)) return;
    if (state == 1) {
        TMutexLock lock(pendingMutex_);
        // A thread may have taken it meanwhile; then it is waited for below.
        if (Erase(pending_, picture)) {
            picture->SetPreloadState(5);
            return;
        }
    }
    while (picture->GetPreloadState() == 2) {
        // Asks a thread that is waiting for memory to give up the read, which would otherwise
        // prolong this wait.
        picture->SetCancelRequested(true);
        SleepMilliseconds(kReleasePollMs);
    }
    bool removed = false;
    {
        TMutexLock lock(doneMutex_);
        // If the picture is not in state 3 after the wait, there is nothing to take from done_.
        removed = picture->GetPreloadState() == 3 && Erase(done_, picture);
    }
    // A thread takes its own mutex before the done mutex: never the other way round.
    if (removed) {
        if (TPicturePreloader* thread = picture->GetPreloader()) thread->RemoveDone(picture);
        picture->SetPreloadState(5);
    }
}

void TPictureLoadQueue::CollectReady() {
    CollectDone(ready_);
}

bool TPictureLoadQueue::CreateNextReady(int32_t msSinceFrameStart) {
    if (ready_.empty()) return false;
    TPictureIO* picture = ready_.front();
    // Makes at most one texture per call, leaving the pace to the caller. True means that a
    // picture was taken from the list; the time passed in only labels the profiler section.
    ready_.erase(ready_.begin());
    const std::string name = "create from preloader " + std::to_string(msSinceFrameStart) + " ";
    ProfilerBeginSection(PROFILE_PICTURES, name.c_str(), kProfilerOwnSlot, picture->GetPathRef().CStr());
    picture->CreateTexture(false);
    ProfilerEndSection(PROFILE_PICTURES, kProfilerOwnSlot);
    return true;
}

bool TPictureLoadQueue::UploadNext(int32_t msSinceFrameStart) {
    // The done list is looked at only when ready_ has run out, which saves taking its lock on the
    // other calls.
    if (ready_.empty()) CollectReady();
    return CreateNextReady(msSinceFrameStart);
}

void TPictureLoadQueue::CreateReadyOf(const TPicturePreloader* thread) {
    // The index stays put after an erase because the next picture has moved into that place.
    for (size_t i = 0; i < ready_.size();) {
        TPictureIO* picture = ready_[i];
        if (picture->GetPreloader() == thread) {
            ready_.erase(ready_.begin() + int64_t(i));
            ProfilerBeginSection(PROFILE_PICTURES, "create ", kProfilerOwnSlot, picture->GetPathRef().CStr());
            picture->CreateTexture(false);
            ProfilerEndSection(PROFILE_PICTURES, kProfilerOwnSlot);
        } else {
            ++i;
        }
    }
}

bool TPictureLoadQueue::WaitFor(TPictureIO* picture, bool keepPixels) {
    if (picture->GetPreloadState() == 1) {
        TMutexLock lock(pendingMutex_);
        // No thread has started on it, so waiting would gain nothing: state 0 and false leave the
        // loading to the caller.
        if (Erase(pending_, picture)) {
            picture->SetPreloadState(0);
            return false;
        }
    }
    ProfilerBeginSection(PROFILE_PICTURES, "wait for thread:", kProfilerOwnSlot,
                         picture->GetPathRef().CStr());
    for (;;) {
        const int32_t state = picture->GetPreloadState();
        if (state == 4) break;
        // The picture has left the pipeline without becoming ready, so there is nothing to wait
        // for.
        if (state != 2 && state != 3) {
            ProfilerEndSection(PROFILE_PICTURES, kProfilerOwnSlot);
            return false;
        }
        // Turns state 3 into 4. Without this the loop would never end, as the threads themselves
        // only bring a picture to 3.
        CollectReady();
        // A blocked thread finishes this picture only once its earlier pictures have textures.
        if (TPicturePreloader* thread = picture->GetPreloader(); thread && thread->IsBlocked())
            CreateReadyOf(thread);
        // Sleeps only while the thread is still reading; a picture just collected goes straight on
        // to its texture.
        if (picture->GetPreloadState() == 2) SleepMilliseconds(kWaitPollMs);
    }
    // Collecting put it into ready_; left there, it would get a texture a second time from
    // CreateNextReady.
    Erase(ready_, picture);
    ProfilerBeginSection(PROFILE_PICTURES, "create ", kProfilerOwnSlot, picture->GetPathRef().CStr());
    picture->CreateTexture(keepPixels);
    ProfilerEndSection(PROFILE_PICTURES, kProfilerOwnSlot);
    // Closes the outer waiting section; the call before closed the nested one around the texture.
    ProfilerEndSection(PROFILE_PICTURES, kProfilerOwnSlot);
    return true;
}
