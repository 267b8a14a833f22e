/*
 * Turns the toolkit's drawing calls into immediate device draws: a call picks a shader program,
 * loads it at first use, sets the projection and uniforms, fills a vertex buffer, then binds and
 * draws. Rectangles, single lines, pictures and the colour box share one small buffer that each
 * draw refills, while line batches and strokes have buffers of their own. Strokes are first
 * tessellated into triangles on the CPU, then either drawn once or kept as a mesh that can be
 * drawn again at other offsets. The projection depends on the target size, so that has to be set
 * before the first draw.
 */
#include "gui/gl/GuiGraphicsGL.h"

#include <vector>

#include "graphics/CompiledShaderText.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/polylines/PolylineTessellator.h"
#include "graphics/polylines/TessVertexList.h"
#include "gui/skin/RoundedRectProgram.h"

namespace {
// Room for the largest draw: six vertices of position, texture coordinate and colour.
constexpr int32_t kVertexBytes = 6 * 5 * 4;

// Takes one byte of a packed colour as 0 to 1. Red is the lowest byte: for 0x0000FF shift 0 gives
// 1.0, shifts 8 and 16 give 0. The callers take opacity separately and ignore the top byte.
float Channel(uint32_t color, int shift) {
    return float((color >> shift) & 0xFF) / 255.0f;
}
} // namespace

// The device is kept by reference, not owned, so it has to stay alive for as long as this object
// draws.
GuiGraphicsGL::GuiGraphicsGL(TGraphicsSubSystem& device) : device(device) {}

// Defined here because the header only forward-declares TBuffer and TShader, and unique_ptr needs
// the complete types to delete them.
GuiGraphicsGL::~GuiGraphicsGL() = default;

// Only stores the size; Project reads it at each draw, so a resize takes effect with the next one.
// Both values start at 0, which gives no usable projection.
void GuiGraphicsGL::SetTargetSize(int32_t width, int32_t height) {
    targetWidth = width;
    targetHeight = height;
}

// Alpha has factors of its own so that coverage builds up in the target: 0.5 drawn over 0.5 leaves
// 0.5 + 0.5 * 0.5 = 0.75.
void GuiGraphicsGL::UseWidgetBlending() {
    // Widget colours are not premultiplied; text and the engine's pictures drawn in between
    // leave the premultiplied blending behind, under which a fading fill would add its whole
    // colour.
    device.SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
}

// The name is read only while the slot is empty, so a slot must be passed with the same name
// everywhere; otherwise the first caller would decide which program the others get.
TShader& GuiGraphicsGL::Program(std::unique_ptr<TShader>& slot, const char* name) {
    if (!slot) {
        slot.reset(device.CreateShader());
        slot->LoadFile(name);
    }
    return *slot;
}

// Filled at first use like Program, but from compiled text built into the executable instead of a
// named file.
TShader& GuiGraphicsGL::RoundedProgram() {
    if (!rounded) {
        rounded.reset(device.CreateShader());
        rounded->LoadBinary(DecodeCompiledShaderText(kRoundedRectProgram), "");
    }
    return *rounded;
}

// The matrices multiply in the order they apply: offset, GUI transform, flattening, projection.
// The offset is therefore in widget units: under a transform that scales by 2, a dx of 10 moves
// the drawing 20 pixels.
void GuiGraphicsGL::Project(TShader& shader, float dx, float dy) {
    Matrix4 model;
    // The transform is read afresh at every draw, so a change between two draws needs no notice
    // here.
    for (int i = 0; i < 16; ++i) model.m[i] = CurrentGuiTransform().m[i];
    if (dx != 0 || dy != 0) model = MultiplyMatrices(Matrix4::Translation(dx, dy, 0), model);
    // Depth is flattened: a tilted widget must not leave the clip volume.
    const Matrix4 flat = MultiplyMatrices(model, Matrix4::Scaling(1, 1, 0));
    // The height is passed as the bottom and 0 as the top, which puts the origin at the top left
    // with y growing downwards.
    const Matrix4 projection = MakeOrthoProjection(0, float(targetWidth), float(targetHeight), 0);
    shader.SetMatrix4("mvp_mat", MultiplyMatrices(flat, projection));
}

