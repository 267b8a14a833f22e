// Each specified built-in program, drawn by the OpenGL device under Mesa's software
// renderer, gives the pixels its description promises.
#include <cmath>

#include "GLTestContext.h"
#include "graphics/Matrix4.h"
#include "graphics/TBuffer.h"

namespace {

// Turns a computed channel into the byte expected on screen: clamp to 0..1, scale by 255, round,
// so 0.6 gives 153 and 1.2 gives 255. The tests that follow share one pattern: create a target,
// set a built-in program's uniforms, draw, then compare chosen pixels with colours written out or
// worked out through this function.
int Byte(double value) {
    return int(std::lround(std::fmin(1.0, std::fmax(0.0, value)) * 255));
}

using BuiltinPrograms = GLTest;

} // namespace

TEST_F(BuiltinPrograms, TexturedTintsTheTexel) {
    const auto target = Target(4, 4);
    const auto texture = Texture({200, 100, 50, 255});
    const auto shader = Builtin("textured.bin");
    Project(*shader);
    shader->SetFloat("depth", 0);
    // Only red is scaled, so the texel's 200 becomes 100 while green, blue and alpha come through
    // as they are.
    shader->SetVec4("color", 0.5f, 1, 1, 1);
    texture->Bind(0);
    DrawQuad(*shader, 0, 0, 4, 4);
    ExpectNear(Pixel(1, 2), {100, 100, 50, 255}, "textured");
}

TEST_F(BuiltinPrograms, ColorFillsWithTheUniformThroughRecordedAttributes) {
    const auto target = Target(4, 4);
    const auto shader = Builtin("color.bin");
    Project(*shader);
    shader->SetVec4("color", 0.2f, 0.4f, 0.6f, 0.8f);
    // Two triangles that cover x from 0 to 2 over the full height, which leaves the right half of
    // the target untouched for the second check.
    const float vertices[] = {0, 0, 2, 0, 2, 4, 0, 0, 2, 4, 0, 4};
    std::unique_ptr<TBuffer> buffer(Device().CreateBuffer(false, true, sizeof vertices));
    buffer->SetData(sizeof vertices, vertices);
    shader->Bind();
    // Two floats per vertex, so consecutive positions lie 8 bytes apart.
    Device().SetVertexAttribute(shader->GetAttribLocation("position"), 2, 8, 0, COMPONENT_FLOAT);
    Device().DrawTriangles(0, 6);
    // The uniform times 255 in each channel (0.2 gives 51, 0.8 gives 204); the colour is not
    // multiplied by its alpha.
    ExpectNear(Pixel(0, 0), {51, 102, 153, 204}, "inside");
    ExpectNear(Pixel(3, 3), {0, 0, 0, 0}, "outside the quad");
}

TEST_F(BuiltinPrograms, Color2TakesTheVertexColourBytes) {
    const auto target = Target(4, 4);
    const auto shader = Builtin("color2.bin");
    Project(*shader);
    struct Vertex {
        float x, y;
        uint8_t rgba[4];
    };
    // All six vertices carry the same colour, so interpolation across the triangles cannot change
    // it and any covered pixel must show these bytes.
    const Vertex c = {0, 0, {10, 200, 30, 255}};
    Vertex v[6] = {c, c, c, c, c, c};
    const float corners[6][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 0}, {4, 4}, {0, 4}};
    for (int i = 0; i < 6; ++i) {
        v[i].x = corners[i][0];
        v[i].y = corners[i][1];
    }
    std::unique_ptr<TBuffer> buffer(Device().CreateBuffer(false, true, sizeof v));
    buffer->SetData(sizeof v, v);
    const VertexAttribute position{
        shader->GetAttribLocation("position"), 0, sizeof(Vertex), 2, COMPONENT_FLOAT, 1};
    // The colour starts at byte 8, after the two floats of the position, and is read as four
    // unsigned bytes. An expected 10 of 255 also shows that the bytes are scaled to 0..1 on the
    // way in.
    const VertexAttribute colour{
        shader->GetAttribLocation("color"), 8, sizeof(Vertex), 4, COMPONENT_UBYTE, 1};
    shader->Bind();
    Device().BindVertexBuffers2(&position, &colour);
    Device().DrawTriangles(0, 6);
    ExpectNear(Pixel(2, 1), {10, 200, 30, 255}, "color2");
}

