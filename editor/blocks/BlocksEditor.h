// BlocksEditor: the graph of the open block container as the canvas holds it: one BlockEditor
// per block in container order, found by object id, the selection and current block, zoom and
// scroll. Every load rebuilds it from the stored objects, keeping the editors of the blocks
// that stay, and compiles the container into its unit (BlockCompile.h). Changes to the
// container reload it, except the unit its own compile stored; while a write group or a load
// holds block records, a change only asks for a reload at the next frame.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/blocks/BlockEditor.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class QelLinkEvent;
class TCallbackLink;
class TFreetypeFont;

class BlocksEditor {
public:
    BlocksEditor();
    ~BlocksEditor();
    BlocksEditor(const BlocksEditor&) = delete;
    BlocksEditor& operator=(const BlocksEditor&) = delete;

    // Rebuilds the graph from the container's blocks, leaving the excluded block out (one that
    // is being removed), keeps selection and current block by object, and compiles it unless
    // it is a source container.
    void LoadContainer(const TQelObjRef& container, const TQelObjRef& excludedBlock);
    // The canvas's frame: the reload that was asked for.
    void ReloadIfRequested();

    // The record of a block of the canvas; null when the block is not on it.
    BlockEditor* Find(const TQelObjRef& block) const;
    std::vector<BlockEditor*> Selected() const;
    // The block the first connection of the input pin comes from; null without one, or when
    // that block is not on the canvas.
    BlockEditor* FindInputPeer(const BlockEditor& block, int32_t input) const;

    std::vector<std::unique_ptr<BlockEditor>> blocks;
    std::unordered_map<int32_t, size_t> index; // block object id -> position in blocks
    TQelObjRef container;
    bool reloadRequested = false;
    BlockEditor* currentBlock = nullptr;
    float zoom = 1.0f;
    wxPoint scroll;
    TFreetypeFont* blockFont = nullptr; // set by the canvas; none headless

private:
    void ContainerChanged(const QelLinkEvent& event);

    std::unique_ptr<TCallbackLink> containerLink;
    wxString storedUnit; // the container's unit when the last load ended
    bool loading = false;
};

// The canvas that loaded a container last; null when none lives.
extern BlocksEditor* CurrentBlocksEditor;
