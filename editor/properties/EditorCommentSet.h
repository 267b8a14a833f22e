// EditorCommentSet: the page of a comment set: the list of its entries beside the page of the
// entry selected there.
#pragma once

#include "editor/objects/QelEditor.h"

class EditorCommentSetEntry;
class QelObjListCtrl;

class EditorCommentSet : public QelEditor {
public:
    EditorCommentSet();
    void SetObject(const TQelObjRef& commentSet) override;

    QelObjListCtrl* GetList() const { return list; }
    EditorCommentSetEntry* GetEntryPage() const { return entryPage; }

private:
    QelObjListCtrl* list;
    EditorCommentSetEntry* entryPage;
};