// Expects count x, y pairs, at most six, because the shared buffer is created for the small draws.
// Larger batches go through FillTriangles or DrawLines.
void GuiGraphicsGL::DrawPlain(const float* xy, int32_t count, bool lines, uint32_t colour, float opacity) {
    TShader& shader = Program(color, "color.bin");
    UseWidgetBlending();
    Project(shader);
    shader.SetVec4("color", Channel(colour, 0), Channel(colour, 8), Channel(colour, 16), opacity);
    if (!vertices) vertices.reset(device.CreateBuffer(false, true, kVertexBytes));
    // Two floats make 8 bytes a vertex, so six vertices take 48 of the buffer's 120 bytes.
    vertices->SetData(count * 8, xy);
    shader.Bind();
    const VertexAttribute position{shader.GetAttribLocation("position"), 0, 8, 2, COMPONENT_FLOAT, 1};
    device.BindVertexBuffer(&position);
    if (lines)
        device.DrawLines(0, count);
    else
        device.DrawTriangles(0, count);
}

void GuiGraphicsGL::FillRect(const TRect& r, uint32_t colour, float opacity) {
    // The corners lie on pixel edges: with no transform, x = 10 and width = 5 span 10 to 15 and
    // cover pixels 10 to 14.
    const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.width), y1 = float(r.y + r.height);
    const float xy[] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
    DrawPlain(xy, 6, false, colour, opacity);
}

void GuiGraphicsGL::FillTriangles(const TPointF* corners, int32_t count, uint32_t colour, float opacity) {
    // Two triangles per draw: the shared vertex buffer holds six vertices.
    for (int32_t first = 0; first + 3 <= count; first += 6) {
        // Nine corners go out as a draw of six and one of three. With eight, the loop ends after
        // the first six, and the two left over, which make no triangle, are dropped.
        const int32_t inDraw = count - first >= 6 ? 6 : 3;
        float xy[12];
        for (int32_t i = 0; i < inDraw; ++i) {
            xy[2 * i] = corners[first + i].x;
            xy[2 * i + 1] = corners[first + i].y;
        }
        DrawPlain(xy, inDraw, false, colour, opacity);
    }
}

void GuiGraphicsGL::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, float opacity) {
    // Pixel centres, so that the line covers the pixels it names.
    const float xy[] = {float(x1) + 0.5f, float(y1) + 0.5f, float(x2) + 0.5f, float(y2) + 0.5f};
    DrawPlain(xy, 2, true, colour, opacity);
}

void GuiGraphicsGL::DrawLines(const GuiLineSegment* segments, int32_t count, float opacity) {
    if (count <= 0) return;
    // Position, then colour in 0-255 as the per-vertex colour program divides it; floats keep
    // the opacity as exact as DrawLine's uniform colour.
    constexpr int32_t kFloatsPerVertex = 6;
    // Two vertices per segment. Shrinking a vector keeps its capacity, so a smaller batch after a
    // large one allocates nothing.
    lineData.resize(size_t(count) * 2 * kFloatsPerVertex);
    float* v = lineData.data();
    // Not rounded to a byte: an opacity of 0.5 stays 127.5 here.
    const float a = opacity * 255.0f;
    for (int32_t i = 0; i < count; ++i) {
        const GuiLineSegment& s = segments[i];
        // The shift binds tighter than the mask, so this reads (color >> 8) & 0xFF.
        const float r = float(s.color & 0xFF), g = float(s.color >> 8 & 0xFF);
        const float b = float(s.color >> 16 & 0xFF);
        // Pixel centres, as DrawLine.
        const float ends[4] = {float(s.x1) + 0.5f, float(s.y1) + 0.5f, float(s.x2) + 0.5f,
                               float(s.y2) + 0.5f};
        for (int end = 0; end < 2; ++end) {
            *v++ = ends[2 * end], *v++ = ends[2 * end + 1];
            *v++ = r, *v++ = g, *v++ = b, *v++ = a;
        }
    }
    const int32_t bytes = int32_t(lineData.size() * sizeof(float));
    if (!lineVertices) lineVertices.reset(device.CreateBuffer(false, true, bytes));
    lineVertices->SetData(bytes, lineData.data());
    TShader& shader = Program(color2, "color2.bin");
    UseWidgetBlending();
    Project(shader);
    shader.Bind();
    constexpr int32_t kStride = kFloatsPerVertex * 4;
    const VertexAttribute position{shader.GetAttribLocation("position"), 0, kStride, 2, COMPONENT_FLOAT, 1};
    // The colour follows the two position floats, hence offset 8 in a stride of 24 bytes.
    const VertexAttribute colour{shader.GetAttribLocation("color"), 8, kStride, 4, COMPONENT_FLOAT, 1};
    device.BindVertexBuffers2(&position, &colour);
    device.DrawLines(0, count * 2);
}