TEST_F(BuiltinPrograms, ParticlesChainTheThreeMatrices) {
    const auto target = Target(4, 4);
    const auto texture = Texture({255, 255, 255, 255});
    const auto shader = Builtin("particles.bin");
    Project(*shader, "p_mat");
    shader->SetMatrix4("mv_mat", Matrix4::Identity());
    // Moves the quad from columns 0 and 1 to columns 2 and 3. If this matrix were left out of the
    // chain, pixel (0, 1) would be coloured and pixel (3, 1) empty, the reverse of what is
    // checked.
    shader->SetMatrix4("t_mat", Matrix4::Translation(2, 0, 0));
    struct Vertex {
        float x, y, z, u, v;
        uint8_t rgba[4];
    };
    Vertex v[6];
    const float corners[6][2] = {{0, 0}, {2, 0}, {2, 4}, {0, 0}, {2, 4}, {0, 4}};
    // Every vertex samples the middle of a white texture, so the vertex colour alone decides the
    // result.
    for (int i = 0; i < 6; ++i)
        v[i] = {corners[i][0], corners[i][1], 0, 0.5f, 0.5f, {0, 255, 0, 128}};
    std::unique_ptr<TBuffer> buffer(Device().CreateBuffer(false, true, sizeof v));
    buffer->SetData(sizeof v, v);
    const VertexAttribute position{
        shader->GetAttribLocation("position"), 0, sizeof(Vertex), 3, COMPONENT_FLOAT, 1};
    const VertexAttribute uv{shader->GetAttribLocation("uv"), 12, sizeof(Vertex), 2, COMPONENT_FLOAT, 1};
    // Five floats come before the colour: three of position and two of texture coordinates, 20
    // bytes.
    const VertexAttribute colour{
        shader->GetAttribLocation("color"), 20, sizeof(Vertex), 4, COMPONENT_UBYTE, 1};
    texture->Bind(0);
    shader->Bind();
    Device().BindVertexBuffers3(&position, &uv, &colour);
    Device().DrawTriangles(0, 6);
    ExpectNear(Pixel(0, 1), {0, 0, 0, 0}, "left of the moved quad");
    ExpectNear(Pixel(3, 1), {0, 255, 0, 128}, "the moved quad");
}

TEST_F(BuiltinPrograms, OutlineMixesFillAndBorderByRedAndGreen) {
    const auto target = Target(4, 4);
    // Full red brings in the whole of the red fill, and green at 128 brings in about half of the
    // blue border, hence 255 in red and 128 in blue.
    const auto texture = Texture({255, 128, 0, 255});
    const auto shader = Builtin("outline.bin");
    Project(*shader);
    shader->SetVec4("color", 1, 0, 0, 1);
    shader->SetVec4("borderColor", 0, 0, 1, 0.5f);
    texture->Bind(0);
    DrawQuad(*shader, 0, 0, 4, 4);
    ExpectNear(Pixel(2, 2), {255, 0, 128, 255}, "outline");
}

TEST_F(BuiltinPrograms, TextBlendsColourAndBackgroundByCoverage) {
    struct Case {
        Rgba glyph;
        Rgba expected;
    };
    // The third glyph has a different coverage in each channel, which shows that the channels are
    // mixed separately. Red is fully covered and takes the colour's 51, green is uncovered and
    // takes the background's 255, and blue lies between: 0.6 * 128 / 255 + 127 / 255 is about
    // 0.799, or 204.
    const Case cases[] = {
        {{0, 0, 0, 255}, {0, 0, 0, 0}},              // no coverage: transparent although bg is opaque
        {{255, 255, 255, 255}, {51, 102, 153, 128}}, // full coverage: the colour with its alpha
        {{255, 0, 128, 255}, {51, 255, Byte(0.6 * 128 / 255 + 1.0 * 127 / 255), 128}},
    };
    for (const Case& c : cases) {
        const auto target = Target(4, 4);
        const auto texture = Texture(c.glyph);
        const auto shader = Builtin("text.bin");
        Project(*shader);
        // Shifts the quad, two pixels wide, to columns 2 and 3; column 0 must then stay clear even
        // though the vertices passed to DrawQuad cover it.
        shader->SetVec2("offset", 2, 0);
        shader->SetVec4("color", 0.2f, 0.4f, 0.6f, 0.5f);
        shader->SetVec4("bg", 1, 1, 1, 1);
        texture->Bind(0);
        DrawQuad(*shader, 0, 0, 2, 4);
        ExpectNear(Pixel(3, 1), c.expected, "glyph " + std::to_string(c.glyph.r));
        ExpectNear(Pixel(0, 1), {0, 0, 0, 0}, "left of the offset quad");
    }
}

