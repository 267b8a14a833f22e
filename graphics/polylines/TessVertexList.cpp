// Growing, converting, cutting and drawing tessellated vertex lists.
#include "graphics/polylines/TessVertexList.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "graphics/TBuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/polylines/PolylineTessellator.h"
#include "graphics/polylines/TessGeometry.h"
#include "graphics/polylines/TessRenderHost.h"

namespace {

// Not owned: nothing here deletes it, so the host must outlive its use or be replaced first. While
// it is null, Draw does nothing.
TessRenderHost* renderHost = nullptr;

uint32_t PackChannel(float value) {
    const float scaled = value * 255;
    // Written as a negated range test so that NaN fails it too; converting NaN or a huge float to
    // an integer would be undefined.
    if (!(scaled > -2e9f && scaled < 2e9f)) return 0;
    // Out-of-range channels wrap instead of saturating: 1.5 gives 382, stored as 126. Going
    // through a signed integer keeps the conversion of negative values defined.
    return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFF;
}

float WordAsFloat(uint32_t word) {
    // Copying the bytes reinterprets the word without breaking the aliasing rules.
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}

uint32_t FloatAsWord(float value) {
    uint32_t word;
    std::memcpy(&word, &value, 4);
    return word;
}

// A vertex being clipped, with its colour bytes as numbers so that blends stay exact.
struct ClipVertex {
    TessPoint point;
    double rgba[4];
};

// The point where the edge p-q crosses the line a-b, coloured along the edge.
ClipVertex Crossing(const ClipVertex& p, const ClipVertex& q, TessPoint a, TessPoint b) {
    ClipVertex x;
    double alongEdge = 0, alongLine = 0;
    // The clipping line counts as infinite, so alongLine is ignored. Only the position along the
    // edge matters, for the colour blend.
    IntersectLines(p.point, q.point, a, b, x.point, alongEdge, alongLine);
    // The clamp absorbs rounding and keeps blended channels within the range of the two ends, so
    // they still fit a byte.
    const double s = std::clamp(alongEdge, 0.0, 1.0);
    for (int c = 0; c < 4; ++c) x.rgba[c] = p.rgba[c] + (q.rgba[c] - p.rgba[c]) * s;
    return x;
}

ClipVertex ReadClipVertex(const TessVertexList& list, int32_t i) {
    ClipVertex v{list.GetPoint(i), {}};
    const uint32_t c = list.data[size_t(i) * 3 + 2];
    for (int k = 0; k < 4; ++k) v.rgba[k] = double((c >> (8 * k)) & 0xFF);
    return v;
}

void WriteClipVertex(TessVertexList& list, int32_t i, const ClipVertex& v) {
    list.data[size_t(i) * 3] = FloatAsWord(float(v.point.x));
    list.data[size_t(i) * 3 + 1] = FloatAsWord(float(v.point.y));
    uint32_t c = 0;
    // Rounds to nearest, unlike PackChannel, so an unblended vertex gets back exactly the bytes it
    // was read with.
    for (int k = 0; k < 4; ++k) c |= (static_cast<uint32_t>(std::lround(v.rgba[k])) & 0xFF) << (8 * k);
    list.data[size_t(i) * 3 + 2] = c;
}

} // namespace

TessRenderHost* GetTessRenderHost() { return renderHost; }
void SetTessRenderHost(TessRenderHost* host) { renderHost = host; }

uint32_t PackTessColor(const TessColor& color, bool transparent) {
    return PackChannel(color.r) | PackChannel(color.g) << 8 | PackChannel(color.b) << 16 |
           (transparent ? 0 : PackChannel(color.a) << 24);
}

TessVertexList* TessVertexList::Create() { return new (std::nothrow) TessVertexList; }

void TessVertexList::Destroy(TessVertexList* list) { delete list; }

void TessVertexList::PushRaw(const uint32_t* vertex) {
    // Three words make one vertex; data and count must grow together because indexing and drawing
    // rely on count * 3 words being present.
    data.insert(data.end(), vertex, vertex + 3);
    ++count;
}

