/*
 * Describes the engine's event structs to the script compiler as tables of names, type codes and
 * byte offsets. Each Add function passes its tables to DeclareNativeRecords, and scripts then read
 * the fields straight from the native struct, so the tables must follow any change to the struct
 * layouts.
 */
#include "script/orvex/library/InputEventMembers.h"

#include <cstddef>

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

constexpr int32_t kEventType = 99, kMouseEvent = 100;

// One empty body serves both Capture and Skip.
void LeaveEventAsItIs(const ScriptMouseEvent*) {}

const NativeParam MouseSelf[] = {{"this", kMouseEvent}, {nullptr, 0}};
// clang-format off
const NativeMethodRecord MouseMethods[] = {
    {"Capture", 0, NativeCode(&LeaveEventAsItIs), TypeCode::Void, MouseSelf, 0, nullptr},
    {"Skip", 0, NativeCode(&LeaveEventAsItIs), TypeCode::Void, MouseSelf, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// Position is read as a Point starting at x, so y must stay directly behind x in ScriptMouseEvent.
// An entry with a null name ends each table.
const NativeFieldRecord MouseFields[] = {
    {"Type", kEventType, offsetof(ScriptMouseEvent, type)},
    {"Position", TypeCode::Point, offsetof(ScriptMouseEvent, x)},
    {"Button", TypeCode::Int, offsetof(ScriptMouseEvent, button)},
    {nullptr, 0, 0}};
// The script name need not match the native one: Char reads the member text.
const NativeFieldRecord KeyFields[] = {
    {"Type", kEventType, offsetof(ScriptKeyEvent, type)},
    {"KeyCode", TypeCode::Int, offsetof(ScriptKeyEvent, keyCode)},
    {"Char", TypeCode::String, offsetof(ScriptKeyEvent, text)},
    {"Mod", TypeCode::Int, offsetof(ScriptKeyEvent, mod)},
    {nullptr, 0, 0}};
const NativeFieldRecord ControllerFields[] = {
    {"Type", kEventType, offsetof(ScriptControllerEvent, type)},
    {"Value", TypeCode::Float, offsetof(ScriptControllerEvent, value)},
    {"Axis", TypeCode::Int, offsetof(ScriptControllerEvent, axis)},
    {"Device", TypeCode::Int, offsetof(ScriptControllerEvent, device)},
    {"Button", TypeCode::Int, offsetof(ScriptControllerEvent, button)},
    {nullptr, 0, 0}};
// clang-format on

} // namespace

void AddMouseEventMembers(ClassDef& cls) {
    // Null stands for a kind of record the class does not have.
    DeclareNativeRecords(cls, MouseMethods, nullptr, MouseFields);
}

void AddKeyEventMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, nullptr, nullptr, KeyFields);
}

void AddControllerEventMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, nullptr, nullptr, ControllerFields);
}
