/*
 * Turns mouse, wheel and key events into selecting, dragging, connecting, panning, zooming and
 * menu commands. HandleEvent deals with zoom, keys and panning before it passes mouse events to
 * the press, move and release handlers. A gesture lives in members between events: panStart and
 * bandStart, where an x of -1 means none, and the flags draggingBlocks, connecting and
 * rowDragging, with graph.currentBlock and currentPin as the origin. LeftPress sets them; the
 * releases hand results to the actions and clear the flags. Scroll is in window pixels, block
 * positions in canvas units, and ToCanvas converts.
 */
#include "editor/blocks/canvas/BlocksCanvas.h"

#include <algorithm>
#include <cmath>

#include "data/game/GameXmlIds.h"
#include "editor/blocks/BlockCompile.h"
#include "editor/blocks/BlockConnections.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/BlockWriteGroup.h"
#include "editor/blocks/canvas/BlockCanvasActions.h"
#include "editor/blocks/canvas/BlockCanvasFonts.h"
#include "editor/blocks/canvas/BlockDrawing.h"
#include "editor/blocks/canvas/BlockGeometry.h"
#include "editor/controls/ConfirmDelete.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/editorwidgets/Menu.h"
#include "script/orvex/compiler/bpType.h"

namespace {

// Stands in when no actions are set, so the actions pointer is never null and calls need no check.
BlockCanvasActions& NoActions() {
    static BlockCanvasActions none;
    return none;
}

bool Contains(const BlockEditor& block, wxPoint point) {
    const BlockSize size = GetBlockSize(block);
    return point.x >= block.x && point.x <= block.x + size.width && point.y >= block.y &&
           point.y <= block.y + size.height;
}

// The two points may be any opposite corners of the band, and a block counts as soon as it shares
// an edge with it; it need not lie inside.
bool Touches(const BlockEditor& block, wxPoint a, wxPoint b) {
    const BlockSize size = GetBlockSize(block);
    const int32_t left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int32_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    return block.x <= right && block.x + size.width >= left && block.y <= bottom && block.y + size.height >= top;
}

bool IsPinCode(int32_t code) {
    return code >= 0 && code < kHitFirstRow;
}

} // namespace

// One flag for all canvases. While it is set, the next click on empty canvas is swallowed and
// clears it, so that click does not open the chooser again.
bool& BlockChooserJustClosed() {
    static bool closed = false;
    return closed;
}

// From 1, a step out gives 0.75 and a step in from there returns to 1. At a limit the clamp
// shortens the step, so the way back may pass other values.
float StepBlockZoom(float zoom, bool in) {
    return std::clamp(in ? zoom / 0.75f : zoom * 0.75f, kMinBlockZoom, kMaxBlockZoom);
}

// Scroll is in window pixels, so it changes with the zoom. With scroll 100, pointer 50 and a step
// from 1 to 0.75, the new scroll is 0.75 * 150 - 50 = 62.5, cut to 62, and canvas point 150 stays
// under the pointer to within a pixel.
wxPoint ScrollKeepingPoint(wxPoint scroll, wxPoint m, float from, float to) {
    const float k = to / from;
    return {int32_t(k * float(scroll.x + m.x) - float(m.x)), int32_t(k * float(scroll.y + m.y) - float(m.y))};
}

BlocksCanvas::BlocksCanvas() : Container("blocks"), actions(&NoActions()) {
    component = this;
    resizer.owner = this;
    EnableDoubleClick();
}

BlocksCanvas::~BlocksCanvas() = default;

void BlocksCanvas::SetActions(BlockCanvasActions* newActions) {
    actions = newActions ? newActions : &NoActions();
}

void BlocksCanvas::Layout() {
    if (GuiFont* font = BlockTextFont(); font && !font->loaded) LoadFonts();
    Container::Layout();
}

void BlocksCanvas::LoadFonts() {
    const SkinManager* manager = GetSkinManager();
    ApplySkin();
    LoadBlockFonts(SkinFontPath(manager ? manager->GetSkinDirectory() : "", currentFace.fontFamily), graph.zoom);
    fontZoom = graph.zoom;
}

