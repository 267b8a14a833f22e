// TQelObjDataProvider: the rows of a ListBox taken from an object-path filter, kept current by
// two change-notification links, reordered by changeOrder command strings and published
// through its own SelectionContext; objects, conditions and values get status marks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/objects/SelectionContext.h"
#include "gui/widgets/DataProvider.h"
#include "platform/EventHandler.h"

class QelLinkEvent;
class TQelLink;
class TQelObjFilter;

class TQelObjDataProvider : public DataProvider {
public:
    TQelObjDataProvider();
    ~TQelObjDataProvider() override;

    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;
    void MoveItem(uint64_t from, uint64_t to) override;
    void SetText(uint64_t, const std::string&) override {}
    void DrawItemDecoration(const TRectF& rect, uint64_t row, ItemStyle& style, bool selected,
                            bool hovered) override;
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;

    // False (and cleared) for a filter of fewer than two segments. An empty root lists
    // nothing until a new project arrives or a matching object is selected elsewhere.
    bool SetFilter(const TQelObjFilter& filter, int32_t sortMode, const TQelObjRef& root);
    void Refresh();
    void ClearSource();
    TQelObjRef GetObject(int64_t row) const;
    int64_t FindRowById(int32_t id) const;
    SelectionContext* GetSelectionContext() { return &selectionContext; }
    const std::vector<TQelObjRef>& GetRows() const { return rows; }
    const std::vector<TQelObjRef>& GetSelectedObjects() const { return selectedObjects; }
    const TQelObjRef& GetCurrentObject() const { return currentObject; }
    int64_t GetSelectedRow() const { return selectedRow; }

    // Called with the object of every single-row selection.
    std::vector<std::function<void(const TQelObjRef&)>> selectionCallbacks;

protected:
    // The changeOrder command string for a drag from one row to another.
    void RunMoveCommand(uint64_t from, uint64_t to);
    void HandleLinkEvent(QelLinkEvent& event);

    std::vector<TQelObjRef> rows;

private:
    class LinkReceiver : public EventHandler {
    public:
        explicit LinkReceiver(TQelObjDataProvider& provider) : provider(provider) {}
        bool HandleEvent(Event* event) override;

    private:
        TQelObjDataProvider& provider;
    };

    LinkReceiver receiver;
    int64_t selectedRow = 0;
    SelectionContext selectionContext;
    TQelObjRef currentObject;
    std::unique_ptr<TQelObjFilter> filter;
    int32_t sortMode = 0;
    TQelObjRef root;
    std::vector<TQelObjRef> selectedObjects;
    TQelLink* tableLink;
    TQelLink* objectLink;
};
