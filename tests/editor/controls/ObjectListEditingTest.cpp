// The object list's editing operations: the command strings they run, where new objects land,
// which rows end selected and how many undo steps each makes.
#include "ControlTestGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Dialog.h"
#include "platform/TClipboard.h"

namespace {

// The fixture puts an object list into a window and ties it to a new scene that a test fills by
// name. A test selects rows, calls an editing operation, and then compares the scene's children,
// the command history and the undo queue. The model is read directly through Children, so a check
// of the scene needs no flush, while the tests flush before counting rows after an undo.
class ObjectListEditing : public ControlTest {
protected:
    // The window needs a size because Answer looks for the question at its middle, the point (400,
    // 300).
    ObjectListEditing() { root.SetRect({0, 0, 800, 600}); }

    // A list of a new scene's objects in a window, the scene holding the named objects.
    QelObjListCtrl* RoomList(const std::vector<std::string>& names, const char* path = kScenePath) {
        // Each call makes another scene and points room at it, so Children and SceneNames refer to
        // the list made last.
        room = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        room.SetName(TUtf8String("Room"));
        for (const std::string& name : names)
            game.CreateObject(TableId::Objects, room, XmlId::SceneObjects, false)
                .SetName(TUtf8String(name.c_str()));
        auto* list = new QelObjListCtrl;
        Adopt(root, list);
        const TQelObjFilter filter(&game, path);
        list->SetFilter(&filter, 1, room);
        return list;
    }
    std::vector<TQelObjRef> Children() {
        std::vector<TQelObjRef> objects;
        room.GetLinks(XmlId::SceneObjects, 1, objects);
        return objects;
    }
    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (const TQelObjRef& object : Children())
            names.push_back(object.GetName().ToStdString());
        return names;
    }
    // Looks the object up at the time of the call, so the position means the current scene order
    // and not the order of creation.
    std::string RefOf(int32_t position) { return Ref(Children()[size_t(position)]); }
    // Answers the modal question the list opened.
    void Answer(int32_t result) {
        // The hit may be a button or a label inside the question, so the search climbs through the
        // parents until it meets a dialog.
        Component* found = root.GetComponentAt(400, 300);
        while (found && !dynamic_cast<Dialog*>(found))
            found = found->GetParent();
        // A failed check leaves this helper but not the calling test, which goes on to its next
        // line.
        ASSERT_NE(found, nullptr) << "no question is open";
        static_cast<Dialog*>(found)->Close(result);
    }
    static constexpr const char* kScenePath = "\\eScenes\\VSceneObjects\\eObjects";

    BaseContainer root;
    TQelObjRef room;
};

using ObjectListEditingNames = std::vector<std::string>;

TEST_F(ObjectListEditing, DeletingSeveralRowsIsOneLabelledUndoStep) {
    QelObjListCtrl* list = RoomList({"A", "B", "C", "D"});
    for (int32_t row : {0, 1, 3})
        list->ToggleSelection(row, true);
    list->DeleteSelected(0);
    EXPECT_EQ(SceneNames(), (ObjectListEditingNames{"A", "B", "C", "D"})) << "the question comes first";
    // The result 1 stands for consent: the rows are deleted only after it.
    Answer(1);
    EXPECT_EQ(SceneNames(), (ObjectListEditingNames{"C"}));
    ASSERT_EQ(Queue().Count(), 3);
    // Three deletions form one group: mark 1 opens it, 0 continues it and 2 closes it. The single
    // Undo below therefore brings back all three objects.
    EXPECT_EQ(Marks(), (std::vector<int32_t>{1, 0, 2}));
    const std::string label = WxStringToUtf8(Queue().GetCommand(0)->GetDescription());
    // The label has to name both the number of deleted rows and their kind.
    EXPECT_NE(label.find("3"), std::string::npos) << label;
    EXPECT_NE(label.find("Objects"), std::string::npos) << label;
    EXPECT_EQ(list->GetCurrentRow(), 0);
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(SceneNames(), (ObjectListEditingNames{"A", "B", "C", "D"}));

    QelObjListCtrl* single = RoomList({"A", "B"});
    single->ToggleSelection(1, true);
    // A single row is deleted without a question, so no Answer follows here.
    single->DeleteSelected(0);
    EXPECT_EQ(SceneNames(), (ObjectListEditingNames{"A"}));
    EXPECT_EQ(single->GetCurrentRow(), 0) << "the new last row is selected";
}