// Window pixel 50 with scroll 100 at zoom 0.75 is canvas unit 150 / 0.75 = 200.
wxPoint BlocksCanvas::ToCanvas(int32_t x, int32_t y) const {
    return {int32_t(float(graph.scroll.x + x) / graph.zoom), int32_t(float(graph.scroll.y + y) / graph.zoom)};
}

BlockEditor* BlocksCanvas::BlockAtMouse() {
    // Blocks lying on a comment box win over it, whatever their order; within each pass the later
    // block in the list wins.
    for (bool comments : {false, true})
        for (auto it = graph.blocks.rbegin(); it != graph.blocks.rend(); ++it) {
            BlockEditor& block = **it;
            if ((block.record.kind == BlockComment) == comments && Contains(block, mousePoint)) return &block;
        }
    return nullptr;
}

void BlocksCanvas::StoreView() {
    if (graph.container.IsEmpty()) return;
    graph.container.SetPoint(XmlId::VBlockContainerPos, graph.scroll, 2);
    graph.container.SetFloat(XmlId::VBlockContainerZoom, graph.zoom, 2);
}

void BlocksCanvas::ZoomAt(wxPoint m, bool in) {
    const float to = StepBlockZoom(graph.zoom, in);
    // The scroll needs the old zoom and LoadFonts the new one, so the order of these steps
    // matters.
    graph.scroll = ScrollKeepingPoint(graph.scroll, m, graph.zoom, to);
    graph.zoom = to;
    StoreView();
    LoadFonts();
}

bool BlocksCanvas::HandleEvent(Event* event) {
    // The resize frame lies over its comment box, so a press on it must not reach LeftPress and
    // drag the box instead.
    if (resizer.HandleEvent(*event)) return true;
    // Wheel events come with the window's pointer position; moves and buttons with the canvas's.
    if (event->IsMouseMove() || event->IsButtonEvent()) pointer = {event->x, event->y};
    if (event->type == kEventWheelUp || event->type == kEventWheelDown)
        ZoomAt(pointer, event->type == kEventWheelUp);
    // A quick chord lets Ctrl go before the letter: the letter's press says it was a chord.
    if (event->type == kEventKeyDown && event->key != kKeyLeftControl && event->key != kKeyRightControl)
        chordKey = event->control ? event->key : 0;
    if (event->type == kEventKeyUp) KeyRelease(*event);
    // Found at mousePoint as the previous event left it; the cases below update mousePoint
    // afterwards.
    BlockEditor* block = BlockAtMouse();
    const bool panning = panStart.x != -1;
    // Panning starts only off the blocks, as Ctrl with a click on a block toggles its selection.
    if (!panning && !block &&
        (event->type == kEventMiddleDown || (event->type == kEventLeftDown && event->control))) {
        panStart = {event->x, event->y};
        panScroll = graph.scroll;
        CaptureMouse();
        return true;
    }
    if (panning) {
        if (event->type == kEventMouseMove) {
            // The content follows the pointer: pressed at 200 with scroll 100 and moved to 150,
            // the scroll becomes 150.
            graph.scroll = {panScroll.x + panStart.x - event->x, panScroll.y + panStart.y - event->y};
        } else if (event->type == kEventLeftUp || event->type == kEventMiddleUp) {
            panStart = {-1, -1};
            StoreView();
            ReleaseMouse();
        }
        return true;
    }
    if (graph.container.IsEmpty() || !event->IsMouseEvent()) return true;
    const wxPoint at = ToCanvas(event->x, event->y);
    switch (event->type) {
    case kEventMouseMove:
        mousePoint = at;
        MouseMove();
        break;
    case kEventLeftDown:
        mousePoint = at;
        LeftPress(*event, block);
        break;
    case kEventDoubleClick:
        mousePoint = at;
        // On empty canvas a second click soon after the first is a click of its own: the one
        // after the click that closed the chooser opens it again.
        if (!block) {
            event->type = kEventLeftUp;
            return HandleEvent(event);
        }
        DoubleClick(block);
        break;
    case kEventRightUp:
        mousePoint = at;
        ClickRelease(*event, block);
        break;
    case kEventLeftUp: {
        mousePoint = at;
        const bool band = bandStart.x != -1;
        // A press on empty canvas that moved less than kBlockClickDistance along x is still a
        // click. A click on a block goes on to LeftRelease as well, which ends the block drag that
        // the press began.
        const bool click = !connecting && !rowDragging && (!band || std::abs(at.x - bandStart.x) < kBlockClickDistance);
        if (click) ClickRelease(*event, block);
        if (!click || block) LeftRelease(block);
        else ReleaseMouse();
        break;
    }
    default:
        break;
    }
    return true;
}

