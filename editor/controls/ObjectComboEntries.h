// ObjectComboEntries: the entries of the object combo boxes, each a text with the id of its
// object (or the mark of the empty or the any-object entry) as the combo's client data. An
// entry holds no counted handle: a list of thousands would cost an allocation and two
// reference counts per entry, and a deleted object leaves its combos through ON_DELETE.
#pragma once

#include <cstdint>
#include <string>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"

#include "gui/editorwidgets/ComboBox.h"

// An entry for a list that boxes will share.
ComboBoxItem MakeObjectEntry(std::string text, const TQelObjRef& object);
void AppendObjectEntry(ComboBox& combo, std::string text, const TQelObjRef& object);
void InsertObjectEntry(ComboBox& combo, const std::string& text, int32_t index, const TQelObjRef& object);
void RemoveObjectEntry(ComboBox& combo, int32_t index);
void ClearObjectEntries(ComboBox& combo);
// The entry's object in the editor's game: an empty handle for an index without an entry and
// for an object that has left the game.
TQelObjRef EntryObject(const ComboBox& combo, int32_t index);
// The first entry of this object: the any entry for the any-object, the empty or the any
// entry for an empty one; -1 when none.
int32_t FindObjectEntry(const ComboBox& combo, const TQelObjRef& object);
// The first entry whose object has this table and id; -1 when none.
int32_t FindEntryById(const ComboBox& combo, const TObjectId& id);
