// The program's symbol table: a 128-bucket chained map from name text to id, and the names in
// 4096-byte pool chunks indexed by id.
#include "script/orvex/compiler/SymbolTable.h"

#include <cstring>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/ScriptTextHash.h"

namespace {

constexpr size_t BucketCount = 128;
constexpr size_t ChunkSize = 4096;
constexpr int32_t MaxSymbols = 32768;

const char* const BuiltinNames[BuiltinSymbolCount] = {
    "",           "object",        "pobject",  "null",       "Regex",    "string",        "wstring",
    "__ActionPartsOQ", "sprite",   "point",    "text",       "rect",     "Map",           "CoroutineVoid",
    "Coroutine",  "mat3",          "mat4",     "vec2",       "vec3",     "vec4",          "path",
    "Color",      "DateTime",      "Ease",     "Enumerable", "Enumerator", "this",        "default",
    "GetEnumerator", "Index",      "newValue", "ToString",   "Assign",   "Clone",         "Newindex",
    "MoveNext",   "Current",       "Refindex", "Len",        "Eq",       "Resume",        "Reset",
    "current",    "IntPtr",        "__state",  "AudioSource"};

} // namespace

struct SymbolTable::Entry {
    std::string_view text; // points into the pool
    int16_t id;
    std::unique_ptr<Entry> next;
};

SymbolTable::SymbolTable() : buckets(BucketCount), fill(ChunkSize) {}
SymbolTable::~SymbolTable() {
    // Long chains are freed iteratively.
    for (auto& head : buckets)
        while (head) head = std::move(head->next);
}

SymbolTable& SymbolTable::Global() {
    static SymbolTable table;
    return table;
}

size_t SymbolTable::ChunkCount() const { return chunks.size(); }

// A name longer than a chunk gets a chunk of its own size, so no name overruns its chunk.
const char* SymbolTable::AddToPool(std::string_view text) {
    size_t n = text.size();
    if (fill + n + 1 >= ChunkSize) {
        chunks.push_back(std::make_unique<char[]>(n + 1 >= ChunkSize ? n + 1 : ChunkSize));
        fill = 0;
    }
    char* copy = chunks.back().get() + fill;
    std::memcpy(copy, text.data(), n);
    copy[n] = '\0';
    fill += n + 1;
    if (n + 1 >= ChunkSize) fill = ChunkSize; // the next name starts a new chunk
    return copy;
}

int16_t SymbolTable::Add(std::string_view text) {
    const char* copy = AddToPool(text);
    auto id = static_cast<int16_t>(names.size());
    names.push_back(copy);
    std::unique_ptr<Entry>* link = &buckets[ScriptTextHash(text) % BucketCount];
    while (*link) link = &(*link)->next;
    *link = std::make_unique<Entry>(Entry{std::string_view(copy, text.size()), id, nullptr});
    return id;
}

int16_t SymbolTable::Intern(std::string_view text) {
    if (text.empty()) return 0;
    if (names.empty())
        for (const char* name : BuiltinNames) Add(name);
    for (Entry* e = buckets[ScriptTextHash(text) % BucketCount].get(); e; e = e->next.get())
        if (e->text == text) return e->id;
    if (Count() >= MaxSymbols) {
        LogPrintf(LOG_ERROR, u"InternSymbol: the symbol table is full (%d names), name %s refused",
                  MaxSymbols, Utf8ToWxString(std::string(text)));
        return 0;
    }
    return Add(text);
}

const char* SymbolTable::Name(int16_t id) const {
    if (id < 0 || id >= Count()) return "";
    return names[static_cast<size_t>(id)];
}

int16_t InternSymbol(std::string_view text) { return SymbolTable::Global().Intern(text); }
const char* GetSymbolName(int16_t id) { return SymbolTable::Global().Name(id); }