int32_t TessVertexList::Push(TessPoint point, const TessColor& color, bool transparent) {
    const int32_t before = count;
    const uint32_t vertex[3] = {FloatAsWord(float(point.x)), FloatAsWord(float(point.y)),
                                PackTessColor(color, transparent)};
    PushRaw(vertex);
    // Second half of a jump. With a, b, c before it and d, e, f after it the strip reads a b c c d
    // d e f, and the four triangles spanning the gap have no area.
    if (jumping) {
        jumping = false;
        PushRaw(vertex);
    }
    return before;
}

void TessVertexList::RepeatLastPush() {
    if (count == 0) return;
    // Copied out first, because the insertion in PushRaw may reallocate data and invalidate a
    // pointer into it.
    const uint32_t vertex[3] = {data[data.size() - 3], data[data.size() - 2], data[data.size() - 1]};
    PushRaw(vertex);
}

void TessVertexList::Jump() {
    if (mode != MODE_STRIP) return;
    // On an empty strip nothing is repeated, but the flag is still set and the first vertex pushed
    // is doubled.
    RepeatLastPush();
    jumping = true;
}

void TessVertexList::Append(const TessVertexList& other) {
    // Equal modes are joined word for word. Between two strips no degenerate vertices are added
    // here, so the last vertices of one form triangles with the first of the other.
    if (mode == other.mode) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        count += other.count;
        return;
    }
    if (mode != MODE_TRIANGLES || other.count <= 2) return;
    // A strip of n vertices holds n - 2 triangles of nine words each: five vertices become three
    // triangles, or nine vertices.
    data.reserve(data.size() + size_t(other.count - 2) * 9);
    for (int32_t k = 2; k < other.count; ++k)
        for (int32_t v = k - 2; v <= k; ++v) PushRaw(&other.data[size_t(v) * 3]);
}

TessPoint TessVertexList::GetPoint(int32_t i) const {
    return {WordAsFloat(data[size_t(i) * 3]), WordAsFloat(data[size_t(i) * 3 + 1])};
}

TessColor TessVertexList::GetColor(int32_t i) const {
    const uint32_t c = data[size_t(i) * 3 + 2];
    return {float(c & 0xFF) / 255, float((c >> 8) & 0xFF) / 255, float((c >> 16) & 0xFF) / 255,
            float(c >> 24) / 255};
}

void TessVertexList::Clear() {
    // Mode and a pending jump are left as they are.
    count = 0;
    data.clear();
}

void TessVertexList::ClipByLine(TessPoint a, TessPoint b, TessPoint reference) {
    if (mode != MODE_TRIANGLES) return;
    const TessPoint line = b - a;
    // Only the sign of the cross product matters, so the reference may lie at any distance from
    // the line.
    const bool referenceSide = Cross(line, reference - a) > 0;
    const auto onReferenceSide = [&](TessPoint v) {
        const double side = Cross(line, v - a);
        // A vertex exactly on the line counts as kept, so a triangle that merely touches the line
        // from the kept side is not cut.
        return side != 0 && (side > 0) == referenceSide;
    };
    // Fixed before the loop: pieces appended below already lie on the kept side and need no second
    // visit.
    const int32_t triangles = count / 3;
    for (int32_t t = 0; t < triangles; ++t) {
        ClipVertex v[3];
        int near = 0, nearIndex = 0, farIndex = 0;
        for (int i = 0; i < 3; ++i) {
            v[i] = ReadClipVertex(*this, t * 3 + i);
            if (onReferenceSide(v[i].point)) {
                ++near;
                nearIndex = i;
            } else {
                farIndex = i;
            }
        }
        if (near == 0) continue;
        // A fully removed triangle is collapsed to a point instead of erased, so the positions of
        // the others do not shift during the loop.
        if (near == 3) {
            WriteClipVertex(*this, t * 3 + 1, v[0]);
            WriteClipVertex(*this, t * 3 + 2, v[0]);
        } else if (near == 2) {
            // Only this corner survives, with its two edges cut at the line. Stepping cyclically
            // from it keeps the triangle's winding. It refers to the local copy, so overwriting
            // the list does not disturb it.
            const ClipVertex& f = v[farIndex];
            WriteClipVertex(*this, t * 3, f);
            WriteClipVertex(*this, t * 3 + 1, Crossing(f, v[(farIndex + 1) % 3], a, b));
            WriteClipVertex(*this, t * 3 + 2, Crossing(f, v[(farIndex + 2) % 3], a, b));
        } else {
            // One vertex on the reference side: the quadrilateral x1, f1, x2, f2 as the
            // triangles (x1, f1, x2), in place, and (f1, x2, f2), appended.
            const ClipVertex& n = v[nearIndex];
            // With the x axis as the line, n = (0,-2), f1 = (2,2) and f2 = (-2,2), the crossings
            // are x1 = (1,0) and x2 = (-1,0). The triangle in place becomes (1,0), (2,2), (-1,0)
            // and the appended one (2,2), (-1,0), (-2,2).
            const ClipVertex f1 = v[(nearIndex + 1) % 3];
            const ClipVertex f2 = v[(nearIndex + 2) % 3];
            const ClipVertex x1 = Crossing(n, f1, a, b);
            const ClipVertex x2 = Crossing(n, f2, a, b);
            WriteClipVertex(*this, t * 3, x1);
            WriteClipVertex(*this, t * 3 + 1, f1);
            WriteClipVertex(*this, t * 3 + 2, x2);
            // WriteClipVertex indexes data directly, so the room must exist before the three
            // writes.
            data.resize(data.size() + 9);
            count += 3;
            WriteClipVertex(*this, count - 3, f1);
            WriteClipVertex(*this, count - 2, x2);
            WriteClipVertex(*this, count - 1, f2);
        }
    }
}

