/*
 * Carries out a repair as a list of field writes followed by the deletion of orphaned objects, and
 * takes both back in the opposite order. Execute parks each orphan in the deleted objects store,
 * Undo fetches it from there, and Discard drops what is still parked. The parked flags, one per
 * orphan, tell the three which objects the store holds for this command.
 */
#include "editor/dialogs/CmdRepairProject.h"

#include <utility>

#include "data/game/TQuelvarineClipboard.h"
#include "data/model/TQuelvarine.h"
#include "editor/commands/CommandContext.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"

// The parameters are empty once moved from, so sizes and ids are read through this->orphans. The
// parked member must stay declared after orphans, as its size comes from it.
CmdRepairProject::CmdRepairProject(TQuelvarine& project, std::vector<FieldRepair> repairs,
                                   std::vector<TQelObjRef> orphans)
    : project(project), repairs(std::move(repairs)), orphans(std::move(orphans)), parked(this->orphans.size()) {
    for (const TQelObjRef& orphan : this->orphans)
        orphanIds.push_back(orphan.GetId());
    SetCommandText(this->orphans.empty() ? u"clearMissingFiles()" : u"deleteOrphanedObjects()");
    SetDescription(Utf8ToWxString(this->orphans.empty() ? GetLanguageText("CmdClearMissingFiles")
                                                        : GetLanguageText("CmdDeleteOrphanedObjects")));
}

bool CmdRepairProject::Execute() {
    for (const FieldRepair& repair : repairs) {
        repair.write(repair.object, false);
        QelObjectChanged(repair.object, repair.fieldId, this);
    }
    TQuelvarineClipboard* store = DeletedObjectsStore();
    for (size_t i = 0; i < orphans.size(); ++i) {
        const TQelObjRef& orphan = orphans[i];
        // One orphan may own another: that one went with it.
        if (orphan.IsEmpty() || project.GetObject(orphanIds[i]) != orphan.Get()) continue;
        if (!store) {
            // Without a store the orphan is deleted for good; its parked flag stays false, so Undo
            // and Discard pass over it.
            TQelObjRef(orphan).DeleteObject();
            continue;
        }
        store->PushRemoved(orphan);
        parked[i] = true;
        AnnounceObjectDeletion(orphan);
        // Delivered now: the next orphan's parking must not share this one's objects.
        FlushLinkNotifications();
    }
    return true;
}

bool CmdRepairProject::Undo() {
    FlushLinkNotifications();
    TQuelvarineClipboard* store = DeletedObjectsStore();
    // Last parked, first restored: orphans 0 and 2 come back as 2, then 0, matching the order in
    // which Execute pushed them.
    for (size_t i = orphans.size(); i-- > 0;) {
        if (!parked[i] || !store) continue;
        orphans[i] = store->RestoreLast(orphanIds[i], project);
        parked[i] = false;
        std::vector<TQelObjRef> holders;
        std::vector<int32_t> fields;
        // The restored object is linked again, so each object that points at it is announced as
        // changed too.
        orphans[i].GetBackReferences(holders, fields);
        for (size_t h = 0; h < holders.size(); ++h)
            QelObjectChanged(holders[h], fields[h], nullptr);
    }
    for (auto repair = repairs.rbegin(); repair != repairs.rend(); ++repair) {
        repair->write(repair->object, true);
        QelObjectChanged(repair->object, repair->fieldId, this);
    }
    return true;
}

// Only entries still parked are dropped; after an Undo the flags are false and the restored
// objects are left alone.
void CmdRepairProject::Discard() {
    TQuelvarineClipboard* store = DeletedObjectsStore();
    for (size_t i = orphans.size(); i-- > 0;)
        if (parked[i] && store) store->DropLast(orphanIds[i]);
}
