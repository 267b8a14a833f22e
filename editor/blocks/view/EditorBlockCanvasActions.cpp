/*
 * Turns the gestures of a blocks canvas into edits, choosers, dialogs and inline editors. Most
 * methods forward to a free function and add what it needs from here: the root, the shared
 * geometry or a point in canvas coordinates. Popups need the canvas to be on a root, so the
 * choosers are skipped without one. The choosers opened here also get a focus handler that raises
 * the BlockChooserJustClosed flag.
 */
#include "editor/blocks/view/EditorBlockCanvasActions.h"

#include <memory>
#include <string>

#include "editor/blocks/BlockConnectionGestures.h"
#include "editor/blocks/BlockCreation.h"
#include "editor/blocks/BlockEditActions.h"
#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/BlockEnumChoices.h"
#include "editor/blocks/BlockSelectOverlay.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/blocks/canvas/BlockGeometry.h"
#include "editor/blocks/canvas/BlocksCanvas.h"
#include "editor/blocks/dialogs/BlockCreationDialogInstaller.h"
#include "editor/blocks/dialogs/BlockDialogOpener.h"
#include "editor/blocks/view/BlockInlineEditors.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/UiScale.h"

namespace {

const BlockCanvasGeometry& CanvasGeometry() {
    // Built on the first call and shared afterwards. The lambdas capture nothing, so the same
    // object serves every graph and canvas.
    static const BlockCanvasGeometry geometry{
        [](const BlockEditor& block, int32_t pin) { return GetPinAnchor(block, pin); },
        [](const BlockEditor& block, int32_t px, int32_t py) { return HitTestBlock(block, px, py); },
        [](const BlockEditor& block) { return GetBlockSize(block).height; },
    };
    return geometry;
}

// A chooser that closes because the click went elsewhere: that click opens nothing new. One
// already closed (Escape, a pick) loses the focus too, after it left the root's layers.
void IgnoreTheClickThatCloses(BlockSelectOverlay& chooser) {
    BlockSelectOverlay* shown = &chooser;
    // The handler finds the chooser through a plain pointer and acts only while the root still
    // lists it as a layer.
    chooser.AddFocusLossHandler([shown] {
        if (BaseContainer* root = shown->GetRoot(); root && root->HasLayer(shown)) BlockChooserJustClosed() = true;
    });
}

// The type text and name of a signature row: a foreach's value, a local variable's
// signature, or argument j of the signature with name j.
void RowTypeAndName(const BlockEditor& block, int32_t row, std::string& type, std::string& name) {
    // For a row that fits no case both strings are left untouched, so the caller should pass them
    // in empty.
    const BlockInfo& record = block.record;
    if (record.kind == BlockForeach) {
        type = record.elementType.ToString(false);
        name = record.funcText;
    } else if (record.kind == BlockLocalVariable) {
        type = record.classType.ToString(false);
        name = record.funcText;
    } else if (const size_t j = size_t(row - kHitFirstRow);
               row >= kHitFirstRow && j < record.names.size() && j < record.classType.typeArgs.size()) {
        // `j` counts from kHitFirstRow, so the row two below it is argument 2. For a smaller row
        // the subtraction would wrap to a huge index, which is why the row itself is tested too.
        // Both lists are checked because their lengths can differ.
        type = record.classType.typeArgs[j].ToString(false);
        name = record.names[j];
    }
}

} // namespace

EditorBlockCanvasActions::EditorBlockCanvasActions(BlocksCanvas& canvas) : canvas(canvas) {
    // The static's initializer runs once per process, so the dialogs are installed by the first
    // instance and not again by later ones. The comma expression just supplies a value to store.
    static const bool installed = (InstallBlockCreationDialogs(), true);
    (void)installed;
}

bool EditorBlockCanvasActions::CanConnectDirectly(const BlockPin& output, const BlockPin& input) {
    // Every rule other than Direct answers false here, not only those that forbid the connection.
    return ConnectionRuleFor(output, input) == ConnectionRule::Direct;
}

