// Drawing: rectangles, lines, gradients, tiled sprites with minification, and batches.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/Matrix3.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"

namespace {

// Red sits in the lowest byte and blue in the third; the top byte is ignored. 0x0000FF at alpha
// 0.5 gives (0.5, 0, 0, 0.5), the form that blending with a source factor of one expects.
void Premultiplied(uint32_t color, float alpha, float out[4]) {
    out[0] = float(color & 0xFF) / 255 * alpha;
    out[1] = float((color >> 8) & 0xFF) / 255 * alpha;
    out[2] = float((color >> 16) & 0xFF) / 255 * alpha;
    out[3] = alpha;
}

// Four bytes red, green, blue, alpha, each scaled by alpha, in a float's slot.
float PackedColor(uint32_t color, float alpha) {
    // The conversion drops fractions, so 255 at alpha 0.5 becomes 127. Alpha has to stay within 0
    // to 1, since a float outside a byte's range has no defined conversion.
    const uint8_t bytes[4] = {uint8_t(float(color & 0xFF) * alpha), uint8_t(float((color >> 8) & 0xFF) * alpha),
                              uint8_t(float((color >> 16) & 0xFF) * alpha), uint8_t(255 * alpha)};
    float slot;
    // Copying the bytes keeps their exact bits, so the slot can travel in a float array and be
    // read back as four unsigned bytes by the vertex attribute. The float must never be used in
    // arithmetic.
    std::memcpy(&slot, bytes, 4);
    return slot;
}

// Unlike PackedColor, this leaves the colour bytes at full strength and only replaces the top byte
// with alpha: 0x0000FF at 0.5 becomes 0x7F0000FF. A top byte already in the colour is lost.
float RawColor(uint32_t color, float alpha) {
    const uint32_t value = (color & 0xFFFFFF) | (uint32_t(alpha * 255) << 24);
    float slot;
    std::memcpy(&slot, &value, 4);
    return slot;
}

VertexAttribute DrawingAttribute(int32_t location, int32_t offset, int32_t stride, int32_t components,
                                 int32_t type) {
    VertexAttribute a;
    a.index = location;
    a.offset = offset;
    a.stride = stride;
    a.components = components;
    a.type = type;
    a.enabled = 1;
    return a;
}

// Applies the affine matrix to the four positions in place, with m[6] and m[7] as the translation;
// the texture coordinates in the other two floats of each corner stay as they are. Both old
// coordinates are read first because each new one depends on both.
void TransformQuad(const Matrix3& m, float quad[16]) {
    for (int i = 0; i < 4; ++i) {
        const float x = quad[i * 4], y = quad[i * 4 + 1];
        quad[i * 4] = x * m.m[0] + y * m.m[3] + m.m[6];
        quad[i * 4 + 1] = x * m.m[1] + y * m.m[4] + m.m[7];
    }
}

// Four floats per corner (x, y, u, v), in the order top-left, top-right, bottom-right,
// bottom-left. MapTexels and CoversView pick corners by this order, and the index pattern in
// BindQuadIndices splits the quad along corners 0 and 2, so it can't change here alone. Passing x0
// greater than x1 mirrors the picture, as the texture coordinates stay with their corners.
void SetQuad(float q[16], float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    const float values[16] = {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1, x0, y1, u0, v1};
    std::copy(values, values + 16, q);
}

// The affine map of a quad's texels (s, t, in texels of a texture of the size) to pixels of the
// viewport (lower-left origin) through the projection: origin + J (s - s0, t - t0).
struct TexelMapping {
    double originX = 0, originY = 0, s0 = 0, t0 = 0, j11 = 0, j12 = 0, j21 = 0, j22 = 0;
};

// Where corner i of the quad lands in pixels of the viewport (lower-left origin) through the
// orthographic projection.
void CornerPixel(const float q[16], const float p[16], const int32_t view[4], int i, double at[2]) {
    const double x = q[i * 4], y = q[i * 4 + 1];
    // Clip space runs from -1 to 1, so adding one and halving gives a fraction of the viewport:
    // clip 0 in a view 800 wide starting at 0 lands on pixel 400. There is no division by w, which
    // is why callers first check that the projection is orthographic.
    at[0] = view[0] + (p[0] * x + p[4] * y + p[12] + 1) / 2 * view[2];
    at[1] = view[1] + (p[1] * x + p[5] * y + p[13] + 1) / 2 * view[3];
}

// False when the quad's texels do not span a plane.
bool MapTexels(const float q[16], const float p[16], const int32_t view[4], float textureWidth, float textureHeight,
               TexelMapping& m) {
    // Corners 0, 1 and 3 are enough to fix an affine map; corner 2 isn't looked at, so a quad that
    // is not a parallelogram still yields a map.
    double p0[2], p1[2], p3[2];
    CornerPixel(q, p, view, 0, p0);
    CornerPixel(q, p, view, 1, p1);
    CornerPixel(q, p, view, 3, p3);
    m.originX = p0[0];
    m.originY = p0[1];
    m.s0 = double(q[2]) * textureWidth;
    m.t0 = double(q[3]) * textureHeight;
    // Texel steps along the two edges from the first corner, and the pixel steps they make.
    const double t11 = double(q[6]) * textureWidth - m.s0, t21 = double(q[7]) * textureHeight - m.t0;
    const double t12 = double(q[14]) * textureWidth - m.s0, t22 = double(q[15]) * textureHeight - m.t0;
    const double det = t11 * t22 - t12 * t21;
    // A zero determinant means the texture steps along both edges are parallel or empty, as when u
    // is the same at every corner, and the division below would fail. The origin fields are
    // already written by then, but the matrix keeps its zeros, so the result is only usable on
    // true.
    if (std::abs(det) < 1e-12) return false;
    const double e11 = p1[0] - p0[0], e21 = p1[1] - p0[1], e12 = p3[0] - p0[0], e22 = p3[1] - p0[1];
    // Multiplies the matrix of pixel steps by the inverse of the matrix of texel steps. An
    // unrotated texture of 100 by 100 texels shown 50 pixels wide has t11 = t22 = 100 and e11 =
    // 50, so j11 = 50 * 100 / 10000 = 0.5 pixels per texel.
    m.j11 = (e11 * t22 - e12 * t21) / det;
    m.j12 = (e12 * t11 - e11 * t12) / det;
    m.j21 = (e21 * t22 - e22 * t21) / det;
    m.j22 = (e22 * t11 - e21 * t12) / det;
    return true;
}

// Whether the quad shows its texture smaller than one texel to the pixel anywhere, so that
// sampling reads mipmaps: the smaller singular value of the texel-to-pixel map is below 1 (or the
// projection is not orthographic). Float noise of an exact 1:1 map counts as 1: mipmaps then
// weigh nothing.
bool MayMinify(const float q[16], const float p[16], const int32_t view[4], float textureWidth,
               float textureHeight) {
    TexelMapping m;
    // When no map can be found the answer is true, the cautious one: the caller then refreshes
    // mipmaps that may turn out not to be needed, instead of sampling stale ones.
    if (p[3] != 0 || p[7] != 0 || p[15] != 1 || !MapTexels(q, p, view, textureWidth, textureHeight, m)) return true;
    // The sum of squares and the determinant give both singular values without a full
    // decomposition. For half size across and double size down, sum = 4.25 and d = 1, the inner
    // root is 3.75, and the smaller value is sqrt((4.25 - 3.75) / 2) = 0.5, so the quad minifies
    // although its area is unchanged. The clamps to zero keep rounding from putting a negative
    // number under a root.
    const double sum = m.j11 * m.j11 + m.j12 * m.j12 + m.j21 * m.j21 + m.j22 * m.j22;
    const double d = m.j11 * m.j22 - m.j12 * m.j21;
    const double smallest = std::sqrt(std::max(0.0, (sum - std::sqrt(std::max(0.0, sum * sum - 4 * d * d))) / 2));
    return smallest < 1 - 1e-5;
}

// Whether the quad shows its texture one texel to the pixel, unrotated (mirrored or not), its
// corners on whole pixels and texels and wholly inside the view: every pixel centre then falls on
// a texel centre, where linear sampling reads that texel alone. The tolerance is float noise,
// far below a step of the filter's weights.
bool ShowsTexelToPixel(const float q[16], const float p[16], const int32_t view[4], float textureWidth,
                       float textureHeight) {
    TexelMapping m;
    // Here the cautious answer is false, the opposite of MayMinify, because a wrong true would
    // switch a scaled picture to nearest sampling.
    if (p[3] != 0 || p[7] != 0 || p[15] != 1 || !MapTexels(q, p, view, textureWidth, textureHeight, m)) return false;
    constexpr double kNoise = 1e-4;
    auto near = [](double a, double b) { return std::abs(a - b) < kNoise; };
    auto whole = [&](double v) { return near(v, std::round(v)); };
    // Absolute values on the diagonal let mirrored quads through, while any cross term means
    // rotation or shear. A quarter turn is refused too, although its texels would also fit the
    // pixels.
    if (!near(std::abs(m.j11), 1) || !near(std::abs(m.j22), 1) || !near(m.j12, 0) || !near(m.j21, 0)) return false;
    if (!whole(m.originX) || !whole(m.originY) || !whole(m.s0) || !whole(m.t0)) return false;
    for (int i = 0; i < 4; ++i) {
        double at[2];
        CornerPixel(q, p, view, i, at);
        const double x = at[0], y = at[1];
        const double s = double(q[i * 4 + 2]) * textureWidth - m.s0, t = double(q[i * 4 + 3]) * textureHeight - m.t0;
        // Each corner where the map puts it, so that both triangles share the map.
        if (!near(x, m.originX + m.j11 * s + m.j12 * t) || !near(y, m.originY + m.j21 * s + m.j22 * t)) return false;
        if (x < view[0] - kNoise || x > view[0] + view[2] + kNoise || y < view[1] - kNoise ||
            y > view[1] + view[3] + kNoise)
            return false;
    }
    return true;
}

// Whether the quad, an axis-aligned rectangle after the orthographic projection, holds the
// whole clip square, so that it reaches every pixel of the view.
bool CoversView(const float q[16], const float p[16]) {
    if (p[3] != 0 || p[7] != 0 || p[15] != 1) return false;
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        // The products are compared exactly below, without a tolerance. A rectangle that rounding
        // has tilted slightly is reported as not covering, which is the cautious answer.
        x[i] = p[0] * q[i * 4] + p[4] * q[i * 4 + 1] + p[12];
        y[i] = p[1] * q[i * 4] + p[5] * q[i * 4 + 1] + p[13];
    }
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    if (x[0] != x[3] || x[1] != x[2] || y[0] != y[1] || y[2] != y[3]) return false;
    // Taking the minimum and maximum of opposite corners accepts mirrored quads and either
    // vertical direction. Edges exactly on -1 and 1 count as covering.
    return std::min(x[0], x[1]) <= -1 && std::max(x[0], x[1]) >= 1 && std::min(y[0], y[2]) <= -1 &&
           std::max(y[0], y[2]) >= 1;
}

