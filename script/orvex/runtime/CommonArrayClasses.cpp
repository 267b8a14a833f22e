/*
 * Finds the method table of a common array class by looking its name up in the library class map,
 * and keeps each table found in a static slot per element type.
 */
#include "script/orvex/runtime/CommonArrayClasses.h"

#include <iterator>

#include "script/orvex/codegen/MethodTables.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// Indexed by the CommonElement value, so the order must match the enum: Char is 3 and picks
// "char[]". The assertion below compares only the counts.
constexpr const char* CommonArrayNames[] = {"int[]",     "byte[]",   "string[]", "char[]",   "long[]",
                                            "wstring[]", "sprite[]", "point[]",  "text[]",   "rect[]",
                                            "path[]",    "bool[]",   "float[]",  "double[]", "object[]"};
static_assert(std::size(CommonArrayNames) == static_cast<size_t>(CommonElement::Count));

} // namespace

void* const* CommonArrayClass(CommonElement element) {
    static void* const* tables[static_cast<size_t>(CommonElement::Count)] = {};
    void* const*& table = tables[static_cast<size_t>(element)];
    // A miss leaves the slot null, so the next call searches again.
    if (!table)
        if (ClassDef** cls =
                LibraryClassMap().Find(InternSymbol(CommonArrayNames[static_cast<size_t>(element)])))
            table = ArrayClassTable(**cls);
    return table;
}
