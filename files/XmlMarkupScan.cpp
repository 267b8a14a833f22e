// The markup scan: where tags start and end in XML text, found sixty-four bytes at a time
// without parsing, with quotes, comments, CDATA sections, declarations and processing
// instructions passed over as the parser passes them.
#include "files/XmlMarkupScan.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Skips to just past the terminator; returns the end of the text when it never comes.
const char* SkipPast(const char* p, const char* terminator) {
    const char* found = std::strstr(p, terminator);
    return found ? found + std::strlen(terminator) : p + std::strlen(p);
}

// A document type declaration ends at the first '>' outside its bracketed blocks.
const char* SkipDoctype(const char* p) {
    while (*p && *p != '>') {
        if (*p != '[') {
            ++p;
            continue;
        }
        int depth = 1;
        for (++p; *p && depth > 0; ++p) {
            if (*p == '[')
                ++depth;
            else if (*p == ']')
                --depth;
        }
    }
    return *p ? p + 1 : p;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Skips a comment, a CDATA section, a document type declaration, a processing instruction or
// another "<!" declaration that starts at p.
const char* SkipMarkup(const char* p) {
    if (p[1] == '?') return SkipPast(p + 2, "?>");
    if (std::strncmp(p, "<!--", 4) == 0) return SkipPast(p + 4, "-->");
    if (std::strncmp(p, "<![CDATA[", 9) == 0) return SkipPast(p + 9, "]]>");
    if (std::strncmp(p, "<!DOCTYPE", 9) == 0 && IsXmlSpace(p[9])) return SkipDoctype(p + 9);
    return SkipPast(p + 2, ">");
}

// One bit per byte of the sixteen at p that is '<', '>' or a quote.
[[gnu::always_inline]] inline uint32_t MarkupBytes16(const char* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i angles = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')));
    const __m128i quotes = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(angles, quotes)));
}

// One bit per byte of p[0, count) that is '<', '>' or a quote: the bytes the depth scan
// stops at. Sixty-four bytes are compared at once: most of a project file lies between those
// bytes, and a block costs the scan about as much as one of them.
constexpr size_t kScanBlock = 64;
[[gnu::always_inline]] inline uint64_t MarkupBytes(const char* p, size_t count) {
    if (count < kScanBlock) {
        uint64_t mask = 0;
        for (size_t i = 0; i < count; ++i)
            if (p[i] == '<' || p[i] == '>' || p[i] == '"' || p[i] == '\'') mask |= uint64_t(1) << i;
        return mask;
    }
    return uint64_t(MarkupBytes16(p)) | uint64_t(MarkupBytes16(p + 16)) << 16 |
           uint64_t(MarkupBytes16(p + 32)) << 32 | uint64_t(MarkupBytes16(p + 48)) << 48;
}

enum class TagEnd { kStart, kEmpty, kEnd };

// Walks text up to end, where a zero byte stands, from outside any tag, and calls atTag with
// the kind of each tag whose '>' it meets, until atTag returns true; returns the place just
// past that '>', or end. A zero before end ends what the parser reads: walking on past it can
// only find more tags, never fewer.
template <class AtTag> const char* WalkTags(const char* text, const char* end, AtTag atTag) {
    enum { kOutside, kStartTag, kEndTag } where = kOutside;
    char quote = 0;
    for (const char* p = text; p < end;) {
        const size_t count = std::min<size_t>(kScanBlock, size_t(end - p));
        const char* next = p + count;
        for (uint64_t mask = MarkupBytes(p, count); mask != 0; mask &= mask - 1) {
            const char* at = p + __builtin_ctzll(mask);
            if (where == kOutside) {
                if (*at != '<') continue;
                if (at[1] == '!' || at[1] == '?') {
                    next = SkipMarkup(at);
                    break;
                }
                where = at[1] == '/' ? kEndTag : kStartTag;
            } else if (quote) {
                if (*at == quote) quote = 0;
            } else if (*at == '"' || *at == '\'') {
                quote = *at;
            } else if (*at == '>') {
                const TagEnd kind = where == kEndTag ? TagEnd::kEnd : at[-1] == '/' ? TagEnd::kEmpty : TagEnd::kStart;
                where = kOutside;
                if (atTag(kind)) return at + 1;
            }
        }
        p = next;
    }
    return end;
}

} // namespace

int MeasureXmlDepth(const char* text, const char* end, int limit) {
    int depth = 0;
    int deepest = 0;
    WalkTags(text, end, [&](TagEnd kind) {
        if (kind == TagEnd::kEnd) {
            if (depth > 0) --depth;
        } else if (kind == TagEnd::kStart && ++depth > deepest) {
            deepest = depth;
        }
        return deepest > limit;
    });
    return deepest;
}

int MeasureXmlDepth(const char* text, int limit) {
    return MeasureXmlDepth(text, text + std::strlen(text), limit);
}

const char* SkipXmlElementContent(const char* text, const char* end) {
    int depth = 1;
    return WalkTags(text, end, [&](TagEnd kind) {
        if (kind == TagEnd::kStart) ++depth;
        return kind == TagEnd::kEnd && --depth == 0;
    });
}
