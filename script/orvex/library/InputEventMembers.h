// The input records the engine hands to behaviour hooks (MouseEvent, KeyEvent, ControllerEvent):
// their native layouts and their script members.
#pragma once

#include <cstdint>

#include "script/orvex/runtime/ScriptString.h"

class ClassDef;

struct ScriptMouseEvent {
    int32_t type; // EventType
    int32_t x, y;
    int32_t button;
};
static_assert(sizeof(ScriptMouseEvent) == 16);

struct ScriptKeyEvent {
    int32_t type;
    int32_t keyCode;
    ScriptString text;
    int32_t mod;
    int32_t unused;
};
static_assert(sizeof(ScriptKeyEvent) == 48);

struct ScriptControllerEvent {
    int32_t type;
    float value;
    int32_t axis;
    int32_t device;
    int32_t button;
};
static_assert(sizeof(ScriptControllerEvent) == 20);

// Fields, and MouseEvent's Capture and Skip, which do nothing.
void AddMouseEventMembers(ClassDef& cls);
void AddKeyEventMembers(ClassDef& cls);
void AddControllerEventMembers(ClassDef& cls);
