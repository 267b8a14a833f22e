// TeamProject: versioning, the comparisons of two projects, the import of new objects, the
// step-wise merge and the finishing pass that restores sibling order.
#include "data/game/TeamProject.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/game/GameTableIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TTable.h"

namespace {

using TeamRefs = std::vector<TQelObjRef>;
using IdMap = std::map<TObjectId, TObjectId, bool (*)(const TObjectId&, const TObjectId&)>;

// Compares a project with a team copy and merges the team's work into it. An id up to a table's
// versioned id belongs to the common stock, a higher one is new; the last-modified revision tells
// whether an object changed. ImportNewObjects copies new team objects and records their id pairs
// in the MergeState. MergeStep is then called repeatedly: it takes over one-sided changes, stops
// at each conflict and resumes from the state's cursors. When no conflict is left it runs
// FinishImport, which completes the copy and restores sibling order.
bool IdLess(const TObjectId& a, const TObjectId& b) {
    return a.table != b.table ? a.table < b.table : a.id < b.id;
}

// With a versioned id of 40, object 40 belongs to the common stock and object 41 is new.
bool IsVersioned(const TTable& table, int32_t id) {
    return id <= table.GetVersionedId();
}
// The revision itself counts as changed: at revision 3 an object last modified in 3 is changed,
// one from 2 is not. The merge passes the team project for both sides, so both are measured
// against the same revision.
bool IsChangedFor(const TQuelvarineObject* object, const TQuelvarine& project) {
    return object->GetLastModified() >= project.GetRevision();
}

TQuelvarineObject* ObjectAt(const TTable& table, int32_t position) {
    TQuelvarineObject* object = nullptr;
    table.GetObjectAt(position, object);
    return object;
}

// Runs the action for each table id that both projects have, in this project's order.
template <typename Action>
void ForTablePairs(const TQuelvarine& project, const TQuelvarine& other, Action action) {
    for (TTable* table : project.GetTablesInOrder())
        if (TTable* otherTable = other.GetTable(table->GetTableId())) action(*table, *otherTable);
}

bool IsLinkListField(const TQuelvarineObject* parent, int32_t fieldId) {
    return parent && parent->GetDataGroup() &&
           parent->GetDataGroup()->GetFieldType(fieldId, false) == eDataLinkList;
}

// The children of the parent in the field, by order.
TeamRefs SiblingsOf(TQuelvarineObject* parent, int32_t fieldId) {
    TeamRefs siblings;
    if (parent) parent->GetLinksSorted(fieldId, siblings);
    return siblings;
}

void CollectChanged(const TQuelvarine& project, const TTable& table, TeamRefs& out) {
    for (int32_t i = 0; i < table.GetObjectCount(); ++i) {
        TQuelvarineObject* object = ObjectAt(table, i);
        if (IsVersioned(table, object->GetId().id) && IsChangedFor(object, project)) out.emplace_back(object);
    }
}

// Needs the object on both sides, changed on both. One that either side has deleted is no
// conflict.
int32_t CountTableConflicts(const TTable& table, const TTable& teamTable, const TQuelvarine& team) {
    int32_t count = 0;
    for (int32_t i = 0; i < table.GetObjectCount(); ++i) {
        TQuelvarineObject* object = ObjectAt(table, i);
        if (!IsVersioned(teamTable, object->GetId().id) || !IsChangedFor(object, team)) continue;
        const TQuelvarineObject* theirs = teamTable.FindObjectById(object->GetId());
        if (theirs && IsChangedFor(theirs, team)) ++count;
    }
    return count;
}

void ImportTable(TQuelvarine& project, const TTable& teamTable, MergeState& state) {
    for (int32_t i = 0; i < teamTable.GetObjectCount(); ++i) {
        TQuelvarineObject* source = ObjectAt(teamTable, i);
        if (IsVersioned(teamTable, source->GetId().id)) continue;
        TObjectId parentId = source->GetParentId();
        int32_t parentField = source->GetParentField();
        // A new parent is imported too: the copy keeps the team parent's id, which finishing
        // the copy maps to the parent's copy.
        if (const TTable* parentTable = project.GetTable(parentId.table);
            parentTable && !IsVersioned(*parentTable, parentId.id)) {
            // The parent is not in the common stock, so its id could name a different object here;
            // the copy is made unattached for now.
            parentId = TObjectId();
            parentField = -1;
        }
        TQuelvarineObject* copy = project.CopyObject(source, parentId, parentField);
        if (!copy) continue;
        // FinishImport builds its id maps from these pairs, so each copy that was made must be
        // recorded, attached or not.
        state.copies.emplace_back(source->GetId(), copy->GetId());
        if (parentId.IsNone()) continue;
        TQuelvarineObject* teamParent = source->GetParent();
        if (!teamParent) continue;
        if (IsLinkListField(teamParent, source->GetParentField())) {
            const TeamRefs siblings = SiblingsOf(teamParent, source->GetParentField());
            const auto at = std::find(siblings.begin(), siblings.end(), source);
            // The position in the team's list is only a provisional order, as this project may
            // have other siblings. The mark asks FinishImport to find the final place.
            copy->SetOrder(static_cast<int32_t>(at - siblings.begin()));
            copy->SetMergeMark(true);
        } else {
            copy->SetOrder(copy->GetId().id);
        }
    }
}

void MergeTable(TTable& table, const TTable& teamTable, const TQuelvarine& team, MergeState& state) {
    // Continues behind the object that caused the last stop: a cursor of 4 starts at 5, and -1
    // starts at 0.
    for (int32_t i = state.objectCursor < 0 ? 0 : state.objectCursor + 1; i < teamTable.GetObjectCount();
         ++i) {
        TQuelvarineObject* theirs = ObjectAt(teamTable, i);
        if (!IsVersioned(teamTable, theirs->GetId().id) || !IsChangedFor(theirs, team)) continue;
        TQuelvarineObject* mine = table.FindObjectById(theirs->GetId());
        // Deleted here: the team's change is dropped.
        if (!mine) continue;
        // Recorded even when nothing conflicts, because taking over the team's change can also
        // call for a new place among the siblings.
        state.visited.emplace_back(mine);
        if (!IsChangedFor(mine, team)) {
            // Only the team changed the object, so its version is taken over without asking.
            mine->CopyFrom(theirs, true, nullptr);
            continue;
        }
        const size_t before = state.differences.size();
        // The name is no field: a name changed on both sides is a row of its own, first.
        if (mine->GetName() != theirs->GetName())
            state.differences.push_back({-1, mine->GetName().ToWxString(), theirs->GetName().ToWxString()});
        mine->ProcessFields(5, nullptr, theirs, &state.differences);
        // Both sides changed the object but ended with equal contents, so there is nothing to
        // decide.
        if (state.differences.size() == before) continue;
        state.objectCursor = i;
        state.localObject = TQelObjRef(mine);
        state.teamObject = TQelObjRef(theirs);
        // On equal revisions the team's side counts as the newer one.
        state.teamIsNewer = theirs->GetLastModified() >= mine->GetLastModified();
        return;
    }
    // Tells MergeStep that this table is finished; a cursor of 0 or more means it stopped at a
    // conflict.
    state.objectCursor = -1;
}

void SelectSavedFields(const TQuelvarine& project) {
    project.GetDataGroup(-1)->SelectFields(0, false, true);
    for (TTable* table : project.GetTablesInOrder())
        table->GetDataGroup()->SelectFields(0, false, true);
}

// Merges the game objects; true when they conflict.
bool MergeGameObjects(TQuelvarine& project, const TQuelvarine& team, MergeState& state) {
    // The game object is merged apart from the table loop and has no missing-object case beyond a
    // null check.
    TQuelvarineObject* mine = project.GetGameObject().Get();
    TQuelvarineObject* theirs = team.GetGameObject().Get();
    if (!mine || !theirs || !IsChangedFor(theirs, team)) return false;
    if (!IsChangedFor(mine, team)) {
        mine->CopyFrom(theirs, true, nullptr);
        return false;
    }
    mine->ProcessFields(5, nullptr, theirs, &state.differences);
    // Drops the first row without a real field id, so a game object that differs in nothing else
    // raises no conflict.
    const auto name = std::find_if(state.differences.begin(), state.differences.end(),
                                   [](const FieldDifference& d) { return d.fieldId <= 0; });
    if (name != state.differences.end()) state.differences.erase(name);
    if (state.differences.empty()) return false;
    state.objectCursor = -1;
    // Moves the state on to the first table, so the next step does not compare the game object
    // again.
    state.tableCursor = 0;
    state.localObject = TQelObjRef(mine);
    state.teamObject = TQelObjRef(theirs);
    state.teamIsNewer = theirs->GetLastModified() >= mine->GetLastModified();
    return true;
}

// Translates between the ids of imported copies and their team originals. The visited set holds
// the merged objects whose sibling lists still have to be put in order.
struct SiblingMaps {
    IdMap newToOld{IdLess};
    IdMap oldToNew{IdLess};
    std::set<TObjectId, bool (*)(const TObjectId&, const TObjectId&)> visited{IdLess};
};

// An id without an entry stands for itself, since objects of the common stock have the same id in
// both projects.
TObjectId Lookup(const IdMap& map, const TObjectId& id) {
    const auto found = map.find(id);
    return found == map.end() ? id : found->second;
}

// Orders the object's siblings as their counterparts stand in the team project; the merged
// and imported ones move behind the others and then each in after its team predecessor.
void RestoreSiblingOrder(TQuelvarineObject* object, const TQuelvarine& team, SiblingMaps& maps) {
    // The children of an imported parent are left alone.
    if (maps.newToOld.count(object->GetParentId())) return;
    TQuelvarineObject* parent = object->GetParent();
    const int32_t field = object->GetParentField();
    if (!parent || parent->IsEmpty() || !IsLinkListField(parent, field)) return;
    if (object->GetId().table == TableId::Texts || object->GetId().table == TableId::TextLanguages) {
        object->SetOrder(object->GetId().id);
        return;
    }
    // An imported copy is looked up by its original's id. Without a counterpart the team list
    // stays empty, and the collected siblings then go to the front.
    const TQuelvarineObject* counterpart = team.GetObject(Lookup(maps.newToOld, object->GetId()));
    const TeamRefs teamSiblings = counterpart ? SiblingsOf(counterpart->GetParent(), field) : TeamRefs();

    TeamRefs collected;
    int32_t i = 0;
    for (const TQelObjRef& sibling : SiblingsOf(parent, field)) {
        sibling->SetOrder(i++);
        // Erased before the mark is tested, so marked siblings leave the set too and this list is
        // not ordered a second time on their account.
        const bool visited = maps.visited.erase(sibling.GetId()) > 0;
        if (sibling->IsMergeMarked() || visited) collected.push_back(sibling);
    }
    // The counter runs on, so the collected siblings get orders above all others while they wait
    // to be placed.
    for (const TQelObjRef& sibling : collected)
        sibling->SetOrder(i++);

    for (const TQelObjRef& c : collected) {
        // Read again on each pass, because placing the previous object has shifted the orders.
        const TeamRefs siblings = SiblingsOf(parent, field);
        const TObjectId teamId = Lookup(maps.newToOld, c.GetId());
        const auto at = std::find_if(teamSiblings.begin(), teamSiblings.end(),
                                     [&teamId](const TQelObjRef& s) { return s.GetId() == teamId; });
        const TQelObjRef* predecessor = nullptr;
        // The first in the team's list has no predecessor and goes to the front, as does one whose
        // predecessor does not exist here.
        if (at != teamSiblings.end() && at != teamSiblings.begin()) {
            const TObjectId localId = Lookup(maps.oldToNew, (at - 1)->GetId());
            const auto local = std::find_if(siblings.begin(), siblings.end(),
                                            [&localId](const TQelObjRef& s) { return s.GetId() == localId; });
            if (local != siblings.end()) predecessor = &*local;
        }
        // With A, B, X here and A, X, B in the team, X is first parked behind B. Its predecessor A
        // has order 0, so X takes 1 and B moves up to 2.
        const int32_t order = predecessor ? (*predecessor)->GetOrder() + 1 : 0;
        for (const TQelObjRef& sibling : siblings)
            if (sibling != c && sibling->GetOrder() >= order) sibling->SetOrder(sibling->GetOrder() + 1);
        c->SetOrder(order);
    }
    // Clearing the marks makes FinishImport skip the other copies in this list, which are now in
    // place.
    for (const TQelObjRef& sibling : SiblingsOf(parent, field))
        sibling->SetMergeMark(false);
}

} // namespace

