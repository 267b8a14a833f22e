// The device scenes: each clears the window, draws through the interface and reads the
// window back before presenting.
#include "tests/graphics/scenes/DeviceScenes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/GraphicsTypes.h"
#include "graphics/Matrix4.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"

namespace {

// Pixels of a target of the size, origin lower left; Direct3D 9's pixel centres are
// moved onto OpenGL's by half a pixel.
Matrix4 PixelProjection(TGraphicsSubSystem& device, int32_t width, int32_t height) {
    Matrix4 m = Matrix4::Identity();
    // Maps 0..width and 0..height to -1..1, with the scale on the diagonal and the shift in
    // elements 12 and 13. At width 64, x = 16 becomes 16 * 2 / 64 - 1 = -0.5.
    m.m[0] = 2.0f / float(width);
    m.m[5] = 2.0f / float(height);
    m.m[12] = -1.0f;
    m.m[13] = -1.0f;
    // Clip space is 2 wide, so half a pixel is 1 / width. The signs differ because clip space y
    // runs up while window rows run down.
    if (device.HasHalfPixelOffset()) {
        m.m[12] -= 1.0f / float(width);
        m.m[13] += 1.0f / float(height);
    }
    return m;
}

// Loads a program and sets the uniforms the scenes share; returns null if it is missing or
// invalid, and the scene then returns false. The projection is fixed here, so a program that draws
// into a target of another size must be given that size, as the framebuffer scene does with 32 x
// 32.
std::unique_ptr<TShader> SceneProgram(SceneContext& context, const std::string& name,
                                      int32_t width = kSceneSize, int32_t height = kSceneSize) {
    std::unique_ptr<TShader> shader = context.loadShader(name);
    if (!shader || !shader->IsValid()) return nullptr;
    shader->SetMatrix4("mvp_mat", PixelProjection(context.device, width, height));
    shader->SetFloat("depth", 0);
    shader->SetVec4("color", 1, 1, 1, 1);
    return shader;
}

// A quad of position and texture coordinate; v runs bottom to top unless flipped.
void DrawSceneQuad(SceneContext& context, TShader& shader, float x0, float y0, float x1, float y1,
                   bool flipV = false) {
    const float v0 = flipV ? 1.0f : 0.0f, v1 = flipV ? 0.0f : 1.0f;
    // Two triangles of four floats per vertex. That makes 16 bytes from vertex to vertex, with the
    // texture coordinate at byte 8.
    const float vertices[] = {x0, y0, 0, v0, x1, y0, 1, v0, x1, y1, 1, v1,
                              x0, y0, 0, v0, x1, y1, 1, v1, x0, y1, 0, v1};
    std::unique_ptr<TBuffer> buffer(context.device.CreateBuffer(false, true, sizeof vertices));
    buffer->SetData(sizeof vertices, vertices);
    const VertexAttribute position{shader.GetAttribLocation("position"), 0, 16, 2, COMPONENT_FLOAT, 1};
    const VertexAttribute uv{shader.GetAttribLocation("uv"), 8, 16, 2, COMPONENT_FLOAT, 1};
    shader.Bind();
    shader.BindTextures();
    // A program without a texture coordinate, such as the plain colour one, reports -1; only the
    // position is bound for it.
    if (uv.index == -1)
        context.device.BindVertexBuffer(&position);
    else
        context.device.BindVertexBuffers2(&position, &uv);
    // The Direct3D 9 device draws lists only through an index buffer.
    const uint32_t indices[] = {0, 1, 2, 3, 4, 5};
    std::unique_ptr<TBuffer> indexBuffer(context.device.CreateBuffer(true, true, sizeof indices));
    indexBuffer->SetData(sizeof indices, indices);
    buffer->Bind();
    context.device.DrawIndexedTriangles(0, 6);
}

// Starts the frame on the window and sets source one, destination zero. A scene that chooses no
// blend function therefore draws opaquely, whatever the scene before it left behind. Scenes that
// need another function must set it after this call. They also make the checks that can fail
// before it, so that an early return leaves no frame open.
void BeginScene(SceneContext& context, float r, float g, float b) {
    context.device.BeginFrame();
    context.device.BindDefaultFramebuffer();
    context.device.SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
    context.device.SetClearColor(r, g, b, 1);
    context.device.Clear(false);
}

// Ends a scene. The pixels are read before Present, since the window's content may be undefined
// after it. The picture keeps the bottom row first, which the PPM functions rely on.
void ReadSceneWindow(SceneContext& context, ScenePicture& picture, int32_t x = 0, int32_t y = 0,
                     int32_t width = kSceneSize, int32_t height = kSceneSize) {
    picture.width = width;
    picture.height = height;
    // Sized before the read, which writes straight into it: a rectangle of 30 x 17 needs 1530
    // bytes.
    picture.rgb.assign(size_t(width) * size_t(height) * 3, 0);
    context.device.ReadPixels(x, y, width, height, picture.rgb.data());
    context.device.Present();
}

// A 4x4 texture of distinct colours and alphas, rows top first, sampled nearest.
std::unique_ptr<TTexture> CheckerTexture(SceneContext& context) {
    std::vector<uint8_t> rgba(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) {
        // Alpha runs from 40 to 235, so no texel is fully transparent or fully opaque. For i = 3
        // alpha is 79 and red is 159 * 79 / 255 = 49 in whole numbers.
        const int alpha = 40 + 13 * i;
        // Premultiplied colours, so that every blend mode stays within range.
        rgba[4 * i] = uint8_t((i * 53 % 256) * alpha / 255);
        rgba[4 * i + 1] = uint8_t((i * 97 % 256) * alpha / 255);
        rgba[4 * i + 2] = uint8_t((255 - i * 16) * alpha / 255);
        rgba[4 * i + 3] = uint8_t(alpha);
    }
    std::unique_ptr<TTexture> texture(context.device.CreateTexture());
    texture->Create(true, true, false, false, PIXEL_RGBA, 4, 4);
    texture->UpdateAll(rgba.data());
    // Nearest sampling keeps the texel edges sharp, so the picture does not depend on how a device
    // filters.
    texture->SetSampling(true, WRAP_CLAMP, 0, 0, 0, 0);
    return texture;
}

// Uses neither shader nor buffer, so a failure here points to clearing, reading back or
// presenting. The expected bytes are 51, 102 and 153.
bool DrawClear(SceneContext& context, ScenePicture& picture) {
    BeginScene(context, 0.2f, 0.4f, 0.6f);
    ReadSceneWindow(context, picture);
    return true;
}

// The blend factors are template parameters, so each combination becomes a plain function that the
// scene table can hold.
template <int Src, int Dst, int SrcAlpha, int DstAlpha>
bool DrawBlend(SceneContext& context, ScenePicture& picture) {
    std::unique_ptr<TShader> shader = SceneProgram(context, "textured");
    if (!shader) return false;
    std::unique_ptr<TTexture> texture = CheckerTexture(context);
    // No channel of the background is 0 or 1, so factors that use the destination have a visible
    // effect.
    BeginScene(context, 0.5f, 0.25f, 0.75f);
    texture->Bind(0);
    context.device.SetBlendFunc(Src, Dst, SrcAlpha, DstAlpha);
    // The quad is 32 pixels wide, so each of the 4 x 4 texels covers 8 x 8 pixels.
    DrawSceneQuad(context, *shader, 16, 16, 48, 48);
    ReadSceneWindow(context, picture);
    return true;
}

// Plain colour quads overlapping under four blend functions.
bool DrawColorBlend(SceneContext& context, ScenePicture& picture) {
    std::unique_ptr<TShader> shader = SceneProgram(context, "color");
    if (!shader) return false;
    BeginScene(context, 0.2f, 0.3f, 0.4f);
    const struct {
        int32_t src, dst, srcAlpha, dstAlpha;
        float x, y;
    } quads[] = {{BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_ONE, 4, 4},
                 {BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, 0, 0, 20, 12},
                 {BLEND_ONE, BLEND_ONE, 0, 0, 28, 28},
                 {BLEND_DEST_COLOR, BLEND_ZERO, 0, 0, 12, 36}};
    // The order counts, because each quad blends with what the earlier ones left. The first adds
    // its colour to half the background, as its alpha is 0.5: red 0.4 + 0.2 * 0.5 = 0.5, green
    // 0.35, blue 0.3. The second overlaps it from (20, 12) to (28, 24).
    for (const auto& quad : quads) {
        context.device.SetBlendFunc(quad.src, quad.dst, quad.srcAlpha, quad.dstAlpha);
        shader->SetVec4("color", 0.4f, 0.2f, 0.1f, 0.5f);
        DrawSceneQuad(context, *shader, quad.x, quad.y, quad.x + 24, quad.y + 20);
    }
    ReadSceneWindow(context, picture);
    return true;
}

// Draws a 2 x 2 texture of float texels. If the device cannot create one, the scene returns false
// before the frame begins.
bool DrawFloatTexture(SceneContext& context, ScenePicture& picture) {
    std::unique_ptr<TShader> shader = SceneProgram(context, "textured");
    if (!shader) return false;
    const float texels[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0.25f, 0.5f, 0.75f, 1};
    std::unique_ptr<TTexture> texture(context.device.CreateTexture());
    texture->CreateFloat(2, 2);
    if (!texture->IsValid()) return false;
    texture->UpdateAll(texels);
    texture->SetSampling(true, WRAP_CLAMP, 0, 0, 0, 0);
    BeginScene(context, 0, 0, 0);
    texture->Bind(0);
    // Each texel covers 24 x 24 pixels of the 48 wide quad.
    DrawSceneQuad(context, *shader, 8, 8, 56, 56);
    ReadSceneWindow(context, picture);
    return true;
}

bool DrawFramebuffer(SceneContext& context, ScenePicture& picture) {
    std::unique_ptr<TShader> textured = SceneProgram(context, "textured");
    // Projects onto the 32 x 32 target, whereas the textured program projects onto the window.
    std::unique_ptr<TShader> color = SceneProgram(context, "color", 32, 32);
    if (!textured || !color) return false;
    std::unique_ptr<TFramebuffer> target(context.device.CreateFramebuffer());
    target->Create(true, false, false, 32, 32, false);
    if (!target->IsValid()) return false;
    BeginScene(context, 0.1f, 0.1f, 0.1f);
    // From here on clearing and drawing go to the target, until the window is bound again.
    target->Bind();
    context.device.SetClearColor(0.9f, 0.8f, 0.1f, 1);
    context.device.Clear(false);
    color->SetVec4("color", 0.2f, 0.3f, 1.0f, 1);
    // Covers only one corner, and is wider than high, so a flipped or turned target shows in the
    // picture.
    DrawSceneQuad(context, *color, 0, 0, 16, 8);
    // The window must be the target again before the texture is sampled; reading a texture while
    // drawing into it is undefined.
    context.device.BindDefaultFramebuffer();
    target->BindTexture(0);
    // Render targets are stored top row first on the upside-down devices.
    DrawSceneQuad(context, *textured, 16, 16, 48, 48, context.device.IsUpsideDown());
    ReadSceneWindow(context, picture);
    return true;
}

// Two quads of one static vertex buffer with a stride wider than the position, drawn
// from one static index buffer, the second from its seventh index.
bool DrawIndexedStride(SceneContext& context, ScenePicture& picture) {
    std::unique_ptr<TShader> shader = SceneProgram(context, "color");
    if (!shader) return false;
    // Five floats per vertex: the position and three unused.
    const float vertices[] = {4,  4,  -1, -1, -1, 28, 4,  -1, -1, -1, 28, 28, -1, -1, -1, 4,  28, -1, -1, -1,
                              36, 20, -1, -1, -1, 60, 20, -1, -1, -1, 60, 60, -1, -1, -1, 36, 60, -1, -1, -1};
    // The indices count from the start of the vertex buffer, so the second quad names vertices 4
    // to 7.
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::unique_ptr<TBuffer> vertexBuffer(context.device.CreateBuffer(false, false, sizeof vertices));
    std::unique_ptr<TBuffer> indexBuffer(context.device.CreateBuffer(true, false, sizeof indices));
    vertexBuffer->SetData(sizeof vertices, vertices);
    indexBuffer->SetData(sizeof indices, indices);
    BeginScene(context, 0.3f, 0.3f, 0.3f);
    // The stride is 5 floats of 4 bytes. A device that assumed tightly packed positions would take
    // the -1 fillers for coordinates.
    const VertexAttribute position{shader->GetAttribLocation("position"), 0, 20, 2, COMPONENT_FLOAT, 1};
    shader->Bind();
    vertexBuffer->Bind();
    indexBuffer->Bind();
    shader->SetVec4("color", 0.9f, 0.5f, 0.1f, 1);
    context.device.BindVertexBuffer(&position);
    context.device.DrawIndexedTriangles(0, 6);
    shader->SetVec4("color", 0.2f, 0.4f, 0.6f, 0.5f);
    context.device.BindVertexBuffer(&position);
    // The second quad is premultiplied with alpha 0.5 over a background of 0.3: red 0.2 + 0.15 =
    // 0.35, green 0.55, blue 0.75.
    context.device.SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_ONE);
    // The offset is given in indices, not bytes; 6 indices are 24 bytes.
    context.device.DrawIndexedTriangles(6, 6);
    ReadSceneWindow(context, picture);
    return true;
}