TEST_F(BuiltinPrograms, CommitShiftSlidesTheSecondPictureIn) {
    struct Case {
        float progress;
        bool secondOnLeft, secondOnRight;
    };
    // Halfway through, the second picture has come in from the right: the pixel in column 3
    // already shows it and the one in column 0 still shows the first. At 0 and 1 a single picture
    // fills both.
    const Case cases[] = {{0, false, false}, {0.5f, false, true}, {1, true, true}};
    for (const Case& c : cases) {
        const auto target = Target(4, 4);
        const auto first = Texture({255, 0, 0, 255});
        const auto second = Texture({0, 0, 255, 255});
        const auto shader = Builtin("commitShift.bin");
        Project(*shader);
        shader->SetFloat("progress", c.progress);
        shader->SetVec2("direction", 1, 0);
        shader->SetVec4("color", 1, 1, 1, 1);
        // The sampler values are texture units and must agree with the Bind calls below: the first
        // picture on unit 0, the second on unit 1.
        shader->SetInt("texel", 0);
        shader->SetInt("texel2", 1);
        first->Bind(0);
        second->Bind(1);
        DrawQuad(*shader, 0, 0, 4, 4);
        const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        const std::string at = "progress " + std::to_string(c.progress);
        ExpectNear(Pixel(0, 2), c.secondOnLeft ? blue : red, at + " left");
        ExpectNear(Pixel(3, 2), c.secondOnRight ? blue : red, at + " right");
    }
}

