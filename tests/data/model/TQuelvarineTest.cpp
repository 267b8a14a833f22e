// Tests of the project database: table names, creation and deletion of trees, duplication,
// restoration, the copy protocol, whole-object copies and comparisons.
#include "data/model/TQuelvarine.h"

#include <gtest/gtest.h>

#include "DataTestProject.h"

namespace {

class ProjectTest : public ::testing::Test {
protected:
    test::TestProject project;
    TQelObjRef scene = project.NewScene();
};

} // namespace

// Each table has three names, kept in separate maps, so "Items" is found as a plural but not as a
// Qel name. The id -1 belongs to the game table, which is why a failed lookup answers -2.
TEST_F(ProjectTest, TableNameMaps) {
    struct Case {
        // A pointer to the member function lets one loop run all three lookups.
        int32_t (TQuelvarine::*lookup)(const wxString&, bool) const;
        const char16_t* name;
        int32_t id;
    } cases[] = {
        {&TQuelvarine::GetTableIdByPluralName, u"Game", -1},
        {&TQuelvarine::GetTableIdBySingularName, u"Game", -1},
        {&TQuelvarine::GetTableIdByQelName, u"eGame", -1},
        {&TQuelvarine::GetTableIdByPluralName, u"eGame", -2},
        {&TQuelvarine::GetTableIdByPluralName, u"Items", test::kItemTable},
        {&TQuelvarine::GetTableIdBySingularName, u"Scene", test::kSceneTable},
        {&TQuelvarine::GetTableIdByQelName, u"eActives", test::kActiveTable},
        {&TQuelvarine::GetTableIdByQelName, u"Items", -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ((project.*c.lookup)(c.name, false), c.id) << wxString(c.name).ToUtf8();
    EXPECT_STREQ(project.GetTableSingularName(-1, false).CStr(), "Game");
    EXPECT_STREQ(project.GetTableQelName(-1, false).CStr(), "eGame");
    EXPECT_STREQ(project.GetTablePluralName(test::kItemTable, false).CStr(), "Items");
    EXPECT_FALSE(project.GetTablePluralName(3, false).HasText());
    EXPECT_EQ(project.GetTableIdByDescription(102, false), test::kItemTable);
    EXPECT_EQ(project.GetTableIdByDescription(999, false), -2);
    // The table id is already in use, so the call must fail and leave the existing table in place,
    // which the check of its XML id 102 confirms.
    EXPECT_FALSE(project.AddTable(105, test::kItemTable, u"eOther", u"Other", u"Others",
                                  new TDataGroup(&project, 105, 1, 1, -1), -1, false));
    EXPECT_EQ(project.GetTable(test::kItemTable)->GetXmlId(), 102);
    int32_t xmlId = 0;
    EXPECT_EQ(project.GetTypeGroup(7, xmlId), nullptr);
    // An unknown table counts -1 objects, which keeps it apart from an existing but empty table
    // with 0.
    EXPECT_EQ(project.GetObjectCount(9), -1);
    EXPECT_TRUE(project.CreateObject(9, scene, test::kItems, false).IsEmpty());
}

// Box, its three children and the outside item make five objects. Deleting the box takes the
// children along and leaves one, and the outside item's reference to the box has to vanish as
// well.
TEST_F(ProjectTest, DeletingAParentDeletesItsTree) {
    TQelObjRef box = project.NewItem(scene, test::kItems);
    for (int i = 0; i < 3; ++i)
        project.NewItem(box, test::kItemChildren);
    TQelObjRef outside = project.NewItem(scene, test::kItems);
    outside.AddLink(test::kItemRefs, box, false);
    EXPECT_EQ(project.GetObjectCount(test::kItemTable), 5);
    // Building the tree has already set the flag, so it is cleared to show that the deletion sets
    // it.
    project.SetModified(false);
    EXPECT_TRUE(project.DeleteObject(box.Get(), false, true));
    EXPECT_TRUE(project.IsModified());
    EXPECT_EQ(project.GetObjectCount(test::kItemTable), 1);
    EXPECT_EQ(outside.GetListCount(test::kItemRefs), 0);
    EXPECT_EQ(scene.GetListCount(test::kItems), 1);
    // The scene still has a child at this point, so an empty registry also shows that parent-child
    // links are not recorded there.
    EXPECT_TRUE(project.GetBackReferenceRegistry().empty());
    EXPECT_FALSE(project.DeleteObject(project.GetEmptyObject().Get(), false, true));
}

// Duplication makes new objects with copied values, while restoration brings a deleted object back
// under its old id and parent.
TEST_F(ProjectTest, DuplicateAndRestore) {
    TQelObjRef box = project.NewItem(scene, test::kItems);
    TQelObjRef key = project.NewItem(box, test::kItemChildren);
    box.SetName(TUtf8String("Box"));
    key.SetInt(test::kItemInt, 9, 0);
    // Any order but 0 serves to show that the copied child takes its order from the source and
    // isn't numbered afresh.
    key->SetOrder(4);
    TQelObjRef copy = project.DuplicateObjectTree(box, scene, test::kItems, false);
    EXPECT_STREQ(copy.GetName().CStr(), "Box");
    // The copy of the top object is numbered among its new siblings: the box has 0, so it gets 1.
    EXPECT_EQ(copy.GetOrder(), 1);
    std::vector<TQelObjRef> children;
    copy.GetLinks(test::kItemChildren, 0, children);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_FALSE(children[0] == key);
    EXPECT_EQ(children[0].GetInt(test::kItemInt), 9);
    EXPECT_EQ(children[0].GetOrder(), 4);
    EXPECT_TRUE(children[0].GetParent() == copy);
    EXPECT_EQ(scene.GetListCount(test::kItems), 2);

    // Saved before the deletion, so the comparison doesn't rely on what the handle reports about a
    // deleted object.
    const TObjectId keyId = key.GetId();
    // Deleting through the project leaves the handle pointing to the object, which the restoration
    // needs. DeleteObject on the handle itself would clear it.
    project.DeleteObject(key.Get(), false, true);
    TQelObjRef restored = project.RestoreObject(key, true);
    EXPECT_EQ(restored.GetId(), keyId);
    EXPECT_EQ(restored.GetInt(test::kItemInt), 9);
    // GetLink yields nothing for a child list even though the restored key is in it; the list has
    // to be read with GetLinks.
    EXPECT_TRUE(box.GetLink(test::kItemChildren).Get() == nullptr);
    std::vector<TQelObjRef> boxChildren;
    box.GetLinks(test::kItemChildren, 0, boxChildren);
    ASSERT_EQ(boxChildren.size(), 1u);
    EXPECT_TRUE(boxChildren[0] == restored);
    // Once the object is back, restoring it again must not create a second one and returns an
    // empty handle.
    EXPECT_TRUE(project.RestoreObject(key, true).IsEmpty());
}

// A copy runs in three steps: BeginCopy, one CopyObject for each object, then FinishCopy. Links
// and parents can only be redirected at the end, when the new ids of all copied objects are known.
TEST_F(ProjectTest, CopyProtocolMapsParentsAndLinks) {
    TQelObjRef box = project.NewItem(scene, test::kItems);
    TQelObjRef key = project.NewItem(box, test::kItemChildren);
    TQelObjRef lock = project.NewItem(scene, test::kItems);
    key.AddLink(test::kItemLink, box, false);
    key.AddLink(test::kItemRefs, lock, false);
    project.BeginCopy();
    // An empty parent id means that the source's parent is kept. For the key, whose parent is
    // copied too, FinishCopy replaces it with the box copy.
    TQelObjRef boxCopy = project.CopyObject(box, TObjectId(), -1);
    TQelObjRef keyCopy = project.CopyObject(key, TObjectId(), -1);
    TQelObjRef lockCopy = project.CopyObject(lock, scene.GetId(), test::kItems);
    // The mapping from old to new ids lasts only while the copy is open, so it is read before
    // FinishCopy; afterwards the same lookup gives an empty id.
    EXPECT_EQ(project.LookupCopiedId(box.GetId()), boxCopy.GetId());
    project.FinishCopy(false);
    EXPECT_EQ(keyCopy->GetParentId(), boxCopy.GetId());
    EXPECT_TRUE(keyCopy.GetLink(test::kItemLink) == boxCopy);
    std::vector<TQelObjRef> refs;
    keyCopy.GetLinks(test::kItemRefs, 0, refs);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_TRUE(refs[0] == lockCopy);
    // The box copy keeps the source's parent; the lock copy is appended as the last child.
    std::vector<TQelObjRef> children;
    scene.GetLinks(test::kItems, 1, children);
    // The four are the box, the lock and their two copies. The key copy isn't among them, since it
    // hangs below the box copy.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_TRUE(children.back() == lockCopy);
    EXPECT_EQ(lockCopy.GetOrder(), 2);
    EXPECT_EQ(project.LookupCopiedId(box.GetId()), TObjectId());
}

// Values can be copied only between objects of one table. A refused copy must leave the target
// untouched, name and fields alike.
TEST_F(ProjectTest, CopyValuesOnlyWithinOneTable) {
    TQelObjRef item = project.NewItem(scene, test::kItems), other = project.NewItem(scene, test::kItems);
    item.SetInt(test::kItemInt, 5, 0);
    item.SetName(TUtf8String("Source"));
    EXPECT_FALSE(scene->CopyValuesFrom(item.Get(), false, nullptr));
    EXPECT_EQ(scene.GetInt(test::kInt), -1);
    EXPECT_STREQ(scene.GetName().CStr(), "Unnamed");
    // With this filter only the listed field is carried over, so the target gets the 5 but keeps
    // its own name.
    const std::vector<int32_t> filter{test::kItemInt};
    other.CopyFrom(item, false, &filter);
    EXPECT_EQ(other.GetInt(test::kItemInt), 5);
    EXPECT_STREQ(other.GetName().CStr(), "Unnamed");
    other.CopyFrom(item, true, nullptr);
    EXPECT_STREQ(other.GetName().CStr(), "Source");
    TQelObjRef found;
    // Two items are called "Source" by now, so only the success is checked and not which of them
    // is found.
    EXPECT_TRUE(project.FindObjectByName(u"Source", test::kItemTable, found));
}

// Comparison covers the selected fields and leaves out names and children: the scenes differ in
// both, yet the first pass reports nothing.
TEST_F(ProjectTest, CompareListsDifferingFields) {
    TQelObjRef other = project.NewScene();
    project.NewItem(scene, test::kItems);
    other.SetName(TUtf8String("Different name"));
    // ProcessFields works through the group's current selection, so it has to be made before the
    // comparison.
    project.GetDataGroup(test::kSceneTable)->SelectFields(0, false, true);
    std::vector<FieldDifference> differences;
    EXPECT_TRUE(scene->ProcessFields(5, nullptr, other.Get(), &differences));
    EXPECT_TRUE(differences.empty());
    other.SetInt(test::kInt, 3, 0);
    // Two separately built lists with the same content must count as equal, which leaves the
    // integer field as the only difference.
    scene.SetTextList(test::kTextList, {TextValue{TUtf8String("a"), TUtf8String(), 1}}, 0);
    other.SetTextList(test::kTextList, {TextValue{TUtf8String("a"), TUtf8String(), 1}}, 0);
    scene->ProcessFields(5, nullptr, other.Get(), &differences);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].fieldId, test::kInt);
    EXPECT_EQ(differences[0].thisText, wxString(u"-1"));
    EXPECT_EQ(differences[0].otherText, wxString(u"3"));
}