void GuiGraphicsGL::DrawRect(const TRect& r, uint32_t colour, float opacity) {
    // The outline stays inside the rectangle: x = 10 and width = 5 give lines at 10.5 and 14.5,
    // the centres of the first and last pixel columns that FillRect would cover.
    const float x0 = float(r.x) + 0.5f, y0 = float(r.y) + 0.5f;
    const float x1 = float(r.x + r.width) - 0.5f, y1 = float(r.y + r.height) - 0.5f;
    const float xy[] = {x0, y0, x1, y0, x1, y0, x1, y1, x1, y1, x0, y1, x0, y1, x0, y0};
    // Each edge is a separate two-vertex draw, taking four floats from the array.
    for (int edge = 0; edge < 4; ++edge) DrawPlain(xy + 4 * edge, 2, true, colour, opacity);
}

// The rectangle goes to the device as given; the GUI transform that Project applies to vertices
// does not change it.
void GuiGraphicsGL::EnableScissor(const TRect& r) {
    device.EnableScissor(r.x, r.y, r.width, r.height);
}

void GuiGraphicsGL::DisableScissor() {
    device.DisableScissor();
}

void GuiGraphicsGL::DrawGradientRect(const TRectF& r, uint32_t top, uint32_t bottom, float topAlpha,
                                     float bottomAlpha) {
    struct Vertex {
        float x, y;
        uint8_t rgba[4];
    };
    auto at = [](float x, float y, uint32_t c, float alpha) {
        // Alpha must lie within 0 to 1, since converting a float beyond the byte's range is
        // undefined. Adding 0.5 rounds to nearest: 0.5 becomes 128.
        return Vertex{x, y, {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(alpha * 255.0f + 0.5f)}};
    };
    const Vertex a = at(r.x, r.y, top, topAlpha), b = at(r.x + r.width, r.y, top, topAlpha);
    const Vertex c = at(r.x + r.width, r.y + r.height, bottom, bottomAlpha);
    const Vertex d = at(r.x, r.y + r.height, bottom, bottomAlpha);
    // Both triangles share the diagonal from a to c. Colour varies only from top to bottom, so no
    // seam shows along it.
    const Vertex v[] = {a, b, c, a, c, d};
    TShader& shader = Program(color2, "color2.bin");
    UseWidgetBlending();
    Project(shader);
    if (!vertices) vertices.reset(device.CreateBuffer(false, true, kVertexBytes));
    vertices->SetData(sizeof v, v);
    shader.Bind();
    const VertexAttribute position{shader.GetAttribLocation("position"), 0, sizeof(Vertex), 2, COMPONENT_FLOAT, 1};
    // Bytes suffice here, where DrawLines sends floats; both supply 0 to 255, so one program
    // serves them.
    const VertexAttribute colour{shader.GetAttribLocation("color"), 8, sizeof(Vertex), 4, COMPONENT_UBYTE, 1};
    device.BindVertexBuffers2(&position, &colour);
    device.DrawTriangles(0, 6);
}

