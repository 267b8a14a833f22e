// The markup scan: where tags start and end in XML text, found sixty-four bytes at a time
// without parsing, with quotes, comments, CDATA sections, declarations and processing
// instructions passed over as the parser passes them.
#include "files/XmlMarkupScan.h"

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include "platform/ProcessorClones.h"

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

// One bit per byte of the sixteen at p that is '<', '>', a quote, '#' or '&'. Setting bit 1
// makes '<' and '>' both '>', and setting bits 0 and 2 makes both quotes '\'', which '#' and
// '&' become too: the walk passes over those two as over any byte it does not look for.
[[gnu::always_inline]] inline uint32_t MarkupBytes16(const char* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i angles = _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(2)), _mm_set1_epi8('>'));
    const __m128i quotes = _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(5)), _mm_set1_epi8('\''));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(angles, quotes)));
}

// One bit per byte of p[0, count) that is '<', '>' or a quote (and a few bytes more): the
// bytes the walk stops at. Sixty-four bytes are compared at once: most of a project file lies
// between those bytes, and a block costs the walk about as much as one of them.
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
// the kind of each tag whose '>' it meets and the place just past it, until atTag returns
// true; returns that place, or end. When it meets the '<' at handover outside any tag, it
// stops there and returns null: a walk from there on goes as this one would. A zero before end
// ends what the parser reads: walking on past it can only find more tags, never fewer. Where
// the walk stands (outside a tag, in one, in a value) is the loop it is in, so that each byte
// it stops at is tested only for what ends that place. Inlined, so that each processor build
// of a walk holds its own copy.
template <class AtTag>
[[gnu::always_inline]] inline const char* WalkTags(const char* text, const char* end, AtTag atTag,
                                                   const char* handover) {
    bool inTag = false;
    bool endTag = false;
    // The quote of the value a block ended in, or 0.
    char quote = 0;
    for (const char* p = text; p < end;) {
        const size_t count = std::min<size_t>(kScanBlock, size_t(end - p));
        const char* next = p + count;
        uint64_t mask = MarkupBytes(p, count);
        const auto take = [&] {
            const char* at = p + __builtin_ctzll(mask);
            mask &= mask - 1;
            return at;
        };
        // Takes the bytes up to the quote q that ends a value: false when the block ends first.
        const auto passValue = [&](char q) {
            while (mask != 0)
                if (*take() == q) return true;
            return false;
        };
        if (quote) {
            if (!passValue(quote)) {
                p = next;
                continue;
            }
            quote = 0;
        }
        while (mask != 0) {
            if (!inTag) {
                const char* at = take();
                if (*at != '<') continue;
                if (at == handover) return nullptr;
                if (at[1] == '!' || at[1] == '?') {
                    next = SkipMarkup(at);
                    break;
                }
                inTag = true;
                endTag = at[1] == '/';
            }
            while (mask != 0) {
                const char* at = take();
                if (*at == '>') {
                    inTag = false;
                    if (atTag(endTag ? TagEnd::kEnd : at[-1] == '/' ? TagEnd::kEmpty : TagEnd::kStart, at + 1))
                        return at + 1;
                    break;
                }
                if (*at != '"' && *at != '\'') continue;
                if (!passValue(*at)) {
                    quote = *at;
                    break;
                }
            }
        }
        p = next;
    }
    return end;
}

// The second half of a long element's content is walked on a thread of its own while the
// first is walked: a walk of the element costs little more than half of one over its bytes.
constexpr ptrdiff_t kHalvedSize = ptrdiff_t(1) << 20;
// The levels below its start that the second half's walk keeps; one that goes deeper is walked on
// from the middle by the first half's walk.
constexpr size_t kMaxDrops = 4096;

// For each level that the walk from the '<' at from falls below its start, the place just past
// the end tag that first takes it there, until as many as wanted are found (it may be lowered
// meanwhile, to 0 to cancel the walk).
QEL_PROCESSOR_CLONES void FindDepthDrops(const char* from, const char* end, const std::atomic<size_t>& wanted,
                                         std::vector<const char*>& drops) {
    int depth = 0;
    int lowest = 0;
    WalkTags(
        from, end,
        [&](TagEnd kind, const char* after) {
            if (kind == TagEnd::kStart) {
                ++depth;
                return false;
            }
            if (kind == TagEnd::kEnd && --depth < lowest) {
                lowest = depth;
                drops.push_back(after);
            }
            return drops.size() >= wanted.load(std::memory_order_relaxed);
        },
        nullptr);
}

// The walk of the second half, on a thread of its own; none when no thread can be had.
class SecondHalfWalk {
public:
    SecondHalfWalk(const char* from, const char* end) {
        try {
            drops.reserve(kMaxDrops);
            // Through its address, which is the one the processor's build is chosen for: a call
            // by name from here would be bound to the baseline build.
            worker = std::thread(&FindDepthDrops, from, end, std::cref(wanted), std::ref(drops));
        } catch (const std::exception&) {
        }
    }
    ~SecondHalfWalk() {
        wanted.store(0, std::memory_order_relaxed);
        if (worker.joinable()) worker.join();
    }
    bool Started() const { return worker.joinable(); }
    // Waits for the walk to find the drops of the given number of levels (at most kMaxDrops),
    // or to reach the end: it walks no further than the end of the element it is in.
    const std::vector<const char*>& Drops(size_t levels) {
        wanted.store(std::min(levels, kMaxDrops), std::memory_order_relaxed);
        worker.join();
        return drops;
    }

private:
    std::atomic<size_t> wanted{kMaxDrops};
    std::vector<const char*> drops;
    std::thread worker;
};

} // namespace

QEL_PROCESSOR_CLONES int MeasureXmlDepth(const char* text, const char* end, int limit) {
    int depth = 0;
    int deepest = 0;
    WalkTags(
        text, end,
        [&](TagEnd kind, const char*) {
            if (kind == TagEnd::kEnd) {
                if (depth > 0) --depth;
            } else if (kind == TagEnd::kStart && ++depth > deepest) {
                deepest = depth;
            }
            return deepest > limit;
        },
        nullptr);
    return deepest;
}

int MeasureXmlDepth(const char* text, int limit) {
    return MeasureXmlDepth(text, text + std::strlen(text), limit);
}

QEL_PROCESSOR_CLONES const char* SkipXmlElementContent(const char* text, const char* end) {
    int depth = 1;
    const auto closing = [&](TagEnd kind, const char*) {
        if (kind == TagEnd::kStart) ++depth;
        return kind == TagEnd::kEnd && --depth == 0;
    };
    const size_t size = size_t(end - text);
    const char* half = static_cast<ptrdiff_t>(size) < kHalvedSize
                           ? nullptr
                           : static_cast<const char*>(std::memchr(text + size / 2, '<', size - size / 2));
    if (!half) return WalkTags(text, end, closing, nullptr);
    SecondHalfWalk second(half, end);
    if (!second.Started()) return WalkTags(text, end, closing, nullptr);
    if (const char* stop = WalkTags(text, end, closing, half)) return stop;
    // The walk stands outside any tag at half, depth levels into the element.
    const std::vector<const char*>& drops = second.Drops(static_cast<size_t>(depth));
    if (static_cast<size_t>(depth) <= drops.size()) return drops[static_cast<size_t>(depth) - 1];
    if (drops.size() < kMaxDrops) return end;
    return WalkTags(half, end, closing, nullptr);
}
