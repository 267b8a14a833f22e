// ImportTeamFileThread: one heavy step of the team-file merge on its own thread: the load of the
// team file (from its own path, the working folder left alone), the import of the new objects,
// or the search for the next conflict. It reports its end by one ImportTeamFileProgressEvent.
#pragma once

#include <cstdint>

#include "platform/Event.h"
#include "platform/wxString.h"
#include "platform/wxThread.h"

class EventHandler;
class TQuelvarine;
struct MergeState;

enum ImportTeamFileProgressKind : int32_t {
    kTeamFileLoaded = 1,
    kTeamFileLoadFailed = 2,
    kTeamFileNewImported = 3,
    kTeamFileConflict = 4,
    kTeamFileNoConflict = 5,
};

class ImportTeamFileProgressEvent : public Event {
public:
    static constexpr uint32_t kEventType = 29;
    explicit ImportTeamFileProgressEvent(int32_t kind) : Event(kEventType), kind(kind) {}
    Event* Clone() const override { return new ImportTeamFileProgressEvent(*this); }
    int32_t kind;
};

class ImportTeamFileThread : public wxThread {
public:
    enum class Step { Load, ImportNew, FindConflict };
    ImportTeamFileThread(EventHandler* target, Step step, TQuelvarine& project, TQuelvarine& team, MergeState& state,
                         const wxString& teamPath = wxString())
        : target(target), step(step), project(project), team(team), state(state), teamPath(teamPath) {}
    void Entry() override;

private:
    EventHandler* target;
    Step step;
    TQuelvarine& project;
    TQuelvarine& team;
    MergeState& state;
    wxString teamPath;
};
