// BlockSelectOverlay: the "Add Block" chooser: a filter box above the tree of the block
// catalogue. A double click on an entry hands its record to the result handlers and closes
// the chooser; a right click on a call entry offers its delegate and pointer forms. The records
// point into the class tables, so a rebuild of the block symbols closes the chooser before
// anything stale can be picked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/blocks/BlockChooserCatalogue.h"
#include "gui/widgets/Dialog.h"

class Menu;
class TextBox;
class TreeView;
struct TreeItem;

class BlockSelectOverlay : public Dialog {
public:
    using ResultHandler = std::function<void(const BlockSelectResult&)>;

    // Every entry is offered.
    BlockSelectOverlay();
    // Only the entries that fit the pin the connection was dragged from.
    // contextBases: the bases that the class block of contextClassName lists.
    BlockSelectOverlay(bool fromOutput, const bpType& pinType, const std::string& contextClassName,
                       bool fromStateBlock, TypeList contextBases = {});
    ~BlockSelectOverlay() override;

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return BlockSelectOverlay::HandleEvent(event); }
    void Draw() override;

    void AddResultHandler(ResultHandler handler) { resultHandlers.push_back(std::move(handler)); }
    // Run when the chooser closes because it lost the focus (a click elsewhere).
    void AddFocusLossHandler(std::function<void()> handler) { focusLossHandlers.push_back(std::move(handler)); }
    void FillBlockTree();
    // Double click: the selected entry's record to every handler, then the chooser closes.
    bool PickEntry();
    // Right button released over an item (or none).
    bool ShowEntryMenu(TreeItem* item);
    // Closes unless an entry's menu is open; a menu choice closes once the menu is gone.
    void Dismiss();

    TreeView& GetTree() const { return *tree; }
    TextBox& GetFilterBox() const { return *filter; }
    const std::vector<std::unique_ptr<BlockSelectResult>>& GetResults() const { return results; }
    bool IsMenuOpen() const { return menuOpen; }
    Menu* GetOpenMenu() const { return openMenu; }

private:
    void BuildBlockChooser();
    void Deliver(const BlockSelectResult& record);
    // The block symbols were rebuilt since the tree was filled.
    bool IsStale() const;

    BlockChooserContext context;
    std::vector<std::unique_ptr<BlockSelectResult>> results;
    std::vector<ResultHandler> resultHandlers;
    std::vector<std::function<void()>> focusLossHandlers;
    TreeView* tree;
    TextBox* filter;
    uint64_t symbolsGeneration = 0;
    Menu* openMenu = nullptr;
    bool menuOpen = false;
    bool closeWhenMenuCloses = false;
    bool closed = false;
};
