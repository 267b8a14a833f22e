// The link combo box and the object combo box: their entries, what a pick writes or
// publishes, and how the entries follow renames, removals, additions, moves and changes.
#include "ControlTestGame.h"
#include "editor/controls/ObjectAtPoint.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/BaseContainer.h"

namespace {

// The fixture adds an action with one part to the base game and registers link rules that apply to
// parts with command 23. Tests bind a combo box to a field of that part, then either pick entries
// and read the command history, or change the project and read the entries again. Changes made
// through command strings reach the boxes in FlushLinkNotifications, so a flush stands between
// such a change and the check of a box that was bound before it.
class ObjectCombo : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The rule table is reached through free functions and outlives a single test, so it is
        // emptied before the fixture's rules go in.
        ClearValidLinkRules();
        action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        // The value has to match the owner filter in AddRule, or none of the three rules below
        // would apply to this part.
        part.SetInt(XmlId::ActionPartCommand, 23, 0);
        AddRule(XmlId::ActionPartLink, "\\eScenes\\VSceneObjects\\eObjects");
        AddRule(XmlId::ActionPartString, "\\eScenes\\VSceneObjects\\eObjects");
        // No part has command 5 at this point, so a box on this field starts with just the empty
        // entry until a test creates a match.
        AddRule(XmlId::ActionPartAltLink, "\\eActionParts(VActionPartCommand=5)");
    }
    void TearDown() override {
        // The rules hold filters built with a pointer to the game, so they go before the base
        // class takes its turn.
        ClearValidLinkRules();
        ControlTest::TearDown();
    }
    void AddRule(int32_t field, const char* target) {
        ValidLinkRule rule;
        rule.ownerFilter = TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=23)");
        rule.targetFilters.push_back(TQelObjFilter(&game, target));
        // The rule is appended to the list of its table and field, so a second call for the same
        // field adds to the first instead of replacing it.
        GetValidLinkRules(TableId::ActionParts, field).push_back(rule);
    }
    // Special entries such as EmptyLink are part of the result, so a position in an expected list
    // is also the index that Select and GetSelection use.
    static std::vector<std::string> Texts(const ComboBox& combo) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < combo.GetCount(); ++i)
            texts.push_back(combo.GetItem(i).text);
        return texts;
    }
    // Makes a new box per call, bound to the shared part. WriteOnChange is what lets a pick show
    // up in the project, and AutoRefresh goes with the tests that expect the entries to follow it.
    QelLinkComboBox* Bound(int32_t field) {
        auto* combo = Place(new QelLinkComboBox);
        combo->SetFlags(AutoRefresh | WriteOnChange);
        combo->SetObject(part, field);
        return combo;
    }
    using Texts_ = std::vector<std::string>;

    // The action is kept so that tests can create further parts beside the bound one.
    TQelObjRef action, part;
};

TEST_F(ObjectCombo, LinkComboWritesEmptyAnyAndObjectsAndReadsStringReferences) {
    QelLinkComboBox* combo = Place(new QelLinkComboBox);
    combo->SetShowAny(true);
    combo->SetFlags(AutoRefresh | WriteOnChange);
    combo->SetObject(part, XmlId::ActionPartLink);
    EXPECT_EQ(Texts(*combo), (Texts_{"EmptyLink", "AnyLink", "Door", "Key"}));
    EXPECT_EQ(combo->GetSelection(), 0);
    // With the any entry shown, index 3 is Key, 1 is AnyLink and 0 is EmptyLink. Three picks give
    // three commands in the same order, the special entries written as quoted id pairs.
    combo->Select(3);
    combo->Select(1);
    combo->Select(0);
    // The common tail of the expected commands: the written object is the last argument.
    const std::string target = "," + Ref(part) + ")";
    EXPECT_EQ(History(), (std::vector<std::string>{"setValue(VActionPartLink," + Ref(key) + target,
                                                   "setValue(VActionPartLink,'(-2,-2)'" + target,
                                                   "setValue(VActionPartLink,'(-1,-1)'" + target}));

    // A string field: the reference text, and the any-object read back from it.
    QelLinkComboBox* text = Bound(XmlId::ActionPartString);
    text->SetShowAny(true);
    // Bound has already filled the box without the any entry. Binding it again after SetShowAny
    // brings the entry in, which moves Key from index 2 to index 3.
    text->SetObject(part, XmlId::ActionPartString);
    ASSERT_TRUE(Run("setValue(VActionPartString," + Ref(door) + target));
    FlushLinkNotifications();
    EXPECT_EQ(text->GetSelectedObject(), door);
    ASSERT_TRUE(Run("setValue(VActionPartString,'(-2,-2)'" + target));
    FlushLinkNotifications();
    EXPECT_EQ(text->GetSelection(), 1);
    text->Select(3);
    // A pick on a string field stores the id text of the object, where the link field above takes
    // a reference.
    EXPECT_EQ(part.GetString(XmlId::ActionPartString).ToUtf8(), WxStringToUtf8(GetObjectIdText(key)));
}