namespace {
// The layout is also the buffer's: DrawStrokeBuffer reads the colour at byte 8 and uses the
// struct's size as the stride, so a new or moved field has to be matched there.
struct StrokeVertex {
    float x, y;
    uint8_t rgba[4];
};

// A stroke's triangles in a device buffer of their own, uploaded once.
class GuiGLMesh : public GuiMesh {
public:
    // Stays null when the stroke gave no triangles; vertexCount is then 0.
    std::unique_ptr<TBuffer> buffer;
    int32_t vertexCount = 0;
};

// Points and widths must both hold count entries. Fewer than two points make no stroke and give an
// empty result, which callers check before creating a buffer.
std::vector<StrokeVertex> StrokeTriangles(const TPointF* points, const float* widths, int32_t count, uint32_t colour,
                                          float opacity) {
    std::vector<StrokeVertex> v;
    if (count < 2) return v;
    std::vector<TessPoint> tessPoints;
    std::vector<double> weights;
    for (int32_t i = 0; i < count; ++i) {
        tessPoints.push_back({points[i].x, points[i].y});
        weights.push_back(widths[i]);
    }
    const TessColor tessColour{Channel(colour, 0), Channel(colour, 8), Channel(colour, 16), opacity};
    // The tessellator takes a colour per point, so the single colour is repeated for each.
    std::vector<TessColor> colours(size_t(count), tessColour);
    TessVertexList triangles;
    StrokeOutput output;
    output.collectOnly = true;
    // The triangles are gathered in this list rather than drawn, so the loop below can repack them
    // as device vertices.
    output.vertexList = &triangles;
    StrokeStyle style;
    style.output = &output;
    TessPolyline(tessPoints.data(), colours.data(), weights.data(), count, &style);
    for (int32_t i = 0; i < triangles.count; ++i) {
        const TessPoint p = triangles.GetPoint(i);
        // The colour is read back for each vertex instead of reusing the argument, so whatever the
        // tessellator assigned there reaches the device.
        const TessColor c = triangles.GetColor(i);
        v.push_back({float(p.x),
                     float(p.y),
                     {uint8_t(c.r * 255 + 0.5f), uint8_t(c.g * 255 + 0.5f), uint8_t(c.b * 255 + 0.5f),
                      uint8_t(c.a * 255 + 0.5f)}});
    }
    return v;
}
} // namespace

void GuiGraphicsGL::DrawStrokeBuffer(TBuffer& buffer, int32_t vertexCount, float dx, float dy) {
    TShader& shader = Program(color2, "color2.bin");
    UseWidgetBlending();
    Project(shader, dx, dy);
    shader.Bind();
    const VertexAttribute position{
        shader.GetAttribLocation("position"), 0, sizeof(StrokeVertex), 2, COMPONENT_FLOAT, 1};
    const VertexAttribute colourAttribute{
        shader.GetAttribLocation("color"), 8, sizeof(StrokeVertex), 4, COMPONENT_UBYTE, 1};
    // A mesh may have been filled many draws ago and other buffers bound since, so its buffer is
    // bound before the attributes that read from it.
    buffer.Bind();
    device.BindVertexBuffers2(&position, &colourAttribute);
    device.DrawTriangles(0, vertexCount);
}

// Tessellates and uploads at every call, and the buffer is freed on return. A stroke that stays
// the same between frames is cheaper through BuildStrokeMesh and DrawMesh.
void GuiGraphicsGL::DrawPolyline(const TPointF* points, const float* widths, int32_t count, uint32_t colour,
                                 float opacity) {
    const std::vector<StrokeVertex> v = StrokeTriangles(points, widths, count, colour, opacity);
    if (v.empty()) return;
    const int32_t bytes = int32_t(v.size() * sizeof(StrokeVertex));
    std::unique_ptr<TBuffer> buffer(device.CreateBuffer(false, true, bytes));
    buffer->SetData(bytes, v.data());
    DrawStrokeBuffer(*buffer, int32_t(v.size()), 0, 0);
}

