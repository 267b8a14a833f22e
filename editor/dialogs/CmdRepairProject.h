// CmdRepairProject: one repair run of the integrity check as one step of the undo history: the
// files it cleared come back on undo, and so do the orphaned objects it deleted, each with all
// it owns and the links that pointed at it. The lists and pages that show a changed object
// read it again, as after a typed edit.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"
#include "script/commands/TCommand.h"

class TQuelvarine;

class CmdRepairProject : public TCommand {
public:
    // One cleared value: write(object, undo) writes the value before (undo) or after the repair.
    struct FieldRepair {
        TQelObjRef object;
        int32_t fieldId;
        std::function<void(const TQelObjRef& object, bool undo)> write;
    };

    CmdRepairProject(TQuelvarine& project, std::vector<FieldRepair> repairs, std::vector<TQelObjRef> orphans);

    bool IsUndoable() const override { return true; }
    bool Run() override { return Execute(); }
    bool Execute() override;
    bool Undo() override;
    void Discard() override;

private:
    TQuelvarine& project;
    std::vector<FieldRepair> repairs;
    // The orphans deleted, the object of each restored by the last undo; parked while done.
    std::vector<TQelObjRef> orphans;
    // Taken before the deletion, which leaves an object without its id.
    std::vector<TObjectId> orphanIds;
    std::vector<bool> parked;
};