// Returns the revision before the step: 3 becomes 4 and 3 is returned, while 0 or a negative one
// becomes 1.
int32_t NextRevision(TQuelvarine& project) {
    const int32_t revision = project.GetRevision();
    project.SetRevision(revision <= 0 ? 1 : revision + 1);
    return revision;
}

void MarkObjectsVersioned(TQuelvarine& project) {
    // The last id handed out so far; objects made from now on get higher ids and count as new.
    for (TTable* table : project.GetTablesInOrder())
        table->SetVersionedId(table->GetNextId() - 1);
}

bool MakeMasterProject(TQuelvarine& project) {
    if (project.IsTeamProject()) return false;
    project.SetProjectType(0);
    MarkObjectsVersioned(project);
    return true;
}

void MakeTeamProject(TQuelvarine& project) {
    project.SetProjectType(1);
    MarkObjectsVersioned(project);
}

bool FitsTheSplit(const TQuelvarine& master, const TQuelvarine& team) {
    if (team.GetRevision() > master.GetRevision()) return false;
    bool fits = true;
    ForTablePairs(master, team, [&](const TTable& table, const TTable& teamTable) {
        // Loading a file may make objects (default ones) that the split's record misses: a team
        // copy may claim those, as both projects hold them. An id past the master's record
        // that only one side holds was made after the split, or by the member.
        const int32_t from = table.GetVersionedId(), to = teamTable.GetVersionedId();
        // With 40 in the master's record and 42 in the team's, ids 41 and 42 must exist on both
        // sides or on neither. If the team's record does not go further, there is nothing to
        // compare.
        if (to <= from) return;
        const auto idsIn = [&](const TTable& of) {
            std::set<int32_t> ids;
            for (const TQuelvarineObject* object : of.GetObjectList())
                if (object->GetId().id > from && object->GetId().id <= to) ids.insert(object->GetId().id);
            return ids;
        };
        fits = fits && idsIn(table) == idsIn(teamTable);
    });
    return fits;
}