// Widths, colour and opacity are fixed in the vertices, so changing one takes a new mesh; the
// offset and the GUI transform still apply at each draw.
std::unique_ptr<GuiMesh> GuiGraphicsGL::BuildStrokeMesh(const TPointF* points, const float* widths, int32_t count,
                                                        uint32_t colour, float opacity) {
    auto mesh = std::make_unique<GuiGLMesh>();
    const std::vector<StrokeVertex> v = StrokeTriangles(points, widths, count, colour, opacity);
    mesh->vertexCount = int32_t(v.size());
    // An empty stroke still returns a mesh, not null, and DrawMesh draws nothing for it.
    if (v.empty()) return mesh;
    const int32_t bytes = int32_t(v.size() * sizeof(StrokeVertex));
    mesh->buffer.reset(device.CreateBuffer(false, false, bytes));
    mesh->buffer->SetData(bytes, v.data());
    return mesh;
}

void GuiGraphicsGL::DrawMesh(const GuiMesh& mesh, float dx, float dy) {
    const auto* glMesh = dynamic_cast<const GuiGLMesh*>(&mesh);
    // A mesh of another kind has no device buffer to draw from, so the base class handles it.
    if (!glMesh) return GuiGraphics::DrawMesh(mesh, dx, dy);
    if (glMesh->vertexCount > 0) DrawStrokeBuffer(*glMesh->buffer, glMesh->vertexCount, dx, dy);
}

// The loader has to return a GuiTexturePicture for the result to show, because DrawPicture skips
// other kinds.
std::shared_ptr<GuiPicture> GuiGraphicsGL::LoadPicture(const std::string& path, float scale) {
    return pictureLoader ? pictureLoader(path, scale) : nullptr;
}

void GuiGraphicsGL::DrawPicture(GuiPicture& picture, const TRectF& d, const TRectF& s, uint32_t colour,
                                float opacity, const GuiRecolor& recolour, bool repeat) {
    auto* texturePicture = dynamic_cast<GuiTexturePicture*>(&picture);
    // The size check also guards the divisions by width and height below.
    if (!texturePicture || !texturePicture->texture || picture.width <= 0 || picture.height <= 0) return;
    // The plain program is the default and stays in use for a recolour value that none of the
    // branches name.
    TShader* shader = &Program(textured, "textured.bin");
    if (recolour.program == GuiRecolor::kRecolor) {
        shader = &Program(recolor, "recolor.bin");
        shader->SetVec4v("color2", recolour.color2);
    } else if (recolour.program == GuiRecolor::kRecolorAlpha) {
        shader = &Program(recolorAlpha, "recoloralpha.bin");
    } else if (recolour.program == GuiRecolor::kGrayscale) {
        shader = &Program(grayscale, "textured_grayscale.bin");
    }
    // Both recolouring programs take color1; only kRecolor takes color2 as well.
    if (recolour.program == GuiRecolor::kRecolor || recolour.program == GuiRecolor::kRecolorAlpha)
        shader->SetVec4v("color1", recolour.color1);
    Project(*shader);
    shader->SetFloat("depth", 0);
    shader->SetVec4("color", Channel(colour, 0), Channel(colour, 8), Channel(colour, 16), opacity);
    // The source is in picture pixels and becomes texture coordinates: in a picture 64 wide, x =
    // 32 and width = 16 give 0.5 to 0.75. With repeat, a width of 128 from x = 0 reaches 2.0 and
    // shows two tiles.
    const float u0 = s.x / float(picture.width), v0 = s.y / float(picture.height);
    const float u1 = (s.x + s.width) / float(picture.width), v1 = (s.y + s.height) / float(picture.height);
    const float x0 = d.x, y0 = d.y, x1 = d.x + d.width, y1 = d.y + d.height;
    const float v[] = {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1, x0, y0, u0, v0, x1, y1, u1, v1, x0, y1, u0, v1};
    texturePicture->texture->SetSampling(true, repeat ? WRAP_REPEAT : WRAP_CLAMP, 0, 0, 0, 0);
    texturePicture->texture->Bind(0);
    if (!vertices) vertices.reset(device.CreateBuffer(false, true, kVertexBytes));
    vertices->SetData(sizeof v, v);
    shader->Bind();
    const VertexAttribute position{shader->GetAttribLocation("position"), 0, 16, 2, COMPONENT_FLOAT, 1};
    const VertexAttribute uv{shader->GetAttribLocation("uv"), 8, 16, 2, COMPONENT_FLOAT, 1};
    device.BindVertexBuffers2(&position, &uv);
    device.DrawTriangles(0, 6);
}

