/*
 * Gives scripts the text and sound of a text object in the game's standard language. The four
 * natives share one path: the wrapper yields the object's list of entries, and the game object
 * yields the language id to match. Reads take the first matching entry, while writes change all
 * matching ones, so a read after a write returns the new value.
 */
#include "script/orvex/library/TextMembers.h"

#include <string_view>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/ValueOperations.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/QelServices.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// The object id of the language the game object names as its standard one.
int32_t CurrentLanguage() {
    TQuelvarine* project = GetQelProject();
    // Without an open project the id is -1, and callers compare it like any other id.
    return project ? project->GetGameObject().GetLink(XmlId::GameStandardLanguage).GetId().id : -1;
}

// Null when the wrapper holds no text object.
TTextList* Entries(const void* self) {
    // Starts as null because the call's result is not looked at; null afterwards means there is no
    // list.
    TTextList* entries = nullptr;
    QelObjHandle(self).GetTextListRef(XmlId::TextTextLanguages, entries);
    return entries;
}

const TextValue* CurrentEntry(const void* self) {
    TTextList* entries = Entries(self);
    if (!entries) return nullptr;
    const int32_t language = CurrentLanguage();
    for (const TextValue& entry : *entries)
        if (entry.language == language) return &entry;
    return nullptr;
}

void GetText(const void* self, ScriptString* result) {
    const TextValue* entry = CurrentEntry(self);
    // A missing list or entry reads as an empty string.
    result->Set(entry ? entry->text.CStr() : "");
}

void GetSound(const void* self, ScriptString* result) {
    const TextValue* entry = CurrentEntry(self);
    result->Set(entry ? entry->sound.CStr() : "");
}

// Every entry of the language changes in place, without a change notification.
void SetEach(const void* self, const ScriptString* value, TUtf8String TextValue::*member) {
    TTextList* entries = Entries(self);
    if (!entries) return;
    const int32_t language = CurrentLanguage();
    // Taken with its length, so the copy below does not depend on a terminating zero.
    const std::string_view text = value->View();
    for (TextValue& entry : *entries)
        if (entry.language == language) entry.*member = TUtf8String(text.data(), text.data() + text.size());
}

void SetText(const void* self, const ScriptString* value) {
    SetEach(self, value, &TextValue::text);
}

void SetSound(const void* self, const ScriptString* value) {
    SetEach(self, value, &TextValue::sound);
}

} // namespace

void AddTextMembers(ClassDef& text) {
    AddClassMethod(text, "GetText", NativeAddress(&GetText), StringType, {});
    AddClassMethod(text, "GetSound", NativeAddress(&GetSound), StringType, {});
    AddClassMethod(text, "SetText", NativeAddress(&SetText), VoidType, {StringType});
    AddClassMethod(text, "SetSound", NativeAddress(&SetSound), VoidType, {StringType});
}