void CollectChangedObjects(const TQuelvarine& project, TeamRefs& out) {
    const TQelObjRef game = project.GetGameObject();
    if (game.IsSet() && IsChangedFor(game.Get(), project)) out.push_back(game);
    for (TTable* table : project.GetTablesInOrder())
        CollectChanged(project, *table, out);
}

int32_t CountConflicts(const TQuelvarine& project, const TQuelvarine& team) {
    const TQelObjRef mine = project.GetGameObject();
    const TQelObjRef theirs = team.GetGameObject();
    // The pair of game objects adds 1 when both sides changed it, otherwise 0.
    int32_t count =
        mine.IsSet() && theirs.IsSet() && IsChangedFor(mine.Get(), team) && IsChangedFor(theirs.Get(), team);
    ForTablePairs(project, team, [&](const TTable& table, const TTable& teamTable) {
        count += CountTableConflicts(table, teamTable, team);
    });
    return count;
}

void CollectMissingObjects(const TQuelvarine& project, const TQuelvarine& other, TeamRefs& out) {
    ForTablePairs(project, other, [&](const TTable& table, const TTable& otherTable) {
        for (int32_t i = 0; i < otherTable.GetObjectCount(); ++i) {
            TQuelvarineObject* object = ObjectAt(otherTable, i);
            // In the common stock but gone from this project, which means it was deleted here.
            if (IsVersioned(table, object->GetId().id) && !table.FindObjectById(object->GetId()))
                out.emplace_back(object);
        }
    });
}