void BlocksCanvas::MouseMove() {
    if (bandStart.x != -1) {
        bandEnd = mousePoint;
        // Worked out afresh at each move, so a block that the band leaves is deselected again.
        for (const auto& block : graph.blocks) block->selected = Touches(*block, bandStart, mousePoint);
        return;
    }
    hintText.clear();
    if (draggingBlocks) {
        // The offsets taken at the press keep the selected blocks' distances and stop them from
        // jumping to the pointer.
        for (BlockEditor* block : graph.Selected()) {
            block->x = mousePoint.x - block->dragOffset.x;
            block->y = mousePoint.y - block->dragOffset.y;
        }
        return;
    }
    BlockEditor* block = BlockAtMouse();
    if (!block) return;
    const int32_t hit = HitTestBlock(*block, block->pressOffset.x, block->pressOffset.y);
    if (IsPinCode(hit)) {
        const BlockPin& pin = block->record.GetPin(hit);
        hintText = pin.type.ToString(false) + " " + pin.name;
        return;
    }
    // What the block shows cut, whole: its compile message, else its title.
    const auto errors = BlockErrorTable().find(block->object.GetId().id);
    if (errors != BlockErrorTable().end() && !errors->second.empty())
        hintText = errors->second.front();
    else if (hit == kHitBody && block->pressOffset.y <= BlockHeaderHeight(*block) && IsBlockTitleCut(*block, graph.zoom))
        hintText = BlockTitle(*block);
}

void BlocksCanvas::LeftPress(const Event& event, BlockEditor* block) {
    if (!block) {
        CaptureMouse();
        resizer.Off();
        bandStart = bandEnd = mousePoint;
        return;
    }
    // A plain press on a block already selected keeps the whole selection, so that the group can
    // be dragged.
    if (event.control) {
        block->selected = !block->selected;
    } else if (!block->selected) {
        for (const auto& other : graph.blocks) other->selected = false;
        block->selected = true;
    }
    block->pressOffset = {mousePoint.x - block->x, mousePoint.y - block->y};
    const int32_t hit = HitTestBlock(*block, block->pressOffset.x, block->pressOffset.y);
    // Remembered as the origin for the release, when the pointer may be over another block.
    graph.currentBlock = block;
    currentPin = hit;
    if (hit == kHitBody) {
        draggingBlocks = true;
        for (BlockEditor* selected : graph.Selected())
            selected->dragOffset = {mousePoint.x - selected->x, mousePoint.y - selected->y};
    } else if (hit == kHitAddInput) {
        BlockWriteGroup group;
        block->record.count += 1;
        block->record.BuildPins();
        WriteBackBlock(*block);
    } else if (IsPinCode(hit)) {
        connecting = true;
    } else if (hit >= kHitFirstRow) {
        rowDragging = true;
    }
    // With the mouse captured, the release arrives even outside the canvas; otherwise the drag
    // flags could stay set.
    CaptureMouse();
}

