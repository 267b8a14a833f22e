/*
 * Creates a panel list over one object path and, for lists of actions, installs the creation hook
 * and the row labels.
 */
#include "editor/workspaces/WorkspaceObjectList.h"

#include "data/game/TQuelvarineGame.h"
#include "editor/commands/ObjectListHooks.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelObjFilter.h"

QelObjectList* CreateWorkspaceObjectList(const char* path, bool gameOwned) {
    TQuelvarineGame* game = GetEditorGame();
    auto* list = new QelObjectList;
    // The list keeps its own copy of the source.
    const TQelObjFilter filter(game, path);
    // Without a game, or when gameOwned is false, the owner passed on is an empty reference.
    list->SetFilterWithOwner(&filter, 1, gameOwned && game ? game->GetGameObject() : TQelObjRef(), u"");
    return list;
}

void UseActionRows(QelObjectList& list) {
    list.GetList()->SetOnCreated([](const TQelObjRef& action, int32_t, int32_t) { InitNewAction(action); });
    list.GetList()->SetLabelFunction(GetActionRowLabel);
}