// Draws quads over the whole window, so that what remains visible of each is the scissor rectangle
// itself. The second rectangle replaces the first without a disable between them.
bool DrawScissor(SceneContext& context, ScenePicture& picture) {
    std::unique_ptr<TShader> shader = SceneProgram(context, "color");
    if (!shader) return false;
    BeginScene(context, 0, 0.5f, 0);
    context.device.EnableScissor(8, 16, 24, 32);
    shader->SetVec4("color", 1, 0, 0, 1);
    DrawSceneQuad(context, *shader, 0, 0, 64, 64);
    context.device.EnableScissor(20, 2, 40, 10);
    shader->SetVec4("color", 0, 0, 1, 1);
    DrawSceneQuad(context, *shader, 0, 0, 64, 64);
    // Columns 60 to 63 of the last quad lie beyond both rectangles and show only if the scissor is
    // really off. Left on, it could also clip the clear of the next scene.
    context.device.DisableScissor();
    shader->SetVec4("color", 1, 1, 0, 1);
    DrawSceneQuad(context, *shader, 56, 56, 64, 64);
    ReadSceneWindow(context, picture);
    return true;
}

// Quads of four colours; the read rectangle straddles them all.
bool DrawReadRectangle(SceneContext& context, ScenePicture& picture) {
    std::unique_ptr<TShader> shader = SceneProgram(context, "color");
    if (!shader) return false;
    BeginScene(context, 0.6f, 0.2f, 0.2f);
    const float colours[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        shader->SetVec4v("color", colours[i]);
        // The quads form a 2 x 2 grid from 8 to 56: i = 2 starts at (8, 32).
        const float x = float(i % 2) * 24 + 8, y = float(i / 2) * 24 + 8;
        DrawSceneQuad(context, *shader, x, y, x + 24, y + 24);
    }
    // Columns 10 to 39 and rows 20 to 36 take in the corner at (32, 32) where the quads meet. A
    // row is 90 bytes, not a multiple of 4, so a device that pads its rows would shift the
    // picture.
    ReadSceneWindow(context, picture, 10, 20, 30, 17);
    return true;
}

