// The profiler's timeline of the selected frame: the main thread's sections in rows by nesting
// depth (the first ten levels), each worker slot's in a row below them, zoomed and panned by
// the user; a bar under the pointer or selected in the tree is drawn in swapped colours, and a
// wide one carries its name.
#include <algorithm>

#include "editor/debugger/view/ProfilerView.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Viewport.h"

namespace {

// Main-thread sections at depth 0 to 9 are drawn; deeper ones stay reachable through the tree
// alone.
constexpr int32_t kDrawnLevels = 10;
// The height is shared by this many rows plus one per worker slot: 200 pixels and three slots give
// rows of 25. It is also the row number of slot 0, so both uses change together.
constexpr int32_t kMainRows = 5;
constexpr int32_t kLabelledWidth = 40;

struct TimelineFrame {
    Viewport* timeline;
    GuiGraphics* graphics;
    TreeItem* selectedItem;
    int32_t width;
    int32_t rowHeight;
    float scale; // pixels per millisecond at zoom 1
};

// The bar comes in with the drawing origin already added, while the clip rectangle is pushed
// relative to the timeline, hence the subtraction. Push and pop both hang on the same root test,
// which keeps them balanced.
void DrawLabel(const TimelineFrame& frame, const ProfileSection& section, bool threadRow, const TRect& bar,
               uint32_t background) {
    GuiFont* font = GetDefaultFont();
    if (!font || !section.item) return;
    BaseContainer* root = frame.timeline->GetParent() ? frame.timeline->GetRoot() : nullptr;
    const GuiDrawOrigin origin = DrawOrigin();
    if (root) frame.timeline->PushClipRect({float(bar.x) - origin.x, float(bar.y) - origin.y, float(bar.width),
                                            float(bar.height)});
    font->textColor = kProfileWhite;
    font->backgroundColor = background;
    font->DrawText(float(bar.x + 2), float(bar.y + 2), SectionLabel(section.item->text, threadRow), 1.0f, nullptr);
    if (root) root->PopClipRect();
}

void DrawSection(const TimelineFrame& frame, const ProfileSection& section, int32_t row, bool threadRow) {
    ProfilerViewState& state = ProfilerState();
    const GuiDrawOrigin origin = DrawOrigin();
    const double zoom = state.zoom;
    // The position is cut to whole pixels at zoom 1, left margin of 5 included, then zoomed, then
    // panned. With scale 10, start 2.5, zoom 2 and offset 20 that is 30, then 60, then x = 40.
    const int32_t x = int32_t(double(int32_t(frame.scale * section.start + 5)) * zoom - state.offset);
    const int32_t width = int32_t(double(int32_t(frame.scale * section.duration)) * zoom);
    // A bar wholly outside the view is left before the pointer test, so it can never become the
    // hovered one.
    if (x + width < 0 || x > frame.width - 10) return;
    const int32_t y = 5 + row * frame.rowHeight;
    ProfileColours colours = SectionKindColours(section.kind, threadRow);
    const PointerPosition& pointer = state.timelinePointer;
    bool swapped = false;
    // The right and lower edges are excluded, so of two adjoining bars one takes the pointer, and
    // a bar of width 0 takes none. The hit is stored while drawing; the mouse handlers rely on it.
    if (pointer.x >= x && pointer.x < x + width && pointer.y >= y && pointer.y < y + frame.rowHeight) {
        state.hoveredSection = section.item;
        swapped = true;
    }
    const bool selected = section.item && section.item == frame.selectedItem;
    // A selected main-thread bar is swapped, and swapped back under the pointer so that hovering
    // still shows. A selected worker bar gets just the white outline.
    if (selected && !threadRow) swapped = !swapped;
    if (swapped) std::swap(colours.top, colours.bottom);
    const TRect bar{int32_t(origin.x) + x, int32_t(origin.y) + y, width, frame.rowHeight};
    frame.graphics->DrawGradientRect({float(bar.x), float(bar.y), float(width), float(frame.rowHeight)}, colours.top,
                                     colours.bottom, 1, 1);
    frame.graphics->DrawRect(bar, selected ? kProfileWhite : colours.bottom, 1);
    if (width > kLabelledWidth) DrawLabel(frame, section, threadRow, bar, colours.top);
}

} // namespace

void PaintProfileTimeline(Viewport* timeline) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    ProfilerViewState& state = ProfilerState();
    const ProfileTimelineSections& sections = state.sections;
    const auto [width, height] = timeline->GetSize();
    TreeView* tree = ProfilerView().tree;
    const TimelineFrame frame{timeline,
                              graphics,
                              tree ? tree->GetSelection() : nullptr,
                              width,
                              height / (int32_t(sections.threadRows.size()) + kMainRows),
                              float(width - 10) / sections.longestEnd};
    // Cleared on each paint and found again by DrawSection, since zoom, pan or new sections may
    // have moved the bars.
    state.hoveredSection = nullptr;
    for (const ProfileSection& section : sections.main)
        if (section.row < kDrawnLevels) DrawSection(frame, section, section.row, false);
    for (size_t slot = 0; slot < sections.threadRows.size(); ++slot)
        for (const ProfileSection& section : sections.threadRows[slot])
            DrawSection(frame, section, kMainRows + int32_t(slot), true);
}

void BindProfileTimelineInput(Viewport& timeline) {
    timeline.Bind(kEventMouseMove, [&timeline](Event* event) {
        ProfilerViewState& state = ProfilerState();
        // The pan needs the previous pointer position, so it comes before that is overwritten:
        // dragging from 100 to 90 adds 10 to the offset.
        if (timeline.HasMouseCapture()) state.offset += state.timelinePointer.x - event->x;
        state.timelinePointer = {event->x, event->y};
        timeline.Refresh();
        return true;
    });
    timeline.Bind(kEventLeave, [&timeline](Event*) {
        // 0,0 hits no bar, because the first row starts at y = 5.
        ProfilerState().timelinePointer = {};
        timeline.Refresh();
        return true;
    });
    timeline.Bind(kEventWheelUp, [](Event*) {
        ZoomTimeline(false);
        return true;
    });
    timeline.Bind(kEventWheelDown, [](Event*) {
        ZoomTimeline(true);
        return true;
    });
    timeline.Bind(kEventLeftDown, [&timeline](Event*) {
        // A press on empty ground starts a pan; a press on a bar leaves the mouse free, so that
        // the release can select it.
        if (!ProfilerState().hoveredSection) timeline.CaptureMouse();
        return true;
    });
    timeline.Bind(kEventLeftUp, [&timeline](Event*) {
        if (timeline.HasMouseCapture()) {
            timeline.ReleaseMouse();
            return true;
        }
        TreeItem* item = ProfilerState().hoveredSection;
        TreeView* tree = ProfilerView().tree;
        if (!item || !tree) return false;
        tree->SelectItem(item);
        // A row shows only when its ancestors are open, so they are opened before the tree scrolls
        // to it.
        for (TreeItem* parent = item->parent; parent; parent = parent->parent)
            parent->expanded = true;
        tree->EnsureSelectionVisible();
        return true;
    });
}