// The pixels (lower-left origin, within the viewport) that the quad's samples of the texture's
// rectangle, grown by a texel for the filter's reach, can land on; false when the projection is
// not orthographic or the quad's texels do not span a plane.
bool TexelAreaOnView(const float q[16], const float p[16], const int32_t view[4], float textureWidth,
                     float textureHeight, const int32_t area[4], int32_t out[4]) {
    TexelMapping m;
    if (p[3] != 0 || p[7] != 0 || p[15] != 1 || !MapTexels(q, p, view, textureWidth, textureHeight, m)) return false;
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    // All four corners of the grown rectangle are mapped and their bounds kept, since under
    // mirroring or rotation any of them may turn out to be the leftmost or lowest.
    for (const double s : {double(area[0]) - 1, double(area[0]) + area[2] + 1})
        for (const double t : {double(area[1]) - 1, double(area[1]) + area[3] + 1}) {
            const double x = m.originX + m.j11 * (s - m.s0) + m.j12 * (t - m.t0);
            const double y = m.originY + m.j21 * (s - m.s0) + m.j22 * (t - m.t0);
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    // One more pixel is added on each side against rounding. With a 1:1 unmirrored map from the
    // origin, content at texel 10 that is 20 wide grows to 9..31 and then to pixels 8..32.
    // Clamping happens before the conversion to integers, so far-off coordinates can't overflow
    // them.
    const double left = std::clamp(std::floor(x0) - 1, double(view[0]), double(view[0]) + view[2]);
    const double bottom = std::clamp(std::floor(y0) - 1, double(view[1]), double(view[1]) + view[3]);
    // Using left as the lower bound keeps the width from going negative. Content mapped to
    // 900..950 in a view 800 wide clamps to 800 on both sides and gives an empty area, which still
    // returns true.
    const double right = std::clamp(std::ceil(x1) + 1, left, double(view[0]) + view[2]);
    const double top = std::clamp(std::ceil(y1) + 1, bottom, double(view[1]) + view[3]);
    out[0] = int32_t(left);
    out[1] = int32_t(bottom);
    out[2] = int32_t(right - left);
    out[3] = int32_t(top - bottom);
    return true;
}

// The result is strictly greater than n: 63 gives 64, but 64 gives 128. ScratchFramebuffer relies
// on this for its own strict size test. n must not be negative, because the unsigned comparison
// would then never end the loop.
uint32_t SmallestPowerOfTwoAbove(int32_t n) {
    uint32_t p = 1;
    while (p <= uint32_t(n)) p <<= 1;
    return p;
}

} // namespace

