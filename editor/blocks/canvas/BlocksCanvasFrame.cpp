// One frame of the blocks canvas: background, the add icon at the pointer, comment boxes,
// curves, blocks, the connection preview with its hint word, the tooltip, the resizer and the
// selection band; blocks and curves wholly outside the canvas are skipped.
#include <algorithm>
#include <cmath>

#include "editor/blocks/BlockConnections.h"
#include "editor/blocks/canvas/BlockCanvasFonts.h"
#include "editor/blocks/canvas/BlockDrawing.h"
#include "editor/blocks/canvas/BlockGeometry.h"
#include "editor/blocks/canvas/BlocksCanvas.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"

// The reload comes first because everything below reads the graph, its zoom included. What is
// drawn later lies on top: the blocks and curves, then the preview, the hint and the resizer
// within the canvas's clip, then the child components and the band once that clip is popped.
void BlocksCanvas::Draw() {
    graph.ReloadIfRequested();
    // fontZoom starts at 0, below the zoom range, so the first frame that has a text font loads
    // the fonts; after that only a changed zoom does so here.
    if (fontZoom != graph.zoom && BlockTextFont()) LoadFonts();
    // Must precede DrawFrame and DrawPreview, which both take curve slots: without it the slot
    // count would grow from frame to frame and no mesh would be used again.
    curves.BeginFrame();
    BaseContainer* root = GetRoot();
    const GuiDrawOrigin origin = DrawOrigin();
    if (root) PushClipRect(TRectF{0, 0, rect.width, rect.height});
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), false, false, false);
    DrawFrame();
    if (connecting) DrawPreview();
    if (!hintText.empty()) DrawTooltip();
    resizer.Draw(origin.x, origin.y);
    if (root) root->PopClipRect();
    Container::Draw();
    DrawBand();
}

void BlocksCanvas::DrawFrame() {
    const GuiDrawOrigin origin = DrawOrigin();
    const float zoom = graph.zoom;
    // At zoom 2 and scroll x 30, a mouse point x of 100 puts the icon 170 from the canvas's left
    // edge. Being drawn first, it lies beneath the comment boxes, curves and blocks.
    if (!BlockAtMouse())
        if (SkinManager* skins = GetSkinManager())
            skins->DrawIcon(origin.x + float(mousePoint.x) * zoom - float(graph.scroll.x),
                            origin.y + float(mousePoint.y) * zoom - float(graph.scroll.y), "png/toolbar/add.png",
                            0xFFFFFF);
    // The curves are drawn before the blocks and end at their pins: a label measured at another
    // zoom (as a reload leaves it) is measured again first, or the curves of the frame that
    // follows a reload would start beside the pins.
    for (const auto& owned : graph.blocks) UpdateLabelWidth(*owned, zoom);
    // Run once for comment boxes and once for the rest, so that the curves can go between them.
    // Within a pass, a later entry of graph.blocks covers an earlier one.
    const auto drawBlocks = [&](bool comments) {
        for (const auto& owned : graph.blocks) {
            BlockEditor& block = *owned;
            if ((block.record.kind == BlockComment) != comments) continue;
            const BlockSize size = GetBlockSize(block);
            const float x = float(block.x) * zoom - float(graph.scroll.x);
            const float y = float(block.y) * zoom - float(graph.scroll.y);
            // x and y are screen units from the canvas's corner, while the size is still in canvas
            // units and needs the zoom. A block at x 100, 200 wide, at zoom 0.5 and scroll 200
            // spans -150 to -50 and is skipped.
            if (x + float(size.width) * zoom < 0 || y + float(size.height) * zoom < 0 || x > rect.width || y > rect.height)
                continue;
            // Hover state is refreshed only for blocks that get drawn; a skipped block keeps its
            // last values. Overlapping blocks can all be hovered at once, whereas BlockAtMouse
            // picks a single one.
            block.hovered = mousePoint.x >= block.x && mousePoint.x <= block.x + size.width &&
                            mousePoint.y >= block.y && mousePoint.y <= block.y + size.height;
            block.pressOffset = {mousePoint.x - block.x, mousePoint.y - block.y};
            DrawBlock(block, origin.x + x, origin.y + y, zoom, origin.x + rect.width);
        }
    };
    drawBlocks(true);
    DrawConnections();
    drawBlocks(false);
}

// Walks the output lists only, so a link that the other block also notes among its
// inputConnections is not drawn a second time from there.
void BlocksCanvas::DrawConnections() {
    const GuiDrawOrigin origin = DrawOrigin();
    const float zoom = graph.zoom;
    const float sx = float(graph.scroll.x), sy = float(graph.scroll.y);
    // Takes a point in zoomed units before the scroll, the same units the curves are cached in,
    // and counts the canvas's edges as inside.
    const auto inside = [&](const TPointF& p) {
        return p.x - sx >= 0 && p.x - sx <= rect.width && p.y - sy >= 0 && p.y - sy <= rect.height;
    };
    for (const auto& owned : graph.blocks) {
        const BlockEditor& source = *owned;
        for (const BlockConnection& connection : source.record.outputConnections) {
            const BlockEditor* target = graph.Find(connection.other);
            // A link whose other block is gone, or whose pin number no longer exists on its block,
            // is passed over before GetPinAnchor is asked for that pin.
            if (!target || connection.pin >= source.record.OutputCount()) continue;
            const int32_t peerPin = connection.otherPin;
            // otherPin is a full pin code: inputs count from 0, outputs from 1000. Code 1002 is
            // output 2 and needs a target with at least three outputs.
            const bool toOutput = peerPin >= 1000;
            if (toOutput ? peerPin - 1000 >= target->record.OutputCount() : peerPin >= target->record.InputCount())
                continue;
            // connection.pin is a bare output index, so 1000 is added to make the pin code that
            // GetPinAnchor takes.
            const wxPoint a = GetPinAnchor(source, 1000 + connection.pin);
            const wxPoint b = GetPinAnchor(*target, peerPin);
            const TPointF start{float(source.x + a.x) * zoom, float(source.y + a.y) * zoom};
            const TPointF end{float(target->x + b.x) * zoom, float(target->y + b.y) * zoom};
            // A curve passed over here takes no slot, so the curves after it move to other slots
            // and are built again there.
            if (!inside(start) && !inside(end)) continue;
            curves.Draw(start, end, SwapRedBlue(BlockPinColorRgb(*target, peerPin)), zoom, origin.x - sx, origin.y - sy);
        }
    }
}

