// Scripts compile shaders into the list that ids index, read framebuffers back with their bias
// and fill buffers, over a recording graphics device; compiled shader text that does not unpack
// fails the script, and refused updates log.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/CompiledShaderText.h"
#include "graphics/TGraphicsSubSystem.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/graphics/ScriptRenderTargets.h"
#include "script/orvex/graphics/ScriptShaderList.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "tests/graphics/render/RecordingDevice.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// A 2 x 2 target whose pixels are opaque white.
class WhiteFramebuffer : public TFramebuffer {
public:
    // ReadAll takes its size from these two fields, so a whole read fills 2 x 2 x 4 = 16 bytes.
    WhiteFramebuffer() {
        width = 2;
        height = 2;
    }
    bool IsValid() const override { return true; }
    void CreateMultisampled(bool, bool, int32_t, int32_t) override {}
    void Create(bool, bool, bool, int32_t, int32_t, bool) override {}
    void Bind() override { ++binds; }
    void BindTexture(int32_t) override {}
    void BindDepthTexture(int32_t) override {}
    void ResolveTo(TFramebuffer*) override {}
    void GenerateMipmaps() override {}
    // Ignores the origin and fills w x h pixels of four bytes with 255. The casts come before the
    // product, so it is computed in size_t and not in int32_t.
    void ReadPixels(void* destination, int32_t, int32_t, int32_t w, int32_t h) override {
        std::memset(destination, 255, size_t(w) * size_t(h) * 4);
    }
    void ReadAll(void* destination) override { ReadPixels(destination, 0, 0, width, height); }
    TTexture* TakeTexture() override { return nullptr; }
    int binds = 0;
};

// Puts a recording device in place of the global graphics subsystem for the length of one test.
// The device is a member, so a test starts with a new one.
class GraphicsClasses : public DemoScriptTest {
protected:
    void SetUp() override {
        DemoScriptTest::SetUp();
        // The old pointer has to be read before the next line replaces it, since TearDown puts it
        // back.
        previous_ = GetGraphicsSubSystem();
        SetGraphicsSubSystem(&device_);
    }
    // Runs before the fixture and its device_ are destroyed, so the global pointer is not left on
    // a dead device.
    void TearDown() override { SetGraphicsSubSystem(previous_); }

    RecordingDevice device_;
    TGraphicsSubSystem* previous_ = nullptr;
};

TEST_P(GraphicsClasses, ShaderIdsCountUpWhetherOrNotTheShaderBuilds) {
    // The expected ids are relative to this count, so shaders already in the list do not disturb
    // the test.
    const int32_t before = ScriptShaderCount();
    EXPECT_EQ(Run("return Shader.Compile(\"color\");"), before + 1);
    EXPECT_EQ(Run("return Shader.Compile(\"no such shader\");"), before + 2);
    // Ids start at 1, so 0 finds nothing. Two shaders were added above, which makes before + 3 the
    // first id not yet given.
    EXPECT_EQ(FindScriptShader(0), nullptr);
    EXPECT_EQ(FindScriptShader(before + 3), nullptr);
    // Compiled shader text unpacks under its own name.
    const std::string compiled = EncodeCompiledShaderText("container bytes");
    EXPECT_EQ(Run("return Shader.Compile(\"" + compiled + "\");"), before + 3);
    // Text that does not unpack fails the script; the shader keeps its id.
    CapturedLog log(0);
    // The 0 is the failed script's result, not an id. The count checked below shows that before +
    // 4 was still taken.
    EXPECT_EQ(Run("return Shader.Compile(\"QSCBINAAAA\");"), 0);
    EXPECT_NE(log.Text().find("fail: decompressing shader failed"), std::string::npos) << log.Text();
    EXPECT_EQ(ScriptShaderCount(), before + 4);
}

TEST_P(GraphicsClasses, FramebuffersReadBackWithTheirBias) {
    auto* target = new WhiteFramebuffer;
    oq_Framebuffer* framebuffer = NewScriptFramebuffer(target);
    void* bytes = FramebufferRead(framebuffer);
    // Asserted, not expected, because the loop below reads 16 bytes.
    ASSERT_EQ(ArrayCount(bytes), 16);
    // The elements begin 24 bytes into the array object.
    const auto* pixels = static_cast<const uint8_t*>(bytes) + 24;
    // A white channel is 255 in the target and 127 in the array, which is 255 less a bias of 128.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pixels[i], 127) << i;
    ReleaseScriptObject(bytes);
    // A framebuffer without a back-end one reads as nothing.
    oq_Framebuffer* empty = NewScriptFramebuffer(nullptr);
    CapturedLog log(0);
    void* none = FramebufferRead(empty);
    EXPECT_EQ(ArrayCount(none), 0);
    EXPECT_NE(log.Text().find("framebuffer without"), std::string::npos);
    ReleaseScriptObject(none);
    ReleaseScriptObject(empty);
    ReleaseScriptObject(framebuffer);
}

TEST_P(GraphicsClasses, BufferUpdatesStayWithinTheBuffer) {
    // Cast to the recording type so that the test can look at the stored bytes. The size 16 is
    // given again to NewScriptBuffer, and the refusal message names it.
    auto* recorded = static_cast<RecBuffer*>(device_.CreateBuffer(false, true, 16));
    oq_Buffer* buffer = NewScriptBuffer(recorded, 16, false);
    // Four elements of four bytes make 16, which fills the buffer exactly and is accepted.
    void* four = ScriptArrayNew(CommonArrayClass(CommonElement::Float), 4, 4);
    // Five elements of four bytes make 20, four more than the buffer holds.
    void* five = ScriptArrayNew(CommonArrayClass(CommonElement::Int), 5, 4);
    BufferUpdate(buffer, four);
    EXPECT_EQ(recorded->bytes.size(), 16u);
    // Opened after the accepted update, so the log holds what the two refused ones write.
    CapturedLog log(0);
    BufferUpdate(buffer, five);
    BufferUpdate(buffer, nullptr);
    // Neither refused update has changed the size of the stored bytes.
    EXPECT_EQ(recorded->bytes.size(), 16u);
    EXPECT_NE(log.Text().find("larger than the buffer's 16"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("without data"), std::string::npos) << log.Text();
    ReleaseScriptObject(four);
    ReleaseScriptObject(five);
    ReleaseScriptObject(buffer);
}

INSTANTIATE_TEST_SUITE_P(Modes, GraphicsClasses, testing::Values(false, true), DemoScriptModeName);

} // namespace
