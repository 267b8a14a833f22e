// ActionPartConfig (oq_ActionPartConfig): the object with which an editor plug-in describes a
// new kind of action part: condition flag, group, and its link, integer, path and string
// parameters with the filters of the first link. Made empty by its native constructor; scripts
// read and write its fields at their fixed offsets; its destruction cleans up every value
// through its CleanUp and releases the three filters.
#pragma once

#include <cstddef>

#include "script/orvex/library/ActionPartConfigMembers.h"

class ClassDef;

struct oq_ActionPartConfig {
    void* const* table;
    uint64_t references;
    bool IsIf;
    ScriptString Group;
    APConfigLinkValue Link1, Link2;
    APConfigIntegersValue Integers;
    APConfigIntegerValue Integer1, Integer2, Integer3;
    APConfigLinkPValue Path;
    APConfigLinkSValue String;
    void* Link1Filter; // string[]
    void* Link2Filter;
    void* Link3Filter;
};
static_assert(offsetof(oq_ActionPartConfig, IsIf) == 16 && offsetof(oq_ActionPartConfig, Group) == 24 &&
              offsetof(oq_ActionPartConfig, Link1) == 56 && offsetof(oq_ActionPartConfig, Integers) == 136 &&
              offsetof(oq_ActionPartConfig, Integer1) == 184 && offsetof(oq_ActionPartConfig, Path) == 352 &&
              offsetof(oq_ActionPartConfig, String) == 392 && offsetof(oq_ActionPartConfig, Link1Filter) == 440);

void AddActionPartConfigMembers(ClassDef& cls);