// An object's simple values go out as attributes before "endstart children"; points, lists and
// links follow as nested elements. The order matters, because an attribute can't be added once the
// start of its element is closed.
TEST_F(ProjectTest, WriteObjectAttributesBeforeElements) {
    scene.SetName(TUtf8String("Hall"));
    scene.SetPoint(test::kPoint, wxPoint(1, 2), 0);
    scene.SetBool(test::kBool, true, 0);
    project.GetDataGroup(test::kSceneTable)->SelectFields(0, false, true);
    test::RecordingWriter writer;
    EXPECT_TRUE(scene->WriteObject(writer));
    // Guards the indexed checks that follow, which would otherwise read past the end of a short
    // recording.
    ASSERT_GE(writer.calls.size(), 6u);
    EXPECT_EQ(writer.calls[0], "begin 101");
    EXPECT_EQ(writer.calls[1], "string 12=Hall");
    EXPECT_EQ(writer.calls[2], "int 13=0");
    EXPECT_EQ(writer.calls[3], "int 14=0");
    EXPECT_EQ(writer.calls[4], "int 55=-1");
    EXPECT_EQ(writer.calls[5], "bool 200=T");
    const auto children = std::find(writer.calls.begin(), writer.calls.end(), "endstart children");
    ASSERT_NE(children, writer.calls.end());
    // The search starts at the marker and not at the beginning, so it proves that these elements
    // come after the attributes.
    EXPECT_NE(std::find(children, writer.calls.end(), "point 205=1,2"), writer.calls.end());
    EXPECT_NE(std::find(children, writer.calls.end(), "stringlist 214=0"), writer.calls.end());
    EXPECT_NE(std::find(children, writer.calls.end(), "open 209"), writer.calls.end());
    EXPECT_EQ(writer.calls.back(), "end 101");
}

