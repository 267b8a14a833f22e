/*
 * Runs a dialog that fills a tree with block entries, refills it when the filter text changes and
 * hands a copy of the picked record to its handlers. The tree items carry raw pointers to records
 * that refer to the compiler's tables, so events, drawing and picking first compare the stored
 * symbol generation with the current one. Closing goes through Dismiss, which waits while an
 * entry's menu is open and is finished by that menu's destroy listener. The flags menuOpen,
 * closeWhenMenuCloses and closed carry this state between the callbacks.
 */
#include "editor/blocks/BlockSelectOverlay.h"

#include "editor/blocks/BlockSymbols.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "platform/Event.h"

namespace {

// The first entry with a record, depth first.
TreeItem* FirstEntry(TreeItem* item) {
    for (TreeItem* child : item->children) {
        if (child->userData) return child;
        if (TreeItem* found = FirstEntry(child)) return found;
    }
    return nullptr;
}

} // namespace

BlockSelectOverlay::BlockSelectOverlay() : Dialog(GetLanguageText("BlockChooserTitle")), tree(new TreeView), filter(new TextBox) {
    BuildBlockChooser();
}

BlockSelectOverlay::BlockSelectOverlay(bool fromOutput, const bpType& pinType, const std::string& contextClassName,
                                       bool fromStateBlock, TypeList contextBases)
    : Dialog(GetLanguageText("BlockChooserTitle")), tree(new TreeView), filter(new TextBox) {
    context.fromOutput = fromOutput;
    context.pinType = pinType;
    context.contextClassName = contextClassName;
    context.contextBases = std::move(contextBases);
    context.fromStateBlock = fromStateBlock;
    context.hasPinContext = true;
    BuildBlockChooser();
}

// The menu's destroy listener captures this object and writes its members, so it has to go when
// the menu would outlive the chooser.
BlockSelectOverlay::~BlockSelectOverlay() {
    // Only a closing window deletes the chooser under its open menu.
    if (menuOpen && openMenu) openMenu->destroyListeners.clear();
}

void BlockSelectOverlay::BuildBlockChooser() {
    const BaseContainer* root = GetCurrentRoot();
    SetScaledRect({0, 0, 800, 0});
    TRectF area = GetRect();
    // The height is 90 percent of the root container's, for example 720 for a root 800 high, and 0
    // without a root.
    area.height = root ? 0.9f * root->GetRect().height : 0.0f;
    SetRect(area);
    auto* content = new AlignSizer;
    content->vertical = 1;
    SetContentSizer(content);
    content->Add(filter);
    auto* pane = new ScrollPane(tree);
    content->Add(pane);
    FillBlockTree();
    filter->textChangedCallbacks.push_back([this] { FillBlockTree(); });
    tree->EnableRename(false);
    tree->Bind(kEventDoubleClick, [this](Event*) { return PickEntry(); });
    tree->OnContextMenu.push_back([this](TreeItem* item) { ShowEntryMenu(item); });
}

void BlockSelectOverlay::FillBlockTree() {
    ::FillBlockTree(*tree, context, filter->GetText(), results);
    // Recorded with each fill, so a later difference means the tables were freed after these
    // records were made.
    symbolsGeneration = BlockSymbolsGeneration();
}

bool BlockSelectOverlay::IsStale() const {
    return symbolsGeneration != BlockSymbolsGeneration();
}

bool BlockSelectOverlay::HandleEvent(Event* event) {
    // Tested before anything else, so that no event reaches tree items whose records point into
    // freed tables.
    if (IsStale()) {
        Dismiss();
        return true;
    }
    // While the entry menu is open a focus loss does not close the chooser, as the menu still
    // calls back into it.
    if (event->type == kEventFocusLost && !menuOpen) {
        // The loop runs over a copy because a handler that adds another one would invalidate
        // iterators of the member list.
        const auto handlers = focusLossHandlers;
        for (const auto& handler : handlers) handler();
        Dismiss();
        return true;
    }
    // Enter picks the selected entry, or else the first one the filter left.
    if (event->type == kEventKeyDown && (event->key == kKeyReturn || event->key == kKeyPadEnter) && !menuOpen) {
        const TreeItem* selected = tree->GetSelection();
        if (!selected || !selected->userData)
            if (TreeItem* first = FirstEntry(tree->GetRootItem())) tree->SelectItem(first);
        return PickEntry();
    }
    return Dialog::HandleEvent(event);
}

void BlockSelectOverlay::Draw() {
    // Symbols can be rebuilt without an event arriving here, so drawing checks as well.
    if (IsStale()) Dismiss();
    Dialog::Draw();
}

void BlockSelectOverlay::Deliver(const BlockSelectResult& record) {
    const auto handlers = resultHandlers;
    for (const ResultHandler& handler : handlers) handler(record);
}

bool BlockSelectOverlay::PickEntry() {
    if (IsStale()) {
        Dismiss();
        return true;
    }
    const TreeItem* item = tree->GetSelection();
    // Returns true even when there is nothing to pick, so the double click counts as handled.
    if (closed || menuOpen || !item || !item->userData) return true;
    // A handler may rebuild the symbols and so the tables the record points into: it works on
    // a copy, and the chooser is gone before anything else can pick.
    const BlockSelectResult record = *static_cast<const BlockSelectResult*>(item->userData);
    Deliver(record);
    Dismiss();
    return true;
}

bool BlockSelectOverlay::ShowEntryMenu(TreeItem* item) {
    if (closed || !item || !item->userData) return true;
    const BlockSelectResult record = *static_cast<const BlockSelectResult*>(item->userData);
    if (record.kind != 14) return true;
    BaseContainer* root = GetRoot();
    if (!root) return true;
    auto* menu = new Menu("", "", 0);
    // Each entry holds its own copy: the tree may be refilled before the menu is gone. The copy
    // is only good while the symbols it was made from stand.
    const uint64_t madeFrom = symbolsGeneration;
    const auto add = [&](const char* key, int32_t kind) {
        BlockSelectResult copy = record;
        copy.kind = kind;
        menu->GetItemCallbacks(menu->AddItem(GetLanguageText(key), "")).push_back([this, copy, madeFrom] {
            // A choice does nothing once the chooser has closed or the tables have been freed
            // since the menu was made.
            if (closed || madeFrom != BlockSymbolsGeneration()) return;
            Deliver(copy);
            // The menu still exists at this point, so the choice only asks for closing and the
            // destroy listener below carries it out.
            closeWhenMenuCloses = true;
        });
    };
    add("BlockGetDelegate", 6);
    add("BlockGetPointer", 7);
    menu->destroyListeners.push_back([this](Menu*) {
        // Must be cleared before Dismiss, which would otherwise only postpone the closing again.
        menuOpen = false;
        openMenu = nullptr;
        if (closeWhenMenuCloses) Dismiss();
    });
    // Set before the popup, so that a focus loss raised while the menu opens already finds
    // menuOpen true.
    menuOpen = true;
    openMenu = menu;
    root->PopupMenu(menu);
    return true;
}

void BlockSelectOverlay::Dismiss() {
    if (closed) return;
    if (menuOpen) {
        closeWhenMenuCloses = true;
        return;
    }
    // Set before Close, so that a nested call to Dismiss returns at once and the dialog is closed
    // only once.
    closed = true;
    Close(0);
}
