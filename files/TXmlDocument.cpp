// Parsing XML text in place with a bound on its nesting, and loading XML files.
#include "files/TXmlDocument.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/wxFile.h"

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
uint32_t MarkupBytes16(const char* p) {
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
uint64_t MarkupBytes(const char* p, size_t count) {
    if (count < kScanBlock) {
        uint64_t mask = 0;
        for (size_t i = 0; i < count; ++i)
            if (p[i] == '<' || p[i] == '>' || p[i] == '"' || p[i] == '\'') mask |= uint64_t(1) << i;
        return mask;
    }
    return uint64_t(MarkupBytes16(p)) | uint64_t(MarkupBytes16(p + 16)) << 16 |
           uint64_t(MarkupBytes16(p + 32)) << 32 | uint64_t(MarkupBytes16(p + 48)) << 48;
}

// Larger files are no XML document the engine reads.
constexpr int64_t kMaxDocumentSize = int64_t(1) << 31;

// The depth of text up to end, where a zero byte stands. A zero before it ends what the
// parser reads: counting on past it can only find more depth, never less.
int MeasureDepth(const char* text, const char* end, int limit) {
    enum { kOutside, kStartTag, kEndTag } where = kOutside;
    char quote = 0;
    int depth = 0;
    int deepest = 0;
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
                if (where == kEndTag) {
                    if (depth > 0) --depth;
                } else if (at[-1] != '/' && ++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                where = kOutside;
            }
        }
        p = next;
    }
    return deepest;
}

void ParseWithin(rapidxml::xml_document<char>& document, char* text, const char* end, int flags) {
    document.clear();
    if (MeasureDepth(text, end, TXmlDocument::kMaxDepth) > TXmlDocument::kMaxDepth)
        throw rapidxml::parse_error("elements nested too deeply", text);
    // RapidXml takes its flags as a template argument: the two sets the engine uses.
    if (flags == kSizedXmlFlags)
        document.parse<kSizedXmlFlags>(text);
    else
        document.parse<0>(text);
}

} // namespace

int MeasureXmlDepth(const char* text, int limit) {
    return MeasureDepth(text, text + std::strlen(text), limit);
}

void ParseXmlInPlace(rapidxml::xml_document<char>& document, char* text, int flags) {
    ParseWithin(document, text, text + std::strlen(text), flags);
}

void TXmlDocument::Parse(XmlText&& source, int flags) {
    document.clear();
    text = std::move(source);
    text.push_back('\0');
    char* start = text.data();
    if (text.size() >= 4 && static_cast<unsigned char>(start[0]) == 0xEF &&
        static_cast<unsigned char>(start[1]) == 0xBB && static_cast<unsigned char>(start[2]) == 0xBF)
        start += 3;
    ParseWithin(document, start, text.data() + text.size() - 1, flags);
}

void TXmlDocument::Clear() {
    document.clear();
    text.clear();
    text.shrink_to_fit();
}

std::unique_ptr<TXmlDocument> LoadXMLDocument(const wxString& path) {
    wxFile file;
    if (!file.Open(path, u"rb")) return nullptr;
    const int64_t length = file.Length();
    if (length < 0 || length > kMaxDocumentSize) return nullptr;
    XmlText bytes(static_cast<size_t>(length));
    if (length > 0 && file.Read(bytes.data(), static_cast<uint32_t>(length)) != static_cast<uint32_t>(length))
        return nullptr;
    auto document = std::make_unique<TXmlDocument>();
    document->Parse(std::move(bytes), 0);
    return document;
}
