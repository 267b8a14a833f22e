// Interned names of the Orvex compiler: every name is carried as a 16-bit symbol id. One table
// serves the whole program and never shrinks, so ids stay valid across compilations.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

// Bit 15 marks an id without a name; the table never hands such ids out.
constexpr int16_t UnnamedSymbolBit = INT16_MIN;
constexpr int32_t BuiltinSymbolCount = 46;

class SymbolTable {
public:
    SymbolTable();
    ~SymbolTable();

    // The id of a name, added when new; 0 for the empty name, which registers nothing. The
    // first non-empty name registers the 46 built-in names, so they keep their fixed ids. When
    // all 32768 ids are taken a new name is refused: it is logged and gets 0.
    int16_t Intern(std::string_view text);
    // "" for an unnamed id or one not handed out yet; the text lives as long as the table.
    const char* Name(int16_t id) const;
    int32_t Count() const { return static_cast<int32_t>(names.size()); }
    // Number of pool chunks, for tests of the pool's layout.
    size_t ChunkCount() const;

    static SymbolTable& Global();

private:
    struct Entry;
    const char* AddToPool(std::string_view text);
    int16_t Add(std::string_view text, uint64_t hash);
    std::unique_ptr<Entry>& ChainEnd(uint64_t hash);
    void Rehash(size_t count);

    std::vector<std::unique_ptr<Entry>> buckets;
    std::vector<const char*> names;
    std::vector<std::unique_ptr<char[]>> chunks;
    size_t fill;
};

int16_t InternSymbol(std::string_view text);

// While one is alive on a thread, the table is only read there: a name it does not hold yet is
// not added but refused with SymbolNotInterned. Threads that each hold one share the table
// without a lock, as long as no other thread adds names meanwhile.
class FindOnlySymbols {
public:
    FindOnlySymbols();
    ~FindOnlySymbols();
    FindOnlySymbols(const FindOnlySymbols&) = delete;
    FindOnlySymbols& operator=(const FindOnlySymbols&) = delete;
};
struct SymbolNotInterned : std::exception {
    const char* what() const noexcept override { return "name not interned"; }
};
const char* GetSymbolName(int16_t id);

// The fixed ids of the built-in names that other code uses as constants.
enum BuiltinSymbol : int16_t {
    SymObject = 1,
    SymPObject = 2,
    SymNull = 3,
    SymWString = 6,
    SymCoroutineVoid = 13,
    SymCoroutine = 14,
    SymEnumerable = 24,
    SymEnumerator = 25,
    SymThis = 26,
    SymGetEnumerator = 28,
    SymNewValue = 30,
    SymMoveNext = 35,
    SymCurrent = 36,
    SymState = 44,
};
