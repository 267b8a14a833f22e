// TextEffectsDrawing: drawing a UTF-8 text with a TrueType font as glyph quads from its atlas,
// with shadow, border, colour spans and the effects of markup tags ("textfx.bin", records
// sent 40 at a time).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "text/markup/TagRange.h"

class Matrix3;
class TBuffer;
class TFreetypeFont;

// Vertices of a text drawn unchanged every frame; emptied (count 0) by its owner when the
// text, font or layout changes.
struct TextGeometryCache {
    TextGeometryCache();
    ~TextGeometryCache();
    std::unique_ptr<TBuffer> buffer;
    int32_t vertexFloats = 0;
};

// y is the top of the first line. advances, when given, replace the glyph advances (unscaled
// pixels, one per character except line breaks).
void DrawTextEffects(TFreetypeFont& font, float x, float y, const char* begin, const char* end, float scale,
                     const std::vector<TagRange>* ranges, int32_t startIndex, TextGeometryCache* cache,
                     bool singleLine, const Matrix3* transform, const std::vector<int32_t>* advances);

// Drops the vertex ring, the scratch buffer and the effect shader; the next drawing makes
// them again.
void ReleaseTextDrawingBuffers();
// The glyph-to-record map of the last drawing with effects (scripts read it as
// "fontShaderIndizes").
std::vector<int32_t>& TextGlyphRecordMap();
// The scripts' text shader, a 1-based index into the renderer's user shaders; 0 = default.
void SetTextShaderIndex(int32_t index);
int32_t GetTextShaderIndex();

// The Mitchell-Netravali reconstruction kernel with B = C = 1/3; 0 from |x| = 2 on.
float MitchellNetravaliWeight(float x);
