// TAnimationFramePicture: frames handed to the picture load queue.
#include "runtime/objects/TAnimationFramePicture.h"

#include "graphics/pictures/TPictureLoadQueue.h"

namespace {

// Hands animation frames to the picture load queue and reorders those already waiting there.
// Preload states 1 to 4 count as queued: QueueForLoading then changes only the order, and
// RaisePriority acts on no other pictures, so it never adds one.
bool Queued(const TPictureIO& picture) {
    const int32_t state = picture.GetPreloadState();
    return state >= 1 && state <= 4;
}

} // namespace

void TAnimationFramePicture::QueueForLoading(int32_t loadOrder) {
    TPictureLoadQueue* queue = GetPictureLoadQueue();
    if (!queue || picture.GetSpriteHandle() || picture.HasFailed() || !picture.GetPathRef().HasText()) return;
    if (Queued(picture)) {
        queue->SetPriority(&picture, loadOrder);
        return;
    }
    // Set on the picture first, since Add takes no order of its own.
    picture.SetPreloadPriority(loadOrder);
    queue->Add(&picture);
}

void TAnimationFramePicture::RaisePriority(int32_t priority) {
    TPictureLoadQueue* queue = GetPictureLoadQueue();
    if (queue && !picture.GetSpriteHandle() && Queued(picture)) queue->SetPriority(&picture, priority);
}
