/*
 * Builds a list inside its panel and climbs the parent chain from a list back to that panel.
 * MakeFramedList returns the inner list, so the panel to dock is reached through FramedList or
 * ListPanel.
 */
#include "editor/workspaces/WorkspaceLists.h"

#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelObjFilter.h"

QelObjListCtrl* MakeFramedList(const char* path, const TQelObjRef& owner) {
    auto* frame = new QelObjectList;
    const TQelObjFilter filter(GetEditorGame(), path);
    frame->SetFilterWithOwner(&filter, 1, owner, wxString());
    return frame->GetList();
}

QelObjectList* ListPanel(QelObjListCtrl* list) {
    // A null list skips the loop, so FramedList gives null for it too.
    for (Component* at = list; at; at = at->GetParent())
        if (auto* frame = dynamic_cast<QelObjectList*>(at)) return frame;
    return nullptr;
}

Component* FramedList(QelObjListCtrl* list) {
    QelObjectList* frame = ListPanel(list);
    return frame ? static_cast<Component*>(frame) : list;
}
