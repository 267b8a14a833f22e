// What a released connection drag, signature row drag or plain click does to the block graph:
// the rules by which two pins connect (directly or through a conversion block), the switch of
// a call to its statement form when an execution connection is dropped on its body, the getter
// and setter made from a field's member links, the variable read made from a signature row,
// and which inline constant editor a click beside an unconnected input opens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/wxPoint.h"
#include "script/orvex/compiler/bpType.h"

class BaseContainer;
class BlockEditor;
class BlockSelectOverlay;
class BlocksEditor;
class FunctionDef;
struct BlockPin;

// The canvas's geometry of a block, in canvas units relative to its position.
struct BlockCanvasGeometry {
    std::function<wxPoint(const BlockEditor&, int32_t pin)> pinAnchor;
    // The hit code at the press offset (px, py).
    std::function<int32_t(const BlockEditor&, int32_t px, int32_t py)> hitTest;
    std::function<int32_t(const BlockEditor&)> height;
};

enum class ConnectionRule { None, Direct, Conversion };
// From an output pin to an input pin; conversion (when given) receives the function that the
// conversion block calls.
ConnectionRule ConnectionRuleFor(const BlockPin& output, const BlockPin& input, FunctionDef** conversion = nullptr);

// A connection from the current block's pin released over another block at hit code `hit`.
void DropConnectionOnBlock(BlocksEditor& canvas, const BlockCanvasGeometry& geometry, BlockEditor& current,
                           int32_t currentPin, BlockEditor& target, int32_t hit);
// A connection released over no block at (x, y): a field's member link makes its getter or
// setter at once (false); otherwise true, and the pin chooser is to open (OpenPinChooser).
bool DropConnectionOnEmptyCanvas(BlocksEditor& canvas, BlockEditor& current, int32_t currentPin, int32_t x, int32_t y);
// The chooser for the pin as a non-modal layer of the root with its filter box focused; a pick
// creates the block at (x, y) and connects it to the pin.
BlockSelectOverlay* OpenPinChooser(BaseContainer& root, BlocksEditor& canvas, BlockEditor& current, int32_t currentPin,
                                   int32_t x, int32_t y);
// A signature row dropped on empty canvas: a variable read of the row's type and name.
void DropSignatureRow(BlocksEditor& canvas, const std::string& rowType, const std::string& rowName, int32_t x, int32_t y);

// The inline editor a plain click at (x, y) opens beside an unconnected input with a default.
struct InlineEditorRequest {
    BlockEditor* block = nullptr;
    int32_t pin = 0;
    TypeKind kind = TypeKind::Void; // int, float and string: a text box; enum: a choice box
    float width = 0;                // screen units (the choice box's is scaled by the UI scale)
    float right = 0;                // the editor's right edge and top, canvas-relative screen units
    float top = 0;
    float rowHeight = 0;            // the input's row on screen: an empty box still covers it
};
// A bool constant flips at once (one undo step) and opens nothing.
std::optional<InlineEditorRequest> ClickBesideInput(BlocksEditor& canvas, const BlockCanvasGeometry& geometry,
                                                    int32_t x, int32_t y, float uiScale);
