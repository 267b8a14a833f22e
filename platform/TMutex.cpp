// TMutex, TSemaphore: thin wrappers over SDL's mutex (recursive) and semaphore.
#include "platform/TMutex.h"

#include <SDL2/SDL_mutex.h>

// Each object creates one SDL primitive and destroys it at its own end, with the methods
// forwarding to it; a semaphore's Wait blocks until a Signal is available.
TMutex::TMutex() : mutex_(SDL_CreateMutex()) {}

TMutex::~TMutex() {
    SDL_DestroyMutex(mutex_);
}

void TMutex::Lock() {
    SDL_LockMutex(mutex_);
}

void TMutex::Unlock() {
    SDL_UnlockMutex(mutex_);
}

uint8_t TMutex::TryLock() {
    // SDL's timeout and error results both become 1.
    return SDL_TryLockMutex(mutex_) == 0 ? 0 : 1;
}

TSemaphore::TSemaphore() : semaphore_(SDL_CreateSemaphore(0)) {}

TSemaphore::~TSemaphore() {
    SDL_DestroySemaphore(semaphore_);
}

void TSemaphore::Signal() {
    SDL_SemPost(semaphore_);
}

void TSemaphore::Wait() {
    SDL_SemWait(semaphore_);
}
