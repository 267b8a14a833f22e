/*
 * Keeps the canvas's block records in step with the stored container. A change arrives through the
 * container link in ContainerChanged, which either loads at once or sets reloadRequested for
 * ReloadIfRequested to act on later; both ways end in LoadContainer. The vector blocks owns the
 * records, while index, currentBlock and the pointers from Find and Selected merely refer to them,
 * so a caller must not keep such a pointer across a load: its block may be gone.
 */
#include "editor/blocks/BlocksEditor.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "editor/blocks/BlockCompile.h"
#include "editor/blocks/BlockConnections.h"
#include "editor/blocks/BlockNodes.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/BlockWriteGroup.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TCallbackLink.h"

BlocksEditor* CurrentBlocksEditor = nullptr;

BlocksEditor::BlocksEditor()
    : containerLink(std::make_unique<TCallbackLink>([this](const QelLinkEvent& event) { ContainerChanged(event); })) {}

BlocksEditor::~BlocksEditor() {
    // Another canvas may have loaded since, and its registration must stay.
    if (CurrentBlocksEditor == this) CurrentBlocksEditor = nullptr;
}

void BlocksEditor::ContainerChanged(const QelLinkEvent& event) {
    // Reloading would free the block records that the running edit or load holds.
    if (loading || BlockWriteGroup::IsOpen()) {
        reloadRequested = true;
        return;
    }
    // The unit this canvas's own compile stored: a reload would compile the same graph again.
    if (event.field == XmlId::BlockContainerCode && container.GetString(XmlId::BlockContainerCode) == storedUnit)
        return;
    // The block being removed is passed on so that the load skips it even if the container still
    // lists it.
    const bool removal = event.kind == ON_REMOVE && event.field == XmlId::BlockContainerBlocks;
    LoadContainer(container, removal ? event.other : TQelObjRef());
}

void BlocksEditor::ReloadIfRequested() {
    // The request stays set while a load or group is running, so a later frame still serves it.
    if (!reloadRequested || loading || BlockWriteGroup::IsOpen()) return;
    LoadContainer(container, TQelObjRef());
}

BlockEditor* BlocksEditor::Find(const TQelObjRef& block) const {
    if (block.IsEmpty()) return nullptr;
    const auto found = index.find(block.GetId().id);
    if (found == index.end() || found->second >= blocks.size()) return nullptr;
    BlockEditor* editor = blocks[found->second].get();
    // The index knows ids only, so the object itself is compared before the record is handed out.
    return editor->object == block ? editor : nullptr;
}

std::vector<BlockEditor*> BlocksEditor::Selected() const {
    std::vector<BlockEditor*> selected;
    for (const auto& block : blocks)
        if (block->selected) selected.push_back(block.get());
    return selected;
}

BlockEditor* BlocksEditor::FindInputPeer(const BlockEditor& block, int32_t input) const {
    for (const BlockConnection& connection : block.record.inputConnections)
        if (connection.pin == input) return Find(connection.other);
    return nullptr;
}

void BlocksEditor::LoadContainer(const TQelObjRef& newContainer, const TQelObjRef& excludedBlock) {
    loading = true;
    // Cleared at the start, not the end, so that a change arriving during the load still leads to
    // another one.
    reloadRequested = false;
    // Remembered as an object, since the record behind currentBlock may not survive the load.
    const TQelObjRef current = currentBlock ? currentBlock->object : TQelObjRef();
    std::vector<TQelObjRef> wasSelected;
    // The editors of the blocks that stay are kept: an unchanged block is not parsed again.
    std::unordered_map<const TQuelvarineObject*, std::unique_ptr<BlockEditor>> previous;
    for (auto& block : blocks) {
        if (block->selected) wasSelected.push_back(block->object);
        previous[block->object.Get()] = std::move(block);
    }
    blocks.clear();
    index.clear();
    currentBlock = nullptr;
    containerLink->SetObject(newContainer);
    const float storedZoom = newContainer.GetFloat(XmlId::VBlockContainerZoom);
    // A stored zoom outside the canvas's range (an old or hand-edited project) is brought in.
    if (storedZoom > 0) zoom = std::clamp(storedZoom, 0.1f, 4.0f);
    const wxPoint storedScroll = newContainer.GetPoint(XmlId::VBlockContainerPos);
    if (storedScroll.x != 0 && storedScroll.y != 0) scroll = storedScroll;
    container = newContainer;
    RebuildBlockSymbols(excludedBlock, container);

    std::vector<TQelObjRef> objects;
    container.GetLinksSorted(XmlId::BlockContainerBlocks, objects);
    std::vector<TQelObjRef> declarations;
    for (const TQelObjRef& object : objects) {
        if (object.IsEmpty() || object == excludedBlock) continue;
        if (IsDeclarationBlockKind(object.GetInt(XmlId::BlockType))) declarations.push_back(object);
        std::unique_ptr<BlockEditor> block;
        // A record made with another font is not reused but built anew.
        if (const auto kept = previous.find(object.Get()); kept != previous.end() && kept->second->font == blockFont) {
            block = std::move(kept->second);
            block->Reload();
        } else {
            block = std::make_unique<BlockEditor>(object, blockFont);
        }
        block->owner = this;
        block->selected = std::find(wasSelected.begin(), wasSelected.end(), object) != wasSelected.end();
        if (object == current) currentBlock = block.get();
        // The size before the append is the position the block is about to take, so these two
        // lines must keep their order.
        index[object.GetId().id] = blocks.size();
        blocks.push_back(std::move(block));
    }
    previous.clear();
    // Needs the whole graph in place, since a block may be connected to one that comes later in
    // the container.
    ValidateConnections(*this);
    CurrentBlocksEditor = this;
    if (container.GetString(XmlId::BlockContainerSource).IsEmpty()) CompileBlockContainer(*this, declarations);
    // Read after the compile, so that ContainerChanged recognises a notification about this unit
    // that is delivered once the load is over.
    storedUnit = container.GetString(XmlId::BlockContainerCode);
    loading = false;
}
