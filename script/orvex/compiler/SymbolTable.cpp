// The program's symbol table: a chained map from name text to id, and the names in 4096-byte
// pool chunks indexed by id. The map starts with 128 buckets and doubles them whenever the names
// outnumber the buckets two to one: the library alone registers thousands of names, and every
// name of a script is looked up as its tree is made.
#include "script/orvex/compiler/SymbolTable.h"

#include <cstring>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/ScriptTextHash.h"

namespace {

constexpr size_t FirstBucketCount = 128; // a power of two, as every count after it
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

thread_local int findOnly = 0; // FindOnlySymbols alive on this thread

} // namespace

FindOnlySymbols::FindOnlySymbols() { ++findOnly; }
FindOnlySymbols::~FindOnlySymbols() { --findOnly; }

struct SymbolTable::Entry {
    std::string_view text; // points into the pool
    uint64_t hash;         // of the text, compared before it
    int16_t id;
    std::unique_ptr<Entry> next;
};

SymbolTable::SymbolTable() : buckets(FirstBucketCount), fill(ChunkSize) {}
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

std::unique_ptr<SymbolTable::Entry>& SymbolTable::ChainEnd(uint64_t hash) {
    std::unique_ptr<Entry>* link = &buckets[hash & (buckets.size() - 1)];
    while (*link) link = &(*link)->next;
    return *link;
}

int16_t SymbolTable::Add(std::string_view text, uint64_t hash) {
    if (names.size() >= 2 * buckets.size()) Rehash(2 * buckets.size());
    const char* copy = AddToPool(text);
    auto id = static_cast<int16_t>(names.size());
    names.push_back(copy);
    ChainEnd(hash) = std::make_unique<Entry>(Entry{std::string_view(copy, text.size()), hash, id, nullptr});
    return id;
}

// Each entry moves to the end of its chain in the new buckets, in the order of the old chains.
void SymbolTable::Rehash(size_t count) {
    std::vector<std::unique_ptr<Entry>> old(count);
    old.swap(buckets);
    for (std::unique_ptr<Entry>& head : old)
        while (head) {
            std::unique_ptr<Entry> entry = std::move(head);
            head = std::move(entry->next);
            ChainEnd(entry->hash) = std::move(entry);
        }
}

int16_t SymbolTable::Intern(std::string_view text) {
    if (text.empty()) return 0;
    if (names.empty())
        for (const char* name : BuiltinNames) Add(name, ScriptTextHash(name));
    const uint64_t hash = ScriptTextHash(text);
    for (Entry* e = buckets[hash & (buckets.size() - 1)].get(); e; e = e->next.get())
        if (e->hash == hash && e->text == text) return e->id;
    if (findOnly) throw SymbolNotInterned();
    if (Count() >= MaxSymbols) {
        LogPrintf(LOG_ERROR, u"InternSymbol: the symbol table is full (%d names), name %s refused",
                  MaxSymbols, Utf8ToWxString(std::string(text)));
        return 0;
    }
    return Add(text, hash);
}

const char* SymbolTable::Name(int16_t id) const {
    if (id < 0 || id >= Count()) return "";
    return names[static_cast<size_t>(id)];
}

int16_t InternSymbol(std::string_view text) { return SymbolTable::Global().Intern(text); }
const char* GetSymbolName(int16_t id) { return SymbolTable::Global().Name(id); }