TEST_F(BuiltinPrograms, TunnelClosesOnTheCentreAndOpensOnTheSecondPicture) {
    struct Case {
        float progress;
        Rgba centre;
    };
    const Rgba black{0, 0, 0, 255};
    // The centre goes from the first picture through black, when the tunnel is closed at 0.5, to
    // the second picture.
    const Case cases[] = {{0, {255, 0, 0, 255}}, {0.5f, black}, {1, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        const auto target = Target(8, 8);
        const auto first = Texture({255, 0, 0, 255});
        const auto second = Texture({0, 0, 255, 255});
        const auto shader = Builtin("tunnel.bin");
        Project(*shader);
        shader->SetVec2("center", 4, 4);
        shader->SetFloat("progress", c.progress);
        // Pixel (3, 3) has its middle about 0.7 from the centre (4, 4), well inside this width.
        // Pixel (0, 0) lies about 4.9 away, beyond the width and the blur, so it is black at every
        // progress.
        shader->SetFloat("width", 3);
        shader->SetFloat("blurWidth", 0.5f);
        shader->SetInt("composite", 0);
        shader->SetInt("tex2", 1);
        first->Bind(0);
        second->Bind(1);
        DrawQuad(*shader, 0, 0, 8, 8);
        const std::string at = "progress " + std::to_string(c.progress);
        ExpectNear(Pixel(3, 3), c.centre, at + " centre");
        ExpectNear(Pixel(0, 0), black, at + " corner");
    }
}

TEST_F(BuiltinPrograms, RevAAKeepsAFlatRegion) {
    const auto target = Target(8, 8);
    const std::vector<uint8_t> flat(4 * 4 * 4, 0);
    std::vector<uint8_t> pixels = flat;
    // One step per texel of four bytes, so all 16 texels get the same colour. With no edge
    // anywhere, smoothing has nothing to blend and must return the colour unchanged.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 100;
        pixels[i + 1] = 150;
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    const auto texture = Texture(4, 4, pixels);
    const auto shader = Builtin("revAA.bin");
    Project(*shader);
    shader->SetFloat("depth", 0);
    // The size of the texture, not of the 8 by 8 target it is stretched over.
    shader->SetVec2("resolution", 4, 4);
    texture->Bind(0);
    DrawQuad(*shader, 0, 0, 8, 8);
    // Steps of 3 visit 0, 3 and 6 on each axis, nine pixels spread over the target.
    for (int y = 0; y < 8; y += 3)
        for (int x = 0; x < 8; x += 3)
            ExpectNear(Pixel(x, y), {100, 150, 200, 255},
                       "pixel " + std::to_string(x) + "," + std::to_string(y));
}

TEST_F(BuiltinPrograms, YuvPicksThePackedSampleAndConverts) {
    for (const bool withAlpha : {false, true}) {
        const auto target = Target(4, 1);
        // The four channels hold four neighbouring luma samples, so column x of the target is
        // expected to show channel x. Four different values reveal a program that picks the wrong
        // channel.
        const auto luma = Texture({0, 85, 170, 255});
        const auto chroma = Texture({128, 128, 128, 128});
        const auto alpha = Texture({255, 128, 0, 255});
        const auto shader = Builtin(withAlpha ? "yuva.bin" : "yuv.bin");
        Project(*shader);
        shader->SetVec2("size", 4, 1);
        shader->SetVec2("uvSize", 4, 1);
        shader->SetInt("texy", 0);
        shader->SetInt("texu", 1);
        // Both chroma samplers read unit 1, which is why the expected u and v below are equal.
        shader->SetInt("texv", 1);
        shader->SetInt("texa", 2);
        luma->Bind(0);
        chroma->Bind(1);
        alpha->Bind(2);
        DrawQuad(*shader, 0, 0, 4, 1, "texcoord");
        const int lumaBytes[] = {0, 85, 170, 255};
        const int alphaBytes[] = {255, 128, 0, 255};
        for (int x = 0; x < 4; ++x) {
            // Byte 128 is slightly more than one half, so u and v are about 0.002 rather than 0
            // and their terms still count in the sums.
            const double y = lumaBytes[x] / 255.0, u = 128 / 255.0 - 0.5, v = u;
            // Unit 2 is bound in both rounds, but the yuv.bin round expects full opacity whatever
            // the alpha texture holds.
            const double a = withAlpha ? alphaBytes[x] / 255.0 : 1.0;
            // For column 1, y is 1/3 and red comes to about 0.289, byte 74. In column 0 the sum is
            // below zero and in column 3 slightly above one, so both rely on the clamp in Byte.
            const double red = (y + 1.403 * v - 0.06641) * 1.071134;
            const double green = (y - 0.344 * u - 0.714 * v - 0.05859) * 1.062236;
            const double blue = (y + 1.770 * u - 0.06641) * 1.071134;
            // The colour is expected already multiplied by alpha: column 1 of yuva.bin halves red
            // from 74 to 37.
            ExpectNear(Pixel(x, 0), {Byte(red * a), Byte(green * a), Byte(blue * a), Byte(a)},
                       std::string(withAlpha ? "yuva" : "yuv") + " column " + std::to_string(x));
        }
    }
}

// The toolkit's picture programs: recolouring by red and green, one colour through alpha,
// grey, and the colour picker's saturation/value box.
TEST_F(BuiltinPrograms, RecolourGreyAndColourBoxPrograms) {
    struct Case {
        const char* program;
        Rgba texel;
        Rgba expected;
    };
    // In the first case the rest is 255 - 128 - 64 = 63, which gives bytes 96, 16 and 191. The
    // second ignores the texel's own colour and weights color1 by its alpha, 128. The third turns
    // pure red into its grey share, 0.299, or 76.
    const Case cases[] = {
        // Red 128 and green 64: that much of colour 1 (blue) and colour 2 (red), and the
        // rest (1 - r - g) of the texel itself.
        {"recolor.bin",
         {128, 64, 255, 255},
         {Byte(64 / 255.0 + 128 / 255.0 * (63 / 255.0)), Byte(64 / 255.0 * (63 / 255.0)),
          Byte(128 / 255.0 + 63 / 255.0), 255}},
        {"recoloralpha.bin", {10, 20, 30, 128}, {0, 0, 128, 128}},
        {"textured_grayscale.bin", {255, 0, 0, 255}, {Byte(0.299), Byte(0.299), Byte(0.299), 255}},
    };
    for (const Case& c : cases) {
        const auto target = Target(4, 4);
        // Source times one plus target times zero: the program's output replaces the pixel, so the
        // half transparent result of recoloralpha.bin can be read back unmixed.
        Device().SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
        const auto texture = Texture(c.texel);
        const auto shader = Builtin(c.program);
        Project(*shader);
        shader->SetFloat("depth", 0);
        shader->SetVec4("color", 1, 1, 1, 1);
        // color1 goes only to the two recolouring programs, and color2 only to recolor.bin.
        if (std::string(c.program) != "textured_grayscale.bin") shader->SetVec4("color1", 0, 0, 1, 1);
        if (std::string(c.program) == "recolor.bin") shader->SetVec4("color2", 1, 0, 0, 1);
        texture->Bind(0);
        DrawQuad(*shader, 0, 0, 4, 4);
        ExpectNear(Pixel(1, 1), c.expected, c.program);
    }

    const auto target = Target(4, 4);
    Device().SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
    const auto shader = Builtin("colorinterpolate.bin");
    Project(*shader);
    shader->SetVec4("color", 1, 0, 0, 1);
    DrawQuad(*shader, 0, 0, 4, 4, "interpolate");
    // u and v run from 0 to 1 across the quad; pixel (x, y) samples at (x + 0.5) / 4.
    auto box = [](double u, double v) {
        // With red as the colour, u fades from white to that colour and v darkens to black. At u =
        // v = 0.125 red is 0.875, byte 223, while green and blue are 0.875 * 0.875, byte 195.
        return Rgba{Byte(1 * (1 - v)), Byte((1 - u) * (1 - v)), Byte((1 - u) * (1 - v)), 255};
    };
    ExpectNear(Pixel(0, 0), box(0.125, 0.125), "top left");
    ExpectNear(Pixel(3, 0), box(0.875, 0.125), "top right");
    ExpectNear(Pixel(2, 3), box(0.625, 0.875), "bottom");
}
