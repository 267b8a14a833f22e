// The object list: its source (with and without owner), row labels, the selection it keeps
// by object across refills and publishes, and the notifications that refill it.
#include "ControlTestGame.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/TQelObjFilter.h"

namespace {

class ObjectList : public ControlTest {
protected:
    QelObjListCtrl* List() { return Place(new QelObjListCtrl); }
    static std::vector<std::string> Texts(QelObjListCtrl& list) {
        std::vector<std::string> texts;
        for (uint64_t row = 0; row < list.GetCount(false); ++row)
            texts.push_back(list.GetText(row));
        return texts;
    }
    using Rows = std::vector<std::string>;

    TQelObjFilter sceneObjects{&game, "\\eScenes\\VSceneObjects\\eObjects"};
};

TEST_F(ObjectList, SceneObjectsAreListedFromTheirSceneOrOnceAnOwnerArrives) {
    QelObjListCtrl* list = List();
    EXPECT_TRUE(list->SetFilter(&sceneObjects, 1, hall));
    EXPECT_EQ(Texts(*list), (Rows{"Door", "Key"}));
    EXPECT_EQ(list->GetOwnerFieldId(), XmlId::SceneObjects);

    EXPECT_TRUE(list->SetFilter(&sceneObjects, 1, TQelObjRef()));
    EXPECT_TRUE(Texts(*list).empty());
    EXPECT_TRUE(list->SetOwner(hall));
    EXPECT_EQ(Texts(*list), (Rows{"Door", "Key"}));
    EXPECT_FALSE(list->SetOwner(hall));

    const TQelObjFilter objects(&game, "\\eObjects");
    EXPECT_FALSE(list->SetFilter(&objects, 1, hall));
    EXPECT_TRUE(Texts(*list).empty());
    EXPECT_TRUE(list->SetFilterWithoutOwner(&objects, 2));
    EXPECT_EQ(Texts(*list), (Rows{"Door", "Key"}));
    EXPECT_FALSE(list->SetFilter(nullptr, 1, hall));
}

TEST_F(ObjectList, ParentLevelsPrefixTheParentsNames) {
    QelObjListCtrl* list = List();
    list->SetParentLevels(1);
    list->SetFilter(&sceneObjects, 1, hall);
    EXPECT_EQ(Texts(*list), (Rows{"Hall: Door", "Hall: Key"}));
    ASSERT_TRUE(Run("setName(" + Ref(hall) + ",'Kitchen')"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*list)[0], "Hall: Door") << "a rename of an object that is not listed";
    ASSERT_TRUE(Run("setName(" + Ref(door) + ",'Chair')"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*list)[0], "Kitchen: Chair");
}

TEST_F(ObjectList, RowsAreFoundByTableAndId) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, hall);
    EXPECT_EQ(list->FindRow(key.GetId()), 1);
    EXPECT_EQ(list->FindRow(TObjectId(key.GetId().id, TableId::Scenes)), -1);
    EXPECT_FALSE(list->SelectObject(hall));
}

TEST_F(ObjectList, TheLastSingleSelectionStaysCurrentAndIsPublished) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, hall);
    std::vector<int32_t> selectedRows;
    list->rowSelectedCallbacks.push_back([&](int32_t row) { selectedRows.push_back(row); });
    list->ToggleSelection(1, true);
    EXPECT_EQ(list->GetCurrentRow(), 1);
    EXPECT_EQ(list->GetSelectionContext()->GetSelection(), key);
    list->ToggleSelection(0, true);
    EXPECT_EQ(list->GetSelectedObjects().size(), 2u);
    EXPECT_EQ(list->GetCurrentRow(), 1);
    EXPECT_EQ(list->GetSelectionContext()->GetSelection(), key);
    EXPECT_EQ(selectedRows, (std::vector<int32_t>{1}));
    list->ClearSelection();
    list->OnSelectionChanged({});
    EXPECT_EQ(list->GetCurrentRow(), -1);
    EXPECT_FALSE(list->GetSelectionContext()->GetSelection().IsSet());
}

TEST_F(ObjectList, TheSelectionFollowsItsObjectThroughRefills) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, hall);
    ASSERT_TRUE(list->SelectObject(key));
    ASSERT_TRUE(Run("changeOrder('up'," + Ref(key) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*list), (Rows{"Key", "Door"}));
    EXPECT_EQ(list->GetCurrentRow(), 0);
    TQelObjRef selected;
    ASSERT_TRUE(list->GetSelectedObject(selected));
    EXPECT_EQ(selected, key);

    ASSERT_TRUE(Run("deleteObject(" + Ref(door) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*list), (Rows{"Key"}));
    EXPECT_EQ(list->GetCurrentRow(), 0);
}

TEST_F(ObjectList, AConnectedContextGivesTheOwnerOrTheSelection) {
    QelObjListCtrl* list = List();
    list->SetFilter(&sceneObjects, 1, TQelObjRef());
    SelectionContext elsewhere;
    elsewhere.AddListener(list->GetSelectionContext(), true);
    elsewhere.Select(hall);
    EXPECT_EQ(list->GetOwner(), hall);
    EXPECT_EQ(Texts(*list), (Rows{"Door", "Key"}));
    elsewhere.Select(key);
    EXPECT_EQ(list->GetCurrentRow(), 1);
    elsewhere.Deselect(hall);
    EXPECT_TRUE(Texts(*list).empty());
}

} // namespace
