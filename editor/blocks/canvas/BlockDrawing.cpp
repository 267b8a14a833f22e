/*
 * Draws a block straight from its record in window pixels, scaling the canvas-unit sizes of
 * GetBlockSize by the zoom. DrawBlock lays down frame, header, selection and error frame first,
 * then pins and texts, so later parts lie over earlier ones. The running offset r ties pins and
 * signature rows to the 30-unit rows that HitTestBlock tests, so the two must change together.
 * Labels and titles are measured with the shared block font, which has to be loaded at the zoom
 * being drawn.
 */
#include "editor/blocks/canvas/BlockDrawing.h"

#include <cmath>
#include <string>

#include "editor/blocks/BlockCompile.h"
#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/canvas/BehaviourPictures.h"
#include "editor/blocks/canvas/BlockCanvasFonts.h"
#include "editor/blocks/canvas/BlockGeometry.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/TextMeasure.h"
#include "script/orvex/compiler/bpType.h"

namespace {

constexpr uint32_t kPanelDark = 0x222222;
constexpr uint32_t kPanelOutline = 0x555555;

float Round(float v) {
    return std::round(v);
}

// The font is shared, so its colour is set before every draw; a missing font or an empty text
// draws nothing.
void Text(GuiFont* font, float x, float y, const std::string& text, uint32_t rgb, TextCache* cache = nullptr) {
    if (!font || text.empty()) return;
    font->textColor = SwapRedBlue(rgb);
    font->DrawText(Round(x), Round(y), text, 1, cache);
}

void Fill(float x, float y, float w, float h, uint32_t rgb, float alpha) {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->FillRect(TRect{int32_t(x), int32_t(y), int32_t(w), int32_t(h)}, SwapRedBlue(rgb), alpha);
}

void Outline(float x, float y, float w, float h, uint32_t rgb, float alpha) {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->DrawRect(TRect{int32_t(x), int32_t(y), int32_t(w), int32_t(h)}, SwapRedBlue(rgb), alpha);
}

GuiPicture* PinPicture(const BlockPin& pin, bool connected) {
    const BehaviourPictures& pictures = GetBehaviourPictures();
    if (pin.type.kind == PinFlow) return (connected ? pictures.execConnected : pictures.exec).get();
    return (connected ? pictures.pin : pictures.pinFree).get();
}

// The signature rows below the outputs, from row offset r on.
void DrawRows(const BlockEditor& block, float x, float y, float r, float zoom, float width) {
    const BlockInfo& record = block.record;
    GuiFont* font = BlockTextFont();
    const auto row = [&](float at, const bpType& type, const std::string& text) {
        Fill(x, y + at, width - 6 * zoom, 30 * zoom, PinTypeColorRgb(type), 0.2f);
        Text(font, x + 8 * zoom, y + at + 7 * zoom, text, 0xFFFFFF);
    };
    switch (record.kind) {
    case BlockEnum:
        row(r, record.elementType, record.funcText);
        break;
    case BlockMethod:
    case BlockFunctionLiteral: {
        const TypeList& arguments = record.classType.typeArgs;
        // Names and argument types run in parallel, and the shorter list ends the rows.
        for (size_t i = 0; i < record.names.size() && i < arguments.size(); ++i, r += 30 * zoom)
            row(r, arguments[i], arguments[i].ToString(false) + " " + record.names[i]);
        break;
    }
    case BlockForeach:
        row(r, record.elementType, record.elementType.ToString(false) + " " + record.funcText);
        break;
    case BlockLocalVariable:
        row(r + 30 * zoom, record.classType, record.classType.ToString(false) + " " + record.funcText);
        break;
    default:
        break;
    }
}

} // namespace

