// QelLinks: the object behind every link-list class: {method table, reference word, links,
// owner, field id}. A list read from a link-list field stays bound to that field, and every
// change made through it is written back with notification; a list with field -1 is free-standing.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"

class CheckContext;
class ClassDef;

struct QelLinks {
    void* const* table;
    uint64_t references;
    std::vector<TQelObjRef> links;
    TQelObjRef owner;
    int32_t field;
};

// A new list (one reference for the caller) holding the field's links sorted by order.
void* CreateBoundQelLinks(const TQelObjRef& owner, int32_t field);
// A new list (one reference for the caller) of links the engine computed for the owner, field
// -1: changes through it write nowhere.
void* CreateComputedQelLinks(const TQelObjRef& owner, std::vector<TQelObjRef> links);

// The list class over objects of the element class: "QelObjList" for QelObj, "<Name>List"
// for a table class, entered by name but not yet resolved (the element class's properties
// name list classes in turn). Made once per name; later calls return it.
ClassDef* DeclareLinkListClass(const ClassDef& element);
// The array classes that the lists' ToArray fill, once the element classes are published.
void MakeLinkListArrays(CheckContext& context);
