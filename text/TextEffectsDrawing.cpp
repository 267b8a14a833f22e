// TextEffectsDrawing: layout of glyph quads (left-to-right runs glyph by glyph, Arabic runs
// shaped), the shadow and main passes, colour spans and effect batches. The vertex data goes
// through one scratch buffer into a ring of vertex buffers; a text too long for the scratch
// buffer is drawn in several passes. Also the Mitchell-Netravali kernel of text resampling.
#include "text/TextEffectsDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphics/Matrix3.h"
#include "graphics/TBuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/render/TextRenderHost.h"
#include "platform/wxString.h"
#include "text/DirectionRuns.h"
#include "text/TFreetypeFont.h"
#include "text/markup/FXTag.h"

namespace {

// Each upload goes to the next buffer, so a buffer is written again only after nine others.
constexpr int32_t kRingSize = 10;
constexpr int32_t kRingBufferBytes = 200000;
// Bounds how many glyphs one upload can hold; see GlyphsPerChunk.
constexpr size_t kScratchBytes = 900000;
// Length of the shader's effect arrays as used here; records beyond it need another batch with new
// uniforms.
constexpr int32_t kRecordsPerBatch = 40;
// Source one with one minus source alpha is the blending for premultiplied colours, so colours
// must be multiplied by their alpha before they reach a shader.
constexpr int32_t kBlendOne = 2;
constexpr int32_t kBlendOneMinusSourceAlpha = 6;

// Quad indices of one shaped run, end exclusive; BuildEffects uses them to reverse the run's
// effect records.
struct GlyphRun {
    int32_t first, end;
};

// Glyph spans [first, end) drawn with their own uniforms.
struct DrawSpan {
    // The meaning of value depends on the pass: the batch number when effects are drawn, the
    // colour or -1 for the font's own when they are not.
    int32_t first, end, value;
};

// Working memory shared by all text drawing and kept between calls to save allocations. The corner
// and uv arrays only grow, so their size says nothing about the current text; the glyph count is
// passed along separately.
struct DrawingState {
    std::vector<float> corners, shadowCorners, uvs;
    // One entry per laid-out character or shaped glyph, 0 for blanks, none for line breaks. The
    // number of ones equals the number of quads.
    std::vector<uint8_t> visible;
    std::vector<GlyphEffect> records;
    std::vector<int32_t> segments;
    // Maps each quad to its effect record; rebuilt from segments, which holds the quad count of
    // each record.
    std::vector<int32_t> recordOfGlyph;
    std::vector<GlyphRun> rightToLeft;
    std::vector<ShapedGlyph> shaped;
    std::vector<DrawSpan> spans;
    std::unique_ptr<TBuffer> ring[kRingSize];
    int32_t ringIndex = 0;
    std::unique_ptr<float[]> scratch;
    std::unique_ptr<TShader> effectShader;
    int32_t shaderIndex = 0;
};

DrawingState& State() {
    static DrawingState state;
    return state;
}

// Blanks move the pen but get no quad.
bool IsBlank(uint32_t c) {
    return c == ' ' || c == '\t';
}

// One call's geometry: the origin, scale and where the glyphs go.
struct Pen {
    // Collects the quads of one layout; glyphs is both the count so far and the index of the next
    // quad. Positions are relative to the text's origin, so the same quads can be drawn anywhere.
    TFreetypeFont& font;
    float scale;
    float atlasWidth, atlasHeight;
    int32_t glyphs = 0;
};

void AddQuad(DrawingState& s, Pen& pen, const GlyphInfo& g, float x, float base) {
    // Eight floats per quad, as x and y of the corners top left, top right, bottom right, bottom
    // left. The arrays grow here because shaping may give more glyphs than the caller reserved
    // for.
    const size_t at = size_t(pen.glyphs) * 8;
    for (std::vector<float>* v : {&s.corners, &s.shadowCorners, &s.uvs})
        if (v->size() < at + 8) v->resize(std::max(at + 8, v->size() * 2));
    // y grows downwards, so the top bearing is subtracted. With x 100, left bearing 2, width 10
    // and scale 2 the quad reaches from 104 to 124; with base 40 and top bearing 12 its top is at
    // 16.
    const float left = x + float(g.leftBearing) * pen.scale;
    const float right = left + (g.x1 - g.x0) * pen.scale;
    const float top = base - float(g.topBearing) * pen.scale;
    const float bottom = top + (g.y1 - g.y0) * pen.scale;
    const float quad[8] = {left, top, right, top, right, bottom, left, bottom};
    const float u0 = g.x0 / pen.atlasWidth, u1 = g.x1 / pen.atlasWidth;
    const float v0 = g.y0 / pen.atlasHeight, v1 = g.y1 / pen.atlasHeight;
    const float uv[8] = {u0, v1, u1, v1, u1, v0, u0, v0};
    const float dx = float(pen.font.shadowOffsetX) * pen.scale,
                dy = float(pen.font.shadowOffsetY) * pen.scale;
    for (int i = 0; i < 8; ++i) {
        s.corners[at + size_t(i)] = quad[i];
        s.uvs[at + size_t(i)] = uv[i];
        // Even entries are x values, odd ones y values.
        s.shadowCorners[at + size_t(i)] = quad[i] + (i % 2 == 0 ? dx : dy);
    }
    ++pen.glyphs;
}

// The sub-font of the last range open at character index `at`, or -1.
int32_t SubfontAt(const std::vector<TagRange>* ranges, int64_t at) {
    int32_t subFont = -1;
    if (ranges)
        for (const TagRange& r : *ranges)
            if (r.start <= at && r.end > at && r.subFont != -1) subFont = r.subFont;
    return subFont;
}

// Later ranges win, and a range without a colour leaves the earlier one in force. With red over 0
// to 10 followed by blue over 3 to 5, index 4 is blue and index 5 is red again.
int32_t ColorAt(const std::vector<TagRange>& ranges, int64_t at) {
    int32_t color = -1;
    for (const TagRange& r : ranges)
        if (r.start <= at && r.end > at && r.color != -1) color = r.color;
    return color;
}

// Lays the text out into the state's arrays; returns the characters of left-to-right runs.
int32_t LayOut(DrawingState& s, Pen& pen, const char* begin, const char* end,
               const std::vector<TagRange>* ranges, int32_t startIndex, bool singleLine,
               const std::vector<int32_t>* advances) {
    wxString wide;
    wide.AssignUtf8(begin, int(end - begin));
    float x = 0, base = 0;
    int32_t chars = 0;
    size_t advanceIndex = 0;
    for (const TDirectionRun& run : SplitDirectionRuns(wide)) {
        if (run.direction == 1) {
            const TFreetypeFont* fallback = pen.font.GetFallbackFont();
            // Glyph ids are valid only in the font that shaped them. ShapeGlyphs uses the fallback
            // font when it is loaded, so the lookup must make the same choice.
            const bool useFallback = fallback && fallback->loaded;
            const int32_t first = pen.glyphs;
            pen.font.ShapeGlyphs(run.text, s.shaped);
            for (const ShapedGlyph& shaped : s.shaped) {
                const GlyphInfo& g = pen.font.GetGlyphByIndex(shaped.id, useFallback);
                // Shaped values are 26.6 fixed point; the integer division cuts them to whole
                // pixels before scaling, so 100 becomes 1.
                AddQuad(s, pen, g, x + float(shaped.xOffset / 64) * pen.scale,
                        base + float(shaped.yOffset / 64) * pen.scale);
                s.visible.push_back(1);
                x += float(shaped.xAdvance / 64) * pen.scale;
                base += float(shaped.yAdvance / 64) * pen.scale;
            }
            s.rightToLeft.push_back({first, pen.glyphs});
            // Shaped runs leave chars and advanceIndex alone: both count left-to-right characters
            // only.
            continue;
        }
        for (size_t i = 0; i < run.text.size(); ++i) {
            uint32_t c = run.text[i];
            // Joins a surrogate pair into one code point and skips its second half: D83D DE00
            // gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The pair then counts as one character and
            // takes one advance.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < run.text.size())
                c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(run.text[++i]) - 0xDC00);
            const int64_t at = int64_t(startIndex) + chars;
            ++chars;
            // A line break takes a character index, so ranges after it still match, but no visible
            // entry and no advance. In single-line mode it does not move the pen either.
            if (c == '\n' || c == '\r') {
                if (!singleLine) {
                    base += float(pen.font.lineHeight) * pen.scale;
                    x = 0;
                }
                continue;
            }
            const int32_t subFont = SubfontAt(ranges, at);
            // Blanks come from the main font even inside a sub-font range.
            const GlyphInfo& g =
                subFont != -1 && !IsBlank(c) ? pen.font.GetSubfontGlyph(c, subFont) : pen.font.GetGlyph(c);
            if (IsBlank(c)) {
                s.visible.push_back(0);
            } else {
                s.visible.push_back(1);
                AddQuad(s, pen, g, x, base);
            }
            // Advances given by the caller are added as they are; only the font's own advance and
            // letter spacing are multiplied by the scale. When the list runs out, the font's
            // values take over.
            if (advances && advanceIndex < advances->size())
                x += float((*advances)[advanceIndex]);
            else
                x += float(g.advance + pen.font.letterSpacing) * pen.scale;
            ++advanceIndex;
        }
    }
    return chars;
}

