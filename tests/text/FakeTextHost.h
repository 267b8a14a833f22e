// Test helper: the renderer services of text drawing over a RecordingDevice, recording the
// projection offsets asked for.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "graphics/render/TextRenderHost.h"
#include "tests/graphics/render/RecordingDevice.h"

// The constructor registers the object as the current text host and the destructor sets that to
// null, whichever host is registered by then. Keep one alive at a time, for as long as text is
// drawn.
class FakeTextHost : public TextRenderHost {
public:
    explicit FakeTextHost(RecordingDevice& device) {
        const std::pair<std::unique_ptr<RecShader>*, const char*> shaders[] = {
            {&text, "text.default"}, {&subpixel, "text.bin"}, {&user, "user1"}};
        for (const auto& [shader, name] : shaders) {
            // The device hands out its shaders by base type; the cast gives the tests access to
            // what a RecShader records, and the host's pointer takes ownership.
            shader->reset(static_cast<RecShader*>(device.CreateShader()));
            (*shader)->LoadFile(name);
        }
        SetTextRenderHost(this);
    }
    ~FakeTextHost() override { SetTextRenderHost(nullptr); }

    Matrix4 GetProjection() override { return projection; }
    // Only notes the offsets in order; the matrix returned by GetProjection stays as the test has
    // set it.
    void UpdateProjection(float x, float y) override { projections.emplace_back(x, y); }
    // Keeps the last request only, not a sum or a maximum.
    void PrepareQuadIndices(int32_t quads) override { indexQuads = quads; }
    TShader* GetTextShader() override { return text.get(); }
    TShader* GetSubpixelTextShader() override { return subpixel.get(); }
    // Index 1 is the one user shader here, and any other index gives null.
    TShader* GetUserShader(int32_t index) override { return index == 1 ? user.get() : nullptr; }
    void BeginBatch() override { ++batches; }
    void FlushBatch() override { ++flushes; }
    int32_t GetTargetWidth() override { return targetWidth; }
    int32_t GetTargetHeight() override { return targetHeight; }
    TRect GetOutputRect() override { return output; }
    int32_t GetGameWidth() override { return gameWidth; }
    void SaveViewState() override { ++saves; }
    void RestoreViewState() override { ++restores; }

    std::unique_ptr<RecShader> text, subpixel, user;
    Matrix4 projection;
    std::vector<std::pair<float, float>> projections;
    int32_t indexQuads = 0;
    // Output, game and target width agree at 960; a test that needs another ratio sets the fields
    // itself.
    TRect output{0, 0, 960, 540};
    int32_t gameWidth = 960;
    int32_t saves = 0, restores = 0;
    int32_t batches = 0, flushes = 0;
    int32_t targetWidth = 960, targetHeight = 540;
};
