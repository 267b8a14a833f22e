/*
 * Implements script strings as a pointer, length and capacity over a heap buffer that several
 * strings can share. A header in front of the bytes counts the holders and caches the hash. Assign
 * shares a buffer; Resize and Append go through Reserve, which first gives a string of a shared
 * buffer its own copy. Code that changes the bytes must also reset the cached hash and keep the
 * zero byte after the text. Generated code gets at these operations through the registered
 * imports.
 */
#include "script/orvex/runtime/ScriptString.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ScriptTextHash.h"
#include "script/orvex/runtime/ScriptFailure.h"

namespace {

// What a buffer keeps before its bytes: the hash of the text (0 until taken; else the hash with
// bit 32 set) and the count of the strings holding it.
struct BufferHeader {
    int64_t hash;
    // A plain integer, not an atomic one, so strings sharing a buffer must not be copied or
    // released on two threads at once.
    int64_t holders;
};

// The header ends where the text begins, so the pointer must be non-null and come from NewBuffer
// or the realloc in Reserve.
BufferHeader& HeaderOf(char* data) {
    return reinterpret_cast<BufferHeader*>(data)[-1];
}

int64_t& Holders(char* data) {
    return HeaderOf(data).holders;
}

// The new buffer has one holder, and its bytes are not initialised: the caller writes the text and
// its terminator. The result points past the header, so it must be freed through HeaderOf.
char* NewBuffer(int64_t capacity) {
    auto* header =
        static_cast<BufferHeader*>(std::malloc(sizeof(BufferHeader) + static_cast<size_t>(capacity)));
    if (!header) ScriptFail("out of memory");
    *header = BufferHeader{0, 1};
    return reinterpret_cast<char*>(header + 1);
}

void Release(char* data) {
    if (data && --Holders(data) == 0) std::free(&HeaderOf(data));
}

} // namespace

void ScriptString::Clear() {
    Release(data);
    *this = ScriptString{};
}

void ScriptString::Assign(const ScriptString& from) {
    // Covers assigning a string to itself and two strings without a buffer.
    if (from.data == data) return; // one buffer holds one text
    if (from.data) ++Holders(from.data);
    Release(data);
    data = from.data;
    length = from.length;
    capacity = from.capacity;
}

// Gives a pointer for writing within the current length, or null when there is no buffer. Ask
// again after the string has been resized or shared: an old pointer may dangle, or write into
// another string's text.
char* ScriptString::MutableData() {
    // Resizing to the same length changes no text but makes Reserve split off a private copy.
    if (data && Holders(data) > 1) Resize(length);
    if (data) HeaderOf(data).hash = 0; // the bytes are about to change
    return data;
}

int32_t ScriptString::HashCode() const {
    // A string without a buffer hashes like one whose buffer holds an empty text, so equal strings
    // agree.
    if (!data) return static_cast<int32_t>(static_cast<uint32_t>(ScriptTextHash({})));
    int64_t& cached = HeaderOf(data).hash;
    // Bit 32 marks the hash as taken: a text whose hash is 0 is stored as 0x100000000 and not
    // computed again.
    if (!cached) cached = static_cast<int64_t>(static_cast<uint32_t>(ScriptTextHash(View()))) | (int64_t{1} << 32);
    return static_cast<int32_t>(static_cast<uint32_t>(cached));
}

// Makes room for size bytes plus the terminator in a buffer held by this string alone. On a shared
// buffer a smaller size also cuts the text: "abcdef" with size 3 becomes "abc" with capacity 4.
void ScriptString::Reserve(int64_t size) {
    if (data && Holders(data) > 1) { // shared: the bytes that stay move to a buffer of its own
        const int64_t kept = size < length ? size : length;
        const int64_t room = size + 1;
        char* own = NewBuffer(room);
        std::memcpy(own, data, static_cast<size_t>(kept));
        own[kept] = 0;
        --Holders(data);
        data = own;
        length = kept;
        capacity = room;
    }
    if (size + 1 > capacity) {
        // At least doubles, so repeated appends do not reallocate each time: with capacity 10, a
        // size of 10 gives 20 and a size of 30 gives 31.
        const int64_t wanted = size + 1 > capacity * 2 ? size + 1 : capacity * 2;
        if (data) {
            // This string is the sole holder by now, so the block may move. Reallocating from the
            // header carries the count along, and if it fails the old block still belongs to the
            // string.
            void* grown = std::realloc(&HeaderOf(data), sizeof(BufferHeader) + static_cast<size_t>(wanted));
            if (!grown) ScriptFail("out of memory");
            data = reinterpret_cast<char*>(static_cast<BufferHeader*>(grown) + 1);
        } else {
            data = NewBuffer(wanted);
            data[0] = 0;
        }
        capacity = wanted;
    }
}

