// The CPU-side constant blocks of the Direct3D shaders: change tests, transposition, the
// clamping of offsets and sizes that come from containers, and sampler bindings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graphics/Matrix4.h"
#include "graphics/ShaderBinary.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TShaderConstantBuffer.h"
#include "tests/platform/LogRecorder.h"
#include "tests/graphics/FakeShaderPicture.h"

namespace {

// A shader whose "loader" takes the two entries given.
class BlockShader : public TShaderConstantBuffer {
public:
    // Writes both layouts into a container with the one-byte code "x" per stage and sends it
    // through the real reader, so tests state layouts as text. MarkBlocksClean comes last, so a
    // dirty block seen in a test stems from a later setter call.
    BlockShader(const std::string& vertexLayout, const std::string& pixelLayout) {
        const std::string container = "QSBIN\nhlsl4;vs;" + std::to_string(vertexLayout.size()) + ";" + vertexLayout +
                                      "1;xhlsl4;ps;" + std::to_string(pixelLayout.size()) + ";" + pixelLayout + "1;x";
        ShaderBinaryEntry vertex, pixel;
        EXPECT_TRUE(ReadShaderBinaryEntry(container, "t", "hlsl4", "vs", vertex));
        EXPECT_TRUE(ReadShaderBinaryEntry(container, "t", "hlsl4", "ps", pixel));
        SetupConstants(vertex, pixel);
        MarkBlocksClean();
    }
    // Loading always fails here because the constructor has already done the loader's part.
    bool LoadFile(const std::string&) override { return false; }
    bool LoadBinary(const std::string&, const std::string&) override { return false; }
    void Bind() override {}
    bool IsValid() const override { return true; }
};

// index counts floats, so 7 reads bytes 28 to 31; it must lie inside the block. The copy avoids
// reading a float through a byte pointer, which C++ does not permit.
float FloatAt(const std::vector<uint8_t>& block, size_t index) {
    float value;
    std::memcpy(&value, &block[index * 4], 4);
    return value;
}

class FakeFramebuffer : public TFramebuffer {
public:
    bool IsValid() const override { return true; }
    void CreateMultisampled(bool, bool, int32_t, int32_t) override {}
    void Create(bool, bool, bool, int32_t, int32_t, bool) override {}
    void Bind() override {}
    // Keeps every unit in call order, so a test can see both where a target was bound and how
    // often.
    void BindTexture(int32_t unit) override { boundUnits.push_back(unit); }
    void BindDepthTexture(int32_t) override {}
    void ResolveTo(TFramebuffer*) override {}
    void GenerateMipmaps() override {}
    void ReadPixels(void*, int32_t, int32_t, int32_t, int32_t) override {}
    void ReadAll(void*) override {}
    TTexture* TakeTexture() override { return nullptr; }
    std::vector<int32_t> boundUnits;
};

} // namespace

TEST(TShaderConstantBuffer, SameValueTwiceKeepsTheBlockClean) {
    BlockShader shader("#mvp_mat;0;0;depth;16;1;#size;17;", "#color;0;4;#size;4;");
    // Layout sizes count floats, so 4 becomes 16 bytes, exactly one register.
    EXPECT_EQ(shader.GetPixelBlock().size(), 16u);
    EXPECT_EQ(shader.GetVertexBlock().size(), 80u); // 17 components round up to 5 x 16 bytes
    shader.SetVec4("color", 1, 1, 1, 1);
    EXPECT_TRUE(shader.IsPixelBlockDirty());
    // Only the block that holds the name is marked, which spares the other stage an upload.
    EXPECT_FALSE(shader.IsVertexBlockDirty());
    shader.MarkBlocksClean();
    shader.SetVec4("color", 1, 1, 1, 1);
    EXPECT_FALSE(shader.IsPixelBlockDirty());
    // An unknown name is ignored and marks nothing.
    shader.SetVec4("absent", 2, 2, 2, 2);
    EXPECT_FALSE(shader.IsPixelBlockDirty());
    EXPECT_FALSE(shader.IsVertexBlockDirty());
    // A NaN never equals what is stored, so it is written each time.
    shader.SetFloat("depth", std::nanf(""));
    shader.MarkBlocksClean();
    shader.SetFloat("depth", std::nanf(""));
    EXPECT_TRUE(shader.IsVertexBlockDirty());
}