void UpdateLabelWidth(BlockEditor& block, float zoom) {
    const int32_t kind = block.record.kind;
    if (zoom == block.zoomAtRefresh || !block.compactLabel) return;
    if (kind != BlockVariableRead && kind != BlockMemberRead && kind != BlockStaticMemberRead) return;
    GuiFont* font = BlockTextFont();
    const int32_t width = font ? font->GetTextWidth(*block.compactLabel) : 0;
    // The font's pixels are divided by the zoom to get canvas units, then padded: 90 pixels at
    // zoom 0.75 give 120, so the width is 180, or 210 for a member read. GetBlockSize reports it
    // as the width of a block with a non-empty label.
    block.labelWidth = int32_t(float(width) / zoom + (kind == BlockMemberRead ? 90.0f : 60.0f));
    block.zoomAtRefresh = zoom;
}

const std::string& BlockTitle(const BlockEditor& block) {
    const BlockInfo& record = block.record;
    // A title of the block's own wins; otherwise classes and enums show their class text and other
    // kinds their function text.
    if (!block.title.empty()) return block.title;
    return record.kind != BlockClass && record.kind != BlockEnum ? record.funcText : record.classText;
}

namespace {

// The header's room for its title: the block's width less the title's indent on both sides.
int32_t TitleRoom(const BlockEditor& block, float zoom) {
    // At zoom 0.75 a 200-unit block leaves 150 - 18 = 132 pixels.
    return int32_t(float(GetBlockSize(block).width) * zoom - 24 * zoom);
}

const std::string& ShownTitle(BlockEditor& block, float zoom) {
    return block.shownTitle.Fit(BlockTextFont(), BlockTitle(block), float(TitleRoom(block, zoom)));
}

} // namespace

bool IsBlockTitleCut(BlockEditor& block, float zoom) {
    // Fitting comes first, as IsShortened speaks of the last fit, which may have been for another
    // zoom.
    ShownTitle(block, zoom);
    return block.shownTitle.IsShortened();
}

