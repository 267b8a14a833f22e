/*
 * Walks the game object and the objects of each table, picks those that are new or changed since
 * the team file's revision, and turns their outside paths into display rows. PathsOf gathers the
 * candidate paths by field type, and AddOutsidePaths keeps the ones that CheckProjectRelativePath
 * places outside the project. Rows follow table order, then object order, then field order.
 */
#include "editor/dialogs/TeamFileOutsidePaths.h"

#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "data/model/ValueOperations.h"
#include "editor/dialogs/DlgImportTeamFile.h"
#include "editor/dialogs/IntegrityCheck.h"
#include "editor/objects/ProjectRelativePath.h"
#include "files/TextValue.h"
#include "platform/ShownPath.h"

namespace {

// Every path of the object's values, in the order of its fields.
std::vector<wxString> PathsOf(TQuelvarineObject& object) {
    std::vector<wxString> paths;
    const TDataGroup* group = object.GetDataGroup();
    if (!group) return paths;
    for (const FieldDescriptor& field : group->GetFields()) {
        void* slot = object.GetValueAddress(field);
        // A field without a value address is passed over, as is an object without a data group
        // above.
        if (!slot) continue;
        switch (field.type) {
        case eDataPath: paths.push_back(ValueAsPath(slot).ToWxString()); break;
        case eDataSprite: paths.push_back(ValueAsSprite(slot).GetPath()); break;
        case eDataSpriteList:
            for (const TSprite& sprite : ValueAsSpriteList(slot)) paths.push_back(sprite.GetPath());
            break;
        case eDataPathList:
            for (const TUtf8String& path : ValueAsPathList(slot)) paths.push_back(path.ToWxString());
            break;
        case eDataTextList:
            for (const TextValue& entry : ValueAsTextList(slot)) paths.push_back(entry.sound.ToWxString());
            break;
        case eDataString: {
            const wxString text = ValueAsString(slot).ToWxString();
            // One string can hold several references, and each becomes a path of its own, cut out
            // by its start and length.
            for (const auto& [start, length] : FindQelPathReferences(text)) paths.push_back(text.substr(start, length));
            break;
        }
        default: break;
        }
    }
    return paths;
}

void AddOutsidePaths(TQuelvarineObject& object, std::vector<std::string>& rows) {
    // An empty path gives no row. The same path named by two fields gives two, as nothing here
    // merges duplicates.
    for (wxString path : PathsOf(object))
        if (!path.empty() && CheckProjectRelativePath(path, true) == kProjectPathOutside)
            rows.push_back((TeamFileDisplayName(TQelObjRef(&object)) + u": " + ToShownPath(path)).ToUtf8());
}

} // namespace

std::vector<std::string> FindPathsLeavingTheProject(const TQuelvarine& team) {
    std::vector<std::string> rows;
    const int32_t revision = team.GetRevision();
    // The game object is judged by its revision alone; the id test below applies to table objects.
    if (TQuelvarineObject* game = team.GetGameObject().Get(); game && game->GetLastModified() >= revision)
        AddOutsidePaths(*game, rows);
    // An id above the table's versioned id marks a new object, whatever its revision. With a
    // versioned id of 40, object 41 is checked at once, while object 12 is checked only when its
    // last modification is at or above the team revision.
    for (TTable* table : team.GetTablesInOrder())
        for (TQuelvarineObject* object : table->GetObjectList())
            if (object->GetId().id > table->GetVersionedId() || object->GetLastModified() >= revision)
                AddOutsidePaths(*object, rows);
    return rows;
}
