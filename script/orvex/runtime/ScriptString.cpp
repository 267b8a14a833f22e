#include "script/orvex/runtime/ScriptString.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/runtime/ScriptFailure.h"

void ScriptString::Clear() {
    std::free(data);
    *this = ScriptString{};
}

void ScriptString::Resize(int64_t size) {
    if (size + 1 > capacity) {
        const int64_t wanted = size + 1 > capacity * 2 ? size + 1 : capacity * 2;
        auto* grown = static_cast<char*>(std::realloc(data, static_cast<size_t>(wanted)));
        if (!grown) ScriptFail("out of memory");
        data = grown;
        capacity = wanted;
    }
    if (size > length) std::memset(data + length, 0, static_cast<size_t>(size - length));
    length = size;
    data[length] = 0;
}

void ScriptString::Append(std::string_view text) {
    if (text.empty()) return;
    if (text.size() >= static_cast<size_t>(INT64_MAX) - static_cast<size_t>(length)) ScriptFail("out of memory");
    // The text may lie inside this string's own buffer, which the resize can move.
    const size_t from = data && text.data() >= data && text.data() < data + length
                            ? static_cast<size_t>(text.data() - data)
                            : SIZE_MAX;
    const int64_t old = length;
    Resize(length + static_cast<int64_t>(text.size()));
    std::memmove(data + old, from == SIZE_MAX ? text.data() : data + from, text.size());
}

void ScriptString::AppendUnit(int32_t c) {
    const auto unit = static_cast<uint16_t>(c);
    char text[3];
    size_t n = 0;
    if (unit < 0x80) {
        text[n++] = static_cast<char>(unit);
    } else if (unit < 0x800) {
        text[n++] = static_cast<char>(0xC0 | (unit >> 6));
        text[n++] = static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        text[n++] = static_cast<char>(0xE0 | (unit >> 12));
        text[n++] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        text[n++] = static_cast<char>(0x80 | (unit & 0x3F));
    }
    Append(std::string_view(text, n));
}

void ScriptString::Set(std::string_view text) {
    // A prefix of this string's own text shrinks it in place; compared as addresses, since the
    // text may come from anywhere.
    if (data && reinterpret_cast<uintptr_t>(text.data()) == reinterpret_cast<uintptr_t>(data) &&
        static_cast<int64_t>(text.size()) <= length) {
        Resize(static_cast<int64_t>(text.size()));
        return;
    }
    ScriptString fresh{};
    fresh.Append(text);
    Clear();
    *this = fresh;
}

namespace {

void StringInit(ScriptString* s) {
    *s = ScriptString{};
}

void StringInitChar(ScriptString* s, const char* text) {
    *s = ScriptString{};
    s->Append(text);
}

void StringAddAssign(ScriptString* s, const ScriptString* added) {
    s->Append(added->View());
}

void StringAddAssignChar(ScriptString* s, const char* text) {
    if (text) s->Append(text);
}

bool StringEqual(const ScriptString* a, const ScriptString* b) {
    return a->View() == b->View();
}

void StringCleanUp(void* s) {
    static_cast<ScriptString*>(s)->Clear();
}

void StringAssign(void* to, const void* from) {
    if (to != from) static_cast<ScriptString*>(to)->Set(static_cast<const ScriptString*>(from)->View());
}

void StringClone(void* to, const void* from) {
    *static_cast<ScriptString*>(to) = ScriptString{};
    static_cast<ScriptString*>(to)->Append(static_cast<const ScriptString*>(from)->View());
}

} // namespace

void RegisterStringImports() {
    MirSession& session = MirSession::Get();
    session.SetRuntimeImport("string::Init", reinterpret_cast<void*>(&StringInit));
    session.SetRuntimeImport("string::InitChar", reinterpret_cast<void*>(&StringInitChar));
    session.SetRuntimeImport("string::AddAssign", reinterpret_cast<void*>(&StringAddAssign));
    session.SetRuntimeImport("string::AddAssignChar", reinterpret_cast<void*>(&StringAddAssignChar));
    session.SetRuntimeImport("string::Equal", reinterpret_cast<void*>(&StringEqual));
    session.SetRuntimeImport("string::CleanUp", reinterpret_cast<void*>(&StringCleanUp));
    session.SetRuntimeImport("string::Assign", reinterpret_cast<void*>(&StringAssign));
}

ValueRuntime StringValueRuntime() {
    ValueRuntime runtime;
    runtime.stringRelease = &StringCleanUp;
    runtime.stringAssign = &StringAssign;
    runtime.stringClone = &StringClone;
    return runtime;
}
