// Static records that bind the members of built-in classes to natives (or to inline operations:
// a function value below 2000 is an intrinsic code), and the walk that turns them into
// declarations. Types are native type codes. A record whose first parameter has the class's own
// type is a member of the value (that parameter is the receiver); `Init` records are
// constructors, which get the value to build by address first, whatever their result says.
#pragma once

#include <cstdint>

class CheckContext;
class ClassDef;

struct NativeParam {
    const char* name; // null ends a list
    int32_t type;
};

struct NativeMethodRecord {
    const char* name; // null ends a table
    uint8_t callKind; // 0: a member function of the native object; 1: a free function
    uint64_t function;
    int32_t result;
    const NativeParam* params; // null: none
    uint8_t hook;              // scripts override it
    const char* const* paramNames;
};

struct NativePropertyRecord {
    const char* name; // null ends a table
    uint8_t isStatic;
    uint8_t receiverCall;
    void* getter;
    void* setter; // null: read-only
    int32_t type;
};

struct NativeFieldRecord {
    const char* name; // null ends a table
    int32_t type;
    int32_t offset; // in the native value
};

// Declares the records' members in the class. Hook records bind the slots of the native base's
// table in order (slot k for the k-th hook); without a table the class is an interface and its
// hooks are interface methods.
// Once every built-in class exists: the types of the declarations the records made bound to their
// classes (the type codes name them only).
void ResolveNativeRecordTypes(ClassDef& cls, CheckContext& context);
void DeclareNativeRecords(ClassDef& cls, const NativeMethodRecord* methods,
                          const NativePropertyRecord* properties, const NativeFieldRecord* fields,
                          void* const* hookTable = nullptr);
