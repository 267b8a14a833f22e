/*
 * Implements the members of wstring as free functions over a raw WStringValue, which owns a
 * malloc'ed buffer of UTF-16 units. Reading goes through View; a change of text is built complete
 * in a separate wxString or taken as a view, then handed to Set, the one place that allocates the
 * buffer. That order lets a result share storage with an operand. Record tables tie the functions
 * to their script names and signatures, and AddWStringMembers at the end declares them, installs
 * the hooks for release, assignment and cloning, and registers the literal routines.
 */
#include "script/orvex/library/WStringMembers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <string_view>

#include "platform/wxString.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/RangeBounds.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"
#include "script/orvex/runtime/SeparatorPieces.h"

namespace {

using W = WStringValue;
using S = ScriptString;
using Units = std::u16string_view;

// A zeroed value has no buffer and reads as the empty text. The view only borrows the units: it
// dangles once Set or Free has run on the same value.
Units View(const W* w) {
    return w->data ? Units(w->data, static_cast<size_t>(w->length)) : Units();
}

// Leaves the value all zero, so freeing it twice does no harm and it can be used again as an empty
// text.
void Free(W* w) {
    std::free(w->data);
    *w = {};
}

// The units may lie inside the value itself: the new buffer is filled before the old one goes.
void Set(W* w, Units units) {
    // An empty text keeps no buffer at all, so data is null after this and length is 0.
    if (units.empty()) {
        Free(w);
        return;
    }
    // One unit more than the text for the closing zero: "abc" takes 4 units, 8 bytes, while its
    // length stays 3.
    auto* data = static_cast<char16_t*>(std::malloc((units.size() + 1) * sizeof(char16_t)));
    // Nothing in the value has changed yet, so it still holds its old text here. The copy below
    // relies on ScriptFail not returning.
    if (!data) ScriptFail("out of memory");
    std::memcpy(data, units.data(), units.size() * sizeof(char16_t));
    data[units.size()] = 0;
    // Capacity is set equal to length, without spare room, so a later append has to allocate
    // again.
    std::free(w->data);
    *w = {data, static_cast<int64_t>(units.size()), static_cast<int64_t>(units.size()), 0};
}

// Builds the text in a value of its own, then moves it into the result.
template <class Build> void Make(W* result, Build build) {
    // The build step may read the value that is about to be overwritten, since its old units stay
    // in place until Set runs. The result must hold a valid or zeroed value beforehand, because
    // Set frees its old buffer.
    wxString made;
    build(made);
    Set(result, made);
}

// Works when the units belong to the value itself, as in a += a: both parts are copied before the
// old buffer goes. The whole text is copied on each call, so a loop of appends costs quadratic
// time.
void Append(W* w, Units units) {
    Make(w, [&](wxString& made) {
        made.assign(View(w));
        made.append(units);
    });
}

// Callers pass the returned temporary straight to Set or Append. It lives until that call ends,
// which keeps the view taken from it valid.
wxString FromUtf8(const S* s) {
    wxString units;
    units.AssignUtf8(s->data, static_cast<int>(s->length));
    return units;
}

// Scripts see "not found" as -1 rather than npos.
int32_t Found(size_t at) {
    return at == Units::npos ? -1 : static_cast<int32_t>(at);
}

// Address of element i in a script char array, whose elements take 4 bytes each: element 3 lies 12
// bytes past the start of the elements. The pointer is only a place to copy from or to; an element
// is an int32_t, not a single unit.
char16_t* UnitsOfChars(const void* chars, int64_t i) {
    return reinterpret_cast<char16_t*>(static_cast<char*>(const_cast<void*>(chars)) + ArrayElementsOffset +
                                       i * int64_t{sizeof(int32_t)});
}

// Copies the bytes instead of dereferencing, as the pointer's type does not match the element's.
int32_t CharElement(const void* chars, int64_t i) {
    int32_t c;
    std::memcpy(&c, UnitsOfChars(chars, i), sizeof c);
    return c;
}

// The values lie in the array itself, 32 bytes apart, so element 2 starts 64 bytes past the first.
W* WStringElement(void* array, int64_t i) {
    return reinterpret_cast<W*>(static_cast<char*>(array) + ArrayElementsOffset + i * int64_t{sizeof(W)});
}

// --- lifetime and construction

void WInitEmpty(W* w) {
    *w = {};
}
void WInitText(W* w, const S* text) {
    *w = {};
    // The slot had to be zeroed first: Set frees whatever data points to, and a raw slot may hold
    // anything.
    Set(w, FromUtf8(text));
}
// The units of the array (low 16 bits of each element); a null array gives the empty text.
void WInitChars(W* w, const void* chars) {
    *w = {};
    Make(w, [&](wxString& made) {
        const int64_t count = chars ? ArrayCount(chars) : 0;
        for (int64_t i = 0; i < count; ++i)
            made.push_back(static_cast<char16_t>(CharElement(chars, i)));
    });
}
void WCleanUp(W* w) {
    Free(w);
}
// Generated code copies into zeroed slots and over held values alike: the old text is released,
// and a value copied onto itself stays as it is.
void WClone(W* to, const W* from) {
    if (to != from) Set(to, View(from));
}
// Set would cope with a value assigned to itself; the test only spares the copy.
void WAssign(W* a, const W* b) {
    if (a != b) Set(a, View(b));
}

// --- operators

void WAddAssign(W* a, const W* b) {
    Append(a, View(b));
}
void WAddAssignText(W* a, const S* b) {
    Append(a, FromUtf8(b));
}
// Keeps the low 16 bits of the character: 0x1F600 is appended as the unit 0xF600, not as a
// surrogate pair.
void WAddAssignChar(W* a, int32_t c) {
    const char16_t unit = static_cast<char16_t>(c);
    Append(a, Units(&unit, 1));
}
// The result slot stands second, right after the value, as in the other members that return a
// text. Join, called on the type, has it first.
void WAdd(const W* a, W* result, const W* b) {
    Make(result, [&](wxString& made) {
        made.assign(View(a));
        made.append(View(b));
    });
}
void WAddChar(const W* a, W* result, int32_t c) {
    Make(result, [&](wxString& made) {
        made.assign(View(a));
        made.push_back(static_cast<char16_t>(c));
    });
}

// Units compare as unsigned 16-bit values, as the character traits of char16_t do.
bool WEq(const W* a, const W* b) {
    return View(a) == View(b);
}
bool WNeq(const W* a, const W* b) {
    return View(a) != View(b);
}
// A text sorts before any longer one it is a prefix of. The order is by unit, not by code point:
// U+1F600 starts with the unit 0xD83D and so comes before U+FF21.
bool WLess(const W* a, const W* b) {
    return View(a) < View(b);
}
bool WLessEqual(const W* a, const W* b) {
    return View(a) <= View(b);
}
bool WGreater(const W* a, const W* b) {
    return View(a) > View(b);
}
bool WGreaterEqual(const W* a, const W* b) {
    return View(a) >= View(b);
}

// Negative indices fail too; they do not count from the end. The check also protects the empty
// text, whose data is null, since no index passes when length is 0.
int32_t WIndex(const W* a, int32_t i) {
    if (i < 0 || i >= a->length) rangecheck_fail();
    return a->data[i];
}
// Writes straight into the buffer without going through Set. That changes no other value, because
// copies made by WClone and WAssign have buffers of their own.
void WNewindex(W* a, int32_t i, int32_t c) {
    if (i < 0 || i >= a->length) rangecheck_fail();
    a->data[i] = static_cast<char16_t>(c);
}

// Slices select as those of string do, on units.
void WSlice(const W* a, W* result, const RangeValue* range) {
    int64_t from, to;
    const int64_t n = a->length;
    // OmittedBound is a marker, not a position, so the two bounds are compared only when both are
    // given. A rejected or empty range yields the empty text here, where the store below fails.
    if (!SliceBounds(range, n, from, to) || (from != OmittedBound && to != OmittedBound && from >= to)) {
        Free(result);
        return;
    }
    const int64_t start = from == OmittedBound ? 0 : from;
    // The end is exclusive and cut to the length: with 5 units, bounds 1 and 4 select the units 1,
    // 2 and 3, and bounds 1 and 9 select 1 to 4.
    const int64_t end = to == OmittedBound ? n : std::min(to, n);
    // The difference is held at zero or more, as a negative one would turn into a huge count when
    // cast to size_t.
    Set(result,
        View(a).substr(static_cast<size_t>(start), static_cast<size_t>(std::max<int64_t>(end - start, 0))));
}
void WSliceStore(W* a, const RangeValue* range, const W* repl) {
    int64_t from, to;
    const int64_t n = a->length;
    // An empty range with both bounds given is refused, so a slice store cannot serve as an
    // insertion; WInsert does that.
    if (!SliceBounds(range, n, from, to) || (from != OmittedBound && to != OmittedBound && from >= to))
        rangecheck_fail();
    const auto start = static_cast<size_t>(from == OmittedBound ? 0 : from);
    const auto end = static_cast<size_t>(to == OmittedBound ? n : std::min(to, n));
    // The replacement may be longer or shorter than the slice: bounds 1 and 3 of "abcdef" with
    // "XYZ" give "aXYZdef". It may also be the value itself.
    Make(a, [&](wxString& made) {
        made.assign(View(a).substr(0, start));
        made.append(View(repl));
        // Starting the tail at the later of the two bounds keeps units before the start from being
        // copied twice.
        made.append(View(a).substr(std::max(end, start)));
    });
}

// --- searching and editing

void WReverse(const W* a, W* result) {
    Make(result, [&](wxString& made) {
        made.assign(View(a));
        std::reverse(made.begin(), made.end());
    });
}
// The count is a length; a negative one takes the rest; a start past the end gives the empty text.
void WSubstring(const W* a, W* result, int32_t from, int32_t count) {
    // Checked first because substr throws for a start past the end. A start equal to the length
    // passes and gives the empty text; a count that is too large is cut, so "hello" from 3 with
    // count 10 gives "lo".
    if (from < 0 || from > a->length) {
        Free(result);
        return;
    }
    Set(result,
        View(a).substr(static_cast<size_t>(from), count < 0 ? Units::npos : static_cast<size_t>(count)));
}
// An empty search text is contained in every text, the empty one included.
bool WContains(const W* a, const W* v) {
    return View(a).find(View(v)) != Units::npos;
}
int32_t WIndexOf(const W* a, const W* v) {
    return Found(View(a).find(View(v)));
}
// An offset equal to the length is accepted, and there only an empty search text is found. Offsets
// outside the text give -1 rather than a failure.
int32_t WIndexOfFrom(const W* a, const W* v, int32_t offset) {
    if (offset < 0 || offset > a->length) return -1;
    return Found(View(a).find(View(v), static_cast<size_t>(offset)));
}
int32_t WLastIndexOf(const W* a, const W* v) {
    return Found(View(a).rfind(View(v)));
}
// The offset is the last position where a match may start, not where it must end: in "abcabc",
// "abc" is found at 0 with offset 2 and at 3 with offset 3. A negative offset searches from the
// end.
int32_t WLastIndexOfFrom(const W* a, const W* v, int32_t offset) {
    return Found(View(a).rfind(View(v), offset < 0 ? Units::npos : static_cast<size_t>(offset)));
}
bool WStartsWith(const W* a, const W* v) {
    return View(a).starts_with(View(v));
}
bool WEndsWith(const W* a, const W* v) {
    return View(a).ends_with(View(v));
}
// A position equal to the length appends. Other positions outside the text fail, unlike in the
// searches, which return -1. The inserted text may be the value itself.
void WInsert(W* a, int32_t position, const W* b) {
    if (position < 0 || position > a->length) rangecheck_fail();
    Make(a, [&](wxString& made) {
        made.assign(View(a));
        made.insert(static_cast<size_t>(position), View(b));
    });
}
// A negative count removes everything from the position on, and one that is too large stops at the
// end: "abcdef" at 2 with count 3 becomes "abf".
void WRemove(W* a, int32_t position, int32_t count) {
    if (position < 0 || position > a->length) rangecheck_fail();
    Make(a, [&](wxString& made) {
        made.assign(View(a));
        made.erase(static_cast<size_t>(position), count < 0 ? wxString::npos : static_cast<size_t>(count));
    });
}
// Left to right without overlap; an empty search returns the copy unchanged.
void WReplace(const W* a, W* result, const W* search, const W* repl) {
    Make(result, [&](wxString& made) {
        const Units text = View(a), what = View(search), with = View(repl);
        size_t from = 0;
        // An empty search would match at the same place each time and never move forward, so the
        // loop would not end.
        if (!what.empty())
            for (size_t at = text.find(what); at != Units::npos; at = text.find(what, from)) {
                // The search runs over the original text, so inserted text is never searched again
                // and replacing "a" with "aa" ends. For "aXbX" with "X" replaced by "--", matches
                // at 1 and 3 move from to 2 and then 4, giving "a--b--".
                made.append(text.substr(from, at - from));
                made.append(with);
                from = at + what.size();
            }
        // After a match at the very end, from equals the length and this adds nothing.
        made.append(text.substr(from));
    });
}

// Only these six ASCII characters count as blank; a no-break space or a zero unit stays.
bool IsTrimmed(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}
// Returns a view into the value's own buffer, which WTrim passes back to Set for the same value;
// this is why Set must copy before it frees. A text of blanks alone ends up empty.
Units TrimmedUnits(const W* a) {
    Units units = View(a);
    while (!units.empty() && IsTrimmed(units.front()))
        units.remove_prefix(1);
    while (!units.empty() && IsTrimmed(units.back()))
        units.remove_suffix(1);
    return units;
}
void WTrim(W* a) {
    Set(a, TrimmedUnits(a));
}
void WTrimmed(const W* a, W* result) {
    Set(result, TrimmedUnits(a));
}

// Each unit through the wide case mapping of a UTF-8 locale of our own (the process's locale stays
// as it is); surrogates map to themselves.
locale_t CaseLocale() {
    // Created once, on first use, and kept for the life of the process. It is null if the system
    // lacks this locale, and WMapped then falls back on the process's locale.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}
template <bool upper> void WMapped(const W* a, W* result) {
    Make(result, [&](wxString& made) {
        made.assign(View(a));
        const locale_t locale = CaseLocale();
        for (char16_t& unit : made) {
            const auto c = static_cast<wint_t>(unit);
            const wint_t mapped = locale ? (upper ? towupper_l(c, locale) : towlower_l(c, locale))
                                         : (upper ? towupper(c) : towlower(c));
            // A mapping that does not fit one unit is dropped and the unit kept. As each unit
            // yields exactly one, the length never changes, and expansions such as ß to SS cannot
            // occur.
            if (mapped <= 0xFFFF) unit = static_cast<char16_t>(mapped);
        }
    });
}

// Counts units, not characters: U+1F600 counts as 2.
int32_t WLen(const W* a) {
    return static_cast<int32_t>(a->length);
}
void WRange(const W* a, RangeValue* result) {
    *result = {0, static_cast<int32_t>(a->length) - 1, 1, 0};
}
void WToString(const W* a, S* result) {
    result->Set(WxStringToUtf8(wxString(View(a))));
}

// --- arrays

void* WSplit(const W* a, const W* separator) {
    // The array is created at its final size, so a first pass only counts the pieces and a second
    // fills them in. Both passes must get the same text and separator.
    const int64_t count = EachSeparatedPiece(View(a), View(separator), [](int64_t, Units) {});
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::WString), count, sizeof(W));
    // Set frees what an element held before, so the new array's elements must start out zeroed.
    EachSeparatedPiece(View(a), View(separator),
              [array](int64_t i, Units piece) { Set(WStringElement(array, i), piece); });
    return array;
}
// Widens each unit to a 4-byte element, so a surrogate pair becomes two elements. WInitChars takes
// the low 16 bits back and restores the same text.
void* WToCharArray(const W* a) {
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::Char), a->length, sizeof(int32_t));
    for (int64_t i = 0; i < a->length; ++i) {
        const int32_t c = a->data[i];
        std::memcpy(UnitsOfChars(array, i), &c, sizeof c);
    }
    return array;
}
// A null array joins to the empty text.
void WJoin(W* result, const W* separator, void* strings) {
    Make(result, [&](wxString& made) {
        const int64_t count = strings ? ArrayCount(strings) : 0;
        for (int64_t i = 0; i < count; ++i) {
            // Goes before each element but the first, and empty elements count: "a", "" and "b"
            // joined with "," give "a,,b".
            if (i) made.append(View(separator));
            made.append(View(WStringElement(strings, i)));
        }
    });
}
void WJoinChars(W* result, const W* separator, const void* chars) {
    Make(result, [&](wxString& made) {
        const int64_t count = chars ? ArrayCount(chars) : 0;
        for (int64_t i = 0; i < count; ++i) {
            if (i) made.append(View(separator));
            made.push_back(static_cast<char16_t>(CharElement(chars, i)));
        }
    });
}

