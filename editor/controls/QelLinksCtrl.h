// QelLinksCtrl: a link-list field as a check list. The rows are the objects an object-path
// filter offers (from an owner object, or from the whole project), checked where the field
// links them; each toggle writes the whole list as one command string. Links to objects that
// are not rows are kept, after the rows, in their stored order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/controls/QelPanelCtrlBase.h"
#include "files/TObjectId.h"
#include "gui/widgets/TooltipHolder.h"

class CheckListBox;
class TQelLink;
class TQelObjFilter;

class QelLinksCtrl : public QelPanelCtrlBase, public TooltipHolder {
public:
    QelLinksCtrl();
    ~QelLinksCtrl() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    bool ReadValue() override;
    bool WriteValue() override;

    // Sort mode 0: the filter's order, 1: by the objects' order, 2: by id. False without a
    // filter, or with one too short for the owner (two segments with an owner, one without).
    bool SetFilter(const TQelObjFilter* newFilter, int32_t newSortMode, const TQelObjRef& newOwner);
    // False when the owner is the current one.
    bool SetOwner(const TQelObjRef& newOwner);
    void FillList();

    CheckListBox* GetCheckList() const { return checkList; }
    const std::vector<TObjectId>& GetRowObjects() const { return rowObjects; }

private:
    void ResetSource();

    CheckListBox* checkList;
    std::vector<TObjectId> rowObjects;
    std::unique_ptr<TQelObjFilter> filter;
    int32_t sortMode = 0;
    TQelObjRef owner;
    TQelLink* tableLink;
    TQelLink* ownerLink;
};