void TessVertexList::Draw() const {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (count < 1 || !device || !renderHost) return;
    // Fewer than three vertices form no triangle, and the index count below would not be positive.
    if (mode == MODE_STRIP && count < 3) return;
    device->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, 0, 0);
    TShader* shader = renderHost->ActivateColorShader();
    device->UnbindTexture(0);
    // Strips are drawn as indexed triangles, so the shared indices must cover count - 2 of them
    // before the draw call: five vertices need three triangles, nine indices.
    if (mode == MODE_STRIP) renderHost->ExtendStripIndices(count - 2);
    TBuffer* buffer = renderHost->NextVertexBuffer();
    if (!buffer) return;
    buffer->SetData(count * 12, data.data());
    VertexAttribute color, position;
    // Without a shader the attributes fall back to fixed slots, 0 for colour and 1 for position.
    color.index = shader ? shader->GetAttribLocation("color") : 0;
    // The packed colour follows two 4-byte floats in each 12-byte vertex.
    color.offset = 8;
    color.stride = 12;
    color.components = 4;
    color.type = COMPONENT_UBYTE;
    color.enabled = 1;
    position.index = shader ? shader->GetAttribLocation("position") : 1;
    position.offset = 0;
    position.stride = 12;
    position.components = 2;
    position.type = COMPONENT_FLOAT;
    position.enabled = 1;
    device->BindVertexBuffers2(&color, &position);
    if (mode == MODE_STRIP)
        device->DrawIndexedTriangles(0, (count - 2) * 3);
    else
        device->DrawTriangles(0, count);
}

void TessVertexList::DrawTriangleOutlines() const {
    const TessColor red{1, 0, 0, 0.5f};
    const double weight = 1.0;
    StrokeRunFlags flags;
    // Both flags are needed because a single colour and a single weight are passed for several
    // points.
    flags.oneColor = flags.oneWeight = true;
    TessPoint points[4];
    if (mode == MODE_TRIANGLES) {
        for (int32_t t = 0; t + 2 < count; t += 3) {
            // The first corner is repeated as the fourth point to close the outline.
            points[0] = GetPoint(t), points[1] = GetPoint(t + 1), points[2] = GetPoint(t + 2), points[3] = points[0];
            TessPolyline(points, &red, &weight, 4, nullptr, &flags);
        }
        return;
    }
    for (int32_t k = 2; k < count; ++k) {
        // The order draws the edges k-2 to k and k to k-1. From the second triangle on, the
        // remaining edge was already drawn as the last edge of the triangle before.
        points[0] = GetPoint(k - 2), points[1] = GetPoint(k), points[2] = GetPoint(k - 1);
        TessPolyline(points, &red, &weight, 3, nullptr, &flags);
    }
}
