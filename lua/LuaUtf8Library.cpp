// LuaUtf8Library: decoding into code points, case and width tables, and a pattern matcher
// with Lua's pattern syntax over code points. Decoded texts live in Lua userdata, so the
// pattern errors raised here jump over no C++ object.
#include "lua/LuaUtf8Library.h"

#include <cstdint>
#include <cstring>
#include <lua.hpp>

#include "platform/UnicodeCase.h"

namespace {

// ---- decoding

struct Decoded {
    uint32_t* codes;  // count code points
    size_t* offsets;  // count + 1 byte offsets: offsets[i] is where character i starts
    size_t count;
};

// One character from bytes[*pos]; an invalid sequence reads as its first byte.
uint32_t DecodeAt(const unsigned char* bytes, size_t length, size_t& pos) {
    const unsigned char lead = bytes[pos];
    // The lead byte alone decides how many continuation bytes follow. Stray continuation bytes and
    // leads from 0xF8 up give 0 and so stand for themselves.
    const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC0 && lead < 0xE0 ? 1 : 0;
    // A sequence cut off by the end of the text also yields only its lead byte, so nothing past
    // length is read.
    if (extra == 0 || pos + extra >= length) {
        ++pos;
        return lead;
    }
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
    uint32_t code = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = bytes[pos + i];
        if ((next & 0xC0) != 0x80) {
            // Only the lead is consumed here, so the byte that broke the sequence is decoded again
            // as the start of its own character.
            ++pos;
            return lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    return code;
}

// Pushes a userdata holding the decoded text.
Decoded Decode(lua_State* state, const char* text, size_t length) {
    // A character takes at least one byte, so length bounds the count; the extra slot is for the
    // closing offset. Both arrays share one block, with the offsets first because size_t has the
    // stricter alignment.
    const size_t bytesNeeded = (length + 1) * (sizeof(uint32_t) + sizeof(size_t));
    // The block stays on the Lua stack, and the returned pointers are valid only while something
    // keeps it reachable. Callers therefore leave it there or, for gmatch, tie it to a header.
    auto* block = static_cast<unsigned char*>(lua_newuserdatauv(state, bytesNeeded, 0));
    Decoded decoded;
    decoded.offsets = reinterpret_cast<size_t*>(block);
    decoded.codes = reinterpret_cast<uint32_t*>(block + (length + 1) * sizeof(size_t));
    decoded.count = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t pos = 0;
    while (pos < length) {
        decoded.offsets[decoded.count] = pos;
        decoded.codes[decoded.count++] = DecodeAt(bytes, length, pos);
    }
    // The closing offset lets the end of the last character be looked up like the start of any
    // other.
    decoded.offsets[decoded.count] = length;
    return decoded;
}

// Encodes by size class, the reverse of DecodeAt: 0x20AC falls below 0x10000 and becomes E2 82 AC.
// A byte that was decoded as itself, such as 0xE9, is written as the two-byte form of that code.
void AddCode(luaL_Buffer* buffer, uint32_t code) {
    char bytes[4];
    int n;
    if (code < 0x80) {
        bytes[0] = static_cast<char>(code);
        n = 1;
    } else if (code < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (code >> 6));
        bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
        n = 2;
    } else if (code < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (code >> 12));
        bytes[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
        n = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | ((code >> 18) & 0x07));
        bytes[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (code & 0x3F));
        n = 4;
    }
    luaL_addlstring(buffer, bytes, n);
}

// Character index (1-based, negative from the end) to a 0-based position in 0..count.
size_t StartIndex(lua_Integer index, size_t count) {
    // With a count of 5, index 2 gives 1 and index 9 is clamped to 5, the position after the last
    // character.
    if (index > 0) return static_cast<size_t>(index) - 1 > count ? count : static_cast<size_t>(index) - 1;
    if (index == 0) return 0;
    // With a count of 5, -2 gives 3, the fourth character; anything before the start becomes 0.
    const lua_Integer from = static_cast<lua_Integer>(count) + index;
    return from < 0 ? 0 : static_cast<size_t>(from);
}

// Inclusive end index to an exclusive 0-based end.
size_t EndIndex(lua_Integer index, size_t count) {
    // An inclusive 1-based end equals the exclusive 0-based one, so 3 stays 3. With a count of 5,
    // -1 gives 5 and -2 gives 4.
    if (index >= 0) return static_cast<size_t>(index) > count ? count : static_cast<size_t>(index);
    const lua_Integer end = static_cast<lua_Integer>(count) + index + 1;
    return end < 0 ? 0 : static_cast<size_t>(end);
}

// ---- character classes (the case tables are the platform's)

bool IsLetter(uint32_t c) {
    // Setting bit 32 folds ASCII upper case onto lower case, so one range test covers both.
    if (c < 0x80) return (c | 32) >= 'a' && (c | 32) <= 'z';
    // Beyond ASCII, a code that changes under either case mapping counts as a letter. Scripts
    // without case would fail that test, so CJK ideographs, kana and Hangul are listed by range,
    // and 0xDF is accepted whatever the tables give.
    return UnicodeToUpper(c) != c || UnicodeToLower(c) != c || c == 0xDF || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0x3040 && c <= 0x30FF) || (c >= 0xAC00 && c <= 0xD7A3);
}