// Growth is filled with zero bytes. Even a size of 0 leaves a buffer behind, because Reserve needs
// one byte for the terminator.
void ScriptString::Resize(int64_t size) {
    Reserve(size);
    if (size > length) std::memset(data + length, 0, static_cast<size_t>(size - length));
    length = size;
    data[length] = 0;
    HeaderOf(data).hash = 0;
}

void ScriptString::Append(std::string_view text) {
    if (text.empty()) return;
    // Also leaves room for the terminator, so length + size + 1 cannot overflow in Reserve.
    if (text.size() >= static_cast<size_t>(INT64_MAX) - static_cast<size_t>(length)) ScriptFail("out of memory");
    // The text may lie inside this string's own buffer, which the reserve can move.
    const size_t from = data && text.data() >= data && text.data() < data + length
                            ? static_cast<size_t>(text.data() - data)
                            : SIZE_MAX;
    const int64_t old = length;
    Reserve(length + static_cast<int64_t>(text.size()));
    // A text from inside the buffer is found again by its offset: appending "bcd" out of this
    // string's own "abcd" copies from data + 1, wherever the buffer is now.
    std::memmove(data + old, from == SIZE_MAX ? text.data() : data + from, text.size());
    length = old + static_cast<int64_t>(text.size());
    data[length] = 0;
    HeaderOf(data).hash = 0;
}

// Encodes the low 16 bits as one to three UTF-8 bytes: 0xE9 becomes C3 A9 and 0x20AC becomes E2 82
// AC. Each half of a surrogate pair is encoded by itself as three bytes.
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
    // Built before the old buffer is released, since the text may lie in the middle of it. The
    // plain copy at the end hands over the new buffer's single hold, so fresh is not cleared.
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

// A literal (never inside the string's buffer) appended in a loop mostly finds a buffer of its
// own with room: its few bytes are copied in place without the general append's checks.
void StringAddAssignText(ScriptString* s, const char* text, int64_t length) {
    char* data = s->data;
    // The strict comparison reserves the terminator's byte: with capacity 16 and length 10, five
    // bytes go in place and six take the general path.
    if (!data || length >= s->capacity - s->length || Holders(data) != 1 || length > 16) {
        s->Append(std::string_view(text, static_cast<size_t>(length)));
        return;
    }
    char* end = data + s->length;
    for (int64_t i = 0; i < length; ++i)
        end[i] = text[i];
    end[length] = 0;
    s->length += length;
    HeaderOf(data).hash = 0;
}

bool StringEqual(const ScriptString* a, const ScriptString* b) {
    return a->Equals(*b);
}

void StringCleanUp(void* s) {
    static_cast<ScriptString*>(s)->Clear();
}

void StringAssign(void* to, const void* from) {
    static_cast<ScriptString*>(to)->Assign(*static_cast<const ScriptString*>(from));
}

// The target is raw memory, so it is made empty first; otherwise Assign would release whatever its
// bytes happened to hold. StringAssign, by contrast, needs a target that is already a valid
// string.
void StringClone(void* to, const void* from) {
    *static_cast<ScriptString*>(to) = ScriptString{};
    static_cast<ScriptString*>(to)->Assign(*static_cast<const ScriptString*>(from));
}

} // namespace

void RegisterStringImports() {
    MirSession& session = MirSession::Get();
    session.SetRuntimeImport("string::Init", reinterpret_cast<void*>(&StringInit));
    session.SetRuntimeImport("string::InitChar", reinterpret_cast<void*>(&StringInitChar));
    session.SetRuntimeImport("string::AddAssign", reinterpret_cast<void*>(&StringAddAssign));
    session.SetRuntimeImport("string::AddAssignChar", reinterpret_cast<void*>(&StringAddAssignChar));
    session.SetRuntimeImport("string::AddAssignText", reinterpret_cast<void*>(&StringAddAssignText));
    session.SetRuntimeImport("string::Equal", reinterpret_cast<void*>(&StringEqual));
    session.SetRuntimeImport("string::CleanUp", reinterpret_cast<void*>(&StringCleanUp));
    session.SetRuntimeImport("string::Assign", reinterpret_cast<void*>(&StringAssign));
}

// Hands out the release, assign and clone routines as function pointers; StringClone is passed on
// here and not as an import.
ValueRuntime StringValueRuntime() {
    ValueRuntime runtime;
    runtime.stringRelease = &StringCleanUp;
    runtime.stringAssign = &StringAssign;
    runtime.stringClone = &StringClone;
    return runtime;
}
