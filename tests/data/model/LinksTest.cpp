// Tests of links: back references, owned children, notifications, reparenting and a
// property test of the back-reference registry against random link operations.
#include <algorithm>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "DataTestProject.h"
#include "data/model/TEventHandlerInterface.h"

namespace {

// Keeps each notification in order of arrival, so a test can check both how many came and for
// which field.
class Counter : public TEventHandlerInterface {
public:
    std::vector<std::pair<int32_t, TQuelvarineObject*>> calls;
    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override {
        calls.emplace_back(fieldId, object);
    }
};

// Each test gets its own project with one scene. The project is declared first because the scene
// is created from it, and members are destroyed in reverse, so the scene reference goes before the
// project.
class LinksTest : public ::testing::Test {
protected:
    test::TestProject project;
    TQelObjRef scene = project.NewScene();

    size_t Registry() const { return project.GetBackReferenceRegistry().size(); }
};

using LinksKey = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;

LinksKey KeyOf(const BackReference& r) {
    return {r.target.table, r.target.id, r.source.table, r.source.id, r.field};
}

// The registry as it must be: one entry per non-owned link with a target, from every object.
std::vector<LinksKey> Recompute(test::TestProject& project) {
    // Derives the expected registry from the stored links alone, without asking the registry, so a
    // missing entry and a leftover one both show up as a difference.
    std::vector<LinksKey> keys;
    std::vector<TQelObjRef> all;
    // Actives are not walked; a test that creates some with links would have to add their table
    // here.
    for (int32_t table : {test::kSceneTable, test::kItemTable}) {
        std::vector<TQelObjRef> objects;
        project.GetObjects(table, objects, false);
        all.insert(all.end(), objects.begin(), objects.end());
    }
    // The game object is in neither table and has link fields of its own, so it is added by hand.
    all.push_back(project.GetGameObject());
    for (const TQelObjRef& object : all) {
        for (const FieldDescriptor& field : object->GetDataGroup()->GetFields()) {
            // The address is untyped; the field's type decides which cast is valid. A single link
            // is put into a list so that one loop handles both kinds.
            void* slot = object->GetValueAddress(field);
            TLinkList links;
            if (field.type == eDataLink) links.push_back(*static_cast<TLink*>(slot));
            if (field.type == eDataLinkList) links = *static_cast<TLinkList*>(slot);
            for (const TLink& link : links)
                if (!link.IsOwned() && !link.IsEmpty())
                    keys.emplace_back(link.GetTarget().table, link.GetTarget().id, object->GetId().table,
                                      object->GetId().id, link.GetField());
        }
    }
    std::sort(keys.begin(), keys.end());
    // A list may hold the same target twice, while the registry keeps one entry for it: references
    // to a, b and a in one field give two keys.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Left in the registry's own order, so comparing with the sorted expected keys also checks that
// the registry is sorted.
std::vector<LinksKey> RegistryKeys(const test::TestProject& project) {
    std::vector<LinksKey> keys;
    for (const BackReference& r : project.GetBackReferenceRegistry())
        keys.push_back(KeyOf(r));
    return keys;
}

} // namespace

TEST_F(LinksTest, StoringTheSameLinkTwiceKeepsOneBackReference) {
    TQelObjRef item = project.NewItem(scene, test::kItems);
    Counter counter;
    scene.AddListener(&counter, false);
    EXPECT_TRUE(scene.AddLink(test::kLink, item, true));
    EXPECT_TRUE(scene.AddLink(test::kLink, item, true));
    // The second store succeeds but changes nothing, so it sends no notification.
    EXPECT_EQ(counter.calls.size(), 1u);
    // The item is also linked through kItems, but that link is owned and owned links have no
    // entry; the one counted comes from kLink.
    EXPECT_EQ(Registry(), 1u);
    std::vector<TQelObjRef> holders;
    std::vector<int32_t> fields;
    item->GetBackReferences(holders, fields);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_TRUE(holders[0] == scene);
    EXPECT_EQ(fields[0], test::kLink);
    EXPECT_TRUE(scene.StoreEmptyLink(test::kLink, false));
    EXPECT_EQ(Registry(), 0u);
    // The counter is a local and dies before the fixture's scene, so it has to be taken off the
    // scene first.
    scene.RemoveListener(&counter);
}

TEST_F(LinksTest, ReplacingAnOwnedLinkDeletesTheChildAndNotifiesTwice) {
    TQelObjRef child = project.CreateObject(test::kItemTable, scene, test::kOwnedItem, false);
    TQelObjRef other = project.NewItem(scene, test::kItems);
    ASSERT_TRUE(scene.GetLink(test::kOwnedItem) == child);
    Counter counter;
    scene.AddListener(&counter, false);
    // The new target already belongs to the scene through kItems, so it goes into kOwnedItem as a
    // plain reference. That is why the registry holds one entry afterwards.
    EXPECT_TRUE(scene.AddLink(test::kOwnedItem, other, true));
    ASSERT_EQ(counter.calls.size(), 2u);
    EXPECT_EQ(counter.calls[0].first, test::kOwnedItem);
    EXPECT_EQ(counter.calls[1].first, test::kOwnedItem);
    EXPECT_EQ(project.GetObject(child.GetId()), nullptr);
    EXPECT_TRUE(scene.GetLink(test::kOwnedItem) == other);
    EXPECT_EQ(Registry(), 1u);
    scene.RemoveListener(&counter);
}

TEST_F(LinksTest, OwnedListOfThreeIsDeletedByClearLinks) {
    std::vector<TObjectId> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(project.NewItem(scene, test::kItems).GetId());
    // Gives the second child a child of its own, and the third a reference from outside, so
    // clearing the list has to reach both a deeper level and another field.
    TQelObjRef grandchild = project.NewItem(TQelObjRef(project.GetObject(children[1])), test::kItemChildren);
    scene.AddLink(test::kRefs, TQelObjRef(project.GetObject(children[2])), false);
    // Three children and one grandchild.
    EXPECT_EQ(project.GetObjectCount(test::kItemTable), 4);
    scene->ClearLinks(test::kItems);
    EXPECT_EQ(scene.GetListCount(test::kItems), 0);
    EXPECT_EQ(project.GetObjectCount(test::kItemTable), 0);
    for (const TObjectId& id : children)
        EXPECT_EQ(project.GetObject(id), nullptr);
    // The reference to a deleted child went with it.
    EXPECT_EQ(scene.GetListCount(test::kRefs), 0);
    EXPECT_EQ(Registry(), 0u);
}

TEST_F(LinksTest, EmptyLinksKeptOnlyInPositionalLists) {
    TQelObjRef item = project.NewItem(scene, test::kItems);
    TQelObjRef target = project.NewItem(scene, test::kItems);
    EXPECT_TRUE(item->StoreLink(test::kComponents, TObjectId(), false, false));
    EXPECT_TRUE(item.AddLink(test::kComponents, target, false));
    // An ordinary reference list refuses the empty link that kComponents has just accepted.
    EXPECT_FALSE(item->StoreLink(test::kItemRefs, TObjectId(), false, false));
    std::vector<TQelObjRef> links;
    EXPECT_TRUE(item.GetLinks(test::kComponents, 0, links));
    ASSERT_EQ(links.size(), 2u);
    // The empty link still takes the first place, so the real target stays at index 1.
    EXPECT_EQ(links[0].Get(), nullptr);
    EXPECT_TRUE(links[1] == target);
}

TEST_F(LinksTest, ReadingListsSortedAndByName) {
    TQelObjRef a = project.NewItem(scene, test::kItems), b = project.NewItem(scene, test::kItems);
    // Raises the order of a above that of b, although a was created first and its name sorts
    // first.
    a->SetOrder(9);
    a.SetName(TUtf8String("Apple"));
    b.SetName(TUtf8String("banana"));
    std::vector<TQelObjRef> links;
    scene.GetLinks(test::kItems, 0, links);
    EXPECT_TRUE(links[0] == a);
    scene.GetLinks(test::kItems, 1, links);
    // With argument 1 the order values decide, so b now comes before a.
    EXPECT_TRUE(links[0] == b);
    EXPECT_EQ(scene.GetLinksMaxOrder(test::kItems), 9);
    // An empty list has no highest order and answers -1.
    EXPECT_EQ(scene.GetLinksMaxOrder(test::kRefs), -1);
    TQelObjRef found;
    EXPECT_TRUE(scene.FindLinkedObjectByNameNoCase(u"BANANA", test::kItems, found));
    EXPECT_TRUE(found == b);
    // The exact search tells "apple" from "Apple", while the search above ignored case.
    EXPECT_FALSE(scene.FindLinkedObjectByName(u"apple", test::kItems, found));
}

TEST_F(LinksTest, RemoveLinkOnlyRemovesTheGivenTarget) {
    TQelObjRef a = project.NewItem(scene, test::kItems), b = project.NewItem(scene, test::kItems);
    scene.AddLink(test::kLink, a, false);
    // The field holds a, so asking to remove b fails and leaves both the link and its registry
    // entry alone.
    EXPECT_FALSE(scene.RemoveLink(test::kLink, b, false));
    EXPECT_TRUE(scene.GetLink(test::kLink) == a);
    EXPECT_EQ(Registry(), 1u);
    EXPECT_TRUE(scene.RemoveLink(test::kLink, a, false));
    EXPECT_EQ(scene.GetLink(test::kLink).Get(), nullptr);
    scene.AddLink(test::kRefs, a, false);
    scene.AddLink(test::kRefs, b, false);
    scene.AddLink(test::kRefs, a, false);
    // The list is a, b, a; with two links left and b in front, only the first copy of a was
    // removed.
    EXPECT_TRUE(scene.RemoveLink(test::kRefs, a, false));
    std::vector<TQelObjRef> links;
    scene.GetLinks(test::kRefs, 0, links);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_TRUE(links[0] == b);
    EXPECT_FALSE(scene->RemoveLink(test::kRefs, TObjectId(), false, true));
}

TEST_F(LinksTest, AnyLinkResolvesToTheAnyObject) {
    TQelObjRef item = project.NewItem(scene, test::kItems);
    scene.AddLink(test::kLink, item, false);
    // The any link replaces the reference to the item, whose registry entry goes with it; a list
    // field refuses the any link.
    EXPECT_TRUE(scene.SetLinkAny(test::kLink, false));
    EXPECT_TRUE(scene.GetLink(test::kLink).IsAnyObject());
    EXPECT_EQ(Registry(), 0u);
    EXPECT_FALSE(scene.SetLinkAny(test::kRefs, false));
}

TEST_F(LinksTest, MoveToParentMovesAndRefusesCycles) {
    TQelObjRef other = project.NewScene();
    TQelObjRef box = project.NewItem(scene, test::kItems);
    TQelObjRef inner = project.NewItem(box, test::kItemChildren);
    // Gives the target list a highest order of 4, which the moved box has to follow.
    project.NewItem(other, test::kItems)->SetOrder(4);
    // Three refusals: into itself, into its own child, and into a field that is not an owned list.
    // The scene must still hold the box afterwards.
    EXPECT_FALSE(box.MoveToParent(box, test::kItemChildren));
    EXPECT_FALSE(box.MoveToParent(inner, test::kItemChildren));
    EXPECT_FALSE(box.MoveToParent(other, test::kLink));
    EXPECT_EQ(scene.GetListCount(test::kItems), 1);
    EXPECT_TRUE(box.MoveToParent(other, test::kItems));
    EXPECT_EQ(scene.GetListCount(test::kItems), 0);
    EXPECT_EQ(other.GetListCount(test::kItems), 2);
    EXPECT_EQ(box->GetParentId(), other.GetId());
    // The box is placed behind the highest order in the new list: 4 + 1 = 5.
    EXPECT_EQ(box.GetOrder(), 5);
    EXPECT_TRUE(inner.MoveToParent(scene, test::kItems));
    EXPECT_EQ(box.GetListCount(test::kItemChildren), 0);
}

TEST_F(LinksTest, DeletingATargetUnlinksEveryHolder) {
    TQelObjRef a = project.NewItem(scene, test::kItems), b = project.NewItem(scene, test::kItems);
    b.AddLink(test::kItemLink, a, false);
    b.AddLink(test::kItemRefs, a, false);
    scene.AddLink(test::kRefs, a, false);
    // One entry each for kItemLink, kItemRefs and kRefs; the owned links in kItems add none.
    EXPECT_EQ(Registry(), 3u);
    a.DeleteObject();
    EXPECT_EQ(Registry(), 0u);
    EXPECT_EQ(b.GetListCount(test::kItemRefs), 0);
    EXPECT_EQ(scene.GetListCount(test::kRefs), 0);
    // The deleted item also left its parent's owned list, so only b remains.
    EXPECT_EQ(scene.GetListCount(test::kItems), 1);
}

TEST_F(LinksTest, RandomLinkOperationsKeepTheRegistryExact) {
    std::mt19937 random(1234);
    std::vector<TQelObjRef> scenes{scene, project.NewScene()};
    // The upper bound is n - 1, which would wrap around for zero, so every call needs a non-empty
    // range; the items are tested for that below.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int step = 0; step < 1500; ++step) {
        // Read again at each step, because the step before may have deleted or created items.
        std::vector<TQelObjRef> items;
        project.GetObjects(test::kItemTable, items, false);
        const TQelObjRef& owner = scenes[pick(scenes.size())];
        // While there are no items, the target is an empty reference and the holder falls back to
        // a scene, so the operations also run with those.
        const TQelObjRef target = items.empty() ? TQelObjRef() : items[pick(items.size())];
        const TQelObjRef holder = items.empty() ? owner : items[pick(items.size())];
        switch (pick(12)) {
        case 0:
            project.NewItem(owner, test::kItems);
            break;
        case 1:
            project.NewItem(holder, test::kItemChildren);
            break;
        case 2:
            holder.AddLink(test::kItemLink, target, false);
            break;
        case 3:
            holder.AddLink(test::kItemRefs, target, false);
            break;
        case 4:
            owner.AddLink(test::kRefs, target, true);
            break;
        case 5:
            holder.RemoveLink(test::kItemRefs, target, false);
            break;
        case 6:
            if (target.Get()) TQelObjRef(target).DeleteObject();
            break;
        case 7:
            holder.SetLinkAny(test::kItemLink, false);
            break;
        case 8:
            // The list includes the holder itself when it is an item, so self references occur as
            // well.
            holder.SetLinks(test::kItemRefs, items, false);
            break;
        case 9:
            holder->ClearLinks(test::kItemChildren);
            break;
        case 10:
            holder.MoveToParent(owner, test::kItems);
            break;
        case 11:
            owner->StoreLink(test::kOwnedItem, target.GetId(), false, false);
            break;
        }
        // The recomputation walks every object, so it runs at steps 0, 100 and so on up to 1400;
        // the check after the loop covers the remaining steps.
        if (step % 100 == 0) {
            ASSERT_EQ(RegistryKeys(project), Recompute(project)) << "step " << step;
        }
    }
    EXPECT_EQ(RegistryKeys(project), Recompute(project));
}

// Uses no fixture, because the fixture would create its project before the mode is switched on.
// The mode is static, so it is switched back for later tests, and the inner block destroys the
// project before that.
TEST(PlayerMode, RegistryStaysEmpty) {
    TQuelvarine::SetPlayerDataMode(true);
    {
        test::TestProject project;
        TQelObjRef scene = project.NewScene();
        TQelObjRef item = project.NewItem(scene, test::kItems);
        scene.AddLink(test::kRefs, item, false);
        EXPECT_TRUE(project.GetBackReferenceRegistry().empty());
        EXPECT_STREQ(item.GetName().CStr(), "");
    }
    TQuelvarine::SetPlayerDataMode(false);
}
