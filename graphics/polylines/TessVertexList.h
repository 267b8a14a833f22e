// TessVertexList: coloured 2D vertices of 12 bytes (two floats, then red, green, blue, alpha
// bytes) as a triangle list or a triangle strip, drawn in one call.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/polylines/TessTypes.h"

class TessVertexList {
public:
    enum Mode : int32_t { MODE_TRIANGLES = 4, MODE_STRIP = 5 };

    // Null when allocation fails.
    static TessVertexList* Create();
    static void Destroy(TessVertexList* list);

    // Returns the count before the push. After a jump the vertex is pushed twice.
    int32_t Push(TessPoint point, const TessColor& color, bool transparent);
    void RepeatLastPush();
    // Strip mode only: doubles the last vertex and the next one pushed, so that the strip
    // can hold separate pieces joined by degenerate triangles.
    void Jump();
    // A strip appended to a triangle list is converted to triangles; a list appended to a
    // strip, or a strip of two vertices or fewer, appends nothing.
    void Append(const TessVertexList& other);
    // Triangle lists: removes from every triangle the part on the reference point's side of
    // the line a-b.
    void ClipByLine(TessPoint a, TessPoint b, TessPoint reference);
    void Draw() const;
    // Debugging view: every triangle outlined in half transparent red.
    void DrawTriangleOutlines() const;

    TessPoint GetPoint(int32_t i) const;
    TessColor GetColor(int32_t i) const;
    void Clear();

    int32_t count = 0;
    int32_t mode = MODE_TRIANGLES;
    bool jumping = false;
    std::vector<uint32_t> data;

private:
    void PushRaw(const uint32_t* vertex);
};

// Each channel times 255 truncated, low 8 bits, red in the lowest byte.
uint32_t PackTessColor(const TessColor& color, bool transparent);
