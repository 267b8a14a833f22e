// wxThread: the base of the engine's worker threads, started through SDL.
#pragma once

struct SDL_Thread;

// A derived class implements Entry. The owner calls Run once and Wait before it destroys
// a started object: the destructor neither waits for nor detaches the thread.
class wxThread {
public:
    wxThread() = default;
    wxThread(const wxThread&) = delete;
    wxThread& operator=(const wxThread&) = delete;
    virtual ~wxThread() = default;
    virtual void Entry() = 0;

    void Create() {}
    // Starts the thread; null when SDL cannot create it. The thread's exit code is 0.
    SDL_Thread* Run();
    void Wait();

private:
    SDL_Thread* thread_ = nullptr;
};
