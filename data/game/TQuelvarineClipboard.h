// TQuelvarineClipboard: a small project with the game's 44 tables that holds copies of
// objects: for copy and paste between projects as project XML text, and as the editor's store
// of removed objects, which undo puts back with their ids and the links that pointed to them.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "platform/wxString.h"

class TQuelvarineClipboard : public TQuelvarine {
public:
    // Clipboard text beyond these limits is refused before it is parsed.
    static constexpr size_t kMaxTextLength = 16 * 1024 * 1024;
    static constexpr int kMaxTextDepth = 32;

    TQuelvarineClipboard();
    ~TQuelvarineClipboard() override;

    // A clipboard always holds the current version.
    void SelectFileVersion(int32_t) override {}

    // Copies the objects with everything they own; ClipboardObjects lists them.
    void CopyObjects(const std::vector<TQelObjRef>& objects);
    // Copies the animation with only the frames at the ascending indices, renumbered from 0.
    void CopyFrames(const TQelObjRef& animation, const std::vector<int32_t>& indices);
    bool LoadFromText(const wxString& text);
    // Copies the listed objects under the parent's field; false, changing nothing, when the
    // field is not declared for the parent or does not take the objects' table.
    bool PasteObjects(TQuelvarine& target, const TQelObjRef& parent, int32_t fieldId,
                      std::vector<TQelObjRef>& created);
    // Inserts the copied frames into the animation at the frame position.
    bool PasteFrames(TQuelvarine& target, const TQelObjRef& animation, std::vector<TQelObjRef>& created,
                     int32_t position);

    // Parks an object that is about to be removed, with what it owns and the links to them.
    void PushRemoved(const TQelObjRef& object);
    // Puts the newest entry back into the target; the object of the id is attached to its parent.
    TQelObjRef RestoreLast(const TObjectId& objectId, TQuelvarine& target);
    // Drops the newest entry and deletes its parked copies.
    void DropLast(const TObjectId& objectId);
    void PeekLast(std::vector<TQelObjRef>& out) const;
    size_t GetRemovedCount() const { return removed.size(); }

    TQelObjRef GetClipboardRoot() const { return GetGameObject(); }

private:
    struct RemovedEntry {
        std::vector<TQelObjRef> objects;
        std::vector<BackReference> links;
    };

    // Imports the object unattached with its id, then what it owns, depth first; stops at an
    // id the clipboard already holds.
    void ImportTree(const TQelObjRef& object, RemovedEntry* entry);
    // Copies what the clipboard object owns into the target, keeping their parent ids.
    void CopyOwned(TQuelvarine& target, const TQelObjRef& object, std::vector<int32_t>& visited);
    void DeleteCopies(const RemovedEntry& entry);

    std::vector<RemovedEntry> removed;
};