// The buffers must exist already; DrawTextEffects creates them together with the scratch buffer.
TBuffer* NextRingBuffer(DrawingState& s) {
    s.ringIndex = (s.ringIndex + 1) % kRingSize;
    return s.ring[s.ringIndex].get();
}

// Red is in the lowest byte and the top byte is ignored: 0x0000FF at opacity 0.5 gives (0.5, 0, 0,
// 0.5).
void Premultiplied(uint32_t color, float opacity, float out[4]) {
    out[0] = float(color & 0xff) / 255.0f * opacity;
    out[1] = float((color >> 8) & 0xff) / 255.0f * opacity;
    out[2] = float((color >> 16) & 0xff) / 255.0f * opacity;
    out[3] = opacity;
}

void SetPremultiplied(TShader& shader, const char* name, uint32_t color, float opacity) {
    float value[4];
    Premultiplied(color, opacity, value);
    shader.SetVec4v(name, value);
}

// The shadow colour with alpha from its top byte, premultiplied.
void ShadowColor(const TFreetypeFont& font, float out[4]) {
    // Unlike the other colours, this one carries its own alpha: a top byte of 0x80 at opacity 1
    // gives about 0.5.
    const float a = float(font.shadowColor >> 24) / 255.0f * font.opacity;
    out[0] = float(font.shadowColor & 0xff) / 255.0f * a;
    out[1] = float((font.shadowColor >> 8) & 0xff) / 255.0f * a;
    out[2] = float((font.shadowColor >> 16) & 0xff) / 255.0f * a;
    out[3] = a;
}

