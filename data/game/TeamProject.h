// TeamProject: team work on one game. A master project hands out team projects; every table
// records which objects existed then (its versioned id) and every object the revision of its
// last change. Importing a team project back takes over its new objects, merges objects
// changed on one side, stops at each object changed on both sides, and finally orders merged
// and imported children as they stand in the team project.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "files/TObjectId.h"

class TQuelvarine;

struct MergeState {
    // Below 0 before the first step and after the last.
    int32_t tableCursor = -1;
    // -1 = start of the table.
    int32_t objectCursor = -1;
    // Set when a step ends with a conflict.
    TQelObjRef localObject;
    TQelObjRef teamObject;
    std::vector<FieldDifference> differences;
    bool teamIsNewer = false;
    // Local objects matched by the merge, and the copies of the import as (team id, new id);
    // both are consumed when the import finishes.
    std::vector<TQelObjRef> visited;
    std::vector<std::pair<TObjectId, TObjectId>> copies;
};

// Returns the revision and moves it on (to 1 from 0 or less).
int32_t NextRevision(TQuelvarine& project);
// False for a team project.
bool MakeMasterProject(TQuelvarine& project);
void MakeTeamProject(TQuelvarine& project);
void MarkObjectsVersioned(TQuelvarine& project);
// Whether a team project's claims fit the master it was split from: a revision no higher than
// the master's and, for every table, a highest id of the split that covers no object only one
// of them holds. A larger claim would make objects that the master made after the split look
// deleted by the team member, and the member's own new objects look old.
bool FitsTheSplit(const TQuelvarine& master, const TQuelvarine& team);
void CollectChangedObjects(const TQuelvarine& project, std::vector<TQelObjRef>& out);
int32_t CountConflicts(const TQuelvarine& project, const TQuelvarine& team);
void CollectMissingObjects(const TQuelvarine& project, const TQuelvarine& other,
                           std::vector<TQelObjRef>& out);
void CollectNewRootObjects(const TQuelvarine& project, std::vector<TQelObjRef>& out);
void ImportNewObjects(TQuelvarine& project, const TQuelvarine& team, MergeState& state);
// One step of the merge; repeat until the table cursor is below 0 again, resolving each
// conflict (the state's local object is set) in between. The last step finishes the import.
void MergeStep(TQuelvarine& project, const TQuelvarine& team, MergeState& state);
void FinishImport(TQuelvarine& project, const TQuelvarine& team, MergeState& state);
