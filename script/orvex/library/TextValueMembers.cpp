/*
 * Lets the script runtime construct, release, copy and print text values that lie directly in its
 * own storage. The functions work on raw memory, so each depends on the state the storage is in:
 * Init overwrites whatever is there, while assignment and release expect a live or zeroed value.
 */
#include "script/orvex/library/TextValueMembers.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "files/TextValue.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptString.h"

// An upper limit: a larger TextValue would not fit the space set aside for it.
static_assert(sizeof(TextValue) <= 40, "a text value has 40 bytes");

namespace {

// All zero is a valid TextValue (empty texts, language 0): its texts own no storage.
TextValue* AsText(void* storage) {
    return std::launder(static_cast<TextValue*>(storage));
}
const TextValue* AsText(const void* storage) {
    return std::launder(static_cast<const TextValue*>(storage));
}

// Destroys the value and zeroes its bytes. Since zeroed storage counts as an empty value, it may
// be assigned to or released again.
void TextCleanUp(void* s) {
    AsText(s)->~TextValue();
    std::memset(s, 0, sizeof(TextValue));
}
// Does not destroy an earlier value, so storage in use has to be released first.
void TextInit(void* f) {
    std::memset(f, 0, sizeof(TextValue));
    new (f) TextValue();
}
// Serves both Assign and Clone. It assigns and does not construct, so the target must already be a
// valid value, zeroed storage included.
void TextAssign(void* a, const void* b) {
    if (a != b) *AsText(a) = *AsText(b);
}
// Backslashes doubled, then apostrophes preceded by a backslash, so the quoted parts stay apart.
std::string Escaped(std::string_view part) {
    std::string escaped;
    for (const char c : part) {
        // The text C:\a'b becomes C:\\a\'b.
        if (c == '\\' || c == '\'') escaped += '\\';
        escaped += c;
    }
    return escaped;
}
void TextToString(const void* i, ScriptString* result) {
    const TextValue* value = AsText(i);
    std::string sound = value->sound.CStr();
    // Done before escaping, so a sound path has no backslashes left to double. Text it's, sound
    // a\b.ogg and language 3 give {text='it\'s',sound='a/b.ogg',language=3}.
    for (char& c : sound)
        if (c == '\\') c = '/';
    result->Set("{text='" + Escaped(value->text.CStr()) + "',sound='" + Escaped(sound) +
                "',language=" + std::to_string(value->language) + "}");
}

const NativeParam TextOnly[] = {{"s", TypeCode::Text}, {nullptr, 0}};
const NativeParam TextInPlace[] = {{"a", TypeCode::RefText}, {"b", TypeCode::Text}, {nullptr, 0}};
const NativeParam TextCopy[] = {{"to", TypeCode::Text}, {"i", TypeCode::Text}, {nullptr, 0}};

// clang-format off
const NativeMethodRecord TextValueMethods[] = {
    {"CleanUp", 1, NativeCode(&TextCleanUp), TypeCode::Void, TextOnly, 0, nullptr},
    {"Init", 1, NativeCode(&TextInit), TypeCode::Void, TextOnly, 0, nullptr},
    {"Assign", 1, NativeCode(&TextAssign), TypeCode::Void, TextInPlace, 0, nullptr},
    {"Clone", 1, NativeCode(&TextAssign), TypeCode::Void, TextCopy, 0, nullptr},
    {"ToString", 1, NativeCode(&TextToString), TypeCode::String, TextOnly, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// clang-format on

} // namespace

void AddTextValueMembers(ClassDef& text) {
    DeclareNativeRecords(text, TextValueMethods, nullptr, nullptr);
    // The same functions as in the records, so implicit copies and releases behave like explicit
    // calls.
    text.structRelease = &TextCleanUp;
    text.structAssign = &TextAssign;
    text.structClone = &TextAssign;
}
