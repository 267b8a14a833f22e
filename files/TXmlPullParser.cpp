// Reading XML text element by element. Each step follows the tree parser's own rules (its
// character tables, its order of checks and the places it names in its errors), so that a
// document reads, or is refused, alike both ways. Nothing recurses per level of nesting, and
// every look ahead stops at the text's terminating zero, which matches no byte looked for.
#include "files/TXmlPullParser.h"

#include <emmintrin.h>

#include <cstdint>

#include <rapidxml/rapidxml.hpp>

#include "files/TXmlDocument.h"
#include "files/XmlMarkupScan.h"
#include "platform/ProcessorClones.h"

namespace {

using Tables = rapidxml::internal::lookup_tables<0>;

bool InTable(const unsigned char* table, char c) {
    return table[static_cast<unsigned char>(c)] != 0;
}
void PassWhile(const char*& p, const unsigned char* table) {
    while (InTable(table, *p))
        ++p;
}

[[noreturn]] void RefuseText(const char* what, const char* where) {
    throw rapidxml::parse_error(what, const_cast<char*>(where));
}

// Compares byte by byte, so that it never reads past the text's zero: no wanted text holds one.
bool TextStartsWith(const char* p, std::string_view wanted) {
    for (char c : wanted)
        if (*p++ != c) return false;
    return true;
}

// Skips to just past the terminator.
void PassTerminator(const char*& p, std::string_view terminator) {
    while (!TextStartsWith(p, terminator)) {
        if (*p == 0) RefuseText("unexpected end of data", p);
        ++p;
    }
    p += terminator.size();
}

// A document type declaration ends at the first '>' outside its bracketed blocks.
void PassDoctype(const char*& p) {
    while (*p != '>') {
        if (*p == 0) RefuseText("unexpected end of data", p);
        if (*p++ != '[') continue;
        for (int level = 1; level > 0; ++p) {
            if (*p == '[')
                ++level;
            else if (*p == ']')
                --level;
            else if (*p == 0)
                RefuseText("unexpected end of data", p);
        }
    }
    ++p;
}

// Skips the markup that starts with "<!" or "<?" at p, just past its '<'.
void PassMarkup(const char*& p) {
    if (*p == '?') {
        // A declaration and a processing instruction both end at the first "?>".
        ++p;
        PassTerminator(p, "?>");
        return;
    }
    if (TextStartsWith(p, "!--")) {
        p += 3;
        PassTerminator(p, "-->");
    } else if (TextStartsWith(p, "![CDATA[")) {
        p += 8;
        PassTerminator(p, "]]>");
    } else if (TextStartsWith(p, "!DOCTYPE") && InTable(Tables::lookup_whitespace, p[8])) {
        p += 9;
        PassDoctype(p);
    } else {
        for (++p; *p != '>'; ++p)
            if (*p == 0) RefuseText("unexpected end of data", p);
        ++p;
    }
}

// The bytes the tree parser writes for a character reference: UTF-8, up to U+10FFFF.
template <class Emit> void EmitCharacterCode(unsigned long code, const char* at, Emit& emit) {
    if (code < 0x80) {
        emit(static_cast<char>(code));
    } else if (code < 0x800) {
        emit(static_cast<char>(0xC0 | (code >> 6)));
        emit(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        emit(static_cast<char>(0xE0 | (code >> 12)));
        emit(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        emit(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x110000) {
        emit(static_cast<char>(0xF0 | (code >> 18)));
        emit(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        emit(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        emit(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        RefuseText("invalid numeric character entity", at);
    }
}

struct NamedReference {
    std::string_view text;
    char character;
};
constexpr NamedReference kNamedReferences[] = {
    {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}, {"&gt;", '>'}, {"&lt;", '<'}};

// The bytes of sixteen at p that may end a name, one bit each: all at or below '!', '/' and
// '<' to '?'. Every byte either name table refuses is among them; a few it takes are too.
[[gnu::always_inline]] inline unsigned NameStops16(const char* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8('!')), bytes);
    const __m128i slash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('/'));
    const __m128i angles = _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(char(0xFC))), _mm_set1_epi8('<'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(low, slash), angles)));
}

// Passes over a name: the bytes the name table marks, sixteen at a time while the text lasts.
// Every byte that ends a name lies below '@'; only those bytes are looked up.
void PassName(const char*& p, const char* end, const unsigned char* table) {
    const __m128i highest = _mm_set1_epi8(0x3F);
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes);
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(low)); mask != 0; mask &= mask - 1) {
            const char* at = p + __builtin_ctz(mask);
            if (!InTable(table, *at)) {
                p = at;
                return;
            }
        }
    }
    PassWhile(p, table);
}