TEST(TShaderConstantBuffer, TranslationLandsAtFloatsThreeAndSeven) {
    BlockShader shader("#mvp_mat;0;0;#size;16;", "#mvp_mat;4;0;#size;20;");
    // Matrix4 stores the translation in elements 12 and 13, while the block holds the transposed
    // matrix: its first row is 1 0 0 5 and its second 0 1 0 6. That puts 5 at float 3 and 6 at
    // float 7. In the pixel block the matrix starts at float 4, so the 5 lands at 7.
    shader.SetMatrix4("mvp_mat", Matrix4::Translation(5, 6, 0));
    const std::vector<uint8_t>& vertex = shader.GetVertexBlock();
    EXPECT_FLOAT_EQ(FloatAt(vertex, 3), 5);
    EXPECT_FLOAT_EQ(FloatAt(vertex, 7), 6);
    EXPECT_FLOAT_EQ(FloatAt(vertex, 0), 1);
    // A name in both stages writes both blocks.
    EXPECT_FLOAT_EQ(FloatAt(shader.GetPixelBlock(), 4 + 3), 5);
    EXPECT_TRUE(shader.IsVertexBlockDirty() && shader.IsPixelBlockDirty());
}

TEST(TShaderConstantBuffer, WritesStayInsideTheBlock) {
    // Offsets and sizes come from outside data: a matrix array longer than the block, a
    // constant past its end, a negative one and a huge block size.
    BlockShader shader("#bones[0];4;0;late;7;1;early;-3;1;#size;8;", "#huge;0;4;#size;2000000000;");
    // Three matrices are 48 floats, but the block has 8 and bones starts at 4, so just floats 4 to
    // 7 can be written. Equal values make the result independent of transposition. The layout's
    // name bones[0] is addressed as bones.
    std::vector<float> bones(3 * 16, 2.0f);
    shader.SetMatrix4Array("bones", 3, bones.data());
    const std::vector<uint8_t>& vertex = shader.GetVertexBlock();
    ASSERT_EQ(vertex.size(), 32u);
    for (size_t i = 4; i < 8; ++i)
        EXPECT_FLOAT_EQ(FloatAt(vertex, i), 2) << i;
    // Starting at the last float, one of the four components fits; the other three must be
    // dropped.
    shader.SetVec4("late", 9, 9, 9, 9);
    EXPECT_FLOAT_EQ(FloatAt(vertex, 7), 9);
    // Offset -3 lies before the block. No value is checked, the call just has to return without
    // writing there.
    shader.SetFloat("early", 3);
    // Taken literally, 2000000000 floats would be 8 GB. 65536 bytes are 4096 registers of 16
    // bytes, the Direct3D 11 limit for a constant buffer. The write below shows that a capped
    // block still works.
    EXPECT_LE(shader.GetPixelBlock().size(), 65536u);
    shader.SetVec4("huge", 1, 2, 3, 4);
    EXPECT_FLOAT_EQ(FloatAt(shader.GetPixelBlock(), 3), 4);
}

TEST(TShaderConstantBuffer, SamplerBindingsBySlot) {
    // Declared before the shader, so the factory is in place when a picture is created and is
    // removed only after the shader is gone.
    PictureFactoryScope pictures;
    BlockShader shader("#size;0;", "#_t_texel;0;5;_t_mask;1;5;#size;0;");
    FakeFramebuffer first, second;
    // Setters use the name without the _t_ that the layout carries. The second call reuses the
    // picture and releases its old target once, and an undeclared name creates no picture.
    shader.SetTexture("texel", &first);
    shader.SetTexture("texel", &second);
    shader.SetTexture("missing", &first);
    ASSERT_EQ(FakeShaderPicture::Live().size(), 1u);
    EXPECT_EQ(FakeShaderPicture::Live()[0]->releases, 1);
    shader.SetTexture("mask", &first);
    // Each target goes to the unit given as its layout offset: texel to 0 with the later target,
    // mask to 1.
    shader.BindTextures();
    EXPECT_EQ(second.boundUnits, std::vector<int32_t>{0});
    EXPECT_EQ(first.boundUnits, std::vector<int32_t>{1});

    shader.SetTextureFile("mask", "pictures/mask.png");
    // The forward slash has become a backslash before the picture sees the path. The fake has no
    // texture and reports failure, yet still records the request.
    EXPECT_EQ(FakeShaderPicture::Live()[1]->loadedPath, "pictures\\mask.png");
    EXPECT_EQ(FakeShaderPicture::Live()[1]->loadMode, 0);
    // The answer is 0 although this vertex layout declares no attributes, so it does not prove
    // that the name exists.
    EXPECT_EQ(shader.GetAttribLocation("position"), 0);
    EXPECT_EQ(shader.GetUniformLocation("_t_mask"), 4);
}

TEST(TShaderConstantBuffer, CompileIsNotSupported) {
    LogRecorder log(LOG_ERROR);
    BlockShader shader("#size;0;", "#size;0;");
    // Both sources are well-formed, so the refusal comes from this kind of shader and not from the
    // text; it logs a single error for the pair.
    EXPECT_FALSE(shader.Compile("void main(){}", "void main(){}", nullptr, nullptr));
    EXPECT_EQ(log.Matching("SubSystem doesn't support runtime shaders").size(), 1u);
}
