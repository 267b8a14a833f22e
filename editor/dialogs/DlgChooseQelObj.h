// DlgChooseQelObj: the plain object chooser: one object list whose source the caller sets,
// OK while a row is selected, and a double click on a row that closes with OK.
#pragma once

#include <cstdint>

#include "gui/widgets/Dialog.h"

class QelObjListCtrl;
class TQelObjFilter;
class TQelObjRef;

class DlgChooseQelObj : public Dialog {
public:
    DlgChooseQelObj();
    ~DlgChooseQelObj() override;

    // Without an owner the list holds every object of the project that the filter selects.
    void SetFilter(const TQelObjFilter* filter, int32_t sortKind, const TQelObjRef& owner,
                   const TQelObjRef& selected);
    bool IsSelectionValid() const;
    QelObjListCtrl* GetList() const { return list; }

private:
    QelObjListCtrl* list;
};