void GraphicsInterface::SetBlend(int32_t src, int32_t dst) { device->SetBlendFunc(src, dst, 0, 0); }

// Describes vertices of 16 bytes, two floats of position followed by two of texture coordinates,
// as SetQuad lays them out. Each caller fills or binds its vertex buffer before calling this.
// Locations are asked of the shader, since a user shader may place them differently.
void GraphicsInterface::BindTexturedAttributes(TShader& shader) {
    const VertexAttribute position =
        DrawingAttribute(shader.GetAttribLocation("position"), 0, 16, 2, COMPONENT_FLOAT);
    const VertexAttribute uv = DrawingAttribute(shader.GetAttribLocation("uv"), 8, 16, 2, COMPONENT_FLOAT);
    device->BindVertexBuffers2(&position, &uv);
}

void GraphicsInterface::DrawQuad(TShader& shader, const float quad[16]) {
    NextVertexBuffer()->SetData(64, quad);
    quadIndexBuffer->Bind();
    BindTexturedAttributes(shader);
    device->DrawIndexedTriangles(0, 6);
}

// Uploads the projection and depth before drawing. FillRectF, FillRectAlphaByte and FillTriangle
// set only the colour and draw with whatever matrix and depth colorShader already holds, so a
// changed projection has to reach that shader before they are called directly.
void GraphicsInterface::FillRect(const TRect& r, uint32_t color, float alpha) {
    colorShader->Bind();
    colorShader->SetFloat("depth", 0);
    colorShader->SetMatrix4v("mvp_mat", projection.m);
    FillRectF(float(r.x), float(r.y), float(r.width), float(r.height), color, alpha);
}

