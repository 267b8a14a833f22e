// QelObj: the script object through which scripts hold one project object. A wrapper is
// {method table, reference word, handle}; the project object caches its wrapper in its script
// wrapper slot, so every script reference to one object shares one wrapper. The slot's
// reference is released when the object leaves its project, is reset or is destroyed.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class CheckContext;
class ClassDef;

struct QelObjWrapper {
    void* const* table;
    uint64_t references;
    TQelObjRef handle;
};

constexpr int32_t kTableClassCount = 45; // the game (-1) and tables 0 to 43

// The wrapper of the handle with one reference for the caller. An empty handle, or one of the
// empty object, gets a new uncached wrapper.
void* CreateQelObj(const TQelObjRef& handle);
// A new wrapper that no slot caches (one reference, the plain QelObj table).
void* CreateUncachedQelObj(const TQelObjRef& handle);
// The wrapper's handle; the empty handle for null.
const TQelObjRef& QelObjHandle(const void* wrapper);
// True for null, a wrapper of an empty handle and a wrapper of the empty object.
bool IsEmptyQelObj(const void* wrapper);

// The class QelObj with its members, once per process; the data model releases wrapper slots
// through the runtime from then on.
ClassDef* DeclareQelObjClass(CheckContext& context);
// The method table that cached wrappers of the table's objects carry (-1 the game); the plain
// QelObj table until the table's class is entered.
void EnterTableObjectClass(int32_t tableId, const ClassDef& cls);
void* const* TableObjectClass(int32_t tableId);