void CollectNewRootObjects(const TQuelvarine& project, TeamRefs& out) {
    for (TTable* table : project.GetTablesInOrder()) {
        for (int32_t i = 0; i < table->GetObjectCount(); ++i) {
            TQuelvarineObject* object = ObjectAt(*table, i);
            if (IsVersioned(*table, object->GetId().id)) continue;
            const TObjectId& parent = object->GetParentId();
            const TTable* parentTable = project.GetTable(parent.table);
            // A new object below a new parent is left out, since its parent leads to it.
            if (parent.table == -1 || (parentTable && IsVersioned(*parentTable, parent.id)))
                out.emplace_back(object);
        }
    }
}

void ImportNewObjects(TQuelvarine& project, const TQuelvarine& team, MergeState& state) {
    // The copy opened here stays open through all merge steps until FinishImport closes it.
    project.BeginCopy();
    ForTablePairs(project, team,
                  [&](TTable&, const TTable& teamTable) { ImportTable(project, teamTable, state); });
}

void MergeStep(TQuelvarine& project, const TQuelvarine& team, MergeState& state) {
    // An unset localObject after the call tells the caller that the merge is complete; at a
    // conflict both handles are set.
    state.localObject.Reset();
    state.teamObject.Reset();
    state.differences.clear();
    // The preparation and the game object belong to the first call; later calls have a cursor of 0
    // or more and go straight to the tables.
    if (state.tableCursor < 0) {
        project.SetImporting(true);
        SelectSavedFields(project);
        SelectSavedFields(team);
        if (MergeGameObjects(project, team, state)) return;
        state.tableCursor = 0;
        state.objectCursor = -1;
    }
    const std::vector<TTable*>& tables = project.GetTablesInOrder();
    for (; state.tableCursor < static_cast<int32_t>(tables.size()); ++state.tableCursor) {
        TTable& table = *tables[state.tableCursor];
        const TTable* teamTable = team.GetTable(table.GetTableId());
        if (!teamTable) continue;
        MergeTable(table, *teamTable, team, state);
        // The table cursor stays on this table, so the next call continues in it behind the
        // conflicting object.
        if (state.objectCursor >= 0) return;
    }
    state.tableCursor = -1;
    FinishImport(project, team, state);
}

void FinishImport(TQuelvarine& project, const TQuelvarine& team, MergeState& state) {
    // Comes before the ordering, which needs the imported objects attached to their final parents.
    project.FinishCopy(false);
    SiblingMaps maps;
    for (const auto& [oldId, newId] : state.copies) {
        maps.newToOld.emplace(newId, oldId);
        maps.oldToNew.emplace(oldId, newId);
    }
    for (const TQelObjRef& object : state.visited)
        maps.visited.insert(object.GetId());
    state.visited.clear();
    for (const auto& [oldId, newId] : state.copies) {
        TQuelvarineObject* copy = project.GetObject(newId);
        // One pass can order several copies of the same list, and those have lost their mark by
        // now.
        if (!copy || !copy->IsMergeMarked()) continue;
        RestoreSiblingOrder(copy, team, maps);
        copy->SetMergeMark(false);
    }
    while (!maps.visited.empty()) {
        const TObjectId id = *maps.visited.begin();
        if (TQuelvarineObject* object = project.GetObject(id)) RestoreSiblingOrder(object, team, maps);
        // Removes the id even if the ordering returned early or the object is gone; without this
        // the loop would not end.
        maps.visited.erase(id);
    }
    state.copies.clear();
    project.SetImporting(false);
}