// Each quad shows uniforms of one kind as colours: the constants written by the setters
// must reach the program at the offsets its layout gives.
bool DrawConstants(SceneContext& context, ScenePicture& picture) {
    std::unique_ptr<TShader> shader = SceneProgram(context, "constants");
    if (!shader) return false;
    BeginScene(context, 0, 0, 0);
    const float tint[4] = {0.25f, 0.5f, 0.75f, 1};
    Matrix4 columns = Matrix4::Identity();
    // The sixteen entries run from 0.05 to 0.8 and all differ, so a transposed or displaced matrix
    // changes the colours.
    for (int i = 0; i < 16; ++i)
        columns.m[i] = float(i + 1) / 20.0f;
    const struct {
        float x, y;
        float pick[4];
    } quads[] = {{0, 0, {1, 0, 0, 0}}, {32, 0, {0, 1, 0, 0}}, {0, 32, {0, 0, 1, 0}}, {32, 32, {0, 0, 0, 1}}};
    // Exactly one component of pick is 1 for each quad. The other uniforms are written again with
    // the same values, so each draw follows a full set of setter calls.
    for (const auto& quad : quads) {
        shader->SetVec4v("pick", quad.pick);
        shader->SetFloat("level", 0.375f);
        shader->SetVec2("pair", 0.125f, 0.875f);
        shader->SetVec3("triple", 0.3f, 0.6f, 0.9f);
        shader->SetVec4v("tint", tint);
        shader->SetMatrix4("table", columns);
        DrawSceneQuad(context, *shader, quad.x, quad.y, quad.x + 32, quad.y + 32);
    }
    ReadSceneWindow(context, picture);
    return true;
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<DeviceScene>& DeviceScenes() {
    static const std::vector<DeviceScene> scenes = {
        {"clear", DrawClear, false},
        {"blend_premultiplied", DrawBlend<BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_ONE>, false},
        {"blend_alpha", DrawBlend<BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, 0, 0>, false},
        {"blend_additive", DrawBlend<BLEND_ONE, BLEND_ONE, 0, 0>, false},
        {"blend_multiply", DrawBlend<BLEND_DEST_COLOR, BLEND_ZERO, 0, 0>, false},
        {"blend_screen", DrawBlend<BLEND_ONE, BLEND_INV_SRC_COLOR, 0, 0>, false},
        {"blend_opaque", DrawBlend<BLEND_ONE, BLEND_ZERO, 0, 0>, false},
        {"color_blend", DrawColorBlend, false},
        {"float_texture", DrawFloatTexture, false},
        {"framebuffer", DrawFramebuffer, false},
        {"indexed_stride", DrawIndexedStride, false},
        {"scissor", DrawScissor, true},
        {"read_rectangle", DrawReadRectangle, false},
        {"constants", DrawConstants, false},
    };
    return scenes;
}

// Writes the rows from the last to the first, because the picture holds the bottom row first and a
// PPM file the top one. The file is opened in binary mode, as text mode on Windows would change
// pixel bytes that equal a line feed.
bool WriteScenePpm(const std::string& path, const ScenePicture& picture) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
    const size_t row = size_t(picture.width) * 3;
    for (int32_t y = picture.height - 1; y >= 0; --y)
        std::fwrite(&picture.rgb[size_t(y) * row], 1, row, file);
    return std::fclose(file) == 0;
}

