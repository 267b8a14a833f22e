// BlocksCanvas: the blocks canvas on screen. It shows the graph of one block container (its
// BlocksEditor) as boxes with pins joined by curves, and lets the author select (click, Ctrl
// click, band), move, zoom about the pointer, pan (middle drag, Ctrl drag on empty canvas),
// start connections and row drags, delete, copy and paste by mouse and keys. Block geometry is
// in canvas units; a canvas point (x, y) is shown at (x * zoom - scroll x, y * zoom - scroll y)
// from the canvas's top-left corner. Creating, editing and connecting are the actions'
// (BlockCanvasActions).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/blocks/BlocksEditor.h"
#include "editor/blocks/canvas/BlockResizer.h"
#include "editor/blocks/canvas/ConnectionCurves.h"
#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/FittedLine.h"
#include "platform/wxPoint.h"

class BlockCanvasActions;

constexpr float kMinBlockZoom = 0.1f;
constexpr float kMaxBlockZoom = 4.0f;
// A left release on empty canvas nearer than this to the press (canvas units, across) is a click.
constexpr int32_t kBlockClickDistance = 5;

// The zoom one wheel step up or down from the zoom gives, kept within 0.1 to 4.
float StepBlockZoom(float zoom, bool in);
// The scroll that keeps the canvas point under the pointer m (canvas-relative screen units)
// in place when the zoom changes from `from` to `to`.
wxPoint ScrollKeepingPoint(wxPoint scroll, wxPoint m, float from, float to);

class BlocksCanvas : public Container, public CssSkinnedObject {
public:
    BlocksCanvas();
    ~BlocksCanvas() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;

    BlocksEditor& Graph() { return graph; }
    // Null: the default actions, which do nothing.
    void SetActions(BlockCanvasActions* newActions);

    // The block whose rectangle holds the mouse point: other blocks topmost first, then
    // comment boxes.
    BlockEditor* BlockAtMouse();
    // The canvas unit under a canvas-relative screen point.
    wxPoint ToCanvas(int32_t x, int32_t y) const;
    // Wheel zoom about the pointer at m (canvas-relative screen units).
    void ZoomAt(wxPoint m, bool in);

    const ConnectionCurves& Curves() const { return curves; }

    wxPoint mousePoint;
    std::string hintText;
    wxPoint bandStart{-1, -1};
    wxPoint bandEnd{-1, -1};
    wxPoint panStart{-1, -1};
    wxPoint panScroll;
    bool draggingBlocks = false;
    bool connecting = false;
    // The key last pressed with Ctrl held, until its release.
    uint32_t chordKey = 0;
    bool rowDragging = false;
    int32_t currentPin = 0;
    BlockResizer resizer;

private:
    void LoadFonts();
    void StoreView();
    void LeftPress(const Event& event, BlockEditor* block);
    void LeftRelease(BlockEditor* block);
    void ClickRelease(const Event& event, BlockEditor* block);
    void MouseMove();
    void KeyRelease(const Event& event);
    void DoubleClick(BlockEditor* block);
    void PopupBlockMenu(BlockEditor* block);
    void StartCommentResize(BlockEditor& block);

    void DrawFrame();
    void DrawConnections();
    void DrawPreview();
    void DrawTooltip();
    void DrawBand();

    BlocksEditor graph;
    BlockCanvasActions* actions;
    ConnectionCurves curves;
    FittedLine shownHint; // the hint as the canvas's width shows it
    float fontZoom = 0;  // the zoom the fonts were last loaded at
    wxPoint pointer;     // the last mouse position, canvas-relative screen units
};

// Set by the block chooser when it closed because it lost the focus; the canvas then ignores
// the click that closed it.
bool& BlockChooserJustClosed();