// NewProject deletes the scenes but keeps the game object. The old handle to it stays usable with
// the same id, while its fields and name return to their defaults.
TEST_F(ProjectTest, ResetAndNewProject) {
    TQelObjRef game = project.GetGameObject();
    game.SetInt(test::kGameInt, 4, 0);
    game.SetName(TUtf8String("My game"));
    project.SetModified(true);
    EXPECT_TRUE(project.NewProject());
    EXPECT_FALSE(project.IsModified());
    EXPECT_EQ(game.GetInt(test::kGameInt), -1);
    EXPECT_STREQ(game.GetName().CStr(), "Unnamed");
    EXPECT_EQ(project.GetObjectCount(test::kSceneTable), 0);
    EXPECT_TRUE(scene.IsEmpty());
    EXPECT_EQ(game.GetId(), TObjectId(1, -1));
}

// The registry is searched by order, so a normal insertion goes to its sorted place: source 1 ends
// up before source 2 although added later. The third call repeats the first and adds nothing.
TEST_F(ProjectTest, BackReferenceRegistryKeepsSortedUniqueEntries) {
    project.AddBackReference(TObjectId(2, 0), TObjectId(5, 1), 210, true);
    project.AddBackReference(TObjectId(1, 0), TObjectId(5, 1), 210, true);
    project.AddBackReference(TObjectId(2, 0), TObjectId(5, 1), 210, true);
    ASSERT_EQ(project.GetBackReferenceRegistry().size(), 2u);
    EXPECT_EQ(project.GetBackReferenceRegistry()[0].source, TObjectId(1, 0));
    // Appended during a load: behind the sorted part until sorted.
    project.AddBackReference(TObjectId(0, 0), TObjectId(4, 1), 210, false);
    // The entry is present but outside the sorted part, so removal can't find it. After any such
    // appending, SortBackReferences has to run before entries are removed.
    EXPECT_FALSE(project.RemoveBackReference(TObjectId(0, 0), TObjectId(4, 1), 210));
    project.SortBackReferences();
    EXPECT_TRUE(project.RemoveBackReference(TObjectId(0, 0), TObjectId(4, 1), 210));
    std::vector<BackReference> collected;
    project.CollectBackReferences(TObjectId(5, 1), collected);
    // Only the two entries that point to this target are left to collect; the appended one had
    // another target and has just been removed.
    EXPECT_EQ(collected.size(), 2u);
}

// The outer handle keeps the item in memory after its project is destroyed. The project must
// detach it on the way out, or the item would hold a pointer to freed memory; a null project and
// default values show that it did.
TEST(ProjectLifetime, HandlesMayOutliveTheirProject) {
    TQelObjRef survivor;
    {
        test::TestProject project;
        TQelObjRef scene = project.NewScene();
        TQelObjRef item = project.NewItem(scene, test::kItems);
        // The link and the text below give the project's teardown something to release beside the
        // bare objects.
        scene.AddLink(test::kRefs, item, false);
        scene.SetString(test::kString, wxString(u"text"), 0);
        survivor = item;
    }
    EXPECT_TRUE(survivor.IsEmpty());
    EXPECT_EQ(survivor.GetProject(), nullptr);
    EXPECT_EQ(survivor.GetInt(test::kItemInt), -1);
}