// The offsets must match what Interleave writes: position at byte 0, uv at 8 and, with slots, the
// record slot at 16. An attribute the shader lacks has a negative location and is left disabled.
void BindAttributes(TShader& shader, bool slots) {
    const int32_t stride = slots ? 20 : 16;
    auto attribute = [&](const char* name, int32_t offset, int32_t components) {
        VertexAttribute a;
        a.index = shader.GetAttribLocation(name);
        a.offset = offset;
        a.stride = stride;
        a.components = components;
        a.enabled = a.index >= 0;
        return a;
    };
    const VertexAttribute position = attribute("position", 0, 2), uv = attribute("uv", 8, 2);
    if (slots) {
        const VertexAttribute slot = attribute("vertexId", 16, 1);
        GetGraphicsSubSystem()->BindVertexBuffers3(&slot, &uv, &position);
    } else {
        GetGraphicsSubSystem()->BindVertexBuffers2(&uv, &position);
    }
}

int32_t GlyphsPerChunk(bool slots) {
    // Four vertices of 16 or 20 bytes each give 14062 glyphs without slots and 11250 with them.
    return int32_t(kScratchBytes / (4 * (slots ? 20 : 16)));
}

// Interleaves glyphs [first, first + count) into the scratch buffer; returns the floats.
int32_t Interleave(DrawingState& s, const float* corners, int32_t first, int32_t count, bool slots) {
    // All four corners of a quad get the same slot, the record number within its batch: record 43
    // has slot 3. Quads beyond the map use the slot of the last mapped one. SetBatchUniforms must
    // number its slots in the same way.
    float* out = s.scratch.get();
    const int32_t lastSlot = s.recordOfGlyph.empty() ? 0 : s.recordOfGlyph.back() % kRecordsPerBatch;
    for (int32_t g = first; g < first + count; ++g) {
        const float slot = float(
            size_t(g) < s.recordOfGlyph.size() ? s.recordOfGlyph[size_t(g)] % kRecordsPerBatch : lastSlot);
        for (int v = 0; v < 4; ++v) {
            const size_t at = size_t(g) * 8 + size_t(v) * 2;
            *out++ = corners[at];
            *out++ = corners[at + 1];
            *out++ = s.uvs[at];
            *out++ = s.uvs[at + 1];
            if (slots) *out++ = slot;
        }
    }
    return int32_t(out - s.scratch.get());
}

