// A preloader thread.
#include "graphics/pictures/TPicturePreloader.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/pictures/ProfilerSections.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "platform/ThreadServices.h"

// Runs the reading half of preloading: Entry takes pictures from the shared queue, decodes each
// into this thread's own block and reports it both in done_ and to the queue. The block works as a
// bump allocator: used only grows, and WaitForRoom sets it back to zero once done_ is empty. Other
// threads empty done_ through RemoveDone or Stop, so mutex_ guards that list, while stop_ and
// blocked_ are atomics.
TPicturePreloader::TPicturePreloader(TPictureLoadQueue& queue, int32_t blockSize, int32_t index)
    : index_(index), queue_(queue), blockSize_(blockSize) {
    block_.data = static_cast<uint8_t*>(std::malloc(size_t(std::max(blockSize_, 0))));
    block_.capacity = block_.data ? blockSize_ : 0;
}

TPicturePreloader::~TPicturePreloader() {
    std::free(block_.data);
}

void TPicturePreloader::RemoveDone(TPictureIO* picture) {
    TMutexLock lock(mutex_);
    const auto it = std::find(done_.begin(), done_.end(), picture);
    if (it != done_.end()) done_.erase(it);
}

void TPicturePreloader::Stop() {
    stop_ = true;
    queue_.SignalWork();
    TMutexLock lock(mutex_);
    done_.clear();
}

bool TPicturePreloader::HasDone() {
    TMutexLock lock(mutex_);
    return !done_.empty();
}

bool TPicturePreloader::WaitForRoom(TPictureIO& picture, int64_t bytes) {
    // With capacity 1000000 and 800000 used, a 256x256 picture needs 262144 bytes and has to wait.
    if (block_.capacity - block_.used >= bytes) return true;
    blocked_ = 1;
    // The pixels of every picture read so far live in the block until their textures exist.
    while (HasDone()) {
        if (picture.IsCancelRequested()) {
            blocked_ = 0;
            return false;
        }
        ProfilerBeginSection(PROFILE_BLOCKED, "Blocked", index_);
        SleepMilliseconds(kPollMs);
        ProfilerEndSection(PROFILE_BLOCKED, index_);
    }
    // Only this thread adds to done_, so the list stays empty from the last HasDone to this reset.
    block_.used = 0;
    blocked_ = 0;
    return true;
}

void TPicturePreloader::Entry() {
    while (!stop_) {
        TPictureIO* picture = queue_.TakeNext();
        if (!picture) {
            ProfilerBeginSection(PROFILE_WAIT, "Wait", index_);
            queue_.WaitForWork(kIdleWaitMs);
            ProfilerEndSection(PROFILE_WAIT, index_);
            continue;
        }
        ProfilerBeginSection(PROFILE_READING, "Reading: ", index_, picture->GetPathRef().CStr());
        picture->SetMemoryBlock(&block_);
        picture->SetPreloader(this);
        const auto [width, height] = picture->OpenForPreload(picture->GetPath());
        ProfilerEndSection(PROFILE_READING, index_);
        if (width != -1) {
            // Four bytes per pixel, widened to 64 bits first: 32768x32768 needs 4294967296 bytes.
            const int64_t bytes = int64_t(width) * height * 4;
            if (!WaitForRoom(*picture, bytes)) {
                // The releaser may delete the picture once the state is 5.
                picture->CloseReader();
                picture->SetMemoryBlock(nullptr);
                picture->SetPreloader(nullptr);
                picture->SetPreloadState(5);
                // Skips the done lists, so they never hold a pointer to a picture that may already
                // be deleted.
                continue;
            }
            picture->ReadData(index_);
            // AllocatePixels may have grown the block; only pictures with pixels take room.
            if (picture->GetPixels()) block_.used += picture->GetPixelWidth() * picture->GetPixelHeight() * 4;
        }
        // Pictures that failed to open (width -1) are reported too. RemoveDone cannot run between
        // the two additions.
        TMutexLock lock(mutex_);
        done_.push_back(picture);
        queue_.AddDone(picture);
    }
}
