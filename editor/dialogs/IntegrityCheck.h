// IntegrityCheck: one walk over a whole project that reports objects with id -1, ids used twice,
// objects without a valid parent, unlinked objects of some tables, characters that start facing
// a direction nobody drew, links to objects that do not exist, missing files and texts of
// languages the game no longer has. The walk only reads; the repairs it finds (missing files
// cleared, orphans deleted with all they own) are written afterwards by ApplyRepairs, on the
// thread that owns the project's listeners, as one undoable command. File references inside
// scripts and settings are reported, never cut out of the code.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/dialogs/CmdRepairProject.h"
#include "files/TObjectId.h"
#include "platform/wxString.h"

class TQuelvarine;
class TQuelvarineObject;
struct FieldDescriptor;

class IntegrityCheck {
public:
    IntegrityCheck(TQuelvarine& project, bool clearMissingFiles, bool deleteOrphans);

    // Reports the findings in the order of the steps once the walk is over or cancelled (cancelled
    // is asked between objects). Ends with "Check finished" whether cancelled or not; false when
    // cancelled (no repairs are kept then).
    bool Run(const std::function<void(const wxString&)>& report, const std::function<bool()>& cancelled);
    // Writes the repairs found by Run as one step of the undo history; the number of objects
    // deleted.
    int32_t ApplyRepairs();

private:
    class ObjectIds;
    void CheckFields(TQuelvarineObject& object, const std::vector<const FieldDescriptor*>& fields,
                     ObjectIds& existing, const std::function<void(const wxString&)>& report);
    bool IsMissing(const wxString& path) const;

    TQuelvarine& project;
    bool clearMissingFiles;
    bool deleteOrphans;
    std::vector<TQelObjRef> orphans;
    // The orphans and everything they own.
    int32_t deletedCount = 0;
    std::vector<CmdRepairProject::FieldRepair> writes;
};

// The "qelpath:" references of a text, each as {start, length} of its path.
std::vector<std::pair<size_t, size_t>> FindQelPathReferences(const wxString& text);