// Uploads the quads chunk by chunk into ring buffers and draws each span's part of a chunk
// after setUp(span) has set its uniforms.
template <class SetUp>
void DrawSpans(DrawingState& s, TShader& shader, const float* corners, int32_t glyphs, bool slots,
               const std::vector<DrawSpan>& spans, SetUp setUp) {
    // Each chunk starts again at vertex 0, so indices are counted from the chunk's first glyph,
    // six per quad. Without slots, a span from 14000 to 14100 is drawn as 62 quads from index
    // 84000, then as 38 quads from index 0 of the next chunk.
    const int32_t chunk = GlyphsPerChunk(slots);
    for (int32_t first = 0; first < glyphs; first += chunk) {
        const int32_t count = std::min(chunk, glyphs - first);
        const int32_t floats = Interleave(s, corners, first, count, slots);
        NextRingBuffer(s)->SetData(floats * 4, s.scratch.get());
        BindAttributes(shader, slots);
        for (const DrawSpan& span : spans) {
            const int32_t a = std::max(span.first, first), b = std::min(span.end, first + count);
            if (a >= b) continue;
            // Runs again for every chunk a span crosses, so it must set the same uniforms each
            // time.
            setUp(span);
            GetGraphicsSubSystem()->DrawIndexedTriangles(6 * (a - first), 6 * (b - a));
        }
    }
}

// The spans of 40 records each: the glyph-to-record map is non-decreasing.
void BatchSpans(const DrawingState& s, int32_t glyphs, std::vector<DrawSpan>& spans) {
    // 100 records make three batches: 0 to 39, 40 to 79 and 80 to 99. Quads without a map entry
    // join the current batch. A batch whose records have no quads gives an empty span, which
    // DrawSpans skips.
    spans.clear();
    const int32_t records = int32_t(s.records.size());
    int32_t glyph = 0;
    for (int32_t batch = 0; batch * kRecordsPerBatch < records && glyph < glyphs; ++batch) {
        const int32_t first = glyph;
        while (glyph < glyphs && (size_t(glyph) >= s.recordOfGlyph.size() ||
                                  s.recordOfGlyph[size_t(glyph)] < (batch + 1) * kRecordsPerBatch))
            ++glyph;
        spans.push_back({first, glyph, batch});
    }
}

// Whose colour each record's glyphs take: their own; the shadow's with the record's alpha; or
// the border's, faded with the record as a whole, under the bodies.
enum class RecordColor { Own, Shadow, Border };

// other is the premultiplied shadow or border colour and is read only for those kinds; it may be
// null for Own. The last batch may fill fewer than 40 slots.
void SetBatchUniforms(const DrawingState& s, TShader& shader, int32_t batch, RecordColor kind,
                      const float* other) {
    char name[64];
    const int32_t first = batch * kRecordsPerBatch;
    const int32_t last = std::min(int32_t(s.records.size()), first + kRecordsPerBatch);
    for (int32_t i = first; i < last; ++i) {
        const GlyphEffect& e = s.records[size_t(i)];
        const int32_t slot = i % kRecordsPerBatch;
        std::snprintf(name, sizeof name, "pseffects[%d].cut_smooth_dirx_diry", slot);
        shader.SetVec4(name, e.cut, e.smoothness, e.directionX, e.directionY);
        std::snprintf(name, sizeof name, "effects[%d].x_y_sX_sY", slot);
        shader.SetVec4(name, e.offsetX, e.offsetY, e.scaleX, e.scaleY);
        std::snprintf(name, sizeof name, "effects[%d].color", slot);
        // The shadow scales only its alpha by the record's, whereas the border scales all four
        // components and so stays premultiplied.
        if (kind == RecordColor::Shadow)
            shader.SetVec4(name, other[0], other[1], other[2], other[3] * e.alpha);
        else if (kind == RecordColor::Border)
            shader.SetVec4(name, other[0] * e.alpha, other[1] * e.alpha, other[2] * e.alpha,
                           other[3] * e.alpha);
        else
            shader.SetVec4(name, e.red, e.green, e.blue, e.alpha);
        std::snprintf(name, sizeof name, "effects[%d].rZ_cX_cY_", slot);
        shader.SetVec4(name, e.rotation, e.centerX, e.centerY, e.unused);
    }
}