// --- wide literals

void LiteralInit(W* w) {
    *w = {};
}
// A null text leaves the value empty. Zeroing comes first because the slot may be raw and Append
// reads and frees its old contents.
void LiteralInitChar(W* w, const char* text) {
    *w = {};
    if (text) Append(w, wxString().AppendUtf8(text));
}
// Adds a further UTF-8 piece to a wide literal already initialised; null adds nothing.
void LiteralAddAssignChar(W* w, const char* text) {
    if (text) Append(w, wxString().AppendUtf8(text));
}

// This and the next two give the member functions the untyped signatures that the hooks of
// ClassDef take.
void ReleaseValue(void* value) {
    Free(static_cast<W*>(value));
}
void AssignValue(void* to, const void* from) {
    WAssign(static_cast<W*>(to), static_cast<const W*>(from));
}
void CloneValue(void* to, const void* from) {
    WClone(static_cast<W*>(to), static_cast<const W*>(from));
}

using namespace TypeCode;

// Each list ends with a null name and follows the argument order of its C++ function, leaving out
// the result slot. Keep the two in step when changing a signature.
const NativeParam Self[] = {{"a", WString}, {nullptr, 0}};
const NativeParam Pair[] = {{"a", WString}, {"b", WString}, {nullptr, 0}};
const NativeParam InPlacePair[] = {{"a", RefWString}, {"b", WString}, {nullptr, 0}};
const NativeParam InPlaceText[] = {{"a", RefWString}, {"b", String}, {nullptr, 0}};
const NativeParam InPlaceChar[] = {{"a", RefWString}, {"b", Char}, {nullptr, 0}};
const NativeParam WithChar[] = {{"a", WString}, {"b", Char}, {nullptr, 0}};
const NativeParam FromText[] = {{"w", WString}, {"s2", String}, {nullptr, 0}};
const NativeParam FromChars[] = {{"w", WString}, {"charArray", CharArray}, {nullptr, 0}};
const NativeParam AtIndex[] = {{"a", WString}, {"i", Int}, {nullptr, 0}};
const NativeParam StoreAtIndex[] = {{"a", RefWString}, {"i", Int}, {"b", Char}, {nullptr, 0}};
const NativeParam AtRange[] = {{"a", WString}, {"_r", Range}, {nullptr, 0}};
const NativeParam StoreAtRange[] = {{"a", RefWString}, {"_r", Range}, {"repl", WString}, {nullptr, 0}};
// The last parameter is called "to", but WSubstring reads it as a count.
const NativeParam FromTo[] = {{"a", WString}, {"from", Int}, {"to", Int}, {nullptr, 0}};
const NativeParam SearchFrom[] = {{"a", WString}, {"v", WString}, {"offset", Int}, {nullptr, 0}};
const NativeParam InsertAt[] = {{"a", RefWString}, {"pos", Int}, {"b", WString}, {nullptr, 0}};
const NativeParam RemoveAt[] = {{"a", RefWString}, {"pos", Int}, {"count", Int}, {nullptr, 0}};
const NativeParam SearchReplace[] = {{"a", WString}, {"search", WString}, {"repl", WString}, {nullptr, 0}};
const char* const FromTextNames[] = {"w", "s2"};
const char* const FromCharsNames[] = {"w", "charArray"};

