// The frame profiler's sections and its per-frame report.
#include "devtools/TFrameProfiler.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/TDebuggerLink.h"

namespace {

// The root list and the children lists of the next levels below it are sorted.
constexpr int kSortedLevels = 5;

// Milliseconds as "%f;": six decimals, locale-independent; to_chars is several times faster
// than printf, which a frame of hundreds of sections notices.
void AppendMs(std::string& out, double ms) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, ms, std::chars_format::fixed, 6);
    if (error == std::errc()) {
        out.append(text, end);
        out += ';';
        return;
    }
    // Reached when the number does not fit the buffer, as very large doubles need hundreds of
    // digits. The first call just measures; the extra byte below holds the terminator, which is
    // not appended.
    const int length = std::snprintf(nullptr, 0, "%f;", ms);
    if (length <= 0) return;
    std::string wide(size_t(length) + 1, '\0');
    std::snprintf(wide.data(), wide.size(), "%f;", ms);
    out.append(wide.data(), size_t(length));
}

void AppendInt(std::string& out, int64_t value) {
    out += std::to_string(value);
    out += ';';
}

// The length comes first so that a reader can take the name by size even if it contains a
// semicolon: "a;b" becomes "3;a;b;".
void AppendCountedName(std::string& out, const std::string& name) {
    AppendInt(out, int64_t(name.size()));
    out += name;
    out += ';';
}

} // namespace

// The constructing thread becomes the main thread, the one whose sections form the tree.
TFrameProfiler::TFrameProfiler()
    : mainThread(std::this_thread::get_id()), frameStart(Clock::now().time_since_epoch().count()) {}

TFrameProfiler::~TFrameProfiler() = default;

double TFrameProfiler::MsSinceFrameStart(Clock::time_point now) const {
    const Clock::time_point start{Clock::duration(frameStart.load())};
    return std::chrono::duration<double, std::milli>(now - start).count();
}

// A slot of 0 or more puts the section in the flat worker list under the lock. A negative slot
// nests it below the innermost open section, or among the roots if none is open.
void TFrameProfiler::BeginSection(int32_t category, const std::string& name, int32_t slot) {
    auto section = std::make_unique<Section>();
    section->category = category;
    section->thread = slot;
    section->name = name;
    section->started = Clock::now();
    section->start = MsSinceFrameStart(section->started);
    if (slot >= 0) {
        std::lock_guard<std::mutex> guard(workerLock);
        workers.push_back(std::move(section));
        return;
    }
    // The tree has no lock: only the main thread builds it.
    if (std::this_thread::get_id() != mainThread) return;
    // The pointer is taken before the move empties the unique_ptr. It stays valid when the lists
    // grow or are sorted, since those move the owners and not the sections.
    Section* opened = section.get();
    (open.empty() ? roots : open.back()->children).push_back(std::move(section));
    open.push_back(opened);
}

void TFrameProfiler::EndSection(int32_t, int32_t slot) {
    if (slot >= 0) {
        std::lock_guard<std::mutex> guard(workerLock);
        // Finished sections stay in the list until the report, so the search runs from the back to
        // reach the slot's latest one. If a report emptied the list in between, nothing is found
        // and the end is dropped.
        const auto latest =
            std::find_if(workers.rbegin(), workers.rend(),
                         [slot](const std::unique_ptr<Section>& s) { return s->thread == slot; });
        if (latest != workers.rend())
            (*latest)->duration =
                std::chrono::duration<double, std::milli>(Clock::now() - (*latest)->started).count();
        return;
    }
    if (std::this_thread::get_id() != mainThread || open.empty()) return;
    Section* ended = open.back();
    ended->duration = std::chrono::duration<double, std::milli>(Clock::now() - ended->started).count();
    open.pop_back();
}

// Each call uses up one level, so 5 sorts the roots and four levels below them, longest first.
// Deeper lists keep their opening order.
void TFrameProfiler::SortByDuration(std::vector<std::unique_ptr<Section>>& sections, int levels) {
    if (levels <= 0) return;
    // Equal durations keep the order in which they were opened.
    std::stable_sort(sections.begin(), sections.end(),
                     [](const std::unique_ptr<Section>& a, const std::unique_ptr<Section>& b) {
                         return a->duration > b->duration;
                     });
    for (const std::unique_ptr<Section>& section : sections)
        SortByDuration(section->children, levels - 1);
}

// Writes each section before its children, and each list after its count, so the nesting can be
// rebuilt without end marks. A single childless root of category 2, 1.5 ms long, starting at 0 and
// named "AI" gives "1;2;1.500000;0.000000;2;AI;0;".
void TFrameProfiler::WriteSectionTree(const std::vector<std::unique_ptr<Section>>& sections,
                                      std::string& out) {
    AppendInt(out, int64_t(sections.size()));
    for (const std::unique_ptr<Section>& section : sections) {
        AppendInt(out, section->category);
        AppendMs(out, section->duration);
        AppendMs(out, section->start);
        AppendCountedName(out, section->name);
        WriteSectionTree(section->children, out);
    }
}

std::string TFrameProfiler::TakeFrameReport() {
    const Clock::time_point now = Clock::now();
    // Sections still open are measured up to now. The stack must be emptied before the roots are,
    // because it points into the tree.
    for (Section* section : open)
        section->duration = std::chrono::duration<double, std::milli>(now - section->started).count();
    open.clear();
    SortByDuration(roots, kSortedLevels);
    // Adds up the roots alone, since a child's time already lies within its parent's. Worker
    // sections are not part of the total.
    double total = 0;
    for (const std::unique_ptr<Section>& root : roots)
        total += root->duration;
    std::string out;
    AppendMs(out, total);
    WriteSectionTree(roots, out);
    roots.clear();
    {
        std::lock_guard<std::mutex> guard(workerLock);
        AppendInt(out, int64_t(workers.size()));
        for (const std::unique_ptr<Section>& section : workers) {
            AppendInt(out, section->category);
            AppendInt(out, section->thread);
            AppendMs(out, section->duration);
            AppendMs(out, section->start);
            AppendCountedName(out, section->name);
        }
        workers.clear();
    }
    // Set after the report is built, so the start times of the next frame do not include that
    // work.
    frameStart = Clock::now().time_since_epoch().count();
    return out;
}

// The report is taken even without a debugger link, because taking it also empties the section
// lists and restarts the frame clock; otherwise they would keep growing.
void TFrameProfiler::EndFrame() {
    const std::string report = TakeFrameReport();
    if (TDebuggerLink* link = TDebuggerLink::Get()) link->Send(TDebuggerLink::Code("PFFR"), report);
}