// The order matters: the tags first split the quads into segments, then each segment gets a
// record, and only then can the tags change those records. The context must refer to the same
// state arrays that are filled here.
void BuildEffects(DrawingState& s, TFreetypeFont& font, const std::vector<TagRange>& ranges,
                  int32_t startIndex, int32_t glyphs, int32_t chars, const GlyphEffectContext& context) {
    // Starts with one segment for the whole text, which each tag's own division then cuts further.
    s.segments.assign(1, glyphs);
    for (const TagRange& r : ranges)
        if (r.tag && r.start <= startIndex + glyphs && r.end >= startIndex)
            s.segments = MergeSegments(
                s.segments, r.tag->ComputeSegments(startIndex, int32_t(s.visible.size()), glyphs, s.visible),
                glyphs);
    // Segment counts 3, 0, 2 give the map 0, 0, 0, 2, 2. An empty segment keeps its record, so
    // record numbers stay equal to segment numbers.
    s.recordOfGlyph.clear();
    for (size_t i = 0; i < s.segments.size(); ++i)
        s.recordOfGlyph.insert(s.recordOfGlyph.end(), size_t(std::max(s.segments[i], 0)), int32_t(i));
    // Each record starts with the font's colour and opacity, so glyphs that no tag changes look
    // like plain text.
    GlyphEffect reset;
    reset.red = float(font.textColor & 0xff) / 255.0f * font.opacity;
    reset.green = float((font.textColor >> 8) & 0xff) / 255.0f * font.opacity;
    reset.blue = float((font.textColor >> 16) & 0xff) / 255.0f * font.opacity;
    reset.alpha = font.opacity;
    s.records.assign(s.segments.size(), reset);
    for (const TagRange& r : ranges)
        if (r.tag && r.start <= startIndex + chars && r.end >= startIndex) r.tag->ApplyGlyphEffects(context);
    // Reveal order follows reading order in right-to-left runs.
    for (const GlyphRun& run : s.rightToLeft) {
        if (run.end <= run.first || size_t(run.end) > s.recordOfGlyph.size()) continue;
        // Shaped glyphs are in visual order, so the run's records are swapped end for end: records
        // 4 to 7 become 7, 6, 5, 4.
        int32_t a = s.recordOfGlyph[size_t(run.first)], b = s.recordOfGlyph[size_t(run.end - 1)];
        while (a < b)
            std::swap(s.records[size_t(a++)], s.records[size_t(b--)]);
    }
}

// Joins neighbouring quads of one colour into a span, so each colour needs one draw. For "ab cd"
// with a colour over 3 to 5 the spans are 0 to 2 with -1 and 2 to 4 with that colour; the blank
// moves the index but adds no quad.
void ColorSpans(const std::vector<TagRange>& ranges, const char* begin, const char* end, int32_t startIndex,
                int32_t glyphs, std::vector<DrawSpan>& spans) {
    spans.clear();
    wxString wide;
    wide.AssignUtf8(begin, int(end - begin));
    int32_t quads = 0, spanFirst = 0, spanColor = -1, chars = 0;
    for (char16_t c : wide) {
        const int32_t color = ColorAt(ranges, int64_t(startIndex) + chars++);
        if (color != spanColor) {
            if (quads > spanFirst) spans.push_back({spanFirst, std::min(quads, glyphs), spanColor});
            spanFirst = quads;
            spanColor = color;
        }
        if (!IsBlank(c) && c != u'\n' && c != u'\r') ++quads;
    }
    // Closes the last span, limited to the quads that were laid out.
    if (std::min(quads, glyphs) > spanFirst) spans.push_back({spanFirst, std::min(quads, glyphs), spanColor});
}

} // namespace

TextGeometryCache::TextGeometryCache() = default;
TextGeometryCache::~TextGeometryCache() = default;

