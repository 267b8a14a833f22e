// IntegrityCheck: one walk over a whole project that reports objects with id -1, ids used twice,
// objects without a valid parent, unlinked objects of some tables, characters that start facing
// a direction nobody drew, links to objects that do not exist, missing files and texts of
// languages the game no longer has. The walk only reads; the repairs it finds (missing files
// cleared, orphans deleted) are written afterwards by ApplyRepairs, on the thread that owns the
// project's listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/model/TQelObjRef.h"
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
    // Writes the repairs found by Run; the number of objects deleted.
    int32_t ApplyRepairs();

private:
    struct Write {
        TQelObjRef object;
        std::function<void(const TQelObjRef&)> apply;
    };
    class ObjectIds;
    void CheckFields(TQuelvarineObject& object, const std::vector<const FieldDescriptor*>& fields,
                     ObjectIds& existing, const std::function<void(const wxString&)>& report);
    bool IsMissing(const wxString& path) const;

    TQuelvarine& project;
    bool clearMissingFiles;
    bool deleteOrphans;
    std::vector<TQelObjRef> orphans;
    std::vector<Write> writes;
};

// The "qelpath:" references of a text, each as {start, length} of its path.
std::vector<std::pair<size_t, size_t>> FindQelPathReferences(const wxString& text);
