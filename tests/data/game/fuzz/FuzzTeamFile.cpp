// Fuzz step of the team-file import: the input is loaded as the team file and merged into the
// demo game made a master, in the order of the editor's import: the master's stale objects go,
// the new, deleted and changed objects are listed, the new ones imported, every conflict taken
// from the newer side, the deleted ones removed; then the merged master is written.
#include "tests/data/game/fuzz/FuzzTeamFile.h"

#include <string>
#include <vector>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TeamProject.h"
#include "files/TXMLStringWriter.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "tests/platform/fuzz/FuzzInputFile.h"

namespace {

// Enough steps for every object of the demo and of a team file the fuzzer grows.
constexpr int kMaxMergeSteps = 100000;

void FuzzTeamFileMerge(TQuelvarineGame& master, TQuelvarineGame& team) {
    std::vector<TQelObjRef> stale, created, deleted, changed;
    CollectMissingObjects(master, team, stale);
    for (TQelObjRef& object : stale)
        object.DeleteObject();
    CollectNewRootObjects(team, created);
    CollectMissingObjects(team, master, deleted);
    CollectChangedObjects(team, changed);
    CountConflicts(master, team);
    MergeState state;
    ImportNewObjects(master, team, state);
    state.tableCursor = state.objectCursor = -1;
    for (int step = 0; step < kMaxMergeSteps; ++step) {
        MergeStep(master, team, state);
        if (state.localObject.IsSet() && state.teamIsNewer) {
            std::vector<int32_t> fields;
            bool name = false;
            for (const FieldDifference& difference : state.differences)
                if (difference.fieldId <= 0)
                    name = true;
                else
                    fields.push_back(difference.fieldId);
            state.localObject->CopyFrom(state.teamObject.Get(), name, &fields);
        }
        if (state.tableCursor < 0) break;
    }
    for (const TQelObjRef& gone : deleted)
        if (master.GetObject(gone.GetId()) == gone.Get()) TQelObjRef(gone).DeleteObject();
    TXMLStringWriter writer;
    master.WriteProject(writer, nullptr, true);
}

} // namespace

void FuzzTeamFile(const uint8_t* data, size_t size) {
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    static const std::string osPath = FuzzInputPath("team.qed");
    if (WriteFuzzInput(osPath, data, size)) {
        TQuelvarineGame team;
        if (LoadGame(team, FromOsPath(osPath), u"", 2, false, nullptr, nullptr) == 1 && team.IsTeamProject()) {
            TQuelvarineGame master;
            const wxString demo = Utf8ToWxString(QEL_TEST_DATA "/game/game-project-corpus/demo-209.qed");
            if (LoadGame(master, demo, u"", 2, false, nullptr, nullptr) == 1 && MakeMasterProject(master))
                FuzzTeamFileMerge(master, team);
        }
    }
    SetLogLevel(level);
}