void GraphicsInterface::FillRectF(float x, float y, float w, float h, uint32_t color, float alpha) {
    float c[4];
    Premultiplied(color, alpha, c);
    c[3] = alpha;
    colorShader->Bind();
    colorShader->SetVec4v("color", c);
    const float v[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    NextVertexBuffer()->SetData(sizeof v, v);
    quadIndexBuffer->Bind();
    const VertexAttribute position = DrawingAttribute(0, 0, 8, 2, COMPONENT_FLOAT);
    device->BindVertexBuffer(&position);
    device->DrawIndexedTriangles(0, 6);
}

// Differs from FillRectF in taking opacity from the colour's top byte as well: 0x80FFFFFF at alpha
// 1 gives an alpha of 128 / 255, about 0.5. The colour channels are scaled by the alpha argument
// alone, not by that byte.
void GraphicsInterface::FillRectAlphaByte(float x, float y, float w, float h, uint32_t color, float alpha) {
    float c[4];
    Premultiplied(color, alpha, c);
    c[3] = float(color >> 24) / 255 * alpha;
    colorShader->Bind();
    colorShader->SetVec4v("color", c);
    const float v[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    NextVertexBuffer()->SetData(sizeof v, v);
    quadIndexBuffer->Bind();
    const VertexAttribute position = DrawingAttribute(0, 0, 8, 2, COMPONENT_FLOAT);
    device->BindVertexBuffer(&position);
    device->DrawIndexedTriangles(0, 6);
}

void GraphicsInterface::DrawRect(const TRect& r, uint32_t color, float alpha) {
    colorShader->Bind();
    colorShader->SetVec4("color", float(color & 0xFF) / 255, float((color >> 8) & 0xFF) / 255,
                         float((color >> 16) & 0xFF) / 255, alpha);
    colorShader->SetFloat("depth", 0);
    // The half moves the lines onto pixel centres when one unit is one pixel: x = 10 becomes 10.5.
    const float l = float(r.x) + 0.5f, t = float(r.y) + 0.5f;
    const float rr = float(r.GetRight()) + 0.5f, b = float(r.GetBottom()) + 0.5f;
    // DrawLines takes vertices in pairs, so each corner appears twice: eight vertices for four
    // separate edges.
    const float v[16] = {l, t, rr, t, rr, t, rr, b, rr, b, l, b, l, b, l, t};
    NextVertexBuffer()->SetData(sizeof v, v);
    const VertexAttribute position =
        DrawingAttribute(colorShader->GetAttribLocation("position"), 0, 8, 2, COMPONENT_FLOAT);
    device->BindVertexBuffer(&position);
    device->DrawLines(0, 8);
}

void GraphicsInterface::DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) {
    const float packed = PackedColor(color, alpha);
    const float v[6] = {float(a.x), float(a.y), packed, float(b.x), float(b.y), packed};
    const VertexAttribute position =
        DrawingAttribute(color2Shader->GetAttribLocation("position"), 0, 12, 2, COMPONENT_FLOAT);
    const VertexAttribute colour =
        DrawingAttribute(color2Shader->GetAttribLocation("color"), 8, 12, 4, COMPONENT_UBYTE);
    // In a batch only the first line sets up the shader, projection and attributes; later ones
    // just append their six floats. A projection changed in the middle of a batch therefore has no
    // effect on its lines.
    if (batching) {
        if (batchNeedsSetup) {
            color2Shader->Bind();
            color2Shader->SetMatrix4v("mvp_mat", projection.m);
            // The attributes are bound while this buffer is current, so the flush must fill this
            // same buffer; that is why it is remembered instead of asking for a new one later.
            batchBuffer = NextVertexBuffer();
            batchBuffer->Bind();
            device->BindVertexBuffers2(&position, &colour);
            batchNeedsSetup = false;
            batchKind = 0;
        }
        batchVertices += 2;
        batchFloats.insert(batchFloats.end(), v, v + 6);
        return;
    }
    color2Shader->Bind();
    color2Shader->SetMatrix4v("mvp_mat", projection.m);
    NextVertexBuffer()->SetData(sizeof v, v);
    device->BindVertexBuffers2(&position, &colour);
    device->DrawLines(0, 2);
}

void GraphicsInterface::FillTriangle(const wxPoint& a, const wxPoint& b, const wxPoint& c, uint32_t color,
                                     float alpha) {
    float col[4];
    Premultiplied(color, alpha, col);
    colorShader->Bind();
    colorShader->SetVec4v("color", col);
    const float v[6] = {float(a.x), float(a.y), float(b.x), float(b.y), float(c.x), float(c.y)};
    NextVertexBuffer()->SetData(sizeof v, v);
    const VertexAttribute position = DrawingAttribute(0, 0, 8, 2, COMPONENT_FLOAT);
    device->BindVertexBuffer(&position);
    device->DrawTriangles(0, 3);
}

void GraphicsInterface::DrawGradientRect(const TRect& r, uint32_t top, uint32_t bottom, float topAlpha,
                                         float bottomAlpha) {
    const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.width), y1 = float(r.y + r.height);
    const float t = RawColor(top, topAlpha), b = RawColor(bottom, bottomAlpha);
    // Both upper corners carry one packed colour and both lower corners the other, so
    // interpolation between them makes the vertical gradient. The matrix isn't uploaded here:
    // color2Shader must already hold the current projection.
    const float v[12] = {x0, y0, t, x1, y0, t, x1, y1, b, x0, y1, b};
    color2Shader->Bind();
    NextVertexBuffer()->SetData(sizeof v, v);
    quadIndexBuffer->Bind();
    const VertexAttribute position =
        DrawingAttribute(color2Shader->GetAttribLocation("position"), 0, 12, 2, COMPONENT_FLOAT);
    const VertexAttribute colour =
        DrawingAttribute(color2Shader->GetAttribLocation("color"), 8, 12, 4, COMPONENT_UBYTE);
    device->BindVertexBuffers2(&position, &colour);
    device->DrawIndexedTriangles(0, 6);
}

