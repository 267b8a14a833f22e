// The native enumerators over engine objects: EnumeratorLinks walks a link list (holding a
// reference of it), EnumeratorGlobals the objects of one table of the loaded project. Both are
// script objects with the protocol's slots (0 destructor, 1 MoveNext, 2 Reset, 3 the getter of
// Current); Current gives the cached wrapper of the object at the index (one reference for the
// caller), or null outside the list or table as it is now. Both re-read the count on every step,
// so a walk stops at the end of a list or table that shrank meanwhile.
#pragma once

#include <cstdint>

struct QelLinks;

// A new enumerator (count 1 for the caller) over the list; null for no list.
void* CreateLinksEnumerator(QelLinks* list);
// A new enumerator over the objects of the table with that id.
void* CreateTableEnumerator(int32_t tableId);
