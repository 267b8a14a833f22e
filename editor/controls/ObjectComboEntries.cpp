/*
 * Stores an object's identity as a plain number in the pointer-sized client data of a combo entry.
 * Adding and searching both build that number with EntryKey, so the two agree without touching the
 * object; only EntryObject goes back to the game for a handle.
 */
#include "editor/controls/ObjectComboEntries.h"

#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/FieldHelpers.h"

namespace {

// Client data 0 is the empty entry, 1 the any entry; an object's id is kept above them.
constexpr uintptr_t kEmptyEntry = 0;
constexpr uintptr_t kAnyEntry = 1;
constexpr uintptr_t kFirstObjectEntry = 2;

// Table in the upper 32 bits, id in the lower, then 2 added: table 3 with id 5 gives 0x300000007.
// Casting the id through uint32_t keeps a negative one from spreading into the table half.
uintptr_t EntryKey(const TObjectId& id) {
    return ((uintptr_t(uint32_t(id.table)) << 32) | uint32_t(id.id)) + kFirstObjectEntry;
}

// The any test has to come first, since an any-object also reports itself empty and would get key
// 0.
uintptr_t EntryKey(const TQelObjRef& object) {
    if (object.IsAnyObject()) return kAnyEntry;
    return object.IsEmpty() ? kEmptyEntry : EntryKey(object.GetId());
}

uintptr_t StoredKey(const ComboBox& combo, int32_t index) {
    return reinterpret_cast<uintptr_t>(combo.GetClientData(index));
}

void* AsClientData(const TQelObjRef& object) {
    return reinterpret_cast<void*>(EntryKey(object));
}

} // namespace

ComboBoxItem MakeObjectEntry(std::string text, const TQelObjRef& object) {
    return {std::move(text), AsClientData(object)};
}

void AppendObjectEntry(ComboBox& combo, std::string text, const TQelObjRef& object) {
    combo.Append(std::move(text), AsClientData(object));
}

void InsertObjectEntry(ComboBox& combo, const std::string& text, int32_t index, const TQelObjRef& object) {
    combo.Insert(text, index, AsClientData(object));
}

void RemoveObjectEntry(ComboBox& combo, int32_t index) {
    combo.Remove(index);
}

void ClearObjectEntries(ComboBox& combo) {
    combo.Clear();
}

TQelObjRef EntryObject(const ComboBox& combo, int32_t index) {
    if (index < 0 || index >= combo.GetCount()) return TQelObjRef();
    const uintptr_t key = StoredKey(combo, index);
    const TQuelvarineGame* game = GetEditorGame();
    if (key == kEmptyEntry || !game) return TQelObjRef();
    if (key == kAnyEntry) return game->GetAnyObject();
    // Reverses EntryKey: 0x300000007 becomes 0x300000005, whose low half is id 5 and high half
    // table 3. TObjectId takes the id first.
    const uintptr_t packed = key - kFirstObjectEntry;
    TQelObjRef object;
    game->GetObject(TObjectId(int32_t(uint32_t(packed)), int32_t(uint32_t(packed >> 32))), object);
    return object;
}

int32_t FindObjectEntry(const ComboBox& combo, const TQelObjRef& object) {
    const uintptr_t key = EntryKey(object);
    // The any-object is an empty object too: an empty value finds whichever comes first.
    const uintptr_t alsoKey = key == kEmptyEntry ? kAnyEntry : key;
    for (int32_t i = 0; i < combo.GetCount(); ++i)
        if (const uintptr_t stored = StoredKey(combo, i); stored == key || stored == alsoKey) return i;
    return -1;
}

int32_t FindEntryById(const ComboBox& combo, const TObjectId& id) {
    // With table -1 too, the packed value would be all ones, and adding 2 would wrap to 1, the key
    // of the any entry.
    if (id.id == -1) return -1;
    const uintptr_t key = EntryKey(id);
    for (int32_t i = 0; i < combo.GetCount(); ++i)
        if (StoredKey(combo, i) == key) return i;
    return -1;
}