void GraphicsInterface::DrawTile(const TTiledSprite&, const TSpriteTile& tile, TShader& shader, const float quad[16],
                                 const float color[4], bool additive) {
    float pw, ph;
    // The size of the texture in texels, where it is known; 0 otherwise.
    float texelsWide = 0, texelsHigh = 0;
    // Where a render target's picture can change pixels, when it is blank around its content.
    bool limited = false;
    int32_t scissor[4] = {0, 0, 0, 0};
    if (tile.page >= 0) {
        const TTexturePage& page = TexturePages()[size_t(tile.page)];
        pw = page.width;
        ph = page.height;
        texelsWide = pw;
        texelsHigh = ph;
        page.texture->texture->Bind(0);
    } else {
        pw = 1;
        ph = 1;
        if (tile.ownTexture) tile.ownTexture->Bind(0);
        if (tile.renderTarget) {
            // A user shader may sample anywhere; the textured one as the quad maps the target.
            const TFramebuffer* bound = device->GetCurrentFramebuffer();
            // Starts as the full surface of the current target, so that MayMinify has a usable
            // view even when GetViewport fails. The scissor below is only computed from a view
            // that is really known.
            int32_t view[4] = {0, 0, bound ? bound->GetWidth() : target.surfaceWidth,
                               bound ? bound->GetHeight() : target.surfaceHeight};
            const bool knownView = device->GetViewport(view);
            const float textureWidth = float(tile.renderTarget->GetWidth());
            const float textureHeight = float(tile.renderTarget->GetHeight());
            texelsWide = textureWidth;
            texelsHigh = textureHeight;
            const bool textured = &shader == texturedShader.get();
            // Mipmaps are refreshed only when this draw might read them, and before the target's
            // texture is bound for drawing.
            if (!textured || MayMinify(quad, projection.m, view, textureWidth, textureHeight)) {
                // The area is worked out for one immediate draw with a lower-left origin, hence no
                // batching and no flipped output. A scissor already in force also rules it out,
                // because this draw would replace it and then switch it off for the caller.
                tile.renderTarget->UpdateMipmaps();
            } else if (int32_t content[4]; knownView && !batching && tile.renderTarget->GetContentArea(content) &&
                                           !device->IsUpsideDown() && !device->IsProjectionFlipped() &&
                                           !device->IsScissorEnabled()) {
                // Blank texels add nothing under premultiplied blending: the pixels that sample
                // only them need not be drawn.
                limited = TexelAreaOnView(quad, projection.m, view, textureWidth, textureHeight, content, scissor);
            }
            tile.renderTarget->BindTexture(0);
        }
    }
    // Colours arrive premultiplied, so the source factor is one in both cases. Normal drawing
    // keeps (1 - alpha) of what is below; additive drawing keeps all of it.
    const int32_t dst = additive ? BLEND_ONE : BLEND_INV_SRC_ALPHA;
    // Nearest sampling costs less and reads the same texels where the texture shows one texel to
    // the pixel.
    const bool plainTexture = &shader == texturedShader.get() && !shader.nativeCallback && texelsWide > 0;
    auto texelToPixel = [&](const int32_t view[4]) {
        return ShowsTexelToPixel(quad, projection.m, view, texelsWide, texelsHigh);
    };
    if (batching) {
        // The first quad fixes shader, colour, blending and attributes for the whole batch; later
        // calls append only their corners. All quads of a batch must therefore share these and the
        // texture, which has to stay bound until the flush makes the one draw call.
        if (batchNeedsSetup) {
            SetBlend(BLEND_ONE, dst);
            shader.Bind();
            shader.SetVec4v("color", color);
            shader.SetInt("texel", 0);
            batchKind = 1;
            batchBuffer = NextVertexBuffer();
            batchBuffer->Bind();
            BindTexturedAttributes(shader);
            batchNeedsSetup = false;
            batchTexelToPixel = device->GetViewport(batchView);
        }
        // One quad that doesn't fit turns nearest sampling off for the whole batch, and nothing
        // turns it back on before the next setup. A viewport that couldn't be read has the same
        // effect from the start.
        batchTexelToPixel = batchTexelToPixel && plainTexture && texelToPixel(batchView);
        // Counts indices, not stored vertices: four corners go into the buffer, but two triangles
        // read six indices.
        batchVertices += 6;
        batchFloats.insert(batchFloats.end(), quad, quad + 16);
        return;
    }
    shader.Bind();
    shader.SetVec4v("color", color);
    shader.SetInt("texel", 0);
    if (tile.page >= 0) shader.SetVec2("resolution", pw, ph);
    if (shader.nativeCallback) shader.nativeCallback();
    // The hook takes over the drawing itself. It gets the bound shader, the quad and the blend
    // mode already set, and this method returns without issuing a draw.
    if (!shader.drawCallbackName.empty() && hooks.drawHook) {
        SetBlend(BLEND_ONE, dst);
        TTexture* texture = tile.page >= 0 ? TexturePages()[size_t(tile.page)].texture->texture.get() : tile.ownTexture;
        hooks.drawHook(shader, quad, pw, ph, texture);
        return;
    }
    NextVertexBuffer()->SetData(64, quad);
    quadIndexBuffer->Bind();
    SetBlend(BLEND_ONE, dst);
    BindTexturedAttributes(shader);
    // Opaque texels at full alpha replace what is below: blending them is a copy.
    const bool opaque = tile.opaque && !additive && color[3] == 1.0f && &shader == texturedShader.get() &&
                        !shader.nativeCallback;
    if (opaque) device->BeginOpaqueDraw(CoversView(quad, projection.m));
    int32_t view[4];
    // view is filled only when GetViewport succeeds, so the order of these conditions matters: the
    // size test must come last.
    const bool nearest = plainTexture && device->GetViewport(view) && texelToPixel(view);
    if (nearest) device->BeginNearestSampling();
    if (limited) device->EnableScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    device->DrawIndexedTriangles(0, 6);
    if (limited) device->DisableScissor();
    if (nearest) device->EndNearestSampling();
    if (opaque) device->EndOpaqueDraw();
}

