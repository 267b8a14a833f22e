// The profiler's frame graph: one bar per received frame, 20 pixels wide, one percent of the
// height per millisecond, coloured by the frame's time; it follows the newest frames, with room
// for 40 more at the right, until the user scrolls back.
#include <algorithm>
#include <cstdio>

#include "editor/debugger/ProfileStore.h"
#include "editor/debugger/view/ProfilerView.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/Viewport.h"

namespace {

constexpr int32_t kBarWidth = 20;
constexpr int32_t kRoomForMoreBars = 40;
constexpr int32_t kWheelFrames = 20;

// The bar's range follows the frames; within five bars of its end the graph shows the newest
// ones. The end is that of the last drawing: many frames may come between two.
void UpdateScrollBar(ScrollBar& bar, int32_t width) {
    ProfilerViewState& state = ProfilerState();
    const int32_t shownEnd = std::max(state.graphEnd, 0);
    bar.total = int32_t(Profiles().frames.size()) + kRoomForMoreBars;
    bar.visible = std::max(1, width / kBarWidth);
    state.graphEnd = bar.total - bar.visible;
    if (bar.position + 5 >= std::min(shownEnd, state.graphEnd)) {
        bar.position = bar.total - bar.visible;
        bar.ClampPosition();
        state.firstVisibleBar = bar.position;
    }
    bar.ClampPosition();
}

void Scroll(int32_t frames) {
    ScrollBar* bar = ProfilerView().graphScroll;
    if (!bar) return;
    bar->position += frames;
    bar->ClampPosition();
    ProfilerState().firstVisibleBar = bar->position;
}

} // namespace

int32_t FrameNumberStep(int32_t numberWidth) {
    for (int32_t step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000})
        if (step * kBarWidth >= numberWidth) return step;
    return 1000;
}

void PaintFrameGraph(Viewport* graph) {
    const auto [width, height] = graph->GetSize();
    if (ScrollBar* bar = ProfilerView().graphScroll) UpdateScrollBar(*bar, width);
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    ProfilerViewState& state = ProfilerState();
    const std::vector<double>& times = Profiles().times;
    const GuiDrawOrigin origin = DrawOrigin();
    const int32_t first = std::max(0, state.firstVisibleBar);
    const int32_t count = std::max(0, (width - 10 + kBarWidth - 1) / kBarWidth);
    const int32_t last = std::min<int32_t>(int32_t(times.size()), first + count);
    GuiFont* font = GetDefaultFont();
    // Numbered every so many bars that the widest number shown fits beside the next one.
    char widest[16];
    std::snprintf(widest, sizeof widest, "%d", std::max(last - 1, 0));
    const int32_t step = font ? FrameNumberStep(font->GetTextWidth(widest) + 4) : 1;
    state.hoveredFrame = -1;
    for (int32_t i = first; i < last; ++i) {
        const int32_t x = (i - first) * kBarWidth;
        const int32_t barHeight = int32_t(std::min(double(height), height / 100.0 * times[size_t(i)]));
        const int32_t y = height - barHeight;
        ProfileColours colours = FrameBarColours(times[size_t(i)]);
        const PointerPosition& pointer = state.graphPointer;
        if (pointer.x >= x && pointer.x < x + kBarWidth && pointer.y >= y && pointer.y < height) {
            state.hoveredFrame = i;
            std::swap(colours.top, colours.bottom);
        }
        const float left = origin.x + float(x), top = origin.y + float(y);
        graphics->DrawGradientRect({left, top, float(kBarWidth), float(barHeight)}, colours.top, colours.bottom, 1, 1);
        graphics->DrawRect({int32_t(left), int32_t(top), kBarWidth, barHeight},
                           i == state.selectedFrame ? kProfileWhite : colours.bottom, 1);
        if (font && i % step == 0) {
            char index[16];
            std::snprintf(index, sizeof index, "%d", i);
            font->textColor = kProfileWhite;
            font->DrawText(left + 2, origin.y + float(height - 20), index, 1.0f, nullptr);
        }
    }
}

void BindFrameGraphInput(Viewport& graph) {
    graph.Bind(kEventMouseMove, [&graph](Event* event) {
        ProfilerState().graphPointer = {event->x, event->y};
        graph.Refresh();
        return true;
    });
    graph.Bind(kEventLeave, [&graph](Event*) {
        ProfilerState().graphPointer = {};
        graph.Refresh();
        return true;
    });
    graph.Bind(kEventWheelUp, [](Event*) {
        Scroll(-kWheelFrames);
        return true;
    });
    graph.Bind(kEventWheelDown, [](Event*) {
        Scroll(kWheelFrames);
        return true;
    });
    graph.Bind(kEventLeftUp, [](Event*) {
        ProfilerViewState& state = ProfilerState();
        if (state.hoveredFrame < 0 || size_t(state.hoveredFrame) >= Profiles().frames.size()) return false;
        state.selectedFrame = state.hoveredFrame;
        ShowProfileFrame();
        state.offset = 0;
        state.zoom = 1;
        return true;
    });
}
