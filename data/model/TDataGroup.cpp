// TDataGroup: field declaration and layout, selection and lookups through the field index.
#include "data/model/TDataGroup.h"

#include <algorithm>
#include <atomic>

#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/ValueOperations.h"
#include "files/TProjectFileWriter.h"
#include "files/XmlNameTable.h"
#include "platform/MessageLog.h"

namespace {

// GetField returns this by reference when a lookup misses, so the object has to outlive the call;
// the function-local static is built on first use and then shared by all groups.
const FieldDescriptor& InvalidDescriptor() {
    static const FieldDescriptor invalid(-1, -1, 0, 0, 0, -1, -1, -2);
    return invalid;
}

// Stamps are unique in the process, so a group made where another was freed gets a new one.
uint64_t NewLayoutStamp() {
    // The increment comes before the read, so the first stamp handed out is 1, and a holder can
    // start from 0 without matching a group.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// Rounds up to the next multiple: offset 13 with alignment 8 gives 20 / 8 * 8 = 16, while 16 stays
// 16. The alignment must not be zero.
uint32_t AlignUp(uint32_t offset, uint32_t alignment) {
    return (offset + alignment - 1) / alignment * alignment;
}

} // namespace

TDataGroup::TDataGroup(TQuelvarine* project, int32_t xmlId, int32_t tableId, int32_t projectFrom,
                       int32_t projectTo)
    : TDataGroup(project, xmlId, tableId, 2, projectFrom, projectTo, -1, -1) {}

TDataGroup::TDataGroup(TQuelvarine* project, int32_t xmlId, int32_t tableId, int32_t storageMode,
                       int32_t projectFrom, int32_t projectTo, int32_t saveFrom, int32_t saveTo)
    : tableId(tableId), storageMode(storageMode), xmlId(xmlId), projectFrom(projectFrom),
      projectTo(projectTo), saveFrom(saveFrom), saveTo(saveTo), project(project), layoutStamp(NewLayoutStamp()) {}

// The pointers in fieldAt and selection lead into fields, so all of them are emptied together. The
// new stamp tells holders of earlier descriptors that theirs are gone. The project's field index
// is not touched here; Lookup copes with entries left from before.
void TDataGroup::Reset(int32_t newFileVersion, int32_t newCurrentVersion) {
    fields.clear();
    fieldAt.clear();
    valueSlots.clear();
    layoutStamp = NewLayoutStamp();
    selection.clear();
    fileVersion = newFileVersion;
    currentVersion = newCurrentVersion;
    mainSize = 0;
    secondSize = 0;
}

void TDataGroup::AddField(const FieldDescriptor& descriptor) {
    int32_t lo = descriptor.projectFrom;
    int32_t hi = descriptor.projectTo;
    if (descriptor.storageMode == 1) {
        lo = descriptor.saveFrom;
        hi = descriptor.saveTo;
    } else if (descriptor.storageMode == 2) {
        lo = (descriptor.projectFrom == -1 || descriptor.saveFrom == -1)
                 ? -1
                 : std::max(descriptor.projectFrom, descriptor.saveFrom);
        hi = (descriptor.projectTo == -1 || descriptor.saveTo == -1)
                 ? -1
                 : std::max(descriptor.projectTo, descriptor.saveTo);
    }
    const bool inFile = VersionInRange(fileVersion, lo, hi);
    const bool inCurrent = VersionInRange(currentVersion, lo, hi);
    // A field that neither version knows takes no space and gets no index entry, so later lookups
    // report it as missing.
    if (!inFile && !inCurrent) return;

    FieldIndexEntry* entry = project ? project->GetFieldIndexEntry(descriptor.id) : nullptr;
    // The size before the append below is the position the field is about to get, so this has to
    // run before the push_back calls. The fields, fieldAt and valueSlots grow together, and one
    // position serves all three.
    if (entry) *entry = FieldIndexEntry{tableId, static_cast<int32_t>(fields.size()), 1};

    // Each slot starts at a multiple of its kind's alignment; values are constructed in place.
    FieldDescriptor field = descriptor;
    const uint32_t size = static_cast<uint32_t>(GetDataValueSize(field.type));
    const uint32_t alignment = static_cast<uint32_t>(GetDataValueAlignment(field.type));
    // Fields of the current version go to the main block; those that only the file's version has
    // go to the second block, which keeps them out of the main layout.
    uint32_t& blockSize = inCurrent ? mainSize : secondSize;
    field.inSecondBlock = inCurrent ? 0 : 1;
    // A field outside the current version must be in the file's version, or the check above would
    // have returned.
    field.inFileVersion = inCurrent ? (inFile ? 1 : 0) : 1;
    field.offset = static_cast<int32_t>(AlignUp(blockSize, alignment));
    // The block grows by padding and value: at size 13, a value of size 8 and alignment 8 lands at
    // offset 16 and leaves the block at 24.
    blockSize = static_cast<uint32_t>(field.offset) + size;
    fields.push_back(field);
    fieldAt.push_back(&fields.back());
    valueSlots.push_back(ValueSlot{static_cast<uint32_t>(field.offset), field.type, field.inSecondBlock != 0});
}

// Each call replaces the previous selection, and a table not stored in this kind of file leaves it
// empty. The pointers collected stay good until the next Reset.
void TDataGroup::SelectFields(int32_t fileKind, bool linksOnly, bool skipSecondBlock) {
    selection.clear();
    if (!IsStoredIn(fileKind)) return;
    for (const FieldDescriptor& field : fields) {
        if (linksOnly && field.type != eDataLink && field.type != eDataLinkList) continue;
        if (!field.IsStoredIn(fileKind) || !field.IsInFileVersion()) continue;
        if (skipSecondBlock && field.IsInSecondBlock()) continue;
        selection.push_back(&field);
    }
}

// The project's index holds one entry per field id for all tables, so an entry counts only if it
// names this table. A group without a project finds nothing here.
const FieldDescriptor* TDataGroup::Lookup(int32_t id) const {
    const FieldIndexEntry* entry = project ? project->GetFieldIndexEntry(id) : nullptr;
    if (!entry || !entry->present || entry->tableId != tableId) return nullptr;
    // An entry may date from before a Reset, so its position can lie past the present fields or on
    // another field; the bounds check and the id comparison turn both cases into a miss.
    if (entry->position < 0 || static_cast<size_t>(entry->position) >= fieldAt.size()) return nullptr;
    const FieldDescriptor* field = fieldAt[static_cast<size_t>(entry->position)];
    return field->id == id ? field : nullptr;
}

void TDataGroup::WarnInvalidField(int32_t id) const {
    QEL_LOG(LOG_WARNING,
            u"Tried to access invalid field. Field %s (id: %d) does not exist in table %s (id: %d).",
            GetXMLName(id), id, GetXMLName(xmlId), xmlId);
}

int32_t TDataGroup::GetFieldType(int32_t id, bool log) const {
    if (const FieldDescriptor* field = Lookup(id)) return field->type;
    if (log) WarnInvalidField(id);
    return -1;
}

const FieldDescriptor& TDataGroup::GetField(int32_t id) const {
    if (const FieldDescriptor* field = Lookup(id)) return *field;
    WarnInvalidField(id);
    return InvalidDescriptor();
}

const FieldDescriptor* TDataGroup::FindField(int32_t id) const {
    return Lookup(id);
}

// Walks the declared fields instead of asking the project's index, so it also works for a group
// without a project and gives no warning on a miss.
int32_t TDataGroup::GetLinkTargetTable(int32_t id) const {
    for (const FieldDescriptor& field : fields)
        if (field.id == id) return field.targetTable;
    return -2;
}

void* TDataGroup::GetValue(TQuelvarineObject* object, int32_t id, int32_t type) const {
    const FieldDescriptor& field = GetField(id);
    // The caller gets a raw address and will read it as the type it asked for, so a field declared
    // with another type is refused.
    if (field.type == type && field.offset != -1) {
        if (void* slot = object->GetValueAddress(field)) return slot;
        QEL_LOG(LOG_WARNING, u"TDataGroup::GetValue: empty field");
        return nullptr;
    }
    QEL_LOG(LOG_WARNING, u"%s",
            wxString(u"TDataGroup::GetValue: Cannot find field in object: ") + GetXMLName(id));
    return nullptr;
}

// Kind 1 is a savegame and 0 a project file. The table's storage mode has to admit the kind before
// the matching version range is tested.
bool TDataGroup::IsInFile(const TProjectFileWriter& file) const {
    const bool savegame = file.IsSavegame();
    if (!IsStoredIn(savegame ? 1 : 0)) return false;
    return savegame ? file.IsVersionInRange(saveFrom, saveTo) : file.IsVersionInRange(projectFrom, projectTo);
}

// Without a provider the out string is left as it was.
bool TDataGroup::GetDisplayName(TQuelvarineObject* object, wxString& out) const {
    if (!nameProvider) return false;
    out = nameProvider(object);
    return true;
}