void GraphicsInterface::DrawTexture(const TTiledSprite* sprite, const Matrix3& m, const TRect& src, const float d[4],
                                    float alpha, bool mirror, const uint8_t tint[4], TShader* userShader,
                                    bool additive) {
    if (!sprite) return;
    const float sw = float(src.width), sh = float(src.height);
    const float dx = d[0], dy = d[1], dw = d[2], dh = d[3];
    if (sprite->leftFill > 0 || sprite->topFill > 0) {
        uint32_t fill = 0;
        // Tints each byte of the fill, alpha included, with integer division: 200 under a tint of
        // 128 becomes 25600 / 255 = 100.
        for (int i = 0; i < 4; ++i)
            fill |= uint32_t(((sprite->fillColor >> (8 * i)) & 0xFF) * tint[i] / 255) << (8 * i);
        const float left = float(sprite->leftFill - src.x) / sw * dw;
        if (sprite->leftFill > 0) FillRectAlphaByte(dx, dy, left, dh, fill, alpha);
        if (sprite->topFill > 0)
            FillRectAlphaByte(dx + left, dy, (sw - float(sprite->leftFill) + float(src.x)) / sw * dw,
                              float(sprite->topFill - src.y) / sh * dh, fill, alpha);
    }
    // The textured shader is used with the matrix it already holds, while a user shader gets the
    // projection and its own textures here, before the tile loop. An invalid user shader falls
    // back to the textured one.
    TShader* shader = texturedShader.get();
    if (userShader && userShader->IsValid()) {
        shader = userShader;
        shader->Bind();
        shader->SetMatrix4v("mvp_mat", projection.m);
        shader->BindTextures();
    }
    float color[4] = {float(tint[0]) / 255 * alpha, float(tint[1]) / 255 * alpha, float(tint[2]) / 255 * alpha, alpha};
    for (const TSpriteTile& tile : sprite->tiles) {
        // Cuts the tile to the source rectangle in sprite pixels. tile.x1 is exclusive but right
        // is inclusive: a tile 0..256 with a source at 100 that is 50 wide gives left = 100 and
        // right = 149, hence the + 1 wherever right becomes an edge below.
        int32_t left = std::max(tile.x0, src.x), top = std::max(tile.y0, src.y);
        int32_t right = std::min(tile.x1, src.x + src.width) - 1, bottom = std::min(tile.y1, src.y + src.height) - 1;
        if (right < left || bottom < top) continue;
        // The overlap test above still decides whether the tile is drawn at all, but its quad then
        // spans the whole source, with texture coordinates that may run past the tile.
        if (wholeSource) {
            left = src.x;
            top = src.y;
            right = src.GetRight();
            bottom = src.GetBottom();
        }
        float pw, ph;
        if (tile.page >= 0) {
            pw = TexturePages()[size_t(tile.page)].width;
            ph = TexturePages()[size_t(tile.page)].height;
        } else {
            pw = float(tile.ownX1 - tile.ownX0);
            ph = float(tile.ownY1 - tile.ownY0);
        }
        // Flagged edges lose one texel. Positions and texture coordinates are both derived from
        // the trimmed values, so the remaining texels keep their scale and place.
        if (tile.edges & EDGE_RIGHT) --right;
        if (tile.edges & EDGE_BOTTOM) --bottom;
        if (tile.edges & EDGE_LEFT) ++left;
        if (tile.edges & EDGE_TOP) ++top;
        float x0 = dx + float(left - src.x) / sw * dw, x1 = dx + float(right + 1 - src.x) / sw * dw;
        if (mirror) {
            // Mirroring measures from the right end of the destination and leaves the texture
            // coordinates alone. With dw = 100, a piece that ran from 0 to 30 now runs from 100 to
            // 70.
            x0 = dx + dw - float(left - src.x) / sw * dw;
            x1 = dx + dw - float(right + 1 - src.x) / sw * dw;
        }
        const float y0 = dy + float(top - src.y) / sh * dh, y1 = dy + float(bottom + 1 - src.y) / sh * dh;
        const float tl = float(left - tile.x0), tr = float(right - tile.x0);
        const float tt = float(top - tile.y0), tb = float(bottom - tile.y0);
        float quad[16];
        SetQuad(quad, x0, y0, x1, y1, (tl + tile.pageX) / pw, (tt + tile.pageY) / ph, (tr + tile.pageX + 1) / pw,
                (tb + tile.pageY + 1) / ph);
        TransformQuad(m, quad);
        DrawTile(*sprite, tile, *shader, quad, color, additive);
    }
    if (userShader) SetBlend(BLEND_ONE, BLEND_INV_SRC_ALPHA);
    batchNeedsSetup = false;
}

