// ExpandedObjectSet: the one editor-wide set of objects (by table and id) that the object
// trees keep expanded and the object lists keep collapsed as folders. Never cleared while the
// editor runs, so a folder stays collapsed across refills and in every list of its objects.
#pragma once

#include "files/TObjectId.h"

bool IsInExpandedObjectSet(const TObjectId& id);
void SetInExpandedObjectSet(const TObjectId& id, bool in);
