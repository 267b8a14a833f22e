// BlockEditor: the canvas record of one block of the open container: the block object, its
// record read from the object, its position, and the header or compact label it is drawn with.
// It watches its object and reads it again on every change. Owned by its BlocksEditor, which
// keeps it across a reload of the container.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/model/TQelObjRef.h"
#include "gui/widgets/FittedLine.h"
#include "platform/wxPoint.h"
#include "script/orvex/blocks/BlockInfo.h"

class BlocksEditor;
class TCallbackLink;
class TFreetypeFont;

class BlockEditor {
public:
    // font: the block font the compact labels are measured in; may be none.
    BlockEditor(const TQelObjRef& block, TFreetypeFont* font);
    ~BlockEditor();
    BlockEditor(const BlockEditor&) = delete;
    BlockEditor& operator=(const BlockEditor&) = delete;

    // Reads the record and the position from the object, then the title and the compact label.
    void Refresh();
    // The state a newly made editor of the object has (nothing selected or hovered). The stored
    // configuration is parsed again only when the object changed since it was last read; the
    // pins are always derived again, as the declarations they name may have changed.
    void Reload();

    std::unique_ptr<TCallbackLink> changeLink;
    BlocksEditor* owner = nullptr;
    BlockInfo record;
    TFreetypeFont* font = nullptr;
    TQelObjRef object;
    int32_t x = 0;
    int32_t y = 0;
    // Set: the block is drawn compact with this label (possibly empty) in place of a title.
    std::optional<std::string> compactLabel;
    std::string title;
    bool textLabel = false; // the compact label is running text (names and members)
    bool selected = false;
    // Kept by the canvas: the mouse is over the block; the mouse point minus the position,
    // refreshed by presses and frames; and that offset when a drag began.
    bool hovered = false;
    wxPoint pressOffset;
    wxPoint dragOffset;
    int32_t labelWidth = 150;
    float zoomAtRefresh = 1.0f; // the zoom the label width was measured at; 0 before the first measure
    // Kept by the canvas: the title as the header's room shows it, fitted again only when the
    // title, the font or the room changes.
    FittedLine shownTitle;

private:
    // Position, title and compact label from the record and the object.
    void Describe();

    uint64_t readStamp = 0; // the object's change stamp when the record was read
};

// The operator symbol that a method of this name is drawn as; null for other names.
const char* OperatorSymbolOf(const std::string& methodName);