// With the editor's own rules the combo offers what the part's command links: the scene's
// objects as a scene change's destination, the characters as a text's speaker.
TEST_F(ObjectCombo, TheEditorsRulesFillTheLinkComboByThePartsCommand) {
    // Drops the fixture's rules, so that the entries below come from the loaded file.
    ClearValidLinkRules();
    // The path is built from the source directory, so the test needs the source tree at run time.
    ASSERT_TRUE(LoadValidLinks(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
    TQelObjRef hero =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    hero.SetName(TUtf8String("Hero"));
    // The command is changed on the part itself and a new box is bound afterwards, so the box
    // picks its rule by the value stored at that moment.
    part.SetInt(XmlId::ActionPartCommand, 10, 0);
    EXPECT_EQ(Texts(*Bound(XmlId::ActionPartLink)), (Texts_{"EmptyLink", "Door", "Key"}));
    EXPECT_EQ(Texts(*Bound(XmlId::ActionPartAltLink)), (Texts_{"EmptyLink", "Hero"}));
    part.SetInt(XmlId::ActionPartCommand, 23, 0);
    EXPECT_EQ(Texts(*Bound(XmlId::ActionPartAltLink)), (Texts_{"EmptyLink", "Hero"}));
    // A command whose page shows no second link has no rule for it: nothing to choose.
    part.SetInt(XmlId::ActionPartCommand, 14, 0);
    EXPECT_EQ(Texts(*Bound(XmlId::ActionPartLink)), (Texts_{"EmptyLink"}));
}

TEST_F(ObjectCombo, LinkComboFollowsRenamesRemovalsAdditionsAndConstrainedChanges) {
    QelLinkComboBox* combo = Bound(XmlId::ActionPartLink);
    part.StoreLink(XmlId::ActionPartLink, key, false, false);
    // The link was stored directly on the part, so the box is told to read it. Key is entry 2,
    // after EmptyLink and Door.
    combo->ReadValue();
    EXPECT_EQ(combo->GetSelection(), 2);

    ASSERT_TRUE(Run("setName(" + Ref(door) + ",'Gate')"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*combo), (Texts_{"EmptyLink", "Gate", "Key"}));
    EXPECT_EQ(combo->GetSelection(), 2) << "renamed in place";

    ASSERT_TRUE(Run("deleteObject(" + Ref(key) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*combo), (Texts_{"EmptyLink", "Gate"}));
    EXPECT_EQ(combo->GetSelection(), 0) << "the removed value falls back to the empty entry";

    // The new object belongs to the scene and so matches the target filter. The count becomes
    // EmptyLink, Gate and the new object.
    ASSERT_TRUE(Run("createObject(eObjects," + Ref(hall) + ",VSceneObjects)"));
    FlushLinkNotifications();
    EXPECT_EQ(combo->GetCount(), 3) << "an addition refills";

    // Only a change of a field the last segment tests refills.
    QelLinkComboBox* parts = Bound(XmlId::ActionPartAltLink);
    EXPECT_EQ(parts->GetCount(), 1);
    TQelObjRef other = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    other.SetName(TUtf8String("Other"));
    // The number 5 goes into a field that the target filter does not test, so the part still fails
    // to match and the list stays at one entry.
    ASSERT_TRUE(Run("setValue(VActionPartInt,5," + Ref(other) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(parts->GetCount(), 1);
    // Now the tested field itself becomes 5, and the part enters the list of a box that is bound
    // to another part.
    ASSERT_TRUE(Run("setValue(VActionPartCommand,5," + Ref(other) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*parts), (Texts_{"EmptyLink", "Other"}));
}

TEST_F(ObjectCombo, TheNextObjectOfOneKindKeepsTheListAndItStaysCurrent) {
    QelLinkComboBox* combo = Bound(XmlId::ActionPartLink);
    const TQelObjRef second = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    second.SetInt(XmlId::ActionPartCommand, 23, 0);
    second.StoreLink(XmlId::ActionPartLink, key, false, false);
    // The project changed since the fill: a refill would build a new list.
    const ComboBoxItem* firstEntry = &combo->GetItem(1);
    // A field of -1 keeps the field bound before: the selection that follows is the link stored in
    // the second part's ActionPartLink.
    combo->SetObject(second, -1);
    // The address is compared and not the text, because a rebuilt list would show the same text at
    // another address.
    EXPECT_EQ(&combo->GetItem(1), firstEntry) << "the entries were kept";
    EXPECT_EQ(combo->GetSelectedObject(), key);
    ASSERT_TRUE(Run("setName(" + Ref(door) + ",'Gate')"));
    ASSERT_TRUE(Run("createObject(eObjects," + Ref(hall) + ",VSceneObjects)"));
    FlushLinkNotifications();
    // EmptyLink, Gate, Key and the new object. A kept list still has to receive later renames and
    // additions.
    EXPECT_EQ(combo->GetCount(), 4);
    EXPECT_EQ(combo->GetItem(1).text, "Gate");
    combo->SetObject(part, -1);
    EXPECT_EQ(combo->GetSelection(), 0) << "the first part links nothing";
    combo->SetShowAny(true);
    combo->SetObject(second, -1);
    EXPECT_EQ(combo->GetItem(1).text, "AnyLink") << "a changed option refills";
}

TEST_F(ObjectCombo, BoxesOfOneListShareItUntilTheProjectOrOneOfThemChanges) {
    QelLinkComboBox* first = Bound(XmlId::ActionPartLink);
    QelLinkComboBox* second = Bound(XmlId::ActionPartLink);
    // Equal addresses show that the two boxes read the same stored entries.
    EXPECT_EQ(&first->GetItem(1), &second->GetItem(1)) << "one list for both";
    // A change that no box is told of still reaches the next fill.
    door.SetName(TUtf8String("Gate"));
    QelLinkComboBox* third = Bound(XmlId::ActionPartLink);
    EXPECT_EQ(Texts(*third), (Texts_{"EmptyLink", "Gate", "Key"}));
    // The first box was filled before the direct rename and no notification was flushed, so it
    // still shows Door while the third box, filled later, shows Gate.
    EXPECT_EQ(Texts(*first), (Texts_{"EmptyLink", "Door", "Key"}));
    // A box's own change leaves the others' entries alone.
    second->SetString(1, "Renamed");
    second->Remove(2);
    // The second box shared its list with the first until this edit, so it must have taken its own
    // copy before writing.
    EXPECT_EQ(Texts(*first), (Texts_{"EmptyLink", "Door", "Key"}));
    EXPECT_EQ(Texts(*second), (Texts_{"EmptyLink", "Renamed"}));
    // Entries name their objects by id: one that left the game gives an empty handle.
    first->SetSelection(2);
    EXPECT_EQ(first->GetSelectedObject(), key);
    key.DeleteObject();
    EXPECT_FALSE(first->GetSelectedObject().IsSet());
    first->SetSelection(0);
    EXPECT_TRUE(first->GetSelectedObject().IsEmpty());
}

TEST_F(ObjectCombo, ObjectComboPlaceholderAndInsertOrders) {
    TQelObjRef cellar =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    auto* combo = Place(new QelObjComboBox);
    // Stands in for another control that follows the combo box, to show that a selection made by a
    // refill is published as well.
    SelectionContext listener;
    combo->GetSelectionContext().AddListener(&listener, true);
    const TQelObjFilter sceneObjects(&game, "\\eScenes\\VSceneObjects\\eObjects");
    combo->SetFilter(&sceneObjects, 0, cellar, false, false, false, "NoObjects");
    EXPECT_EQ(Texts(*combo), (Texts_{"NoObjects"}));
    // The placeholder is a selectable row although it stands for no object, so the count is 1 and
    // not 0 for an empty scene.
    EXPECT_EQ(combo->GetSelection(), 0);

    ASSERT_TRUE(Run("createObject(eObjects," + Ref(cellar) + ",VSceneObjects)"));
    FlushLinkNotifications();
    ASSERT_EQ(combo->GetCount(), 1) << "the object replaces the placeholder";
    EXPECT_FALSE(combo->GetSelectedObject().IsEmpty());
    EXPECT_EQ(listener.GetSelection(), combo->GetSelectedObject()) << "and is published";

    ASSERT_TRUE(Run("deleteObject(" + Ref(combo->GetSelectedObject()) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Texts(*combo), (Texts_{"NoObjects"}));

    // Insert orders: 0 at the end, 1 by order, 2 by id. The door has the smallest id and,
    // once the key moves to the front, the middle order.
    TQelObjRef last = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    last.SetName(TUtf8String("Last"));
    // The scene order becomes Key, Door, Last, while the ids keep the order Door, Key, Last. The
    // two orders must differ for the insert modes to give different results.
    ASSERT_TRUE(key.Move(2));
    const Texts_ expected[] = {{"Key", "Last", "Door"}, {"Key", "Door", "Last"}, {"Door", "Key", "Last"}};
    for (const int32_t order : {0, 1, 2}) {
        SCOPED_TRACE(order);
        auto* sorted = Place(new QelObjComboBox);
        sorted->SetFilter(&sceneObjects, order, hall, false, false, false, "");
        // The first fill comes out in scene order for all three modes. The mode shows when an
        // object is inserted afterwards.
        EXPECT_EQ(Texts(*sorted), (Texts_{"Key", "Door", "Last"}));
        sorted->RemoveObject(door.GetId());
        // Key and Last remain when Door comes back. Mode 0 appends it, mode 1 puts it between them
        // by its order, and mode 2 puts it first because its id is the smallest.
        sorted->InsertObject(door);
        EXPECT_EQ(Texts(*sorted), expected[order]);
    }
}

TEST_F(ObjectCombo, ObjectComboMovesRotateAndOwnerChangesMoveTheLink) {
    TQelObjRef third = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    third.SetName(TUtf8String("Third"));
    auto* combo = Place(new QelObjComboBox);
    const TQelObjFilter sceneObjects(&game, "\\eScenes\\VSceneObjects\\eObjects");
    combo->SetFilter(&sceneObjects, 0, hall, false, false, false, "");
    // Door goes from index 0 to index 2. Swapping the two ends would give Third, Key, Door, so the
    // expected text tells a rotation from a swap.
    combo->MoveObject(door, 2);
    EXPECT_EQ(Texts(*combo), (Texts_{"Key", "Third", "Door"})) << "a move by two keeps the others in order";
    combo->MoveObject(key, -1);
    EXPECT_EQ(Texts(*combo), (Texts_{"Key", "Third", "Door"})) << "nothing above the first";

    TQelObjRef cellar =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    // The new owner has no objects yet, so the old scene's three entries disappear at once.
    combo->SetOwner(cellar);
    EXPECT_EQ(combo->GetCount(), 0);
    ASSERT_TRUE(Run("createObject(eObjects," + Ref(cellar) + ",VSceneObjects)"));
    // Both scenes gain an object before the single flush, so a box still linked to the old owner
    // would end with two entries.
    ASSERT_TRUE(Run("createObject(eObjects," + Ref(hall) + ",VSceneObjects)"));
    FlushLinkNotifications();
    EXPECT_EQ(combo->GetCount(), 1) << "additions to the new owner arrive, to the old one not";
}

TEST_F(ObjectCombo, TheObjectUnderThePointerIsTheCombosSelectedObject) {
    BaseContainer window;
    window.SetRect({0, 0, 800, 600});
    auto* objects = new QelObjComboBox;
    Adopt(window, objects);
    objects->SetRect({10, 20, 200, 24});
    const TQelObjFilter sceneObjects(&game, "\\eScenes\\VSceneObjects\\eObjects");
    objects->SetFilter(&sceneObjects, 2, hall, false, false, false, "");
    objects->SelectObject(key);
    auto* links = new QelLinkComboBox;
    Adopt(window, links);
    links->SetRect({10, 60, 200, 24});
    links->SetObject(part, XmlId::ActionPartLink);
    TRectF rect{};
    // The box covers x from 10 to 210 and y from 20 to 44, so the point (50, 30) lies inside it.
    // The rectangle handed back is that of the whole box.
    EXPECT_EQ(GetObjectAtPoint(&window, 50, 30, rect), key);
    EXPECT_EQ(rect.x, 10);
    EXPECT_EQ(rect.y, 20);
    EXPECT_EQ(rect.width, 200);
    EXPECT_EQ(rect.height, 24);
    // The second box covers y from 60 to 84, so the same x with y 70 hits it. The answer follows
    // its current selection, with an empty handle for entry 0.
    links->Select(0);
    EXPECT_EQ(GetObjectAtPoint(&window, 50, 70, rect), TQelObjRef()) << "the empty entry";
    links->Select(1);
    EXPECT_EQ(GetObjectAtPoint(&window, 50, 70, rect), door);
    EXPECT_EQ(rect.y, 60);
}

} // namespace
