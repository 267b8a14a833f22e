// Painting the animation timeline's frame strip of 10,000 frames scrolled to the middle (only
// the cells in the view are visited), beside filling as many rectangles as the strip draws for
// its visible cells, both into graphics that only count the calls.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/actions/TimelineFramesCtrl.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/ScrollBar.h"

namespace {

constexpr int32_t kFrames = 10000;

class CountingGraphics : public GuiGraphics {
public:
    CountingGraphics() { SetGuiGraphics(this); }
    ~CountingGraphics() override { SetGuiGraphics(nullptr); }
    void DrawRect(const TRect&, uint32_t, float) override { ++calls; }
    void FillRect(const TRect&, uint32_t, float) override { ++calls; }
    void FillTriangles(const TPointF*, int32_t, uint32_t, float) override { ++calls; }
    void EnableScissor(const TRect&) override {}
    void DisableScissor() override {}
    void DrawLine(int32_t, int32_t, int32_t, int32_t, uint32_t, float) override { ++calls; }
    void DrawLines(const GuiLineSegment*, int32_t, float) override { ++calls; }
    void DrawPolyline(const TPointF*, const float*, int32_t, uint32_t, float) override {}
    void DrawGradientRect(const TRectF&, uint32_t, uint32_t, float, float) override {}
    std::shared_ptr<GuiPicture> LoadPicture(const std::string&, float) override { return nullptr; }
    void DrawPicture(GuiPicture&, const TRectF&, const TRectF&, uint32_t, float, const GuiRecolor&, bool) override {}
    void DrawRoundedRectQuad(const RoundedRectUniforms&, const TRectF&) override {}
    int64_t calls = 0;
};

class SilentFont : public GuiFont {
public:
    SilentFont() { lineHeight = 14; }
    bool Load(const wxString&, float) override { return true; }
    void DrawText(float, float, std::string_view, float, TextCache*) override {}
    int32_t GetTextWidth(std::string_view text) override { return 7 * int32_t(text.size()); }
};

struct StripWindow {
    StripWindow() {
        static const bool installed = [] {
            SetGuiFontFactory([] { return std::make_unique<SilentFont>(); });
            return true;
        }();
        (void)installed;
        root.SetSize(1280, 800);
        strip = new TimelineFramesCtrl;
        root.GetChildren().push_back(strip);
        strip->SetParent(&root);
        strip->SetRect({0, 0, 1280, 32});
        strip->SetFrameCount(kFrames);
        ScrollBar* bar = strip->GetScrollBar();
        bar->position = bar->total / 2;
        for (auto& callback : bar->scrollCallbacks)
            callback();
        strip->SelectFrame(kFrames / 2, false);
    }
    CountingGraphics graphics;
    BaseContainer root;
    TimelineFramesCtrl* strip;
};

// The number of cells the strip's view shows.
int32_t VisibleCells() { return 1280 / 9 + 2; }

void BM_PaintFrameStrip(benchmark::State& state) {
    StripWindow window;
    for (auto _ : state) {
        window.strip->Draw();
        benchmark::DoNotOptimize(window.graphics.calls);
    }
    state.counters["frames"] = kFrames;
}
BENCHMARK(BM_PaintFrameStrip);

// The same number of cells filled and separated directly: a fill and a line per visible cell.
void BM_FillVisibleRectangles(benchmark::State& state) {
    CountingGraphics counting;
    GuiGraphics* graphics = GetGuiGraphics();
    const int32_t cells = VisibleCells();
    for (auto _ : state) {
        for (int32_t i = 0; i < cells; ++i) {
            graphics->FillRect(TRect(3 + 9 * i, 3, 9, 26), 0x303030, 1.0f);
            graphics->DrawLine(3 + 9 * i + 8, 3, 3 + 9 * i + 8, 29, 0, 1.0f);
        }
        benchmark::DoNotOptimize(counting.calls);
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_FillVisibleRectangles);

} // namespace