void DrawBlock(BlockEditor& block, float x, float y, float zoom, float right) {
    const BlockInfo& record = block.record;
    const BehaviourPictures& pictures = GetBehaviourPictures();
    const BlockSize size = GetBlockSize(block);
    // Cut to whole pixels, as Fill and Outline cut too: 200 units at zoom 0.5625 make 112, not
    // 112.5.
    const float W = float(int32_t(float(size.width) * zoom)), H = float(int32_t(float(size.height) * zoom));
    const bool compact = block.compactLabel.has_value();
    const float header = float(compact ? 5 : 32) * zoom;
    const float hoverAlpha = block.hovered ? 0.6f : 0.5f;
    GuiFont* font = BlockTextFont();
    GuiFont* symbols = BlockSymbolFont();
    const bool comment = record.kind == BlockComment;
    if (!comment) DrawNineSlice(pictures.frame.get(), kFrameInsets, {x, y, W, H}, hoverAlpha, 0xFFFFFF, zoom);
    const uint32_t C = BlockHeaderColorRgb(block);
    const uint32_t commentColor = uint32_t(record.color) & 0xFFFFFF;
    if (comment) {
        Fill(x - zoom, y - zoom, W - 5 * zoom, H - 5 * zoom, commentColor, 0.2f);
        DrawNineSlice(pictures.selection.get(), kFrameInsets, {x - 6 * zoom, y - 6 * zoom, W + 5 * zoom, H + 5 * zoom},
                      0.5f, commentColor, zoom);
        Text(font, x + 12 * zoom, y + 7 * zoom, record.funcText, 0xFFFFFF);
    } else if (!compact) {
        DrawNineSlice(pictures.header.get(), kHeaderInsets, {x, y, W, 30 * zoom}, hoverAlpha, C, zoom);
        Text(font, x + 12 * zoom, y + 7 * zoom, ShownTitle(block, zoom), 0xFFFFFF, &block.shownTitle.cache);
    }
    // A black header colour, as a block without inputs has unless it is a state, gives a white
    // selection frame.
    if (block.selected)
        DrawNineSlice(pictures.selection.get(), kFrameInsets, {x - 6 * zoom, y - 6 * zoom, W + 5 * zoom, H + 5 * zoom},
                      0.5f, C == 0 ? 0xFFFFFF : C, zoom);
    const auto errors = BlockErrorTable().find(block.object.GetId().id);
    if (errors != BlockErrorTable().end() && !errors->second.empty()) {
        DrawNineSlice(pictures.errorFrame.get(), kFrameInsets, {x, y, W, H}, hoverAlpha, 0xFFFFFF, zoom);
        // Only the first message is shown, cut to the room between the block's left edge and
        // right.
        const std::string& message = errors->second.front();
        Text(font, x, y + H + 10, font ? FitTextToWidth(*font, message, int32_t(right - x)) : message, 0xFFFFFF);
    }
    float r = header;
    for (int32_t i = 0; i < record.InputCount(); ++i, r += 30 * zoom) {
        const BlockPin& pin = record.GetInput(i);
        const bool connected = record.IsInputConnected(i);
        DrawPictureScaled(PinPicture(pin, connected), x + 10 * zoom, y + r + 10 * zoom, 1, PinTypeColorRgb(pin.type),
                          zoom);
        if (!compact) Text(font, x + 30 * zoom, y + r + 7 * zoom, pin.name, 0xFFFFFF);
        // What follows is the default value's box, drawn only beside an open input and only when
        // there is a font to measure it.
        if (connected || !font) continue;
        for (const auto& value : record.defaults) {
            if (value->pin != i) continue;
            const float tw = float(font->GetTextWidth(value->displayText));
            // The box ends at the block's left edge: a text 40 pixels wide at zoom 1 gets a box
            // from x - 50 to x, with the text starting at x - 45.
            Fill(x - tw - 10 * zoom, y + r + 5 * zoom, tw + 10 * zoom, 28 * zoom, kPanelDark, 0.9f);
            Outline(x - tw - 10 * zoom, y + r + 5 * zoom, tw + 10 * zoom, 28 * zoom, kPanelOutline, 0.9f);
            Text(font, x - tw - 5 * zoom, y + r + 10 * zoom, value->displayText, 0xFFFFFF);
            break;
        }
    }
    // Outputs share the rows of the inputs, so the offset starts over. What r holds after this
    // loop is where DrawRows begins: with two outputs, no compact label and zoom 1, 32 + 60 = 92.
    r = header;
    for (int32_t i = 0; i < record.OutputCount(); ++i, r += 30 * zoom) {
        const BlockPin& pin = record.GetOutput(i);
        DrawPictureScaled(PinPicture(pin, record.IsOutputConnected(i)), x + W - 35 * zoom, y + r + 10 * zoom, 1,
                          PinTypeColorRgb(pin.type), zoom);
        // Names are right-aligned and end 45 units before the block's right edge, clear of the pin
        // pictures.
        if (!compact && font)
            Text(font, x + W - 45 * zoom - float(font->GetTextWidth(pin.name)), y + r + 7 * zoom, pin.name, 0xFFFFFF);
    }
    DrawRows(block, x, y, r, zoom, W);
    if (HasAddInputButton(record.kind))
        Text(symbols, x + float(int32_t(W) / 2) - 20 * zoom, y + H - 60 * zoom, "+", C);
    // The test for compact comes first, as a block without a compact label has none to read.
    if (!compact || block.compactLabel->empty()) return;
    // A text label moves 20 units to the right when there are inputs, to clear their pin pictures.
    if (block.textLabel) {
        Text(font, x + 10 * zoom + (record.InputCount() > 0 ? 20 * zoom : 0), y + 10 * zoom, *block.compactLabel,
             0xFFFFFF);
    } else if (symbols) {
        const float width = float(symbols->GetTextWidth(*block.compactLabel));
        Text(symbols, x + float(int32_t(W) / 2) - 0.7f * width, y + float(int32_t(H) / 2) - float(symbols->lineHeight / 2),
             *block.compactLabel, C);
    }
}
