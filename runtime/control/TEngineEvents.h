// TEngineEvents: the queue of engine events ({name, data}) that the audio thread and others
// push from any thread; the main loop takes the whole queue at once under the queue's own
// mutex and dispatches it outside, so a handler may push again (delivered next frame).
#pragma once

#include <mutex>
#include <vector>

#include "platform/wxString.h"

struct TEngineEvent {
    wxString name;
    wxString data;
};

class TEngineEvents {
public:
    // Any thread.
    void Push(const wxString& name, const wxString& data);
    // Main thread: everything pushed so far, in push order.
    std::vector<TEngineEvent> TakeAll();

private:
    std::mutex mutex;
    std::vector<TEngineEvent> queue;
};
