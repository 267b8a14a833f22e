// EditorActionArea: the property page of an action area: the list of its area actions and,
// beside it, the page of the area action selected there. The area-action page is the
// owner's (the property pages provide it); selecting in the list shows the action in it.
#pragma once

#include "data/model/TQelObjRef.h"
#include "editor/objects/QelEditor.h"

class Label;
class QelObjListCtrl;

class EditorActionArea : public QelEditor {
public:
    // Takes the area-action page into the page's own layout.
    explicit EditorActionArea(QelEditor* areaActionPage);

    void SetObject(const TQelObjRef& area) override;

    QelObjListCtrl& GetList() const { return *list; }
    Label& GetTitle() const { return *title; }
    QelEditor& GetAreaActionPage() const { return *areaActionPage; }

private:
    Label* title;
    QelObjListCtrl* list;
    QelEditor* areaActionPage;
};