// Passes over the bytes of a value or a text that need no decoding: all but the stop byte
// (its quote, or the '<' after a text), '&' and zero. Values are long beside the markup around
// them: sixteen bytes are compared at once while the text lasts.
inline void PassPlain(const char*& p, const char* end, char stop) {
    const __m128i stops = _mm_set1_epi8(stop);
    const __m128i ampersands = _mm_set1_epi8('&');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, stops), _mm_cmpeq_epi8(bytes, ampersands)),
                                           _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
        if (const int mask = _mm_movemask_epi8(found)) {
            p += __builtin_ctz(static_cast<unsigned>(mask));
            return;
        }
    }
    while (*p != 0 && *p != stop && *p != '&')
        ++p;
}

// Reads on from p, where a value or a text that starts at start holds its first reference,
// up to its stop byte or the text's zero, turning references into their characters. The tree
// parser decodes in place: an error it finds in a decoded character names the place it was
// writing to, start plus what it wrote before. With out, the decoded value is appended to it;
// otherwise it is only checked.
void DecodeReferences(const char*& p, const char* end, const char* start, char stop, std::string* out) {
    size_t written = static_cast<size_t>(p - start);
    if (out) out->append(start, written);
    auto emit = [&](char c) {
        if (out) out->push_back(c);
        ++written;
    };
    while (*p != 0 && *p != stop) {
        if (*p != '&') {
            // The bytes up to the next reference are copied as they stand.
            const char* run = p;
            PassPlain(p, end, stop);
            if (out) out->append(run, static_cast<size_t>(p - run));
            written += static_cast<size_t>(p - run);
            continue;
        }
        if (p[1] == '#') {
            const bool hex = p[2] == 'x';
            p += hex ? 3 : 2;
            unsigned long code = 0;
            // The tree parser's digit table gives 'a'-'f' their hexadecimal values in both forms.
            for (unsigned char digit; (digit = Tables::lookup_digits[static_cast<unsigned char>(*p)]) != 0xFF; ++p)
                code = code * (hex ? 16 : 10) + digit;
            EmitCharacterCode(code, start + written, emit);
            if (*p != ';') RefuseText("expected ;", p);
            ++p;
            continue;
        }
        bool named = false;
        for (const NamedReference& reference : kNamedReferences)
            if (TextStartsWith(p, reference.text)) {
                emit(reference.character);
                p += reference.text.size();
                named = true;
                break;
            }
        if (!named) emit(*p++);
    }
}

// The bytes of the 64 at p that a run of plain attributes is read by, one bit each.
struct AttributeWindow {
    uint64_t nameStops = 0;
    // What ends a plain value: its double quote, or '&' and zero, which end the plain reading.
    uint64_t valueEnds = 0;

    explicit AttributeWindow(const char* p) {
        for (unsigned i = 0; i < 64; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                           _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&'))),
                                              _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
            nameStops |= uint64_t(NameStops16(p + i)) << i;
            valueEnds |= uint64_t(unsigned(_mm_movemask_epi8(ends))) << i;
        }
    }
};

// The first bit of mask at or after from, which is below 64; 64 when none.
inline unsigned NextBit(uint64_t mask, unsigned from) {
    const uint64_t rest = mask & (~uint64_t(0) << from);
    return rest ? unsigned(__builtin_ctzll(rest)) : 64;
}

// Reads the attributes from p on that are written as the writer writes them, each after one
// space with '=' right after its name and its value in double quotes, free of references,
// found by the bits of 64-byte windows while the text lasts. Returns the place just past the
// last one read, where the reading byte by byte goes on: what is taken here, it takes alike.
[[gnu::always_inline]] inline const char* ReadPlainAttributes(const char* p, const char* end,
                                                             std::vector<XmlAttributeText>& attributes) {
    while (end - p >= 64 && *p == ' ') {
        const AttributeWindow window(p);
        // p[i] is the space before the next attribute.
        unsigned i = 0;
        do {
            const unsigned name = i + 1;
            const unsigned equals = NextBit(window.nameStops, name);
            if (equals == name || equals > 61 || p[equals] != '=' || p[equals + 1] != '"') return p + i;
            const unsigned value = equals + 2;
            const unsigned quote = NextBit(window.valueEnds, value);
            if (quote == 64 || p[quote] != '"') return p + i;
            attributes.push_back({p + name, equals - name, p + value, quote - value});
            i = quote + 1;
        } while (i < 63 && p[i] == ' ');
        p += i;
    }
    return p;
}

} // namespace