bool IsDigit(uint32_t c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(uint32_t c) {
    return c == ' ' || (c >= 9 && c <= 13) || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

bool IsControl(uint32_t c) {
    return c < 32 || c == 127 || (c >= 0x80 && c <= 0x9F);
}

bool IsPunctuation(uint32_t c) {
    // ASCII punctuation is what remains of the printable characters once letters and digits are
    // taken out; above that, only the listed ranges count.
    if (c < 0x80) return c > 32 && c < 127 && !IsLetter(c) && !IsDigit(c);
    return (c >= 0xA1 && c <= 0xBF) || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) ||
           (c >= 0x3001 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011);
}

bool IsHexDigit(uint32_t c) {
    return IsDigit(c) || ((c | 32) >= 'a' && (c | 32) <= 'f');
}

// Display columns of a code point: 0 for zero, combining marks and zero-width characters, 2 for
// wide East Asian characters and the emoji ranges, 1 for the rest. These are fixed ranges, with no
// regard to the font.
int Width(uint32_t c) {
    if (c == 0) return 0;
    if ((c >= 0x300 && c <= 0x36F) || (c >= 0x200B && c <= 0x200F)) return 0;
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
        (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD))
        return 2;
    return 1;
}

// ---- pattern matching over code points

constexpr int kMaxCaptures = 32;
// Both markers are negative so that they can share the length field with real lengths, which are 0
// or more.
constexpr int kCapUnfinished = -1;
constexpr int kCapPosition = -2;
// Bounds the nesting of Match and thereby the use of the C stack.
constexpr int kMaxMatchDepth = 200;
constexpr uint32_t kEscape = '%';

// State of one match attempt. The pointers lead into decoded blocks held by Lua. Entries of
// capture below level are valid, in the order their parentheses open; the rest are unset.
struct MatchState {
    const uint32_t* subjectStart;
    const uint32_t* subjectEnd;
    const uint32_t* patternEnd;
    lua_State* state;
    int matchDepth;
    int level;
    struct {
        const uint32_t* start;
        ptrdiff_t length;
    } capture[kMaxCaptures];
};

// Declared ahead because the helpers below call Match for the remainder of the pattern, while
// Match calls them.
const uint32_t* Match(MatchState& ms, const uint32_t* s, const uint32_t* p);

// Tests c against the letter after a '%'. Letters are folded to pick the class, and the upper-case
// form inverts the result, so %D accepts what %d rejects.
bool ClassMatches(uint32_t c, uint32_t cls) {
    bool result;
    switch (cls | 32) {
    case 'a': result = IsLetter(c); break;
    case 'c': result = IsControl(c); break;
    case 'd': result = IsDigit(c); break;
    case 'g': result = !IsControl(c) && !IsSpace(c); break;
    // A letter without case, such as an ideograph, can be %a while being neither %l nor %u.
    case 'l': result = IsLetter(c) && UnicodeToUpper(c) != c; break;
    case 'p': result = IsPunctuation(c); break;
    case 's': result = IsSpace(c); break;
    case 'u': result = IsLetter(c) && UnicodeToLower(c) != c; break;
    case 'w': result = IsLetter(c) || IsDigit(c); break;
    case 'x': result = IsHexDigit(c); break;
    // Any other escaped character stands for itself, as in "%.", and returns before the inversion.
    default: return cls == c;
    }
    if (cls >= 'A' && cls <= 'Z') result = !result;
    return result;
}