// Fills in the fields that are the same for all records of this class; parameter names are passed
// only for the two Init overloads that take a source.
NativeMethodRecord Method(const char* name, uint64_t code, int32_t result, const NativeParam* params,
                          const char* const* names = nullptr) {
    return {name, 1, code, result, params, 0, names};
}

// clang-format off
const NativeMethodRecord Methods[] = {
    Method("Init", NativeCode(&WInitEmpty), Void, Self),
    Method("Init", NativeCode(&WInitChars), Void, FromChars, FromCharsNames),
    Method("Init", NativeCode(&WInitText), Void, FromText, FromTextNames),
    Method("ToCharArray", NativeCode(&WToCharArray), CharArray, Self),
    Method("CleanUp", NativeCode(&WCleanUp), Void, Self),
    Method("Clone", NativeCode(&WClone), Void, Pair),
    Method("Assign", NativeCode(&WAssign), Void, InPlacePair),
    Method("AddAssign", NativeCode(&WAddAssign), Void, InPlacePair),
    Method("AddAssign", NativeCode(&WAddAssignText), Void, InPlaceText),
    Method("AddAssign", NativeCode(&WAddAssignChar), Void, InPlaceChar),
    Method("Add", NativeCode(&WAdd), WString, Pair),
    Method("Add", NativeCode(&WAddChar), WString, WithChar),
    Method("Eq", NativeCode(&WEq), Bool, Pair),
    Method("Neq", NativeCode(&WNeq), Bool, Pair),
    Method("Index", NativeCode(&WIndex), Char, AtIndex),
    Method("Newindex", NativeCode(&WNewindex), Void, StoreAtIndex),
    Method("Index", NativeCode(&WSlice), WString, AtRange),
    Method("Newindex", NativeCode(&WSliceStore), Void, StoreAtRange),
    Method("Reverse", NativeCode(&WReverse), WString, Self),
    Method("Substring", NativeCode(&WSubstring), WString, FromTo),
    Method("Contains", NativeCode(&WContains), Bool, Pair),
    Method("IndexOf", NativeCode(&WIndexOf), Int, Pair),
    Method("IndexOf", NativeCode(&WIndexOfFrom), Int, SearchFrom),
    Method("LastIndexOf", NativeCode(&WLastIndexOf), Int, Pair),
    Method("LastIndexOf", NativeCode(&WLastIndexOfFrom), Int, SearchFrom),
    Method("StartsWith", NativeCode(&WStartsWith), Bool, Pair),
    Method("EndsWith", NativeCode(&WEndsWith), Bool, Pair),
    Method("Insert", NativeCode(&WInsert), Void, InsertAt),
    Method("Remove", NativeCode(&WRemove), Void, RemoveAt),
    Method("Replace", NativeCode(&WReplace), WString, SearchReplace),
    Method("Trim", NativeCode(&WTrim), Void, Self),
    Method("Split", NativeCode(&WSplit), WStringArray, Pair),
    Method("Le", NativeCode(&WLess), Bool, Pair),
    Method("Leq", NativeCode(&WLessEqual), Bool, Pair),
    Method("Ge", NativeCode(&WGreater), Bool, Pair),
    Method("Geq", NativeCode(&WGreaterEqual), Bool, Pair),
    Method("ToString", NativeCode(&WToString), String, Self),
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};

