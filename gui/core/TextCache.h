// TextCache: the glyph geometry a widget keeps for a text it draws. Every live cache is
// registered, so that a skin load or a new UI scale can make all texts lay out again.
#pragma once

#include <cstdint>
#include <memory>

// What a font keeps in a cache; the font's implementation derives from it.
class TextCacheGeometry {
public:
    virtual ~TextCacheGeometry() = default;
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    std::unique_ptr<TextCacheGeometry> geometry;
    // 0: lay the text out again at the next drawing.
    uint32_t glyphCount = 0;
};

// Sets the glyph count of every live cache to 0.
void ResetAllTextCaches();