// Returns the position just after one pattern item, where a quantifier may stand. The caller
// guarantees that p is before patternEnd. luaL_error does not return, so the code after a failed
// check needs no branch.
const uint32_t* ClassEnd(MatchState& ms, const uint32_t* p) {
    const uint32_t c = *p++;
    if (c == kEscape) {
        if (p == ms.patternEnd) luaL_error(ms.state, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (c == '[') {
        if (p < ms.patternEnd && *p == '^') ++p;
        // The body runs once before ']' is looked for, so a ']' directly after '[' or "[^" is a
        // member of the set. "[]]" is thus a complete set holding ']'.
        do {
            if (p == ms.patternEnd) luaL_error(ms.state, "malformed pattern (missing ']')");
            const uint32_t d = *p++;
            if (d == kEscape && p < ms.patternEnd) ++p;
        } while (p == ms.patternEnd || *p != ']');
        return p + 1;
    }
    return p;
}

// p is at '[', end at the closing ']'.
bool SetMatches(uint32_t c, const uint32_t* p, const uint32_t* end) {
    bool negate = false;
    if (*(p + 1) == '^') {
        negate = true;
        ++p;
    }
    // For "[^0-9]" and '5', negate is set and p steps over '^'; the range 0-9 then contains '5',
    // so the result is false.
    while (++p < end) {
        if (*p == kEscape) {
            ++p;
            // A hit returns the opposite of negate, and running out of members returns negate
            // itself.
            if (ClassMatches(c, *p)) return !negate;
        } else if (p + 2 < end && *(p + 1) == '-') {
            if (*p <= c && c <= *(p + 2)) return !negate;
            p += 2;
        } else if (*p == c) {
            return !negate;
        }
    }
    return negate;
}

// Tests one character against the item from p to ep without using it up. The end of the subject
// never matches, which lets the expand loops probe forward without a bounds test.
bool SingleMatches(MatchState& ms, const uint32_t* s, const uint32_t* p, const uint32_t* ep) {
    if (s >= ms.subjectEnd) return false;
    const uint32_t c = *s;
    switch (*p) {
    case '.': return true;
    case kEscape: return ClassMatches(c, *(p + 1));
    // For a set, ep is just after the ']', so ep - 1 is the bracket SetMatches expects.
    case '[': return SetMatches(c, p, ep - 1);
    default: return *p == c;
    }
}

// Here p is at the two delimiters, past "%b". With "()" over "(a(b)c)d" the depth runs 1, 2, 1, 0
// and the result points at 'd'.
const uint32_t* MatchBalance(MatchState& ms, const uint32_t* s, const uint32_t* p) {
    if (p + 1 >= ms.patternEnd) luaL_error(ms.state, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms.subjectEnd || *s != *p) return nullptr;
    const uint32_t open = *p, close = *(p + 1);
    int depth = 1;
    while (++s < ms.subjectEnd) {
        // Testing close first makes equal delimiters work: with "%b||" the second bar ends the
        // match instead of nesting deeper.
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

// Greedy repetition: counts how far the item reaches, then gives characters back until the rest of
// the pattern fits. For "a*ab" over "aaab", i is 3, the rest fails there, and it succeeds with i
// at 2.
const uint32_t* MaxExpand(MatchState& ms, const uint32_t* s, const uint32_t* p, const uint32_t* ep) {
    ptrdiff_t i = 0;
    while (SingleMatches(ms, s + i, p, ep)) ++i;
    // Zero repetitions are tried too, so i has to be signed for the loop to end. For '+', the
    // caller has already passed the one required character.
    for (; i >= 0; --i)
        if (const uint32_t* result = Match(ms, s + i, ep + 1)) return result;
    return nullptr;
}

// Lazy repetition: tries the rest of the pattern first and takes one more character only when that
// fails, so the shortest fit wins.
const uint32_t* MinExpand(MatchState& ms, const uint32_t* s, const uint32_t* p, const uint32_t* ep) {
    for (;;) {
        if (const uint32_t* result = Match(ms, s, ep + 1)) return result;
        if (!SingleMatches(ms, s, p, ep)) return nullptr;
        ++s;
    }
}

// Records the capture and matches the whole remainder of the pattern inside this call. If that
// fails, the level is taken back so that another path of the search can reuse the slot.
const uint32_t* StartCapture(MatchState& ms, const uint32_t* s, const uint32_t* p, int what) {
    if (ms.level >= kMaxCaptures) luaL_error(ms.state, "too many captures");
    ms.capture[ms.level].start = s;
    ms.capture[ms.level].length = what;
    ++ms.level;
    const uint32_t* result = Match(ms, s, p);
    if (!result) --ms.level;
    return result;
}

// Finds the innermost capture still open, since ')' closes the latest '('. Position captures carry
// their own marker and are passed over.
int OpenCapture(MatchState& ms) {
    for (int level = ms.level - 1; level >= 0; --level)
        if (ms.capture[level].length == kCapUnfinished) return level;
    return luaL_error(ms.state, "invalid pattern capture");
}

const uint32_t* EndCapture(MatchState& ms, const uint32_t* s, const uint32_t* p) {
    const int level = OpenCapture(ms);
    ms.capture[level].length = s - ms.capture[level].start;
    const uint32_t* result = Match(ms, s, p);
    // The capture is opened again on failure because an earlier repetition may retry with fewer
    // characters and reach the same ')' a second time.
    if (!result) ms.capture[level].length = kCapUnfinished;
    return result;
}

// Maps the digit of "%1" to "%9" to an index from 0. "%0", a number not yet captured and a capture
// still open all raise an error.
int CaptureIndex(MatchState& ms, uint32_t c) {
    const int level = static_cast<int>(c) - '1';
    if (level < 0 || level >= ms.level || ms.capture[level].length == kCapUnfinished)
        return luaL_error(ms.state, "invalid capture index %%%d", level + 1);
    return level;
}

const uint32_t* MatchCapture(MatchState& ms, const uint32_t* s, uint32_t c) {
    const int level = CaptureIndex(ms, c);
    const ptrdiff_t length = ms.capture[level].length;
    // A position capture holds no text: like Lua's own matcher, a back-reference to it never matches.
    if (length == kCapPosition) return nullptr;
    // The remaining length is checked first, so memcmp stays inside the subject. Lengths count
    // code points, hence the factor of four bytes.
    if (ms.subjectEnd - s >= length &&
        std::memcmp(ms.capture[level].start, s, static_cast<size_t>(length) * sizeof(uint32_t)) == 0)
        return s + length;
    return nullptr;
}

// Matches as the string library's matcher does, bounded like it by the recursion depth alone:
// a pattern of many repeated items that cannot match ("a-a-a-a-b" over "aaaa...") backtracks
// for a time that grows exponentially with the items, in string.find as here.
const uint32_t* Match(MatchState& ms, const uint32_t* s, const uint32_t* p) {
    // Every nested call takes one from the budget, so the 201st level raises. The count is given
    // back only on a normal return, which is why callers reset it before an attempt.
    if (ms.matchDepth-- == 0) luaL_error(ms.state, "pattern too complex");
    while (p != ms.patternEnd) {
        if (*p == '(') {
            // "()" captures just the position, and its two characters are skipped together.
            // StartCapture has then matched everything up to the end of the pattern, so the loop
            // is left instead of continued.
            s = p + 1 < ms.patternEnd && *(p + 1) == ')' ? StartCapture(ms, s, p + 2, kCapPosition)
                                                          : StartCapture(ms, s, p + 1, kCapUnfinished);
            break;
        }
        if (*p == ')') {
            s = EndCapture(ms, s, p + 1);
            break;
        }
        // '$' anchors only as the last character of the pattern; elsewhere it falls through and is
        // matched literally.
        if (*p == '$' && p + 1 == ms.patternEnd) {
            if (s != ms.subjectEnd) s = nullptr;
            break;
        }
        if (*p == kEscape && p + 1 < ms.patternEnd && *(p + 1) == 'b') {
            s = MatchBalance(ms, s, p + 2);
            if (s) {
                // Skips "%b" and its two delimiters.
                p += 4;
                continue;
            }
            break;
        }
        if (*p == kEscape && p + 1 < ms.patternEnd && *(p + 1) == 'f') {
            p += 2;
            if (p == ms.patternEnd || *p != '[') luaL_error(ms.state, "missing '[' after '%%f' in pattern");
            const uint32_t* ep = ClassEnd(ms, p);
            // A frontier uses up no text: it holds where the previous character is outside the set
            // and the current one inside. Both ends of the subject count as code 0, so "%f[%w]"
            // also holds before a word at the very start.
            const uint32_t previous = s == ms.subjectStart ? 0 : *(s - 1);
            const uint32_t current = s < ms.subjectEnd ? *s : 0;
            if (!SetMatches(previous, p, ep - 1) && SetMatches(current, p, ep - 1)) {
                p = ep;
                continue;
            }
            s = nullptr;
            break;
        }
        if (*p == kEscape && p + 1 < ms.patternEnd && IsDigit(*(p + 1))) {
            s = MatchCapture(ms, s, *(p + 1));
            if (s) {
                p += 2;
                continue;
            }
            break;
        }
        const uint32_t* ep = ClassEnd(ms, p);
        // 0 stands for no quantifier at the end of the pattern.
        const uint32_t quantifier = ep < ms.patternEnd ? *ep : 0;
        if (!SingleMatches(ms, s, p, ep)) {
            // These three quantifiers allow no occurrence at all, so a mismatch just moves on past
            // the item; '+' or a bare item fails.
            if (quantifier == '*' || quantifier == '?' || quantifier == '-') {
                p = ep + 1;
                continue;
            }
            s = nullptr;
            break;
        }
        if (quantifier == '?') {
            // The optional character is taken first; only if the rest then fails does the loop go
            // on without it.
            if (const uint32_t* result = Match(ms, s + 1, ep + 1)) {
                s = result;
                break;
            }
            p = ep + 1;
            continue;
        }
        if (quantifier == '+') {
            s = MaxExpand(ms, s + 1, p, ep);
            break;
        }
        if (quantifier == '*') {
            s = MaxExpand(ms, s, p, ep);
            break;
        }
        if (quantifier == '-') {
            s = MinExpand(ms, s, p, ep);
            break;
        }
        // A plain item advances in the loop rather than by a call, so a long literal pattern uses
        // no depth.
        ++s;
        p = ep;
    }
    ++ms.matchDepth;
    return s;
}

// Pairs the original bytes with their decoded form: matching runs over the codes, while results
// are cut from the bytes.
struct Subject {
    const char* text;
    Decoded decoded;
};

void PushSubstring(lua_State* state, const Subject& subject, size_t from, size_t to) {
    // from and to are character positions with to exclusive. Because to may equal the count, the
    // closing offset is needed here. Copying bytes also keeps invalid sequences exactly as they
    // were.
    const size_t start = subject.decoded.offsets[from];
    lua_pushlstring(state, subject.text + start, subject.decoded.offsets[to] - start);
}

void PushCapture(MatchState& ms, const Subject& subject, int i, const uint32_t* s, const uint32_t* e) {
    const uint32_t* base = subject.decoded.codes;
    // A pattern without captures offers the whole match as its first, which is why index 0 is
    // accepted here and higher ones raise an error.
    if (i >= ms.level) {
        if (i != 0) luaL_error(ms.state, "invalid capture index %%%d", i + 1);
        PushSubstring(ms.state, subject, s - base, e - base);
        return;
    }
    const ptrdiff_t length = ms.capture[i].length;
    if (length == kCapUnfinished) luaL_error(ms.state, "unfinished capture");
    const size_t start = ms.capture[i].start - base;
    if (length == kCapPosition)
        lua_pushinteger(ms.state, static_cast<lua_Integer>(start) + 1);
    else
        PushSubstring(ms.state, subject, start, start + length);
}

int PushCaptures(MatchState& ms, const Subject& subject, const uint32_t* s, const uint32_t* e, bool wholeIfNone) {
    // wholeIfNone makes match, gmatch and a replacement function receive the matched text when the
    // pattern has no captures.
    const int count = ms.level == 0 && wholeIfNone ? 1 : ms.level;
    luaL_checkstack(ms.state, count, "too many captures");
    for (int i = 0; i < count; ++i) PushCapture(ms, subject, i, s, e);
    return count;
}

// Both decoded blocks must outlive the match, since only pointers are stored. A '^' is not handled
// here; callers step over it themselves.
void InitMatch(MatchState& ms, lua_State* state, const Decoded& subject, const Decoded& pattern) {
    ms.state = state;
    ms.subjectStart = subject.codes;
    ms.subjectEnd = subject.codes + subject.count;
    ms.patternEnd = pattern.codes + pattern.count;
    ms.matchDepth = kMaxMatchDepth;
    ms.level = 0;
}

bool HasSpecials(const char* pattern, size_t length) {
    // strchr also finds the terminator of its list, so a zero byte counts as special and merely
    // sends the pattern to the full matcher.
    for (size_t i = 0; i < length; ++i)
        if (std::strchr("^$*+?.([%-", pattern[i])) return true;
    return false;
}

int FindOrMatch(lua_State* state, bool find) {
    size_t textLength, patternLength;
    const char* text = luaL_checklstring(state, 1, &textLength);
    const char* pattern = luaL_checklstring(state, 2, &patternLength);
    const lua_Integer initArg = luaL_optinteger(state, 3, 1);
    // All arguments must be read before Decode pushes its blocks: in a call with two arguments,
    // the blocks land in slots 3 and 4, and the second would then read as a true plain flag.
    const bool plain = lua_toboolean(state, 4);
    Subject subject{text, Decode(state, text, textLength)};
    const Decoded decodedPattern = Decode(state, pattern, patternLength);
    // A start just behind the last character is still allowed, so that an empty pattern can match
    // there; with 3 characters, 4 passes and 5 fails.
    if (initArg > static_cast<lua_Integer>(subject.decoded.count) + 1) {
        luaL_pushfail(state);
        return 1;
    }
    const size_t init = StartIndex(initArg, subject.decoded.count);
    // Text without special characters is compared directly, sparing the matcher.
    if (find && (plain || !HasSpecials(pattern, patternLength))) {
        const size_t n = decodedPattern.count;
        for (size_t at = init; at + n <= subject.decoded.count; ++at) {
            if (n == 0 || std::memcmp(subject.decoded.codes + at, decodedPattern.codes, n * sizeof(uint32_t)) == 0) {
                lua_pushinteger(state, static_cast<lua_Integer>(at) + 1);
                // Results are 1-based character numbers with an inclusive end: at 2 with n 3 gives
                // 3 and 5. An empty match has an end one below its start.
                lua_pushinteger(state, static_cast<lua_Integer>(at + n));
                return 2;
            }
        }
        luaL_pushfail(state);
        return 1;
    }
    MatchState ms;
    InitMatch(ms, state, subject.decoded, decodedPattern);
    const uint32_t* p = decodedPattern.codes;
    const bool anchor = p < ms.patternEnd && *p == '^';
    if (anchor) ++p;
    const uint32_t* s = subject.decoded.codes + init;
    // The test comes after the attempt and the step, so the position at the end of the subject is
    // tried as well. With '^' only the starting position is tried, which is init and not
    // necessarily the first character.
    do {
        ms.level = 0;
        ms.matchDepth = kMaxMatchDepth;
        if (const uint32_t* e = Match(ms, s, p)) {
            if (!find) return PushCaptures(ms, subject, s, e, true);
            lua_pushinteger(state, static_cast<lua_Integer>(s - subject.decoded.codes) + 1);
            lua_pushinteger(state, static_cast<lua_Integer>(e - subject.decoded.codes));
            // Null ends are fine here: without wholeIfNone only recorded captures are pushed, and
            // those do not use s and e.
            return PushCaptures(ms, subject, nullptr, nullptr, false) + 2;
        }
    } while (s++ < ms.subjectEnd && !anchor);
    luaL_pushfail(state);
    return 1;
}

int Utf8Find(lua_State* state) {
    return FindOrMatch(state, true);
}

int Utf8Match(lua_State* state) {
    return FindOrMatch(state, false);
}

// Upvalues: text, pattern, decoded text, decoded pattern, next position, end of last match.
int GmatchStep(lua_State* state) {
    size_t textLength, patternLength;
    const char* text = lua_tolstring(state, lua_upvalueindex(1), &textLength);
    lua_tolstring(state, lua_upvalueindex(2), &patternLength);
    Subject subject{text, *static_cast<Decoded*>(lua_touserdata(state, lua_upvalueindex(3)))};
    const Decoded pattern = *static_cast<Decoded*>(lua_touserdata(state, lua_upvalueindex(4)));
    size_t position = static_cast<size_t>(lua_tointeger(state, lua_upvalueindex(5)));
    const lua_Integer lastMatch = lua_tointeger(state, lua_upvalueindex(6));
    MatchState ms;
    InitMatch(ms, state, subject.decoded, pattern);
    // A leading '^' is not stripped, so gmatch matches it as an ordinary character.
    for (; position <= subject.decoded.count; ++position) {
        ms.level = 0;
        ms.matchDepth = kMaxMatchDepth;
        const uint32_t* s = subject.decoded.codes + position;
        const uint32_t* e = Match(ms, s, pattern.codes);
        // An empty match at the end of the previous one is skipped. With "a*" over "ab", the first
        // step gives "a" ending at 1, the empty match at 1 is passed over, and the next result is
        // the empty one at 2.
        if (!e || static_cast<lua_Integer>(e - subject.decoded.codes) == lastMatch) continue;
        const lua_Integer end = e - subject.decoded.codes;
        lua_pushinteger(state, end);
        lua_replace(state, lua_upvalueindex(5));
        lua_pushinteger(state, end);
        lua_replace(state, lua_upvalueindex(6));
        return PushCaptures(ms, subject, s, e, true);
    }
    // Parks the position beyond the end, so further calls return nothing as well.
    lua_pushinteger(state, static_cast<lua_Integer>(subject.decoded.count) + 1);
    lua_replace(state, lua_upvalueindex(5));
    return 0;
}

// Keeps a decoded text's block alive beside a copy of its header.
void PushDecodedHeader(lua_State* state, const Decoded& decoded) {
    auto* header = static_cast<Decoded*>(lua_newuserdatauv(state, sizeof(Decoded), 1));
    *header = decoded;
    // Swaps the two so that the block is on top; lua_setiuservalue pops it into the header's user
    // value, and the header alone is left on the stack.
    lua_rotate(state, -2, 1);
    lua_setiuservalue(state, -2, 1);
}

int Utf8Gmatch(lua_State* state) {
    size_t textLength, patternLength;
    const char* text = luaL_checklstring(state, 1, &textLength);
    const char* pattern = luaL_checklstring(state, 2, &patternLength);
    // Extra arguments must go, because the closure takes the top six values and would otherwise
    // pick up the wrong ones.
    lua_settop(state, 2);
    const Decoded decodedText = Decode(state, text, textLength);
    PushDecodedHeader(state, decodedText);
    const Decoded decodedPattern = Decode(state, pattern, patternLength);
    PushDecodedHeader(state, decodedPattern);
    lua_pushinteger(state, 0);
    // -1 can equal no match end, so even an empty match at the very start is reported.
    lua_pushinteger(state, -1);
    lua_pushcclosure(state, GmatchStep, 6);
    return 1;
}

// Appends the replacement for the match from s to e. A function or table leaves one value on the
// stack, which is checked at the bottom; a string or number is expanded directly and returns
// early. The stack must stay balanced around the buffer, which may keep a slot of its own there.
void AddReplacement(MatchState& ms, luaL_Buffer* buffer, const Subject& subject, const uint32_t* s,
                    const uint32_t* e, int replacementIndex) {
    lua_State* state = ms.state;
    switch (lua_type(state, replacementIndex)) {
    case LUA_TFUNCTION: {
        lua_pushvalue(state, replacementIndex);
        const int count = PushCaptures(ms, subject, s, e, true);
        lua_call(state, count, 1);
        break;
    }
    case LUA_TTABLE:
        // The table is looked up with the first capture, or with the whole match if there is none.
        PushCapture(ms, subject, 0, s, e);
        lua_gettable(state, replacementIndex);
        break;
    default: {
        size_t length;
        const char* text = lua_tolstring(state, replacementIndex, &length);
        for (size_t i = 0; i < length; ++i) {
            if (text[i] != '%') {
                luaL_addchar(buffer, text[i]);
                continue;
            }
            ++i;
            if (i < length && text[i] == '%') {
                luaL_addchar(buffer, '%');
            } else if (i < length && text[i] >= '0' && text[i] <= '9') {
                // "%0" is the whole match. "%1" means the same when the pattern has no captures.
                if (text[i] == '0')
                    PushSubstring(state, subject, s - subject.decoded.codes, e - subject.decoded.codes);
                else
                    PushCapture(ms, subject, text[i] - '1', s, e);
                // A position capture is an integer, so its text form is pushed and the original
                // removed, leaving one string for luaL_addvalue.
                luaL_tolstring(state, -1, nullptr);
                lua_remove(state, -2);
                luaL_addvalue(buffer);
            } else {
                luaL_error(state, "invalid use of '%%' in replacement string");
            }
        }
        return;
    }
    }
    // nil or false keeps the matched text unchanged, though the match still counts as a
    // replacement.
    if (!lua_toboolean(state, -1)) {
        lua_pop(state, 1);
        PushSubstring(state, subject, s - subject.decoded.codes, e - subject.decoded.codes);
    } else if (!lua_isstring(state, -1)) {
        luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
    }
    luaL_addvalue(buffer);
}

int Utf8Gsub(lua_State* state) {
    size_t textLength, patternLength;
    const char* text = luaL_checklstring(state, 1, &textLength);
    const char* pattern = luaL_checklstring(state, 2, &patternLength);
    const int replacementType = lua_type(state, 3);
    luaL_argexpected(state,
                     replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                         replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                     3, "string/function/table");
    // The default cannot cut the work short: there is at most one match per character position
    // plus one at the end, and characters never outnumber bytes. It is read before lua_settop
    // drops slot 4.
    const lua_Integer maxReplacements = luaL_optinteger(state, 4, static_cast<lua_Integer>(textLength) + 1);
    lua_settop(state, 3);
    Subject subject{text, Decode(state, text, textLength)};
    const Decoded decodedPattern = Decode(state, pattern, patternLength);
    MatchState ms;
    InitMatch(ms, state, subject.decoded, decodedPattern);
    const uint32_t* p = decodedPattern.codes;
    const bool anchor = p < ms.patternEnd && *p == '^';
    if (anchor) ++p;
    const uint32_t* s = subject.decoded.codes;
    const uint32_t* lastMatch = nullptr;
    lua_Integer replacements = 0;
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    while (replacements < maxReplacements) {
        ms.level = 0;
        ms.matchDepth = kMaxMatchDepth;
        const uint32_t* e = Match(ms, s, p);
        // Refusing a match that ends where the last one did prevents an endless loop on empty
        // matches. An empty pattern with "-" turns "ab" into "-a-b-" with 3 replacements.
        if (e && e != lastMatch) {
            ++replacements;
            AddReplacement(ms, &buffer, subject, s, e, 3);
            s = lastMatch = e;
        } else if (s < ms.subjectEnd) {
            const size_t at = s - subject.decoded.codes;
            // Without a match here, one character is copied as its original bytes and the search
            // moves on.
            luaL_addlstring(&buffer, text + subject.decoded.offsets[at],
                            subject.decoded.offsets[at + 1] - subject.decoded.offsets[at]);
            ++s;
        } else {
            break;
        }
        if (anchor) break;
    }
    const size_t at = s - subject.decoded.codes;
    // Adds the rest left over when the limit or an anchor ended the loop early.
    luaL_addlstring(&buffer, text + subject.decoded.offsets[at], textLength - subject.decoded.offsets[at]);
    luaL_pushresult(&buffer);
    lua_pushinteger(state, replacements);
    return 2;
}

// ---- the character-indexed string functions

int Utf8Sub(lua_State* state) {
    size_t length;
    const char* text = luaL_checklstring(state, 1, &length);
    const lua_Integer first = luaL_optinteger(state, 2, 1);
    const lua_Integer last = luaL_optinteger(state, 3, -1);
    const Subject subject{text, Decode(state, text, length)};
    const size_t count = subject.decoded.count;
    // sub("héllo", 2, 3) gives from 1 and to 3; their byte offsets are 1 and 4, so the three bytes
    // of "él" are returned.
    const size_t from = StartIndex(first, count);
    const size_t to = EndIndex(last, count);
    if (from >= to)
        lua_pushliteral(state, "");
    else
        PushSubstring(state, subject, from, to);
    return 1;
}

int MapCodes(lua_State* state, uint32_t (*map)(uint32_t)) {
    size_t length;
    const char* text = luaL_checklstring(state, 1, &length);
    const Decoded decoded = Decode(state, text, length);
    // The buffer starts only after Decode has pushed its block, since the stack must not change
    // beneath a buffer in use.
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    // Each code maps to exactly one code, so the number of characters stays the same even where
    // the number of bytes changes.
    for (size_t i = 0; i < decoded.count; ++i) AddCode(&buffer, map(decoded.codes[i]));
    luaL_pushresult(&buffer);
    return 1;
}

int Utf8Upper(lua_State* state) {
    return MapCodes(state, UnicodeToUpper);
}

int Utf8Lower(lua_State* state) {
    return MapCodes(state, UnicodeToLower);
}

int Utf8Reverse(lua_State* state) {
    size_t length;
    const char* text = luaL_checklstring(state, 1, &length);
    const Decoded decoded = Decode(state, text, length);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    // Testing before the decrement lets the unsigned index reach 0 without wrapping. Bytes are
    // copied, not encoded again, so invalid ones survive.
    for (size_t i = decoded.count; i-- > 0;)
        luaL_addlstring(&buffer, text + decoded.offsets[i], decoded.offsets[i + 1] - decoded.offsets[i]);
    luaL_pushresult(&buffer);
    return 1;
}

int Utf8Byte(lua_State* state) {
    size_t length;
    const char* text = luaL_checklstring(state, 1, &length);
    const lua_Integer first = luaL_optinteger(state, 2, 1);
    const bool hasLast = !lua_isnoneornil(state, 3);
    const lua_Integer last = hasLast ? luaL_checkinteger(state, 3) : 0;
    const Decoded decoded = Decode(state, text, length);
    const size_t from = StartIndex(first, decoded.count);
    const size_t to = hasLast ? EndIndex(last, decoded.count) : (first < 0 ? from + 1 : EndIndex(first, decoded.count));
    if (from >= to) return 0;
    const int count = static_cast<int>(to - from);
    luaL_checkstack(state, count, "string slice too long");
    // Pushes code points, not bytes, despite the name in the Lua table.
    for (size_t i = from; i < to; ++i) lua_pushinteger(state, decoded.codes[i]);
    return count;
}

// Byte position (1-based) of a character and its code point, or nothing outside the text.
int PushCharAt(lua_State* state, const Decoded& decoded, lua_Integer index) {
    if (index < 0 || index >= static_cast<lua_Integer>(decoded.count)) return 0;
    // The offset is 0-based and becomes a position that string.sub and similar functions accept.
    lua_pushinteger(state, static_cast<lua_Integer>(decoded.offsets[index]) + 1);
    lua_pushinteger(state, decoded.codes[index]);
    return 2;
}

// The character index that holds the byte position (1-based).
lua_Integer CharIndexOfByte(const Decoded& decoded, lua_Integer bytePosition) {
    lua_Integer index = 0;
    // Steps on while the character ends before the position. In "héllo", bytes 2 and 3 both give
    // index 1; a position past the end gives the count.
    while (index < static_cast<lua_Integer>(decoded.count) &&
           static_cast<lua_Integer>(decoded.offsets[index + 1]) < bytePosition)
        ++index;
    return index;
}

int Utf8Charpos(lua_State* state) {
    size_t length;
    const char* text = luaL_checklstring(state, 1, &length);
    const bool relative = !lua_isnoneornil(state, 3);
    const lua_Integer position = relative ? luaL_checkinteger(state, 2) : 0;
    // The third argument switches the meaning of the second: alone it is a character number, with
    // the third it is a byte position from which to count characters.
    const lua_Integer offset = relative ? luaL_checkinteger(state, 3) : luaL_optinteger(state, 2, 1);
    const Decoded decoded = Decode(state, text, length);
    lua_Integer index;
    if (relative)
        index = CharIndexOfByte(decoded, position) + offset;
    else
        index = offset > 0 ? offset - 1 : static_cast<lua_Integer>(decoded.count) + offset;
    return PushCharAt(state, decoded, index);
}

int Utf8Next(lua_State* state) {
    size_t length;
    const char* text = luaL_checklstring(state, 1, &length);
    const bool fromPosition = !lua_isnoneornil(state, 2);
    const lua_Integer position = fromPosition ? luaL_checkinteger(state, 2) : 0;
    const lua_Integer offset = luaL_optinteger(state, 3, 1);
    const Decoded decoded = Decode(state, text, length);
    // Without a position the first character is returned, and with one the character after it.
    // This lets a generic for loop use the function directly as its iterator, ending when nothing
    // is returned.
    lua_Integer index = offset - 1;
    if (fromPosition) index = CharIndexOfByte(decoded, position) + offset;
    return PushCharAt(state, decoded, index);
}

int Utf8Width(lua_State* state) {
    // The type is tested strictly: the number 65 is a code point, while the string "65" is text
    // two columns wide.
    if (lua_type(state, 1) == LUA_TNUMBER) {
        lua_pushinteger(state, Width(static_cast<uint32_t>(lua_tointeger(state, 1))));
        return 1;
    }
    size_t length;
    const char* text = luaL_checklstring(state, 1, &length);
    const Decoded decoded = Decode(state, text, length);
    lua_Integer width = 0;
    for (size_t i = 0; i < decoded.count; ++i) width += Width(decoded.codes[i]);
    lua_pushinteger(state, width);
    return 1;
}

// Reads the digits of an escape: "{...}" or a run of digits of the radix.
uint32_t ReadEscapeNumber(const char*& p, const char* end, int radix) {
    const bool braced = p < end && *p == '{';
    if (braced) ++p;
    uint32_t value = 0;
    while (p < end) {
        const char c = *p;
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (radix == 16 && (c | 32) >= 'a' && (c | 32) <= 'f')
            digit = (c | 32) - 'a' + 10;
        else
            break;
        value = value * radix + digit;
        // Clamping at the highest code point in every round keeps the multiplication from
        // overflowing, while the remaining digits are still consumed.
        if (value > 0x10FFFF) value = 0x10FFFF;
        ++p;
    }
    // The closing brace is optional, and without any digits the value is 0.
    if (braced && p < end && *p == '}') ++p;
    return value;
}

// "%123", "%{123}", "%x7F", "%u{123}" and "%U+123" become characters; "%" before anything
// else gives that character.
int Utf8Escape(lua_State* state) {
    size_t length;
    const char* text = luaL_checklstring(state, 1, &length);
    const char* end = text + length;
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (const char* p = text; p < end;) {
        // A '%' as the last byte has nothing to escape and is copied as it stands.
        if (*p != '%' || p + 1 == end) {
            luaL_addchar(&buffer, *p++);
            continue;
        }
        ++p;
        const char kind = *p;
        // p stays on the digit or brace, because ReadEscapeNumber needs to see it; "%65" becomes
        // "A". The letter forms step over their letter first.
        if ((kind >= '0' && kind <= '9') || kind == '{') {
            AddCode(&buffer, ReadEscapeNumber(p, end, 10));
        } else if (kind == 'x' || kind == 'X' || kind == 'u' || kind == 'U') {
            ++p;
            if (p < end && *p == '+') ++p;
            AddCode(&buffer, ReadEscapeNumber(p, end, 16));
        } else {
            luaL_addchar(&buffer, *p++);
        }
    }
    luaL_pushresult(&buffer);
    return 1;
}

// The empty last entry ends the list for luaL_setfuncs.
const luaL_Reg kFunctions[] = {
    {"sub", Utf8Sub},       {"upper", Utf8Upper}, {"lower", Utf8Lower},     {"reverse", Utf8Reverse},
    {"byte", Utf8Byte},     {"find", Utf8Find},   {"match", Utf8Match},     {"gmatch", Utf8Gmatch},
    {"gsub", Utf8Gsub},     {"charpos", Utf8Charpos}, {"next", Utf8Next},   {"width", Utf8Width},
    {"escape", Utf8Escape}, {nullptr, nullptr},
};

} // namespace

int OpenUtf8Library(lua_State* state) {
    // Lua's own utf8 table is left on the stack and extended, so its functions such as char and
    // len remain available beside these.
    luaopen_utf8(state);
    luaL_setfuncs(state, kFunctions, 0);
    return 1;
}