// Both case properties share WMapped, instantiated once per direction. Trimmed returns a copy,
// while the method Trim changes the value in place.
const NativePropertyRecord Properties[] = {
    {"Len", 0, 1, NativeAddress(&WLen), nullptr, Int},
    {"Range", 0, 1, NativeAddress(&WRange), nullptr, Range},
    {"Uppercased", 0, 1, NativeAddress(&WMapped<true>), nullptr, WString},
    {"Lowercased", 0, 1, NativeAddress(&WMapped<false>), nullptr, WString},
    {"Trimmed", 0, 1, NativeAddress(&WTrimmed), nullptr, WString},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// clang-format on

bpType ArrayOf(const bpType& element) {
    bpType array(TypeKind::Array);
    array.typeArgs.push_back(element);
    return array;
}

} // namespace

void AddWStringMembers(ClassDef& wstring) {
    DeclareNativeRecords(wstring, Methods, Properties, nullptr);
    // Join takes its separator first but is called on the type, so it is no member of a value.
    AddNativeMethod(wstring, "Join", NativeCode(&WJoin), nullptr, WStringType,
                    {WStringType, ArrayOf(WStringType)});
    AddNativeMethod(wstring, "Join", NativeCode(&WJoinChars), nullptr, WStringType,
                    {WStringType, ArrayOf(CharType)});
    // Through these hooks values are released, assigned and cloned without their type being known;
    // each must keep the ownership rule of one buffer per value.
    wstring.structRelease = &ReleaseValue;
    wstring.structAssign = &AssignValue;
    wstring.structClone = &CloneValue;
    WStringType.classDef = &wstring;
    MirSession& session = MirSession::Get();
    // A literal is started by one of the Init routines and extended by the AddAssign ones. The
    // names are looked up as strings, so they must stay as the header lists them.
    session.SetRuntimeImport("wstring::Init", reinterpret_cast<void*>(&LiteralInit));
    session.SetRuntimeImport("wstring::InitChar", reinterpret_cast<void*>(&LiteralInitChar));
    session.SetRuntimeImport("wstring::AddAssign", reinterpret_cast<void*>(&WAddAssign));
    session.SetRuntimeImport("wstring::AddAssignChar", reinterpret_cast<void*>(&LiteralAddAssignChar));
    session.SetRuntimeImport("wstring::AddAssignString", reinterpret_cast<void*>(&WAddAssignText));
}