TEST_F(ObjectListEditing, PastedObjectsLandAfterTheCurrentRowAndEndSelected) {
    ASSERT_TRUE(StartDummyVideo());
    QelObjListCtrl* list = RoomList({"R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9"});
    list->ToggleSelection(0, true);
    list->ToggleSelection(1, true);
    list->CopySelected();
    wxString copied;
    TClipboard::Get().GetText(copied);
    EXPECT_NE(copied.ToUtf8().find("R1"), std::string::npos) << "the copies are on the clipboard";
    list->ClearSelection();
    list->ToggleSelection(3, true);
    // Clearing the queue leaves the paste as its sole content, so the Undo at the end can take
    // back nothing else.
    Queue().Clear();
    list->Paste();
    const ObjectListEditingNames names = SceneNames();
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[3], "R3");
    // The copies get free names derived from the originals'.
    EXPECT_EQ(names[4], "R");
    // R0 to R9 are in use and the first copy has just taken R, so the second copy gets the next
    // free number.
    EXPECT_EQ(names[5], "R10");
    // Row 3 was current, so the two copies land at rows 4 and 5, and they replace the old
    // selection.
    EXPECT_EQ(list->GetSelections(), (std::vector<uint64_t>{4, 5}));
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(list->GetCount(false), 10u) << "the paste is one undo step";
}

TEST_F(ObjectListEditing, APastedTextWithClosingBracketsArrivesWhole) {
    ASSERT_TRUE(StartDummyVideo());
    // The name contains "]]" and "]=]", which close Lua long strings of level zero and one. A copy
    // quoted at either level would lose the rest of the text.
    QelObjListCtrl* list = RoomList({"a]]b]=]c"});
    list->ToggleSelection(0, true);
    list->CopySelected();
    wxString copied;
    TClipboard::Get().GetText(copied);
    ASSERT_FALSE(copied.empty());
    Queue().Clear();
    EXPECT_TRUE(list->PasteFromString(copied));
    ASSERT_EQ(Children().size(), 2u);
    // Just the first eight characters are compared, the length of the original name, since the
    // copy may carry an addition that makes its name unique.
    EXPECT_EQ(Children()[1].GetName().ToStdString().substr(0, 8), "a]]b]=]c");
    EXPECT_EQ(list->GetSelections(), (std::vector<uint64_t>{1}));
}

TEST_F(ObjectListEditing, CommandStringsOfTheEditingKeys) {
    QelObjListCtrl* list = RoomList({"It's", "B", "C"});
    list->ToggleSelection(0, true);
    // The list acts when the key is released, so the tests send key up events. This one is F4,
    // which duplicates the selected row.
    SendKey(*list, kKeyF1 + 3, {}, kEventKeyUp);
    // The apostrophe in the name has to be escaped, or it would end the quoted argument early.
    EXPECT_EQ(History().back(), "duplicateObject(" + RefOf(0) + ", 'It\\'s')");
    FlushLinkNotifications();
    EXPECT_EQ(SceneNames().size(), 4u);
    EXPECT_EQ(SceneNames()[0], "It's");

    Queue().Clear();
    list->ClearSelection();
    list->ToggleSelection(0, true);
    list->ToggleSelection(1, true);
    SendKey(*list, kKeyUp, {false, false, true}, kEventKeyUp);
    EXPECT_EQ(Queue().Count(), 0) << "rows including row 0 do not move up";
    // The same two rows can move down, which makes one command for each row.
    SendKey(*list, kKeyDown, {false, false, true}, kEventKeyUp);
    EXPECT_EQ(Queue().Count(), 2);

    // The object is fetched before the rename, as earlier steps have changed which object stands
    // in row 2.
    const TQelObjRef renamed = list->GetRowObject(2);
    list->SetText(2, "Chair's");
    EXPECT_EQ(History().back(), "setName(" + Ref(renamed) + ",'Chair\\'s')");
    // Mark 0 with no group open is an undo step of its own.
    EXPECT_EQ(Queue().GetCommand(Queue().GetCurrentIndex())->GetGroupMark(), 0);
    const int32_t steps = Queue().Count();
    list->SetText(2, "Chair's");
    EXPECT_EQ(Queue().Count(), steps) << "a rename to the same name is no undo step";
}

TEST_F(ObjectListEditing, SortingByCentreIsOneUndoStep) {
    QelObjListCtrl* list = RoomList({"Ten", "Thirty", "Twenty"});
    const std::vector<TQelObjRef> objects = Children();
    // The centres are set directly on the objects and not through commands, so the history holds
    // nothing but the moves made by the sort.
    for (size_t i = 0; i < 3; ++i)
        objects[i].SetInt(XmlId::ObjectCenter, std::vector<int32_t>{10, 30, 20}[i], 0);
    list->SortSceneObjects();
    // Larger centres come first. Thirty moves up past Ten, giving Thirty, Ten, Twenty, and then
    // Twenty moves up past Ten, so two moves are enough.
    EXPECT_EQ(History(),
              (ObjectListEditingNames{"changeOrder('up'," + Ref(objects[1]) + ",{flags=1,amount=1})",
                                      "changeOrder('up'," + Ref(objects[2]) + ",{flags=1,amount=1})"}));
    EXPECT_EQ(SceneNames(), (ObjectListEditingNames{"Thirty", "Twenty", "Ten"}));
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(SceneNames(), (ObjectListEditingNames{"Ten", "Thirty", "Twenty"}));
}

