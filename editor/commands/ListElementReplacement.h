// ListElementReplacement: replacing, inserting and removing one element of a list field by
// index, handing the old element back. An index outside the list logs "Index out of bounds."
// and changes nothing.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "editor/commands/FieldValueRecord.h"

// Replaces the element of the record's kind (1, 2, 3, 4, 13, 14, 15, 19; 16 see below) at the
// index with the record's element; old, when given, receives the replaced element. False for
// another kind, a bad index or a refused write.
bool SetListElement(const TQelObjRef& object, int32_t fieldId, int32_t index, const FieldValueRecord& element,
                    FieldValueRecord* old);
// The link at the index is taken out and target put in its place; an empty target only
// removes it. old receives the removed link's id.
bool SetLinkListElement(const TQelObjRef& object, int32_t fieldId, int32_t index, const TQelObjRef& target,
                        TObjectId* old);
// Puts target back at the index (undo of a removal by SetLinkListElement).
bool InsertLinkListElement(const TQelObjRef& object, int32_t fieldId, int32_t index,
                           const TQelObjRef& target);

// The kind of one element (1, 2, 3, 4, 13, 14, 15, 0) of the list value types that take
// insertions and removals; -1 for any other type.
int32_t ListElementKind(int32_t listType);
// Inserts the record's element before the index; the element count appends.
bool InsertListElement(const TQelObjRef& object, int32_t fieldId, int32_t index,
                       const FieldValueRecord& element);
// Removes the element of the kind at the index; removed receives it (and its kind).
bool RemoveListElement(const TQelObjRef& object, int32_t fieldId, int32_t elementKind, int32_t index,
                       FieldValueRecord& removed);
