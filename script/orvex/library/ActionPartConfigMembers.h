// Members of the action-part configuration values APConfigLink, APConfigIntegers,
// APConfigInteger, APConfigLinkP and APConfigLinkS: Init (all zero), Assign and CleanUp. The
// Options arrays are shared between copies by reference: Assign retains the one it copies and
// CleanUp releases it, so no copy outlives its array.
#pragma once

#include <cstddef>
#include <cstdint>

#include "script/orvex/runtime/ScriptString.h"

class ClassDef;

struct APConfigLinkValue {
    ScriptString Text;
    bool Use;
    int32_t Control;
};
struct APConfigIntegersValue {
    int32_t Use;
    bool UseInt3;
    ScriptString PointLabel;
    int32_t PointDialog;
};
struct APConfigIntegerValue {
    ScriptString Text;
    int32_t Control, Min, Max, Val;
    void* Options; // string[]
};
struct APConfigLinkPValue {
    ScriptString Text;
    bool Use;
    int32_t Filter;
};
struct APConfigLinkSValue {
    ScriptString Text;
    int32_t Use;
    void* Options; // string[]
};
static_assert(sizeof(APConfigLinkValue) == 40 && offsetof(APConfigLinkValue, Control) == 36);
static_assert(sizeof(APConfigIntegersValue) == 48 && offsetof(APConfigIntegersValue, PointDialog) == 40);
static_assert(sizeof(APConfigIntegerValue) == 56 && offsetof(APConfigIntegerValue, Options) == 48);
static_assert(sizeof(APConfigLinkPValue) == 40 && offsetof(APConfigLinkPValue, Filter) == 36);
static_assert(sizeof(APConfigLinkSValue) == 48 && offsetof(APConfigLinkSValue, Options) == 40);

// The values' CleanUp: the text cleared and the Options array released, once.
void CleanUpAPConfig(APConfigLinkValue& value);
void CleanUpAPConfig(APConfigIntegersValue& value);
void CleanUpAPConfig(APConfigIntegerValue& value);
void CleanUpAPConfig(APConfigLinkPValue& value);
void CleanUpAPConfig(APConfigLinkSValue& value);

void AddAPConfigLinkMembers(ClassDef& cls);
void AddAPConfigIntegersMembers(ClassDef& cls);
void AddAPConfigIntegerMembers(ClassDef& cls);
void AddAPConfigLinkPMembers(ClassDef& cls);
void AddAPConfigLinkSMembers(ClassDef& cls);