// The live map, not a copy; the next text with effects overwrites it.
std::vector<int32_t>& TextGlyphRecordMap() {
    return State().recordOfGlyph;
}

// An index above 0 selects a user shader for texts without effects and without subpixel rendering;
// 0 selects the standard text shader.
void SetTextShaderIndex(int32_t index) {
    State().shaderIndex = index;
}

int32_t GetTextShaderIndex() {
    return State().shaderIndex;
}

// Ring and scratch buffer must go together, because the next draw tests only the scratch buffer to
// decide whether to create both.
void ReleaseTextDrawingBuffers() {
    DrawingState& s = State();
    for (auto& buffer : s.ring)
        buffer.reset();
    s.scratch.reset();
    // The shader belongs to the device, which may go away with the last font.
    s.effectShader.reset();
}

// Lays the text out or takes its vertices from the cache, then draws the shadow, the borders and
// the bodies in that order, so later passes cover earlier ones. Does nothing without a device or
// render host.
void DrawTextEffects(TFreetypeFont& font, float x, float y, const char* begin, const char* end, float scale,
                     const std::vector<TagRange>* ranges, int32_t startIndex, TextGeometryCache* cache,
                     bool singleLine, const Matrix3* transform, const std::vector<int32_t>* advances) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    TextRenderHost* host = GetTextRenderHost();
    if (!device || !host) return;
    DrawingState& s = State();
    // Must come before the layout, which puts new glyphs into the atlas and takes uvs from it.
    if (!font.atlas.GetTexture() || !font.atlas.GetTexture()->IsValid()) font.ResetAtlas();
    // Subpixel glyphs have to start on whole pixels, as their coverage is per colour stripe of a
    // pixel.
    if (font.subpixel) {
        x = std::floor(x);
        y = std::floor(y);
    }
    device->SetBlendFunc(kBlendOne, kBlendOneMinusSourceAlpha, 0, 0);
    if (!begin || end <= begin) return;
    // A left-to-right character takes at least one byte and gives at most one quad, so eight
    // floats per byte are enough for it.
    const size_t floats = size_t(end - begin) * 8;
    for (std::vector<float>* v : {&s.corners, &s.shadowCorners, &s.uvs})
        if (v->size() < floats) v->resize(floats);
    // y is the top of the text and y0 its first baseline: ascent 24 at scale 0.5 and y 100 gives
    // 112.
    const float y0 = float(font.ascent) * scale + y;

    bool effects = false;
    if (ranges)
        for (const TagRange& r : *ranges)
            effects = effects || r.tag;
    int32_t glyphs = 0, chars = 0;
    // The cache is not compared with the text, scale, advances or atlas, so the caller must reset
    // vertexFloats when one of these changes. Effects and shadows need the arrays that only a
    // fresh layout fills.
    const bool cached = cache && cache->vertexFloats > 0 && cache->buffer && !effects && !font.shadow;
    if (cached) {
        // Four corners of four floats make 16 per glyph, so 160 floats are 10 glyphs.
        glyphs = cache->vertexFloats / 16;
    } else {
        s.visible.clear();
        s.rightToLeft.clear();
        // At least 1, so that an atlas without a size does not lead to a division by zero.
        Pen pen{font, scale, float(std::max<uint32_t>(font.atlas.GetWidth(), 1)),
                float(std::max<uint32_t>(font.atlas.GetHeight(), 1))};
        chars = LayOut(s, pen, begin, end, ranges, startIndex, singleLine, advances);
        glyphs = pen.glyphs;
        // Text made only of blanks and line breaks ends here, before the projection is moved.
        if (glyphs == 0) return;
    }

    if (!s.scratch) {
        for (auto& buffer : s.ring)
            buffer.reset(device->CreateBuffer(false, true, kRingBufferBytes));
        s.scratch.reset(new float[kScratchBytes / sizeof(float)]);
    }
    // The chunk size without slots is the larger one, so these indices also cover the passes with
    // slots.
    host->PrepareQuadIndices(std::min(glyphs, GlyphsPerChunk(false)));

    TShader* shader = nullptr;
    if (font.subpixel) {
        shader = host->GetSubpixelTextShader();
    } else {
        // The origin reaches the shader in one of three ways: through the projection here, through
        // the matrix below when there is a transform, or through the "offset" uniform for subpixel
        // text.
        if (!transform) host->UpdateProjection(x, y0);
        if (s.shaderIndex > 0) shader = host->GetUserShader(s.shaderIndex);
        if (!shader) shader = host->GetTextShader();
    }
    TShader* plain = host->GetTextShader();
    if (!shader || (!effects && font.shadow && !plain)) {
        // The projection may have been moved already, so it is put back on this way out too.
        if (!font.subpixel) host->UpdateProjection(0, 0);
        return;
    }
    Matrix4 mvp = host->GetProjection();
    if (transform) mvp = MultiplyMatrices(Matrix3::Translation(x, y0).Multiply(*transform).ToMatrix4(), mvp);
    if (font.subpixel) {
        shader->Bind();
        const float a = font.opacity;
        shader->SetVec4("bg", float(font.subpixelBackgroundColor & 0xff) / 255.0f * a,
                        float((font.subpixelBackgroundColor >> 8) & 0xff) / 255.0f * a,
                        float((font.subpixelBackgroundColor >> 16) & 0xff) / 255.0f * a, a);
        shader->SetVec2("offset", std::floor(x), std::floor(y0));
    }
    // A quarter turn about the origin: (10, 0) becomes (0, 10). Cached vertices were stored after
    // this step and must not be turned twice.
    if (font.rotate && !cached)
        for (int32_t i = 0; i < glyphs * 4; ++i) {
            const float cx = s.corners[size_t(i) * 2], cy = s.corners[size_t(i) * 2 + 1];
            s.corners[size_t(i) * 2] = -cy;
            s.corners[size_t(i) * 2 + 1] = cx;
        }

    TTexture* atlas = font.atlas.GetTexture();
    std::vector<DrawSpan>& spans = s.spans;
    // A border reaches over the neighbouring letters: drawn with its own letter, it would cover
    // the body of the letter before it (the top of an "I" before a "T"). So all the borders go
    // first, each letter's whole shape in the border colour, then the bodies. Subpixel glyphs
    // hold no border channel.
    const bool bordersFirst = font.border && !font.subpixel;
    float shadow[4];
    ShadowColor(font, shadow);
    if (!effects && font.shadow) {
        plain->Bind();
        plain->SetInt("texel", 0);
        if (atlas) atlas->Bind(0);
        // Body and border both get the shadow colour, so the shadow is one silhouette of the whole
        // letter.
        plain->SetVec4v("color", shadow);
        plain->SetVec4v("borderColor", shadow);
        plain->SetMatrix4v("mvp_mat", mvp.m);
        spans.assign(1, {0, glyphs, 0});
        DrawSpans(s, *plain, s.shadowCorners.data(), glyphs, false, spans, [](const DrawSpan&) {});
    }

    if (effects) {
        const float originX = x;
        // Built after the layout because adding quads can move the corner array, which would leave
        // this pointer dangling. The function at the end turns a layout point into whole screen
        // pixels, applying the transform if there is one.
        GlyphEffectContext context{startIndex,
                                   chars,
                                   s.records,
                                   s.recordOfGlyph,
                                   s.visible,
                                   s.corners.data(),
                                   float(font.lineHeight),
                                   [originX, y0, transform](float px, float py) {
                                       wxPoint p{int32_t(px + originX), int32_t(py + y0)};
                                       if (!transform) return p;
                                       const Vector3 v =
                                           transform->TransformVector(Vector3(float(p.x), float(p.y), 1.0f));
                                       return wxPoint{int32_t(v.x), int32_t(v.y)};
                                   }};
        BuildEffects(s, font, *ranges, startIndex, glyphs, chars, context);
        // Loaded at the first text with effects and kept until ReleaseTextDrawingBuffers.
        if (!s.effectShader) {
            s.effectShader.reset(device->CreateShader());
            s.effectShader->LoadFile("textfx.bin");
        }
        TShader& fx = *s.effectShader;
        BatchSpans(s, glyphs, spans);
        fx.Bind();
        fx.SetInt("texel", 0);
        fx.SetMatrix4v("mvp_mat", mvp.m);
        SetPremultiplied(fx, "borderColor", font.borderColor, font.opacity);
        if (atlas) atlas->Bind(0);
        if (font.shadow) {
            fx.SetVec4v("color", shadow);
            DrawSpans(s, fx, s.shadowCorners.data(), glyphs, true, spans, [&](const DrawSpan& span) {
                SetBatchUniforms(s, fx, span.value, RecordColor::Shadow, shadow);
            });
        }
        fx.SetVec4("color", 0, 0, 0, font.opacity);
        if (bordersFirst) {
            // Opacity 1 here, because the records' alpha already starts at the font's opacity;
            // using it again would turn 0.5 into 0.25.
            float border[4];
            Premultiplied(font.borderColor, 1.0f, border);
            DrawSpans(s, fx, s.corners.data(), glyphs, true, spans, [&](const DrawSpan& span) {
                SetBatchUniforms(s, fx, span.value, RecordColor::Border, border);
            });
            // The borders are done, so the body pass must not paint them again over neighbouring
            // letters.
            fx.SetVec4("borderColor", 0, 0, 0, 0);
        }
        DrawSpans(s, fx, s.corners.data(), glyphs, true, spans, [&](const DrawSpan& span) {
            SetBatchUniforms(s, fx, span.value, RecordColor::Own, nullptr);
        });
    } else {
        shader->Bind();
        shader->SetInt("texel", 0);
        SetPremultiplied(*shader, "color", font.textColor, font.opacity);
        if (font.border) SetPremultiplied(*shader, "borderColor", font.borderColor, font.opacity);
        shader->SetMatrix4v("mvp_mat", mvp.m);
        if (atlas) atlas->Bind(0);
        if (ranges && !ranges->empty())
            ColorSpans(*ranges, begin, end, startIndex, glyphs, spans);
        else
            spans.assign(1, {0, glyphs, -1});
        auto setColor = [&](const DrawSpan& span) {
            SetPremultiplied(*shader, "color", span.value == -1 ? font.textColor : uint32_t(span.value),
                             font.opacity);
        };
        // Only a text that fits the scratch buffer in one piece is cached; a longer one is laid
        // out and uploaded in chunks on each call.
        const bool fillCache = cache && !cached && glyphs <= GlyphsPerChunk(false);
        if (fillCache) {
            // 64 bytes per glyph: four vertices of 16 bytes.
            if (!cache->buffer) cache->buffer.reset(device->CreateBuffer(false, false, glyphs * 64));
            cache->vertexFloats = Interleave(s, s.corners.data(), 0, glyphs, false);
            cache->buffer->SetData(cache->vertexFloats * 4, s.scratch.get());
        }
        // The cache buffer holds the whole text, so span indices need no shift there, unlike the
        // chunks of DrawSpans. A cache filled just above is already used for this draw.
        auto draw = [&](const std::vector<DrawSpan>& list, const auto& setUp) {
            if (!cached && !fillCache) {
                DrawSpans(s, *shader, s.corners.data(), glyphs, false, list, setUp);
                return;
            }
            cache->buffer->Bind();
            BindAttributes(*shader, false);
            for (const DrawSpan& span : list) {
                setUp(span);
                device->DrawIndexedTriangles(6 * span.first, 6 * (span.end - span.first));
            }
        };
        if (bordersFirst) {
            // One span for the whole text, since the border colour does not change with the
            // ranges; body and border are both painted in it.
            const std::vector<DrawSpan> all{{0, glyphs, -1}};
            draw(all, [&](const DrawSpan&) {
                SetPremultiplied(*shader, "color", font.borderColor, font.opacity);
            });
            shader->SetVec4("borderColor", 0, 0, 0, 0);
        }
        draw(spans, setColor);
    }
    // Leaves the projection without an offset for whatever is drawn next.
    if (!font.subpixel) host->UpdateProjection(0, 0);
}

// The kernel with B = C = 1/3, zero from distance 2 on. The weights are 8/9 at 0 and 1/18 at 1, so
// samples at whole distances add up to 1; between 1 and 2 it dips below zero, about -0.035 at 1.5,
// so resampled values can leave the input range and need clamping.
float MitchellNetravaliWeight(float x) {
    const float a = std::fabs(x);
    if (a < 1) return (7 * a * a * a - 12 * a * a + 16.0f / 3) / 6;
    if (a < 2) return (-7.0f / 3 * a * a * a + 12 * a * a - 20 * a + 32.0f / 3) / 6;
    return 0;
}
