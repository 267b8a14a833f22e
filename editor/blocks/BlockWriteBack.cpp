/*
 * Sends the edits of the blocks canvas out as command strings, in which blocks are named by the id
 * text that ObjectText gives. WriteBackBlock works from a record already changed in memory and
 * leaves the canvas to reload later. PasteBlocks works the other way round: it changes the stored
 * objects first and then rebuilds the canvas from them itself. The class search only reads the
 * loaded graph, so it sees connections as they were at the last load or record edit.
 */
#include "editor/blocks/BlockWriteBack.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/blocks/BlockWriteGroup.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelLink.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandString.h"

namespace {

wxString ObjectText(const TQelObjRef& object) {
    return GetObjectIdText(object);
}

// Plain ASCII ranges, so the locale plays no part and the bytes of a multi-byte UTF-8 character do
// not pass.
bool IsIdentifierByte(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (!first && c >= '0' && c <= '9');
}

} // namespace

void WriteBackBlock(BlockEditor& block) {
    std::string config;
    std::vector<TObjectId> links;
    block.record.WriteConfig(config, links);
    wxString linkText;
    for (size_t i = 0; i < links.size(); ++i) {
        if (i) linkText += u",";
        linkText += u"'" + links[i].ToText() + u"'";
    }
    const wxString label = GetLanguageText(wxString(u"BlockGroupLabel"));
    const wxString object = ObjectText(block.object);
    // The configuration is free text inside a quoted argument, so it alone goes through the
    // escaping; the other arguments are ids and numbers.
    ExecuteCommandString(wxString::Format(u"setValue(VBlockConfig,'%s','%s')",
                                          EscapeCommandArgument(Utf8ToWxString(config)), object),
                         nullptr, 0, label);
    ExecuteCommandString(wxString::Format(u"setValue(VBlockPosition,{x=%d,y=%d},'%s')", block.x, block.y, object),
                         nullptr, 0, label);
    // Sent without links too: the empty list {} then replaces whatever the object held.
    ExecuteCommandString(wxString::Format(u"setValue(VBlockLinks,{%s},'%s')", linkText, object), nullptr, 0, label);
    // Only a request, because a load made here could free the record that the caller is still
    // editing.
    if (block.owner) block.owner->reloadRequested = true;
}

void CopySelectedBlocks(const BlocksEditor& canvas) {
    wxString command = u"copyObjects({";
    bool first = true;
    for (const auto& block : canvas.blocks) {
        if (!block->selected) continue;
        if (!first) command += u",";
        first = false;
        command += u"'" + ObjectText(block->object) + u"'";
    }
    ExecuteCommandString(command + u"})", nullptr, 0, wxString());
}

void PasteBlocks(BlocksEditor& canvas, int32_t x, int32_t y) {
    // The copies keep their connections to blocks that were not copied, whose records know
    // nothing of them; the load below drops those and writes the copies back. Paste and clean-up
    // are one undo step, so that one undo leaves no copy wired into the originals' peers.
    BlockWriteGroup group;
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(wxString::Format(u"pasteObjects(%s,'%s',VBlockContainerBlocks)", u"eBlocks",
                                               ObjectText(canvas.container)),
                              &result, 0, wxString()))
        return;
    std::vector<TQelObjRef> pasted;
    if (result) {
        pasted = result->GetLinks();
        // A result that holds one object instead of a list is taken as a list of one.
        if (pasted.empty() && result->GetObject().IsSet()) pasted.push_back(result->GetObject());
    }
    // The corner is found for each axis by itself and need not be a block's position: blocks at
    // (300,200) and (500,100) give (300,100), and pasted at (50,60) they land at (50,160) and
    // (250,60).
    int32_t minX = 100000, minY = 100000;
    for (const TQelObjRef& block : pasted) {
        const wxPoint at = block.GetPoint(XmlId::BlockPosition);
        minX = std::min(minX, at.x);
        minY = std::min(minY, at.y);
    }
    for (const TQelObjRef& block : pasted) {
        const wxPoint at = block.GetPoint(XmlId::BlockPosition);
        block.SetPoint(XmlId::BlockPosition, wxPoint(at.x - minX + x, at.y - minY + y),
                       TQuelvarineObject::kNotifyIfDifferent);
    }
    // Flushed while the group is open, so that ContainerChanged merely sets reloadRequested, which
    // the load below clears again.
    FlushLinkNotifications();
    canvas.LoadContainer(canvas.container, TQelObjRef());
    // LoadContainer restores the old selection by object, so the new one can be set only after it.
    for (const auto& block : canvas.blocks)
        block->selected = std::find(pasted.begin(), pasted.end(), block->object) != pasted.end();
}

std::string FindOwnerClassName(const BlocksEditor& canvas, const BlockEditor& start) {
    // Breadth-first, so the class reached over the fewest connections wins, and a start block that
    // is a class gives its own name. Blocks are marked when queued, which ends the search in a
    // graph with loops.
    std::vector<const BlockEditor*> visited{&start};
    std::deque<const BlockEditor*> queue{&start};
    while (!queue.empty()) {
        const BlockEditor* block = queue.front();
        queue.pop_front();
        if (block->record.kind == BlockClass) return block->record.classText;
        for (const BlockConnection& connection : block->record.inputConnections) {
            // Input 0 is followed for every kind of block, input 1 only when the block is a state.
            if (connection.pin != 0 && !(connection.pin == 1 && block->record.kind == BlockState)) continue;
            const BlockEditor* peer = canvas.Find(connection.other);
            if (!peer || std::find(visited.begin(), visited.end(), peer) != visited.end()) continue;
            visited.push_back(peer);
            queue.push_back(peer);
        }
    }
    return std::string();
}

std::string MakeIdentifier(const std::string& text) {
    std::string identifier = text;
    // Bytes are replaced one for one, so the length stays: "2nd-door" becomes "_nd_door".
    // Different texts can give the same identifier, and an empty text stays empty.
    for (size_t i = 0; i < identifier.size(); ++i)
        if (!IsIdentifierByte(identifier[i], i == 0)) identifier[i] = '_';
    return identifier;
}