// The reverse of WriteScenePpm: the first row in the file goes to the end of the buffer, so a
// picture written and read again keeps its row order.
bool ReadScenePpm(const std::string& path, ScenePicture& picture) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    int width = 0, height = 0, maximum = 0;
    // The tests run from left to right, so fgetc takes the one whitespace byte after the header
    // only once three numbers were found. The limit of 4096 per side keeps the buffer to at most
    // 50331648 bytes, and a maximum of 255 means one byte per channel.
    const bool header = std::fscanf(file, "P6 %d %d %d", &width, &height, &maximum) == 3 &&
                        std::fgetc(file) != EOF && width > 0 && height > 0 && width <= 4096 &&
                        height <= 4096 && maximum == 255;
    // After a bad header the picture is left untouched. After a short file it has the new size,
    // with the missing rows zero or partly filled, and the result is false.
    bool read = header;
    if (header) {
        picture.width = width;
        picture.height = height;
        picture.rgb.assign(size_t(width) * size_t(height) * 3, 0);
        const size_t row = size_t(width) * 3;
        for (int32_t y = height - 1; y >= 0 && read; --y)
            read = std::fread(&picture.rgb[size_t(y) * row], 1, row, file) == row;
    }
    std::fclose(file);
    return read;
}

int32_t CountWrongChannels(const ScenePicture& a, const ScenePicture& b, int32_t tolerance) {
    // Pictures of different sizes cannot be compared by position, so every channel of the larger
    // one counts as wrong.
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size())
        return int32_t(std::max(a.rgb.size(), b.rgb.size()));
    int32_t wrong = 0;
    // Counts channels, not pixels: a pixel that is off in red, green and blue adds 3. A difference
    // equal to the tolerance still passes.
    for (size_t i = 0; i < a.rgb.size(); ++i)
        if (std::abs(int(a.rgb[i]) - int(b.rgb[i])) > tolerance) ++wrong;
    return wrong;
}