// Uses the slot after the frame's connections, so while only the pointer moves, just this one
// curve is built again.
void BlocksCanvas::DrawPreview() {
    BlockEditor* current = graph.currentBlock;
    if (!current) return;
    const GuiDrawOrigin origin = DrawOrigin();
    const float zoom = graph.zoom;
    const float sx = float(graph.scroll.x), sy = float(graph.scroll.y);
    const wxPoint anchor = GetPinAnchor(*current, currentPin);
    const TPointF a{float(current->x + anchor.x) * zoom, float(current->y + anchor.y) * zoom};
    const TPointF m{float(mousePoint.x) * zoom, float(mousePoint.y) * zoom};
    const uint32_t color = SwapRedBlue(BlockPinColorRgb(*current, currentPin));
    // Draw bulges rightward from its first point and arrives from the left at its second. For a
    // dragged input pin the pointer therefore stands in as the output end; for an output pin the
    // pointer is the input end.
    if (currentPin < 1000)
        curves.Draw(m, a, color, zoom, origin.x - sx, origin.y - sy);
    else
        curves.Draw(a, m, color, zoom, origin.x - sx, origin.y - sy);
    BlockEditor* under = BlockAtMouse();
    if (!under || under == current || !font) return;
    // The hit test works in canvas units from the block's own corner, hence the subtraction.
    const int32_t hit = HitTestBlock(*under, mousePoint.x - under->x, mousePoint.y - under->y);
    const BlockPin& dragged = current->record.GetPin(currentPin);
    std::string word;
    // No pin was hit here, only the body or a row. A dragged flow pin still gets a word over a
    // call block; other drags get none.
    if (hit < 0 || hit >= kHitFirstRow) {
        if (dragged.type.kind == PinFlow && (under->record.kind == BlockCall || under->record.kind == BlockCallValue))
            word = "add exec";
    } else if ((hit < 1000) != (currentPin < 1000)) {
        // Reached only when one pin is an input and the other an output. Two pins on the same side
        // leave the word empty, and nothing is written.
        const BlockPin& other = under->record.GetPin(hit);
        const BlockPin& output = currentPin >= 1000 ? dragged : other;
        const BlockPin& input = currentPin >= 1000 ? other : dragged;
        word = actions->CanConnectDirectly(output, input) ? "connect" : FindConversionFunction(output, input) ? "convert" : "incompatible";
    }
    if (word.empty()) return;
    font->textColor = 0xFFFFFF;
    font->DrawText(origin.x + m.x - sx, origin.y + m.y - sy - 20, word, 1, nullptr);
}

void BlocksCanvas::DrawTooltip() {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || !font) return;
    const GuiDrawOrigin origin = DrawOrigin();
    // Inside the canvas: moved left where it would pass the right edge, cut where it is wider.
    const std::string& shown = shownHint.Fit(font, hintText, float(int32_t(rect.width) - 5));
    // The box is 5 wider than its text, the same 5 that was taken off the width given to Fit: on a
    // canvas 400 wide, text of up to 395 gives a box of up to 400.
    const int32_t width = font->GetTextWidth(shown) + 5;
    const float pointerX = origin.x + float(mousePoint.x) * graph.zoom - float(graph.scroll.x) + 15 * GetUiScale();
    // The left edge is applied last and wins over the right one. With the origin at 100, a canvas
    // 400 wide and a box of 120, a pointerX of 450 becomes 380.
    const float x = std::max(origin.x, std::min(pointerX, origin.x + rect.width - float(width)));
    const float y = origin.y + float(mousePoint.y) * graph.zoom - float(graph.scroll.y);
    const TRect box{int32_t(x), int32_t(y), width, font->lineHeight};
    graphics->FillRect(box, 0x222222, 0.9f);
    graphics->DrawRect(box, 0x555555, 0.9f);
    font->textColor = 0xFFFFFF;
    font->DrawText(x, y, shown, 1, nullptr);
}

void BlocksCanvas::DrawBand() {
    GuiGraphics* graphics = GetGuiGraphics();
    // An x of -1 in bandStart means that no band is being dragged.
    if (!graphics || bandStart.x == -1) return;
    const GuiDrawOrigin origin = DrawOrigin();
    const float zoom = graph.zoom;
    // Both corners are kept in canvas units, so the band stays on the same blocks when the view
    // scrolls or zooms. Width and height carry a sign: they are negative when the drag went left
    // or up.
    const TRect band{int32_t(float(bandStart.x) * zoom - float(graph.scroll.x) + origin.x),
                     int32_t(float(bandStart.y) * zoom - float(graph.scroll.y) + origin.y),
                     int32_t(float(bandEnd.x - bandStart.x) * zoom), int32_t(float(bandEnd.y - bandStart.y) * zoom)};
    graphics->FillRect(band, 0xFFFFFF, 0.1f);
    graphics->DrawRect(band, 0xFFFFFF, 1.0f);
}