TFramebuffer* GraphicsInterface::ScratchFramebuffer(int32_t w, int32_t h, TFramebuffer* previous) {
    // The previous buffer is skipped because it is the texture being read in the same pass, and
    // reading a target while drawing to it is undefined. Larger buffers are reused, so callers
    // must scale texture coordinates by the buffer's real size, not by w and h.
    for (auto& fb : scratchFramebuffers)
        if (fb.get() != previous && fb->GetWidth() > w + 1 && fb->GetHeight() > h + 1) return fb.get();
    scratchFramebuffers.emplace_back(device->CreateFramebuffer());
    TFramebuffer* fb = scratchFramebuffers.back().get();
    fb->Create(false, false, false, int32_t(SmallestPowerOfTwoAbove(w + 1)), int32_t(SmallestPowerOfTwoAbove(h + 1)),
               false);
    return fb;
}

// Shrinks a page tile by repeated halving in scratch framebuffers, then draws the last one with
// the given quad. Plain linear sampling reads only four texels a pixel, so one big reduction would
// skip texels and shimmer.
bool GraphicsInterface::DrawMinified(const TSpriteTile& tile, const float quad[16], float effective) {
    TFramebuffer* remembered = device->GetCurrentFramebuffer();
    // Every halving doubles the effective scale, the first included; the loop ends once the
    // doubled scale reaches 0.48 (scale 0.1: two passes, 0.2, 0.4, then 0.8 ends).
    int32_t w = std::max(1, (tile.x1 - tile.x0) / 2), h = std::max(1, (tile.y1 - tile.y0) / 2);
    effective *= 2;
    TFramebuffer* previous = nullptr;
    int32_t previousW = 0, previousH = 0;
    for (;;) {
        TFramebuffer* fb = ScratchFramebuffer(w, h, previous);
        const float fw = float(fb->GetWidth()), fh = float(fb->GetHeight());
        Matrix4 p = MakeOrthoProjection(0, fw, fh, 0);
        if (!device->IsUpsideDown()) p = MultiplyMatrices(p, Matrix4::Scaling(1, -1, 1));
        texturedShader->Bind();
        texturedShader->SetMatrix4v("mvp_mat", p.m);
        texturedShader->SetVec4("color", 1, 1, 1, 1);
        texturedShader->SetInt("texel", 0);
        fb->Bind();
        // Each pass overwrites its target, since a reused scratch buffer still holds an earlier
        // picture.
        SetBlend(BLEND_ONE, BLEND_ZERO);
        float q[16];
        if (previous) {
            previous->BindTexture(0);
            SetQuad(q, 0, 0, float(w + 1), float(h + 1), 0, 0, float(previousW + 1) / float(previous->GetWidth()),
                    float(previousH + 1) / float(previous->GetHeight()));
        } else {
            TexturePages()[size_t(tile.page)].texture->texture->Bind(0);
            SetQuad(q, 0, 0, float(w + 1), float(h + 1), 0, 0, 1, 1);
        }
        DrawQuad(*texturedShader, q);
        previous = fb;
        previousW = w;
        previousH = h;
        effective *= 2;
        if (effective >= 0.48f) break;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    if (remembered)
        remembered->Bind();
    else
        device->BindDefaultFramebuffer();
    texturedShader->Bind();
    // The passes replaced the shader's matrix with their own, and DrawTile never uploads one for
    // this shader, so the projection has to be put back for this draw and the ones after it.
    texturedShader->SetMatrix4v("mvp_mat", projection.m);
    previous->BindTexture(0);
    float q[16];
    std::copy(quad, quad + 16, q);
    // The picture fills only part of the buffer. A 256-texel tile after two passes is 64 wide; in
    // a buffer of 128 that gives u = 0.5.
    const float u = float(previousW) / float(previous->GetWidth()), v = float(previousH) / float(previous->GetHeight());
    for (int i = 0; i < 4; ++i) {
        // Relies on the quad's texture coordinates being exactly 0 or 1, as DrawScaled makes them:
        // zero stays, anything above moves to the picture's edge.
        q[i * 4 + 2] = q[i * 4 + 2] > 0 ? u : 0;
        q[i * 4 + 3] = q[i * 4 + 3] > 0 ? v : 0;
    }
    DrawQuad(*texturedShader, q);
    return true;
}

void GraphicsInterface::DrawScaled(const TTiledSprite* sprite, const Matrix3& m, float x, float y, float mirrorWidth,
                                   float s, float alpha, bool mirror, const uint8_t tint[4], TShader* userShader,
                                   bool additive) {
    if (!sprite) return;
    TShader* shader = userShader && userShader->IsValid() ? userShader : texturedShader.get();
    const float color[4] = {float(tint[0]) / 255 * alpha, float(tint[1]) / 255 * alpha, float(tint[2]) / 255 * alpha,
                            alpha};
    const float scaleOfTransform = std::max(m.m[0], m.m[4]);
    for (const TSpriteTile& tile : sprite->tiles) {
        float x0 = x + float(tile.x0) * s, x1 = x + float(tile.x1) * s;
        if (mirror) {
            x0 = x + (mirrorWidth - float(tile.x0)) * s;
            x1 = x + (mirrorWidth - float(tile.x1)) * s;
        }
        float quad[16];
        SetQuad(quad, x0, y + float(tile.y0) * s, x1, y + float(tile.y1) * s, 0, 0, 1, 1);
        TransformQuad(m, quad);
        const float effective = s * scaleOfTransform;
        // The effective scale joins s with the larger diagonal entry of the matrix: s = 0.5 under
        // a matrix scale of 0.5 gives 0.25 and takes the halving path. From 0.48 upwards, or at
        // 0.04 and below, the tile is drawn directly.
        if (tile.page >= 0 && mipmapping && !nearestFiltering && effective > 0.04f && effective < 0.48f) {
            DrawMinified(tile, quad, effective);
            continue;
        }
        if (shader == userShader) {
            shader->Bind();
            shader->SetMatrix4v("mvp_mat", projection.m);
            shader->BindTextures();
        }
        DrawTile(*sprite, tile, *shader, quad, color, additive);
    }
}

// Makes sure the shared index buffer covers at least this many quads and binds it. The list only
// grows, so once a large batch has been drawn, smaller ones just bind.
void GraphicsInterface::BindQuadIndices(int32_t quads) {
    const size_t wanted = size_t(quads) * 6;
    if (quadIndices.size() >= wanted && quadBatchIndexBuffer) {
        quadBatchIndexBuffer->Bind();
        return;
    }
    // Continues from the last quad already listed. Quad 1 adds 4, 5, 6, 4, 6, 7: two triangles
    // sharing the diagonal between its first and third corners.
    for (uint32_t i = uint32_t(quadIndices.size() / 6); i < uint32_t(quads); ++i)
        quadIndices.insert(quadIndices.end(), {4 * i, 4 * i + 1, 4 * i + 2, 4 * i, 4 * i + 2, 4 * i + 3});
    if (!quadBatchIndexBuffer) quadBatchIndexBuffer.reset(device->CreateBuffer(true, true, 200000));
    quadBatchIndexBuffer->SetData(int32_t(quadIndices.size() * 4), quadIndices.data());
    quadBatchIndexBuffer->Bind();
}

void GraphicsInterface::BindStripIndices(int32_t count) {
    const size_t wanted = size_t(count) * 3;
    if (stripIndices.size() >= wanted && stripIndexBuffer) {
        stripIndexBuffer->Bind();
        return;
    }
    // Writes a strip out as separate triangles, each starting one vertex later: 0, 1, 2, then 1,
    // 2, 3. A count of n triangles reads n + 2 vertices.
    for (uint32_t i = uint32_t(stripIndices.size() / 3); i < uint32_t(count); ++i)
        stripIndices.insert(stripIndices.end(), {i, i + 1, i + 2});
    if (!stripIndexBuffer) stripIndexBuffer.reset(device->CreateBuffer(true, true, 200000));
    stripIndexBuffer->SetData(int32_t(stripIndices.size() * 4), stripIndices.data());
    stripIndexBuffer->Bind();
}

// Draws what has been collected and empties the lists, but leaves the batching flag alone. It
// binds no shader, texture or blending, so those set up for the batch must still be current.
// Outside a batch it only clears.
void GraphicsInterface::FlushPendingBatch() {
    if (batching && batchVertices > 0 && batchBuffer) {
        batchBuffer->SetData(int32_t(batchFloats.size() * sizeof(float)), batchFloats.data());
        BindQuadIndices(int32_t(batchFloats.size() / 8));
        // batchKind is 1 for textured quads and 0 for lines; lines have no texture to sample, and
        // their count is of vertices, not indices.
        const bool nearest = batchKind == 1 && batchTexelToPixel;
        if (nearest) device->BeginNearestSampling();
        if (batchKind == 1)
            device->DrawIndexedTriangles(0, batchVertices);
        else
            device->DrawLines(0, batchVertices);
        if (nearest) device->EndNearestSampling();
    }
    batchFloats.clear();
    batchVertices = 0;
}

// Flushes first, while the state of an earlier batch still applies, and only then asks the next
// draw to set up afresh. Reversing the order would mix two batches in one draw.
void GraphicsInterface::BeginBatch() {
    FlushPendingBatch();
    batching = true;
    batchNeedsSetup = true;
    batchVertices = 0;
}

// Ends the batch after drawing it: the flag has to stay set until then, because the pending data
// is only drawn while it is true. Later draws go out immediately.
void GraphicsInterface::FlushBatch() {
    FlushPendingBatch();
    batching = false;
}