void BlocksCanvas::ClickRelease(const Event& event, BlockEditor* block) {
    if (event.type == kEventLeftUp && !block) {
        resizer.Off();
        ReleaseMouse();
        bandStart = bandEnd = {-1, -1};
        if (BlockChooserJustClosed()) {
            BlockChooserJustClosed() = false;
            return;
        }
        for (const auto& other : graph.blocks) other->selected = false;
        actions->OpenBlockChooser(graph, mousePoint);
        return;
    }
    if (event.type == kEventRightUp) {
        // A right click on a selected block keeps the selection, so the menu can act on all of it;
        // an unselected block becomes the only selected one.
        if (block && !block->selected) {
            for (const auto& other : graph.blocks) other->selected = false;
            block->selected = true;
            resizer.Off();
        }
        PopupBlockMenu(block);
    }
    BlockChooserJustClosed() = false;
}

void BlocksCanvas::LeftRelease(BlockEditor* block) {
    if (bandStart.x != -1) {
        bandStart = bandEnd = {-1, -1};
        ReleaseMouse();
        return;
    }
    // A connection let go on the block it came from matches no branch below and is simply dropped.
    BlockEditor* current = graph.currentBlock;
    if (rowDragging && current) {
        rowDragging = false;
        actions->DropRow(graph, *current, currentPin, mousePoint);
    } else if (connecting && current && block && block != current) {
        block->pressOffset = {mousePoint.x - block->x, mousePoint.y - block->y};
        actions->DropConnectionOnBlock(graph, *current, currentPin, *block,
                                       HitTestBlock(*block, block->pressOffset.x, block->pressOffset.y));
    } else if (connecting && current && !block) {
        actions->DropConnectionOnCanvas(graph, *current, currentPin, mousePoint);
    } else if (draggingBlocks) {
        // A click on a header moves nothing and leaves no undo step.
        BlockWriteGroup group;
        for (BlockEditor* selected : graph.Selected())
            if (selected->object.GetPoint(XmlId::BlockPosition) != wxPoint(selected->x, selected->y))
                ExecSetValuePoint(selected->object, XmlId::BlockPosition, {selected->x, selected->y}, 0, u"");
        graph.currentBlock = nullptr;
    } else if (!connecting && block) {
        actions->ClickBlock(graph, *block, block->pressOffset);
    }
    if (block) {
        // Off clears the old handlers. StartCommentResize only adds to them, so without this they
        // would pile up with each click.
        resizer.Off();
        if (block->record.kind == BlockComment && graph.Selected().size() == 1) StartCommentResize(*block);
    }
    draggingBlocks = connecting = rowDragging = false;
    ReleaseMouse();
}

void BlocksCanvas::KeyRelease(const Event& event) {
    // Read before chordKey is cleared, so a letter released after Ctrl still counts.
    const bool chord = event.control || event.key == chordKey;
    if (event.key == chordKey) chordKey = 0;
    if (event.key == kKeyDelete) {
        ConfirmDelete(this, [this] { actions->DeleteSelected(graph); });
    } else if (chord && event.key == kKeyA + 2) {
        CopySelectedBlocks(graph);
    } else if (chord && event.key == kKeyA + 21) {
        // The paste lands 300 pixels in from the canvas's top-left corner, which is canvas unit
        // 400 at zoom 0.75 without scroll.
        PasteBlocks(graph, int32_t(float(graph.scroll.x + 300) / graph.zoom),
                    int32_t(float(graph.scroll.y + 300) / graph.zoom));
    }
}

void BlocksCanvas::DoubleClick(BlockEditor* block) {
    if (!block) return;
    block->pressOffset = {mousePoint.x - block->x, mousePoint.y - block->y};
    const int32_t hit = HitTestBlock(*block, block->pressOffset.x, block->pressOffset.y);
    const int32_t kind = block->record.kind;
    bool opens = false;
    switch (kind) {
    case BlockClass:
    case BlockEnum:
    case BlockFunctionDeclaration:
    case BlockField:
    case BlockVariable:
    case BlockState:
        opens = hit == kHitBody;
        break;
    case BlockMethod: {
        const BlockEditor* peer = graph.FindInputPeer(*block, 0);
        opens = hit == kHitBody && (!peer || peer->record.kind != BlockField);
        break;
    }
    case BlockComment:
        resizer.Off();
        opens = true;
        break;
    case BlockForeach:
    case BlockLocalVariable:
        opens = hit == kHitFirstRow + 1;
        break;
    default:
        break;
    }
    if (!opens) return;
    // Any drag and capture end before the dialog opens, so that none is left running behind it.
    draggingBlocks = false;
    graph.currentBlock = nullptr;
    ReleaseMouse();
    actions->EditBlock(graph, *block, hit);
}

