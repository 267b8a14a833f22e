// The action-area page: its list shows the area's actions, a selection in the list reaches
// the area-action page, and an empty area empties both.
#include "ActionTestGame.h"
#include "editor/actions/EditorActionArea.h"
#include "editor/controls/QelObjListCtrl.h"
#include "gui/widgets/Label.h"

namespace {

class ActionArea : public ActionTest {};

TEST_F(ActionArea, TheListFeedsTheAreaActionPage) {
    const TQelObjRef area = game.CreateObject(TableId::ActionAreas, hall, XmlId::SceneActionAreas, false);
    const TQelObjRef first = game.CreateObject(TableId::AreaActions, area, XmlId::ActionAreaActions, false);
    const TQelObjRef second = game.CreateObject(TableId::AreaActions, area, XmlId::ActionAreaActions, false);
    auto* inner = new QelEditor;
    auto* page = new EditorActionArea(inner);
    Adopt(root, page);
    EXPECT_EQ(page->GetTitle().GetText(), "AreaActions"); // no text yet when the page was made

    page->SetObject(area);
    QelObjListCtrl& list = page->GetList();
    ASSERT_EQ(list.GetCount(false), 2u);
    list.ToggleSelection(1, true);
    EXPECT_EQ(inner->GetObject(), second);
    list.ClearSelection();
    list.ToggleSelection(0, true);
    EXPECT_EQ(inner->GetObject(), first);

    page->SetObject(TQelObjRef());
    EXPECT_EQ(list.GetCount(false), 0u);
    EXPECT_TRUE(inner->GetObject().IsEmpty());
}

} // namespace
