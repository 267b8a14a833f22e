/*
 * Keeps two process-wide lists of script hooks and declares the script types that edit them. A
 * script reads a static property of the game class and gets a small struct pointing at one of the
 * lists; `+=` and `-=` on that struct reach AddHook and RemoveHook. An entry owns one reference to
 * its hook, taken when added and given back on removal or in ClearTextHooks. DeclareTextHookLists
 * must run before AddGameTextHookProperties, which looks the list classes up by name.
 */
#include "script/orvex/library/TextHookLists.h"

#include <algorithm>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

// What a list value points at; the values are plain copies of the pointer.
struct HookListValue {
    std::vector<void*>* hooks;
};
static_assert(sizeof(HookListValue) == 8);

// Allocated once and not deleted, so the list stays usable while other static objects are
// destroyed at exit.
std::vector<void*>& TextTextList() {
    static std::vector<void*>* const hooks = new std::vector<void*>;
    return *hooks;
}
std::vector<void*>& TextRenderList() {
    static std::vector<void*>* const hooks = new std::vector<void*>;
    return *hooks;
}

// Takes one reference per entry, so adding a hook twice stores it twice and retains it twice. A
// null list or hook is ignored.
void AddHook(HookListValue* self, void* hook) {
    if (!self || !self->hooks || !hook) return;
    RetainScriptObject(hook);
    self->hooks->push_back(hook);
}
// Every entry of the hook (by identity), each released.
void RemoveHook(HookListValue* self, void* hook) {
    if (!self || !self->hooks || !hook) return;
    std::vector<void*>& hooks = *self->hooks;
    // Counted before the erase, since the releases must match the entries removed. From A, B, A,
    // removing A leaves B and releases A twice.
    const auto count = std::count(hooks.begin(), hooks.end(), hook);
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
    for (auto i = count; i > 0; --i)
        ReleaseScriptObject(hook);
}

// Hands out a pointer to the shared list, not a copy of its entries, so an edit through any copy
// of the value changes the same list.
void ReadTextTextHook(HookListValue* result) {
    result->hooks = &TextTextList();
}
void ReadTextRenderHook(HookListValue* result) {
    result->hooks = &TextRenderList();
}

constexpr int32_t kActiveText = 96, kTextAlignment = 97;
const NativeParam RenderParams[] = {{"text", kActiveText},         {"strs", TypeCode::StringArray},
                                    {"widths", TypeCode::IntArray}, {"point", TypeCode::Point},
                                    {"alignment", kTextAlignment},  {"alpha", TypeCode::Float},
                                    {nullptr, 0}};
const char* const RenderNames[] = {"text", "strs", "widths", "point", "alignment", "alpha"};
const NativeParam TextParams[] = {{"text", kActiveText}, {nullptr, 0}};
const char* const TextNames[] = {"text"};
// The code value is 0 because an interface method has no native body; the record gives its
// signature alone.
const NativeMethodRecord RenderMethods[] = {{"TextRender", 0, 0, TypeCode::Bool, RenderParams, 1, RenderNames},
                                            {nullptr, 0, 0, 0, nullptr, 0, nullptr}};
const NativeMethodRecord TextMethods[] = {{"TextText", 0, 0, TypeCode::Void, TextParams, 1, TextNames},
                                          {nullptr, 0, 0, 0, nullptr, 0, nullptr}};

void DeclareListClass(const char* name, const char* hookName, CheckContext& context) {
    ClassDef* cls = NewLibraryClass(name);
    cls->isStruct = 1;
    // Size and struct flag are set before the class is used as the type of self and published.
    cls->structSize = sizeof(HookListValue);
    // Bound now: a struct type without its class would be taken for a scalar.
    bpType self(TypeKind::Struct, false, cls->symbol);
    self.classDef = cls;
    const bpType hook(TypeKind::Class, false, InternSymbol(hookName));
    AddNativeMethod(*cls, "AddAssign", NativeCode(&AddHook), &self, VoidType, {hook});
    AddNativeMethod(*cls, "SubAssign", NativeCode(&RemoveHook), &self, VoidType, {hook});
    PublishLibraryClass(*cls, context);
}

// Adds the property with a bare struct kind and then puts the full type on it. This relies on
// AddNativeProperty appending to fields, so that back() is the new one.
void AddStaticListProperty(ClassDef& game, const char* name, void* getter, const char* listName) {
    AddNativeProperty(game, name, TypeKind::Struct, getter, true);
    bpType& type = game.fields.back()->type;
    type = bpType(TypeKind::Struct, false, InternSymbol(listName));
    // The result of Find is used without a null test, so the list class must be in the map by now.
    type.classDef = *LibraryClassMap().Find(type.symbol);
}

} // namespace

void AddTextRenderHookMembers(ClassDef& hook) {
    DeclareNativeRecords(hook, RenderMethods, nullptr, nullptr);
}

void AddTextTextHookMembers(ClassDef& hook) {
    DeclareNativeRecords(hook, TextMethods, nullptr, nullptr);
}

void DeclareTextHookLists(CheckContext& context) {
    // The two classes are declared together, so finding the first name is enough to tell that both
    // exist.
    if (LibraryClassMap().Find(InternSymbol("TextTextHookList"))) return;
    DeclareListClass("TextTextHookList", "TextTextHook", context);
    DeclareListClass("TextRenderHookList", "TextRenderHook", context);
}

void AddGameTextHookProperties(ClassDef& game) {
    AddStaticListProperty(game, "TextTextHook", NativeAddress(&ReadTextTextHook), "TextTextHookList");
    AddStaticListProperty(game, "TextRenderHook", NativeAddress(&ReadTextRenderHook), "TextRenderHookList");
}

// Gives the live list, so adding or removing hooks during a walk invalidates its iterators.
const std::vector<void*>& TextTextHooks() {
    return TextTextList();
}

const std::vector<void*>& TextRenderHooks() {
    return TextRenderList();
}

void ClearTextHooks() {
    for (std::vector<void*>* list : {&TextTextList(), &TextRenderList()}) {
        // The entries are moved out before any release. A release that leads back to `+=` or `-=`
        // then edits the emptied list and not the one being walked.
        const std::vector<void*> hooks = std::move(*list);
        list->clear();
        for (void* hook : hooks)
            ReleaseScriptObject(hook);
    }
}