void EditorBlockCanvasActions::OpenBlockChooser(BlocksEditor& graph, wxPoint at) {
    BaseContainer* root = canvas.GetRoot();
    if (!root) return;
    auto* chooser = new BlockSelectOverlay;
    BlocksEditor* editor = &graph;
    // Runs when the user picks, long after this call, so the point is copied and the graph is held
    // by address. The new block lands where the click was, not where the chooser is.
    chooser->AddResultHandler([editor, at](const BlockSelectResult& record) { CreateBlockAt(*editor, at.x, at.y, record); });
    IgnoreTheClickThatCloses(*chooser);
    chooser->Show(root);
    chooser->GetFilterBox().SetFocus();
    // A click beside an input's constant also opens its editor, which takes the focus.
    OpenInlineEditor(graph, at);
}

void EditorBlockCanvasActions::EditBlock(BlocksEditor& graph, BlockEditor& block, int32_t hitCode) {
    OpenBlockDialog(graph, block, hitCode, canvas.GetRoot());
}

// The leading :: in the body is needed: inside the class the plain name finds this method and
// hides the free function.
void EditorBlockCanvasActions::DropConnectionOnBlock(BlocksEditor& graph, BlockEditor& from, int32_t pin,
                                                     BlockEditor& onto, int32_t hitCode) {
    ::DropConnectionOnBlock(graph, CanvasGeometry(), from, pin, onto, hitCode);
}

void EditorBlockCanvasActions::DropConnectionOnCanvas(BlocksEditor& graph, BlockEditor& from, int32_t pin,
                                                      wxPoint at) {
    // False means there is nothing left to choose, so no chooser opens.
    if (!DropConnectionOnEmptyCanvas(graph, from, pin, at.x, at.y)) return;
    BaseContainer* root = canvas.GetRoot();
    if (!root) return;
    // OpenPinChooser can return null, and then there is no chooser to watch.
    if (BlockSelectOverlay* chooser = OpenPinChooser(*root, graph, from, pin, at.x, at.y))
        IgnoreTheClickThatCloses(*chooser);
}

void EditorBlockCanvasActions::DropRow(BlocksEditor& graph, BlockEditor& from, int32_t row, wxPoint at) {
    std::string type, name;
    // A row without an argument yields two empty strings, and these are still passed on to
    // DropSignatureRow.
    RowTypeAndName(from, row, type, name);
    DropSignatureRow(graph, type, name, at.x, at.y);
}

void EditorBlockCanvasActions::ClickBlock(BlocksEditor& graph, BlockEditor& block, wxPoint offset) {
    // The offset is relative to the block, while OpenInlineEditor wants canvas coordinates: a
    // block at (300, 120) clicked at (10, 40) gives (310, 160).
    OpenInlineEditor(graph, {block.x + offset.x, block.y + offset.y});
}

void EditorBlockCanvasActions::DeleteSelected(BlocksEditor& graph) {
    DeleteSelectedBlocks(graph);
}

void EditorBlockCanvasActions::DisconnectPin(BlocksEditor& graph, BlockEditor& block, int32_t pin) {
    DisconnectPinAction(graph, block, pin);
}

void EditorBlockCanvasActions::RemoveLastInput(BlocksEditor& graph, BlockEditor& block) {
    RemoveLastInputAction(graph, block);
}

void EditorBlockCanvasActions::FinishCommentResize(BlocksEditor& graph, BlockEditor& block) {
    ::FinishCommentResize(graph, block.object);
}

// Shared by OpenBlockChooser and ClickBlock, both of which call it for any click. ClickBesideInput
// decides whether the point belongs to an input's constant; without a request, or without a block
// in it, nothing opens.
void EditorBlockCanvasActions::OpenInlineEditor(BlocksEditor& graph, wxPoint at) {
    const std::optional<InlineEditorRequest> request = ClickBesideInput(graph, CanvasGeometry(), at.x, at.y, GetUiScale());
    if (!request || !request->block) return;
    OpenBlockInlineEditor(canvas, graph, *request);
}
