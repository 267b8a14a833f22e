// Conversion job slots and the job itself.
#include "editor/build/PictureConversion.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "platform/ThreadServices.h"

namespace {

struct ConversionSlot {
    bool busy = false;
    wxString target;
    std::thread thread;
};

struct ConversionState {
    std::mutex lock;
    std::condition_variable slotFreed;
    std::vector<ConversionSlot> slots;
    int32_t pending = 0;
    std::atomic<uint64_t> started{0};
};

ConversionState& Conversions() {
    static ConversionState state;
    return state;
}

void ReportUnloadable(const wxString& source) {
    if (HoldsNoFile(source)) {
        ReportMissingFile(source);
        return;
    }
    if (BuildContext* context = GetCurrentBuildContext())
        context->WriteReportLine(wxString::Format(u"Missing: %s", ToShownPath(source)));
    PostBuildStatus(wxString::Format(u"Could not load: %s", ToShownPath(source)));
    QEL_LOG(LOG_WARNING, u"Failed to load picture '%s'", ToShownPath(source));
}

void ConvertPicture(const wxString& source, const wxString& target, float horizontal, float vertical) {
    TPictureIO picture;
    if (!picture.LoadFromFile(source, 2)) {
        ReportUnloadable(source);
        return;
    }
    bool saved;
    if (horizontal == 1.0f && vertical == 1.0f) {
        saved = picture.SaveAs(target, true);
    } else {
        TPictureIO resized;
        const int32_t width = std::max(1, int32_t(float(picture.GetPixelWidth()) * horizontal));
        const int32_t height = std::max(1, int32_t(float(picture.GetPixelHeight()) * vertical));
        saved = resized.ScaleFrom(picture, width, height, false) && resized.SaveAs(target, true);
    }
    // The container then lacks the member and its writing fails with the file's name.
    if (!saved) QEL_LOG(LOG_ERROR, u"Failed to write the converted picture '%s'", ToShownPath(target));
}

void RunConversionJob(size_t slot, wxString source, wxString target, float horizontal, float vertical) {
    ConvertPicture(source, target, horizontal, vertical);
    ConversionState& state = Conversions();
    std::lock_guard<std::mutex> guard(state.lock);
    state.slots[slot].busy = false;
    --state.pending;
    state.slotFreed.notify_all();
}

} // namespace

int32_t MaxConversionJobs() {
    const int processors = GetProcessorCount();
    return processors >= 2 ? processors - 1 : 1;
}

void StartPictureConversion(const wxString& source, const wxString& target, float horizontal,
                            float vertical) {
    ConversionState& state = Conversions();
    std::thread finished;
    std::unique_lock<std::mutex> guard(state.lock);
    const size_t limit = size_t(MaxConversionJobs());
    if (state.slots.size() < limit) state.slots.resize(limit);
    state.slotFreed.wait(guard, [&] { return state.pending < int32_t(limit); });
    size_t slot = 0;
    while (state.slots[slot].busy)
        ++slot;
    // The slot's earlier job has ended; its thread is joined outside the lock.
    finished = std::move(state.slots[slot].thread);
    state.slots[slot].busy = true;
    state.slots[slot].target = target;
    ++state.pending;
    ++state.started;
    guard.unlock();
    if (finished.joinable()) finished.join();
    std::thread job(RunConversionJob, slot, source, target, horizontal, vertical);
    guard.lock();
    state.slots[slot].thread = std::move(job);
}

bool IsConversionTarget(const wxString& target) {
    ConversionState& state = Conversions();
    std::lock_guard<std::mutex> guard(state.lock);
    for (const ConversionSlot& slot : state.slots)
        if (slot.target == target) return true;
    return false;
}

void WaitForPictureConversions() {
    ConversionState& state = Conversions();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        for (ConversionSlot& slot : state.slots)
            threads.push_back(std::move(slot.thread));
    }
    for (std::thread& thread : threads)
        if (thread.joinable()) thread.join();
}

void FreeConversionSlots() {
    ConversionState& state = Conversions();
    std::lock_guard<std::mutex> guard(state.lock);
    state.slots.clear();
    state.pending = 0;
}

uint64_t ConversionJobsStarted() {
    return Conversions().started.load();
}