TEST_F(ObjectListEditing, DraggingMovesTheDraggedObjectByItsPlaceInTheScene) {
    const struct {
        uint64_t from, to;
        // The dragged object lands before the object that stood at the target. Dragging 5 to 2
        // puts O5 at index 2, but dragging 2 to 5 puts O2 at index 4, because its own removal
        // shifts the others up.
        ObjectListEditingNames after;
    } drags[] = {
        {5, 2, {"O0", "O1", "O5", "O2", "O3", "O4", "O6"}},
        {2, 5, {"O0", "O1", "O3", "O4", "O2", "O5", "O6"}},
    };
    for (const auto& drag : drags) {
        QelObjListCtrl* list = RoomList({"O0", "O1", "O2", "O3", "O4", "O5", "O6"});
        list->MoveItem(drag.from, drag.to);
        EXPECT_EQ(SceneNames(), drag.after);
    }
    // A row filter leaves the item O1 out: row 4 is O5, and it goes before row 1's O2.
    QelObjListCtrl* list = RoomList({"O0", "O1", "O2", "O3", "O4", "O5", "O6"});
    Children()[1].SetBool(XmlId::ObjectIsItem, true, 0);
    const TQelObjFilter notItems(&game, "\\eObjects(VObjectIsItem=false)");
    list->SetRowFilter(&notItems);
    // The filter takes effect on the rows here. The scene still holds seven objects while the list
    // shows six.
    list->Rebuild(false, -1);
    ASSERT_EQ(list->GetText(1), std::string("O2"));
    list->MoveItem(4, 1);
    // Taking the row numbers as scene positions would move O4 before O1 instead.
    EXPECT_EQ(SceneNames(), (ObjectListEditingNames{"O0", "O1", "O5", "O2", "O3", "O4", "O6"}));
}

TEST_F(ObjectListEditing, CreatingWithTheFiltersValuesIsOneUndoStep) {
    // A and B are not items, so the list starts empty although the scene has two objects.
    QelObjListCtrl* list = RoomList({"A", "B"}, "\\eScenes\\VSceneObjects\\eObjects(VObjectIsItem=true)");
    list->AddObject();
    // One command creates the object and another sets the value that the filter asks for. Without
    // the second, the new object would not appear in the list.
    ASSERT_EQ(Queue().Count(), 2);
    const TQelObjRef created = Children().back();
    EXPECT_TRUE(created.GetBool(XmlId::ObjectIsItem));
    EXPECT_EQ(list->GetCurrentRow(), int32_t(list->GetCount(false)) - 1);
    EXPECT_TRUE(list->IsEditing());
    // Undo takes back both commands together. A and B stay in the scene but remain outside the
    // filter.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(list->GetCount(false), 0u) << "the filter lists items only";
}

TEST_F(ObjectListEditing, PlacingSeveralObjectsInOnePassEqualsPlacingEachStepByStep) {
    // Sequence positions of the placed objects and of the next object.
    const struct {
        std::vector<size_t> placed;
        size_t next;
    } cases[] = {{{7, 8}, 3}, {{8}, 0}, {{5, 2, 9}, 4}, {{1}, 6}, {{6, 9}, 8}, {{3, 3}, 1}};
    // The cases cover neighbours, a move to the very front, placed objects in mixed order, one
    // that already stands before the next object, one on either side of it, and the same object
    // given twice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        std::vector<std::vector<std::pair<std::string, int32_t>>> results;
        // Both passes start from a freshly built scene with the same names and orders. The first
        // result is the reference and the second is that of PlaceAllBefore.
        for (bool stepByStep : {true, false}) {
            RoomList({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
            const std::vector<TQelObjRef> objects = Children();
            // Orders with gaps, as deletions leave them.
            for (size_t i = 0; i < objects.size(); ++i)
                objects[i]->SetOrder(int32_t(i * 3 + 1));
            std::vector<TQelObjRef> placed;
            for (size_t at : c.placed)
                placed.push_back(objects[at]);
            const TQelObjRef& next = objects[c.next];
            if (stepByStep) {
                // Moves the object up one step at a time while it still stands after the next
                // object. The comparison with the previous order ends the loop when a move changes
                // nothing, which would otherwise repeat without end.
                for (const TQelObjRef& object : placed)
                    for (int32_t previous = -1, order = object.GetOrder();
                         order != previous && next.GetOrder() < order;
                         previous = order, order = object.GetOrder())
                        object.Move(0);
            } else {
                PlaceAllBefore(placed, next);
            }
            // Order values are compared along with the names, so the single pass must also leave
            // the same numbers and gaps behind, not just the same sequence.
            std::vector<std::pair<std::string, int32_t>> state;
            for (const TQelObjRef& object : Children())
                state.push_back({object.GetName().ToStdString(), object.GetOrder()});
            results.push_back(state);
        }
        EXPECT_EQ(results[0], results[1]);
    }
}

} // namespace