TXmlPullParser::TXmlPullParser(const char* text, const char* end) : p(text), end(end) {
    if (TextStartsWith(p, "\xEF\xBB\xBF")) p += 3;
}

QEL_PROCESSOR_CLONES bool TXmlPullParser::NextChild() {
    if (empty) {
        empty = false;
        --depth;
        return false;
    }
    // Read through a local, which the compiler keeps in a register.
    const char* at = p;
    while (true) {
        const char* contents = at;
        PassWhile(at, Tables::lookup_whitespace);
        if (depth == 0) {
            if (*at == 0) {
                p = at;
                return false;
            }
            if (*at != '<') RefuseText("expected <", at);
        } else if (*at == 0) {
            RefuseText("unexpected end of data", at);
        } else if (*at != '<') {
            // Text, whitespace before it included, is checked and passed over.
            at = contents;
            PassPlain(at, end, '<');
            if (*at == '&') DecodeReferences(at, end, contents, '<', nullptr);
            continue;
        } else if (at[1] == '/') {
            at += 2;
            PassName(at, end, Tables::lookup_node_name);
            PassWhile(at, Tables::lookup_whitespace);
            if (*at != '>') RefuseText("expected >", at);
            p = at + 1;
            --depth;
            return false;
        }
        ++at;
        if (*at == '?' || *at == '!') {
            PassMarkup(at);
            continue;
        }
        p = ReadStartTag(at);
        return true;
    }
}

QEL_PROCESSOR_CLONES const char* TXmlPullParser::ReadStartTag(const char* at) {
    const char* tag = at - 1;
    name = at;
    PassName(at, end, Tables::lookup_node_name);
    if (at == name) RefuseText("expected element name", at);
    nameSize = static_cast<size_t>(at - name);
    attributes.clear();
    decoded.clear();
    placed.clear();
    while (true) {
        at = ReadPlainAttributes(at, end, attributes);
        PassWhile(at, Tables::lookup_whitespace);
        if (!InTable(Tables::lookup_attribute_name, *at)) break;
        at = ReadAttribute(at);
    }
    // Decoded values are placed once the tag is read: the buffer may move while it grows.
    for (const auto& [index, from] : placed)
        attributes[index].value = decoded.data() + from;
    if (*at == '/') {
        ++at;
        if (*at != '>') RefuseText("expected >", at);
        empty = true;
    } else if (*at != '>') {
        RefuseText("expected >", at);
    } else if (depth == TXmlDocument::kMaxDepth) {
        RefuseText("elements nested too deeply", tag);
    }
    ++depth;
    return at + 1;
}

QEL_PROCESSOR_CLONES const char* TXmlPullParser::ReadAttribute(const char* at) {
    XmlAttributeText attribute{at, 0, nullptr, 0};
    ++at;
    PassName(at, end, Tables::lookup_attribute_name);
    attribute.nameSize = static_cast<size_t>(at - attribute.name);
    PassWhile(at, Tables::lookup_whitespace);
    if (*at != '=') RefuseText("expected =", at);
    ++at;
    PassWhile(at, Tables::lookup_whitespace);
    const char quote = *at;
    if (quote != '\'' && quote != '"') RefuseText("expected ' or \"", at);
    ++at;
    const char* value = at;
    PassPlain(at, end, quote);
    if (*at == '&') {
        const size_t from = decoded.size();
        DecodeReferences(at, end, value, quote, &decoded);
        placed.push_back({attributes.size(), from});
        attribute.valueSize = decoded.size() - from;
    } else {
        attribute.value = value;
        attribute.valueSize = static_cast<size_t>(at - value);
    }
    if (*at != quote) RefuseText("expected ' or \"", at);
    attributes.push_back(attribute);
    return at + 1;
}

void TXmlPullParser::SkipElement() {
    for (const int level = depth; depth >= level;)
        NextChild();
}

void TXmlPullParser::PassElement() {
    if (!empty) p = SkipXmlElementContent(p, end);
    empty = false;
    --depth;
}

void TXmlPullParser::SkipDeeperThan(int level) {
    while (depth > level)
        SkipElement();
}

void TXmlPullParser::SkipRest() {
    SkipTo(0);
    while (NextChild())
        SkipElement();
}
