/*
 * Puts a small popup over an input's constant and commits what the user enters to the block.
 * OpenBlockInlineEditor picks a choice box or a text box by the request's kind, places it through
 * ScreenRect and gives it a callback made by OnBlock. That callback outlives the call, so it holds
 * the graph's address and the block's object instead of a reference to the block, and the graph
 * must outlive the popup.
 */
#include "editor/blocks/view/BlockInlineEditors.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "editor/blocks/BlockConnectionGestures.h"
#include "editor/blocks/BlockEditActions.h"
#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/BlockEnumChoices.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/blocks/canvas/BlocksCanvas.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/TextBox.h"

namespace {

using Commit = std::function<void(const std::string&)>;

// The one-line box: it closes itself, then commits (unless cancelled).
class InlineTextBox : public TextBox {
public:
    explicit InlineTextBox(Commit commit) : commit(std::move(commit)) { SetSingleLine(); }

    // The three ways out all end in Finish and are consumed here; other events get the normal text
    // box handling.
    bool HandleEvent(Event* event) override {
        if (event->type == kEventKeyDown && event->key == kKeyEscape) {
            Finish(false);
            return true;
        }
        if (event->type == kEventKeyDown && (event->key == kKeyReturn || event->key == kKeyPadEnter)) {
            Finish(true);
            return true;
        }
        if (event->type == kEventFocusLost) {
            Finish(true);
            return true;
        }
        return TextBox::HandleEvent(event);
    }

private:
    void Finish(bool commitText) {
        // Closing the popup can itself cause a focus loss, which would call Finish(true). The flag
        // keeps an Escape a cancel and lets a commit run only once.
        if (finished) return;
        finished = true;
        // Callback and text are copied to locals before the box is closed, so the commit below
        // needs nothing from the box. On a cancel `run` is empty and is skipped.
        const Commit run = commitText ? commit : Commit();
        const std::string text = GetText();
        // The box goes after this event, which it is still handling.
        if (BaseContainer* root = GetRoot()) {
            root->DeleteLater(this);
            root->ClosePopup(this);
        }
        if (run) run(text);
    }

    Commit commit;
    bool finished = false;
};

// The block's input with the change applied, found again by its object: the canvas may have
// been rebuilt since the editor opened.
std::function<void(const std::function<void(BlockEditor&)>&)> OnBlock(BlocksEditor& graph, const BlockEditor& block) {
    BlocksEditor* editor = &graph;
    // Only the object is captured. If Find no longer knows it, the change is dropped without a
    // word.
    const TQelObjRef object = block.object;
    return [editor, object](const std::function<void(BlockEditor&)>& change) {
        if (BlockEditor* found = editor->Find(object)) change(*found);
    };
}

TRectF ScreenRect(BlocksCanvas& canvas, float right, float top, float width, float height) {
    int32_t x = 0, y = 0;
    // `right` is the box's right edge within the canvas: with the canvas at x 100, right 250 and
    // width 80, the box starts at 270.
    canvas.LocalToGlobal(x, y);
    return {float(x) + right - width, float(y) + top, width, height};
}

} // namespace

void OpenBlockInlineEditor(BlocksCanvas& canvas, BlocksEditor& graph, const InlineEditorRequest& request) {
    BaseContainer* root = canvas.GetRoot();
    if (!root || !request.block) return;
    BlockEditor& block = *request.block;
    const int32_t pin = request.pin;
    const auto onBlock = OnBlock(graph, block);
    BlocksEditor* editor = &graph;
    if (request.kind == TypeKind::Enum) {
        // Stays -1 unless InlineEnumItems reports the item in force, and then nothing is
        // preselected.
        int32_t current = -1;
        const auto items = InlineEnumItems(graph, block, pin, current);
        auto* box = new ComboBox;
        for (const auto& [text, value] : items) box->Append(text);
        if (current >= 0) box->SetSelection(current);
        box->Fit();
        box->SetRect(ScreenRect(canvas, request.right, request.top, request.width, box->GetPreferredSize().second));
        // Added after SetSelection, so preselecting the current item can't commit it. `items` is
        // captured by value because the local list ends with this function.
        box->OnSelectionChanged.push_back([items, onBlock, editor, pin](int32_t index) {
            if (index < 0 || size_t(index) >= items.size()) return;
            // The index is a position, not the value: with the values 0, 10 and 20, picking index
            // 2 commits 20.
            const int32_t value = items[size_t(index)].second;
            onBlock([&](BlockEditor& found) { CommitEnumDefault(*editor, found, pin, value); });
        });
        // Removes the box whenever its list closes, also when nothing was chosen.
        box->OnPopupClosed.push_back([box] {
            if (BaseContainer* owner = box->GetRoot()) {
                owner->DeleteLater(box);
                owner->ClosePopup(box);
            }
        });
        root->ShowPopup(box);
        // A made-up press two units inside the box drops its list down at once, sparing the user a
        // second click. It must follow ShowPopup, which puts the box on the root.
        Event press(kEventLeftDown, box);
        press.x = int32_t(box->GetRect().x) + 2;
        press.y = int32_t(box->GetRect().y) + 2;
        box->HandleEvent(&press);
        return;
    }
    // Copied out, since the request is only a reference and the callback runs after this call. Any
    // kind but Int and Float is committed as a string.
    const TypeKind kind = request.kind;
    auto* box = new InlineTextBox([onBlock, editor, pin, kind](const std::string& text) {
        onBlock([&](BlockEditor& found) {
            if (kind == TypeKind::Int)
                CommitIntDefault(*editor, found, pin, text);
            else if (kind == TypeKind::Float)
                CommitFloatDefault(*editor, found, pin, text);
            else
                CommitStringDefault(*editor, found, pin, text);
        });
    });
    // Entries can be null, and an input without a stored default leaves the box empty.
    for (const auto& entry : block.record.defaults)
        if (entry && entry->pin == pin) box->SetText(entry->displayText);
    box->SetRect(ScreenRect(canvas, request.right, request.top, request.width, request.rowHeight));
    root->ShowPopup(box);
    // Fitted in the root, whose skin gives the box its font, frame and height.
    box->Fit();
    // Sets the whole rectangle again after Fit, back to the requested width. The height is the
    // larger one: preferred 26 in a row of 20 gives 26.
    box->SetRect(ScreenRect(canvas, request.right, request.top, request.width,
                            std::max(box->GetPreferredSize().second, request.rowHeight)));
    box->SetFocus();
    TextBox::Caret& caret = box->carets.front();
    // Selects the whole text with the caret at its end, so typing replaces the old value.
    caret.selectionStart = 0;
    caret.position = caret.selectionEnd = box->GetText().size();
}
