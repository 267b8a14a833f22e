// wxThread: runs Entry on a new SDL thread named "wxThread".
#include "platform/wxThread.h"

#include <SDL2/SDL_thread.h>

namespace {
int RunEntry(void* data) {
    static_cast<wxThread*>(data)->Entry();
    return 0;
}
} // namespace

SDL_Thread* wxThread::Run() {
    thread_ = SDL_CreateThread(RunEntry, "wxThread", this);
    return thread_;
}

void wxThread::Wait() {
    // SDL frees the thread record on wait, so the handle must not be used again.
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}