// The uniforms describe the shape and the quad only says which pixels are shaded, so it has to be
// large enough for the shadow and soft edges too; whatever falls outside is cut off.
void GuiGraphicsGL::DrawRoundedRectQuad(const RoundedRectUniforms& u, const TRectF& q) {
    TShader& shader = RoundedProgram();
    Project(shader);
    shader.SetVec2v("u_rectSize", u.rectSize);
    shader.SetVec2v("u_rectCenter", u.rectCenter);
    shader.SetVec4v("u_cornerRadiuses", u.cornerRadiuses);
    shader.SetFloat("u_edgeSoftness", u.edgeSoftness);
    shader.SetFloat("u_borderThickness", u.borderThickness);
    shader.SetFloat("u_borderSoftness", u.borderSoftness);
    shader.SetFloat("u_shadowSoftness", u.shadowSoftness);
    shader.SetVec2v("u_shadowOffset", u.shadowOffset);
    shader.SetVec4v("u_colorBg", u.colorBg);
    shader.SetVec4v("u_colorRect", u.colorRect);
    shader.SetVec4v("u_colorBorder", u.colorBorder);
    shader.SetVec4v("u_colorShadow", u.colorShadow);
    const float x0 = q.x, y0 = q.y, x1 = q.x + q.width, y1 = q.y + q.height;
    const float xy[] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
    if (!vertices) vertices.reset(device.CreateBuffer(false, true, kVertexBytes));
    vertices->SetData(sizeof xy, xy);
    shader.Bind();
    const VertexAttribute position{shader.GetAttribLocation("position"), 0, 8, 2, COMPONENT_FLOAT, 1};
    device.BindVertexBuffer(&position);
    device.DrawTriangles(0, 6);
}

void GuiGraphicsGL::DrawColorBox(const TRectF& r, uint32_t hueColor) {
    struct Vertex {
        float x, y, u, v;
    };
    // The second pair runs from 0, 0 at the top left to 1, 1 at the bottom right, so the middle of
    // the box gets 0.5, 0.5 whatever its size.
    const Vertex a{r.x, r.y, 0, 0}, b{r.x + r.width, r.y, 1, 0};
    const Vertex c{r.x + r.width, r.y + r.height, 1, 1}, d{r.x, r.y + r.height, 0, 1};
    const Vertex v[] = {a, b, c, a, c, d};
    TShader& shader = Program(interpolate, "colorinterpolate.bin");
    UseWidgetBlending();
    Project(shader);
    shader.SetVec4("color", Channel(hueColor, 0), Channel(hueColor, 8), Channel(hueColor, 16), 1);
    if (!vertices) vertices.reset(device.CreateBuffer(false, true, kVertexBytes));
    vertices->SetData(sizeof v, v);
    shader.Bind();
    const VertexAttribute position{shader.GetAttribLocation("position"), 0, sizeof(Vertex), 2, COMPONENT_FLOAT, 1};
    // The location is looked up by the name the program declares, here "interpolate" where the
    // picture programs use "uv".
    const VertexAttribute uv{shader.GetAttribLocation("interpolate"), 8, sizeof(Vertex), 2, COMPONENT_FLOAT, 1};
    device.BindVertexBuffers2(&position, &uv);
    device.DrawTriangles(0, 6);
}