void BlocksCanvas::PopupBlockMenu(BlockEditor* block) {
    BaseContainer* root = GetRoot();
    if (!root) return;
    auto* menu = new Menu("", "", 0);
    const auto add = [menu](const char* key, std::function<void()> action) {
        const std::string text = GetLanguageText(key);
        menu->GetItemCallbacks(menu->AddItem(text, text)).push_back(std::move(action));
    };
    // Copied, since mousePoint can move on while the menu is open and the paste belongs where the
    // menu was opened.
    const wxPoint at = mousePoint;
    if (block) {
        const int32_t pin = HitTestBlock(*block, block->pressOffset.x, block->pressOffset.y);
        const bool connected = IsPinCode(pin) && (pin < 1000 ? block->record.IsInputConnected(pin)
                                                             : block->record.IsOutputConnected(pin - 1000));
        if (connected) add("BlockDisconnect", [this, block, pin] { actions->DisconnectPin(graph, *block, pin); });
        add("BlockClear", [this] { DisconnectSelected(graph); });
        add("Delete", [this] { ConfirmDelete(this, [this] { actions->DeleteSelected(graph); }); });
        add("Copy", [this] { CopySelectedBlocks(graph); });
    }
    add("Paste", [this, at] { PasteBlocks(graph, at.x, at.y); });
    // These are the kinds of HasAddInputButton; with a count of 1 the entry is left out.
    if (block && block->record.count > 1 &&
        (block->record.kind == BlockSwitch || block->record.kind == BlockClass || block->record.kind == BlockStringJoin ||
         block->record.kind == BlockMakeArray || block->record.kind == BlockMakeMap || block->record.kind == BlockState))
        add("BlockRemoveLastInput", [this, block] { actions->RemoveLastInput(graph, *block); });
    root->PopupMenu(menu);
}

void BlocksCanvas::StartCommentResize(BlockEditor& block) {
    // The handlers keep the object, not the block, and look it up each time: a block no longer in
    // the graph gives an empty rectangle or no action instead of a dangling reference.
    const TQelObjRef object = block.object;
    resizer.active = true;
    // Goes from canvas units to window pixels, and the change handler goes back: x 100 at zoom
    // 0.75 with scroll 25 gives 50, and (25 + 50) / 0.75 gives 100 again.
    resizer.source = [this, object] {
        const BlockEditor* shown = graph.Find(object);
        if (!shown) return TRectF{};
        const BlockSize size = GetBlockSize(*shown);
        const float z = graph.zoom;
        return TRectF{float(shown->x) * z - float(graph.scroll.x), float(shown->y) * z - float(graph.scroll.y),
                      float(size.width) * z, float(size.height) * z};
    };
    resizer.changeHandlers.push_back([this, object](const TRectF& r) {
        BlockEditor* shown = graph.Find(object);
        if (!shown) return;
        shown->x = int32_t((float(graph.scroll.x) + r.x) / graph.zoom);
        shown->y = int32_t((float(graph.scroll.y) + r.y) / graph.zoom);
        // Sizes round up: 100 pixels at zoom 0.75 are 133.3 units, stored as 134.
        shown->record.width = int32_t(std::ceil(r.width / graph.zoom));
        shown->record.height = int32_t(std::ceil(r.height / graph.zoom));
    });
    resizer.finishHandlers.push_back([this, object] {
        if (BlockEditor* shown = graph.Find(object)) actions->FinishCommentResize(graph, *shown);
    });
}
