// TQuelvarineClipboard: the root group, copying in, reading text, pasting out and the
// removed-object store.
#include "data/game/TQuelvarineClipboard.h"

#include <algorithm>

#include "data/game/GameFieldNames.h"
#include "data/game/GameSchema.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameTables.h"
#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/XmlProjectReader.h"
#include "files/BaseXmlNames.h"
#include "files/TXmlDocument.h"
#include "platform/MessageLog.h"

namespace {

TDataGroup* CreateClipboardGroup(TQuelvarine* project) {
    return new TDataGroup(project, BaseXml::Clipboard, -1, 2, -1, -1, -1, -1);
}

void DeclareClipboardFields(TDataGroup& group) {
    group.Reset(kGameFileVersion, kGameFileVersion);
    group.AddField(FieldDescriptor(BaseXml::ClipboardObjects, eDataLinkList, 0, 1, -1, -1, -1, -2));
    group.AddField(FieldDescriptor(BaseXml::ClipboardParentTable, eDataInt, 0, 1, -1, -1, -1, -2));
    group.AddField(FieldDescriptor(BaseXml::ClipboardParentField, eDataInt, 0, 1, -1, -1, -1, -2));
}

bool IsInList(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The table fills the upper 32 bits and the id the lower ones: table 3 with id 5 gives
// 12884901893. The cast to uint32_t keeps a negative id from spreading its sign into the table
// part.
int64_t ClipboardIdKey(const TObjectId& id) {
    return (static_cast<int64_t>(id.table) << 32) | static_cast<uint32_t>(id.id);
}

// The ids of a removed entry's copies, sorted for lookups: an entry can hold thousands.
std::vector<int64_t> SortedCopyIds(const std::vector<TQelObjRef>& objects) {
    std::vector<int64_t> ids;
    ids.reserve(objects.size());
    for (const TQelObjRef& stored : objects)
        ids.push_back(ClipboardIdKey(stored.GetId()));
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Needs the list from SortedCopyIds, because a binary search on unsorted keys would miss entries.
bool HoldsCopyId(const std::vector<int64_t>& sortedIds, const TObjectId& id) {
    return std::binary_search(sortedIds.begin(), sortedIds.end(), ClipboardIdKey(id));
}

} // namespace

TQuelvarineClipboard::TQuelvarineClipboard() : TQuelvarine(CreateClipboardGroup(this), kGameFileVersion) {
    RegisterFieldNames();
    // The tables must exist before the loop below, which looks up each table's group and
    // dereferences it to declare the fields.
    DeclareGameTables(*this);
    AllocateFieldIndex(kGameFieldIndexSize);
    DeclareClipboardFields(*GetGameGroup());
    for (const GameTableRow& row : GetGameTableRows())
        DeclareFields(*GetDataGroup(row.tableId), *GetGroupSchema(row.tableId), kGameFileVersion,
                      kGameFileVersion);
    SetSelectedFileVersion(kGameFileVersion);
    NewProject();
}

TQuelvarineClipboard::~TQuelvarineClipboard() {
    // Releases the handles to the parked copies while the project that holds those copies still
    // exists.
    removed.clear();
}

void TQuelvarineClipboard::ImportTree(const TQelObjRef& object, RemovedEntry* entry) {
    // An id that is already held here ends this branch, children included. That also stops the
    // recursion when objects own each other in a circle.
    if (object.IsEmpty() || GetObject(object.GetId())) return;
    const TQelObjRef copy = RestoreObject(object, false);
    if (!copy.IsSet()) return;
    // With an entry, the copy is recorded and the links pointing to the object are collected from
    // its source project, so that RestoreLast can put them back. The object must therefore still
    // be in its project, with those links in place.
    if (entry) {
        entry->objects.push_back(copy);
        if (TQuelvarine* source = object.GetProject())
            source->CollectBackReferences(object.GetId(), entry->links);
    }
    // The parent is recorded before its children. RestoreLast relies on this order to restore
    // parents first, and DeleteCopies walks it in reverse.
    std::vector<TQelObjRef> owned;
    object.CollectOwnedObjects(owned);
    for (const TQelObjRef& child : owned)
        ImportTree(child, entry);
}

void TQuelvarineClipboard::CopyObjects(const std::vector<TQelObjRef>& objects) {
    for (const TQelObjRef& object : objects)
        ImportTree(object, nullptr);
    // Links by id: the list names the sources' ids, which the copies carry.
    std::vector<TQelObjRef> listed;
    // Copies are looked up by id instead of being gathered from ImportTree, so an object that was
    // already copied as part of another object's tree is still listed.
    for (const TQelObjRef& object : objects)
        if (TQuelvarineObject* copy = GetObject(object.GetId())) listed.emplace_back(copy);
    GetGameObject().SetLinks(BaseXml::ClipboardObjects, listed, true);
}

void TQuelvarineClipboard::CopyFrames(const TQelObjRef& animation, const std::vector<int32_t>& indices) {
    if (animation.IsEmpty()) return;
    // The copied animation serves as a container for the chosen frames; its owned objects are not
    // imported along with it, and the frames are picked one by one below.
    const TQelObjRef copy = RestoreObject(animation, false);
    if (!copy.IsSet()) return;
    GetGameObject().SetLinks(BaseXml::ClipboardObjects, {copy}, true);

    TSpriteList* sprites = nullptr;
    // Gives access to the copy's own list, which is then edited in place; the source's sprites are
    // read into a separate list.
    copy->GetSpriteListRef(XmlId::AnimationSprites, sprites);
    TSpriteList source;
    animation.GetSpriteList(XmlId::AnimationSprites, source);
    if (sprites) {
        sprites->clear();
        // Sprites follow the order of indices, and an index given twice puts its sprite in twice.
        // Indices outside the source list are skipped.
        for (int32_t index : indices)
            if (index >= 0 && index < static_cast<int32_t>(source.size())) sprites->push_back(source[index]);
    }

    std::vector<TQelObjRef> owned;
    animation.CollectOwnedObjects(owned);
    for (const TQelObjRef& frame : owned) {
        if (frame.GetId().table != TableId::AnimationFrames) continue;
        const auto found =
            std::find(indices.begin(), indices.end(), frame.GetInt(XmlId::AnimationFrameIndex));
        // The copied animation still links to the frame objects of the source. A frame that was
        // not chosen is not imported, so its link is taken out of the copy.
        if (found == indices.end()) {
            copy->RemoveLink(XmlId::AnimationPropertyFrames, frame.GetId(), false, false);
            continue;
        }
        ImportTree(frame, nullptr);
        // The new index is the place of the old one in indices: with indices 4 and 2, the frame
        // object of sprite 2 gets index 1. The change goes to the imported copy, found by the id
        // it shares with the source frame.
        TQelObjRef(GetObject(frame.GetId()))
            .SetInt(XmlId::AnimationFrameIndex, static_cast<int32_t>(found - indices.begin()),
                    TQuelvarineObject::kStoreAndNotify);
    }
}

bool TQuelvarineClipboard::LoadFromText(const wxString& text) {
    if (text.empty()) return false;
    // The length is checked before the text is converted and the depth before it is parsed, so
    // neither step runs on input beyond its limit.
    if (text.size() > kMaxTextLength) {
        QEL_LOG(LOG_ERROR, u"Failed to read buffer from clipboard. Error: %s Position: %d",
                wxString(u"text too long"), 0);
        return false;
    }
    // Project text nests a few levels; anything deeper is not a clipboard project.
    const std::string utf8 = text.ToUtf8();
    if (MeasureXmlDepth(utf8.c_str(), kMaxTextDepth) > kMaxTextDepth) {
        QEL_LOG(LOG_ERROR, u"Failed to read buffer from clipboard. Error: %s Position: %d",
                wxString(u"elements nested too deeply"), 0);
        return false;
    }
    if (!LoadXmlProjectText(*this, text)) return false;
    // Runs after the whole text is loaded, since a parent or a linked object may come later in the
    // text than the object that refers to it.
    SetupParents();
    SortBackReferences();
    return true;
}

bool TQuelvarineClipboard::PasteObjects(TQuelvarine& target, const TQelObjRef& parent, int32_t fieldId,
                                        std::vector<TQelObjRef>& created) {
    std::vector<TQelObjRef> objects;
    GetGameObject().GetLinks(BaseXml::ClipboardObjects, 0, objects);
    if (!parent.IsSet()) return false;
    const TDataGroup* group = target.GetDataGroup(parent.GetId().table);
    const FieldDescriptor* field = group ? group->FindField(fieldId) : nullptr;
    if (!field) return false;
    // One object of the wrong table rejects the whole paste. These checks come before created is
    // cleared and copying begins, so a false return leaves both the target and created as they
    // were.
    for (const TQelObjRef& object : objects)
        if (object.GetId().table != field->GetTargetTable()) return false;
    created.clear();
    // BeginCopy and FinishCopy enclose the copies of all listed objects and their trees, making
    // them one copy operation.
    target.BeginCopy();
    for (const TQelObjRef& object : objects) {
        const TQelObjRef copy = target.CopyObject(object, parent.GetId(), fieldId);
        // When the top object could not be copied, its owned objects are not copied either.
        if (!copy.IsSet()) continue;
        created.push_back(copy);
        std::vector<int32_t> visited{object.GetId().id};
        CopyOwned(target, object, visited);
    }
    target.FinishCopy(true);
    return true;
}

void TQuelvarineClipboard::CopyOwned(TQuelvarine& target, const TQelObjRef& object,
                                     std::vector<int32_t>& visited) {
    std::vector<TQelObjRef> owned;
    object.CollectOwnedObjects(owned);
    for (const TQelObjRef& child : owned) {
        // Text from outside may own in a circle; each object is copied once per tree.
        const int32_t key = child.GetId().id * 64 + child.GetId().table;
        if (IsInList(visited, key)) continue;
        // Marked before the recursion, so a circle that leads back to this child finds it and
        // stops. Id and table share one number: id 10 in table 3 gives 643.
        visited.push_back(key);
        // Owned objects are passed without a new parent or field, unlike the top-level objects,
        // which are attached to the paste target.
        target.CopyObject(child, TObjectId(), -1);
        CopyOwned(target, child, visited);
    }
}

bool TQuelvarineClipboard::PasteFrames(TQuelvarine& target, const TQelObjRef& animation,
                                       std::vector<TQelObjRef>& created, int32_t position) {
    std::vector<TQelObjRef> objects;
    GetGameObject().GetLinks(BaseXml::ClipboardObjects, 0, objects);
    // The first listed object decides: frames can be pasted only from an animation, such as the
    // one that CopyFrames puts there.
    if (objects.empty() || objects.front().GetId().table != TableId::Animations || animation.IsEmpty())
        return false;
    const TQelObjRef& source = objects.front();
    created.clear();
    target.BeginCopy();

    TSpriteList copied;
    source.GetSpriteList(XmlId::AnimationSprites, copied);
    TSpriteList* sprites = nullptr;
    animation->GetSpriteListRef(XmlId::AnimationSprites, sprites);
    if (sprites) {
        // Keeps the insertion point inside the list: position 9 in a list of 5 sprites inserts at
        // 5, the end, and a negative position at the start.
        const int32_t at = std::clamp(position, 0, static_cast<int32_t>(sprites->size()));
        sprites->insert(sprites->begin() + at, copied.begin(), copied.end());
    }

    std::vector<TQelObjRef> owned;
    source.CollectOwnedObjects(owned);
    for (const TQelObjRef& frame : owned) {
        if (frame.GetId().table != TableId::AnimationFrames) continue;
        // The frame object is attached to the target animation under the same field that held it
        // in the source.
        const TQelObjRef copy = target.CopyObject(frame, animation.GetId(), frame.GetParentField());
        if (!copy.IsSet()) continue;
        created.push_back(copy);
        // The frame's own key is entered first, so owned objects that lead back to the frame do
        // not copy it a second time.
        std::vector<int32_t> visited{frame.GetId().id * 64 + frame.GetId().table};
        CopyOwned(target, frame, visited);
        copy.SetInt(XmlId::AnimationFrameIndex, copy.GetInt(XmlId::AnimationFrameIndex) + position,
                    TQuelvarineObject::kStoreAndNotify);
    }
    target.FinishCopy(true);
    return true;
}

void TQuelvarineClipboard::PushRemoved(const TQelObjRef& object) {
    // The entry is added even when ImportTree then stores nothing, so every call has its own entry
    // for a later RestoreLast or DropLast to take off.
    removed.emplace_back();
    RemovedEntry& entry = removed.back();
    ImportTree(object, &entry);
    // Links held by parked objects travel inside the copies.
    const std::vector<int64_t> parked = SortedCopyIds(entry.objects);
    // What remains are links from objects outside the removed tree, which the copies do not
    // contain. The filter has to run after the import, when all ids of the tree are known.
    std::erase_if(entry.links,
                  [&parked](const BackReference& link) { return HoldsCopyId(parked, link.source); });
}

// Works on the entry pushed last; the id does not choose an entry. It marks which object is
// restored with the flag set and which one is returned, so calls must undo removals in reverse
// order.
TQelObjRef TQuelvarineClipboard::RestoreLast(const TObjectId& id, TQuelvarine& target) {
    if (removed.empty()) return TQelObjRef();
    // A copy: the caller's id may live in a parked copy, which is deleted below.
    const TObjectId objectId = id;
    RemovedEntry entry = std::move(removed.back());
    removed.pop_back();
    // All objects go back before any link, because a link is added only when both its holder and
    // its target exist in the target project. Links whose holder has disappeared in the meantime
    // are dropped.
    for (const TQelObjRef& stored : entry.objects)
        target.RestoreObject(stored, stored.GetId() == objectId);
    for (const BackReference& link : entry.links) {
        TQuelvarineObject* holder = target.GetObject(link.source);
        if (holder && target.GetObject(link.target)) holder->AddLink(link.field, link.target, false);
    }
    // Must come after the restoring, which reads these copies. Removing them frees their ids,
    // since ImportTree would skip an id that is still held here.
    DeleteCopies(entry);
    TQelObjRef result;
    target.GetObject(objectId, result);
    return result;
}

void TQuelvarineClipboard::DeleteCopies(const RemovedEntry& entry) {
    // Children first: a parked parent would otherwise take its parked children with it.
    for (auto it = entry.objects.rbegin(); it != entry.objects.rend(); ++it) {
        TQuelvarineObject* copy = it->Get();
        // Skips an entry whose id no longer leads to this very copy, so that another object under
        // the same id is not deleted in its place.
        if (GetObject(copy->GetId()) != copy) continue;
        // Each copy goes on its own. Its parent is not asked to give it up: a parked parent
        // would search its whole list for every child, and the parent of a top-level copy
        // lives in the source project, so here its id could name an unrelated object.
        copy->SetParentId(TObjectId());
        // Copies parked by older entries keep their links to it: they go back with them.
        std::vector<BackReference> holders;
        // The holders are collected into a list of their own first, and the entries are then
        // removed one by one before the copy is deleted.
        CollectBackReferences(copy->GetId(), holders);
        for (const BackReference& holder : holders)
            RemoveBackReference(holder.source, holder.target, holder.field);
        TQelObjRef(copy).DeleteObject();
    }
}

void TQuelvarineClipboard::DropLast(const TObjectId& /*objectId*/) {
    // Discards the newest entry without restoring anything; an empty store is accepted and left
    // alone.
    if (removed.empty()) return;
    // The parked copies go too: a later PushRemoved of one of their ids must store it again.
    DeleteCopies(removed.back());
    removed.pop_back();
}

void TQuelvarineClipboard::PeekLast(std::vector<TQelObjRef>& out) const {
    // Hands out the parked objects, parents before children, and leaves the entry in the store.
    // When nothing is parked, out keeps its previous content.
    if (!removed.empty()) out = removed.back().objects;
}
