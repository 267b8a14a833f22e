// Tests of links: back references, owned children, notifications, reparenting and a
// property test of the back-reference registry against random link operations.
#include <algorithm>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "DataTestProject.h"
#include "data/model/TEventHandlerInterface.h"

using namespace test;

namespace {

class Counter : public TEventHandlerInterface {
public:
    std::vector<std::pair<int32_t, TQuelvarineObject*>> calls;
    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override {
        calls.emplace_back(fieldId, object);
    }
};

class LinksTest : public ::testing::Test {
protected:
    TestProject project;
    TQelObjRef scene = project.NewScene();

    size_t Registry() const { return project.GetBackReferenceRegistry().size(); }
};

using LinksKey = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;

LinksKey KeyOf(const BackReference& r) {
    return {r.target.table, r.target.id, r.source.table, r.source.id, r.field};
}

// The registry as it must be: one entry per non-owned link with a target, from every object.
std::vector<LinksKey> Recompute(TestProject& project) {
    std::vector<LinksKey> keys;
    std::vector<TQelObjRef> all;
    for (int32_t table : {kSceneTable, kItemTable}) {
        std::vector<TQelObjRef> objects;
        project.GetObjects(table, objects, false);
        all.insert(all.end(), objects.begin(), objects.end());
    }
    all.push_back(project.GetGameObject());
    for (const TQelObjRef& object : all) {
        for (const FieldDescriptor& field : object->GetDataGroup()->GetFields()) {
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
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::vector<LinksKey> RegistryKeys(const TestProject& project) {
    std::vector<LinksKey> keys;
    for (const BackReference& r : project.GetBackReferenceRegistry())
        keys.push_back(KeyOf(r));
    return keys;
}

} // namespace

TEST_F(LinksTest, StoringTheSameLinkTwiceKeepsOneBackReference) {
    TQelObjRef item = project.NewItem(scene, kItems);
    Counter counter;
    scene.AddListener(&counter, false);
    EXPECT_TRUE(scene.AddLink(kLink, item, true));
    EXPECT_TRUE(scene.AddLink(kLink, item, true));
    EXPECT_EQ(counter.calls.size(), 1u);
    EXPECT_EQ(Registry(), 1u);
    std::vector<TQelObjRef> holders;
    std::vector<int32_t> fields;
    item->GetBackReferences(holders, fields);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_TRUE(holders[0] == scene);
    EXPECT_EQ(fields[0], kLink);
    EXPECT_TRUE(scene.StoreEmptyLink(kLink, false));
    EXPECT_EQ(Registry(), 0u);
    scene.RemoveListener(&counter);
}

TEST_F(LinksTest, ReplacingAnOwnedLinkDeletesTheChildAndNotifiesTwice) {
    TQelObjRef child = project.CreateObject(kItemTable, scene, kOwnedItem, false);
    TQelObjRef other = project.NewItem(scene, kItems);
    ASSERT_TRUE(scene.GetLink(kOwnedItem) == child);
    Counter counter;
    scene.AddListener(&counter, false);
    EXPECT_TRUE(scene.AddLink(kOwnedItem, other, true));
    ASSERT_EQ(counter.calls.size(), 2u);
    EXPECT_EQ(counter.calls[0].first, kOwnedItem);
    EXPECT_EQ(counter.calls[1].first, kOwnedItem);
    EXPECT_EQ(project.GetObject(child.GetId()), nullptr);
    EXPECT_TRUE(scene.GetLink(kOwnedItem) == other);
    EXPECT_EQ(Registry(), 1u);
    scene.RemoveListener(&counter);
}

TEST_F(LinksTest, OwnedListOfThreeIsDeletedByClearLinks) {
    std::vector<TObjectId> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(project.NewItem(scene, kItems).GetId());
    TQelObjRef grandchild = project.NewItem(TQelObjRef(project.GetObject(children[1])), kItemChildren);
    scene.AddLink(kRefs, TQelObjRef(project.GetObject(children[2])), false);
    EXPECT_EQ(project.GetObjectCount(kItemTable), 4);
    scene->ClearLinks(kItems);
    EXPECT_EQ(scene.GetListCount(kItems), 0);
    EXPECT_EQ(project.GetObjectCount(kItemTable), 0);
    for (const TObjectId& id : children)
        EXPECT_EQ(project.GetObject(id), nullptr);
    // The reference to a deleted child went with it.
    EXPECT_EQ(scene.GetListCount(kRefs), 0);
    EXPECT_EQ(Registry(), 0u);
}

TEST_F(LinksTest, EmptyLinksKeptOnlyInPositionalLists) {
    TQelObjRef item = project.NewItem(scene, kItems);
    TQelObjRef target = project.NewItem(scene, kItems);
    EXPECT_TRUE(item->StoreLink(kComponents, TObjectId(), false, false));
    EXPECT_TRUE(item.AddLink(kComponents, target, false));
    EXPECT_FALSE(item->StoreLink(kItemRefs, TObjectId(), false, false));
    std::vector<TQelObjRef> links;
    EXPECT_TRUE(item.GetLinks(kComponents, 0, links));
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].Get(), nullptr);
    EXPECT_TRUE(links[1] == target);
}

TEST_F(LinksTest, ReadingListsSortedAndByName) {
    TQelObjRef a = project.NewItem(scene, kItems), b = project.NewItem(scene, kItems);
    a->SetOrder(9);
    a.SetName(TUtf8String("Apple"));
    b.SetName(TUtf8String("banana"));
    std::vector<TQelObjRef> links;
    scene.GetLinks(kItems, 0, links);
    EXPECT_TRUE(links[0] == a);
    scene.GetLinks(kItems, 1, links);
    EXPECT_TRUE(links[0] == b);
    EXPECT_EQ(scene.GetLinksMaxOrder(kItems), 9);
    EXPECT_EQ(scene.GetLinksMaxOrder(kRefs), -1);
    TQelObjRef found;
    EXPECT_TRUE(scene.FindLinkedObjectByNameNoCase(u"BANANA", kItems, found));
    EXPECT_TRUE(found == b);
    EXPECT_FALSE(scene.FindLinkedObjectByName(u"apple", kItems, found));
}

TEST_F(LinksTest, RemoveLinkOnlyRemovesTheGivenTarget) {
    TQelObjRef a = project.NewItem(scene, kItems), b = project.NewItem(scene, kItems);
    scene.AddLink(kLink, a, false);
    EXPECT_FALSE(scene.RemoveLink(kLink, b, false));
    EXPECT_TRUE(scene.GetLink(kLink) == a);
    EXPECT_EQ(Registry(), 1u);
    EXPECT_TRUE(scene.RemoveLink(kLink, a, false));
    EXPECT_EQ(scene.GetLink(kLink).Get(), nullptr);
    scene.AddLink(kRefs, a, false);
    scene.AddLink(kRefs, b, false);
    scene.AddLink(kRefs, a, false);
    EXPECT_TRUE(scene.RemoveLink(kRefs, a, false));
    std::vector<TQelObjRef> links;
    scene.GetLinks(kRefs, 0, links);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_TRUE(links[0] == b);
    EXPECT_FALSE(scene->RemoveLink(kRefs, TObjectId(), false, true));
}

TEST_F(LinksTest, AnyLinkResolvesToTheAnyObject) {
    TQelObjRef item = project.NewItem(scene, kItems);
    scene.AddLink(kLink, item, false);
    EXPECT_TRUE(scene.SetLinkAny(kLink, false));
    EXPECT_TRUE(scene.GetLink(kLink).IsAnyObject());
    EXPECT_EQ(Registry(), 0u);
    EXPECT_FALSE(scene.SetLinkAny(kRefs, false));
}

TEST_F(LinksTest, MoveToParentMovesAndRefusesCycles) {
    TQelObjRef other = project.NewScene();
    TQelObjRef box = project.NewItem(scene, kItems);
    TQelObjRef inner = project.NewItem(box, kItemChildren);
    project.NewItem(other, kItems)->SetOrder(4);
    EXPECT_FALSE(box.MoveToParent(box, kItemChildren));
    EXPECT_FALSE(box.MoveToParent(inner, kItemChildren));
    EXPECT_FALSE(box.MoveToParent(other, kLink));
    EXPECT_EQ(scene.GetListCount(kItems), 1);
    EXPECT_TRUE(box.MoveToParent(other, kItems));
    EXPECT_EQ(scene.GetListCount(kItems), 0);
    EXPECT_EQ(other.GetListCount(kItems), 2);
    EXPECT_EQ(box->GetParentId(), other.GetId());
    EXPECT_EQ(box.GetOrder(), 5);
    EXPECT_TRUE(inner.MoveToParent(scene, kItems));
    EXPECT_EQ(box.GetListCount(kItemChildren), 0);
}

TEST_F(LinksTest, DeletingATargetUnlinksEveryHolder) {
    TQelObjRef a = project.NewItem(scene, kItems), b = project.NewItem(scene, kItems);
    b.AddLink(kItemLink, a, false);
    b.AddLink(kItemRefs, a, false);
    scene.AddLink(kRefs, a, false);
    EXPECT_EQ(Registry(), 3u);
    a.DeleteObject();
    EXPECT_EQ(Registry(), 0u);
    EXPECT_EQ(b.GetListCount(kItemRefs), 0);
    EXPECT_EQ(scene.GetListCount(kRefs), 0);
    EXPECT_EQ(scene.GetListCount(kItems), 1);
}

TEST_F(LinksTest, RandomLinkOperationsKeepTheRegistryExact) {
    std::mt19937 random(1234);
    std::vector<TQelObjRef> scenes{scene, project.NewScene()};
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int step = 0; step < 1500; ++step) {
        std::vector<TQelObjRef> items;
        project.GetObjects(kItemTable, items, false);
        const TQelObjRef& owner = scenes[pick(scenes.size())];
        const TQelObjRef target = items.empty() ? TQelObjRef() : items[pick(items.size())];
        const TQelObjRef holder = items.empty() ? owner : items[pick(items.size())];
        switch (pick(12)) {
        case 0:
            project.NewItem(owner, kItems);
            break;
        case 1:
            project.NewItem(holder, kItemChildren);
            break;
        case 2:
            holder.AddLink(kItemLink, target, false);
            break;
        case 3:
            holder.AddLink(kItemRefs, target, false);
            break;
        case 4:
            owner.AddLink(kRefs, target, true);
            break;
        case 5:
            holder.RemoveLink(kItemRefs, target, false);
            break;
        case 6:
            if (target.Get()) TQelObjRef(target).DeleteObject();
            break;
        case 7:
            holder.SetLinkAny(kItemLink, false);
            break;
        case 8:
            holder.SetLinks(kItemRefs, items, false);
            break;
        case 9:
            holder->ClearLinks(kItemChildren);
            break;
        case 10:
            holder.MoveToParent(owner, kItems);
            break;
        case 11:
            owner->StoreLink(kOwnedItem, target.GetId(), false, false);
            break;
        }
        if (step % 100 == 0) {
            ASSERT_EQ(RegistryKeys(project), Recompute(project)) << "step " << step;
        }
    }
    EXPECT_EQ(RegistryKeys(project), Recompute(project));
}

TEST(PlayerMode, RegistryStaysEmpty) {
    TQuelvarine::SetPlayerDataMode(true);
    {
        TestProject project;
        TQelObjRef scene = project.NewScene();
        TQelObjRef item = project.NewItem(scene, kItems);
        scene.AddLink(kRefs, item, false);
        EXPECT_TRUE(project.GetBackReferenceRegistry().empty());
        EXPECT_STREQ(item.GetName().CStr(), "");
    }
    TQuelvarine::SetPlayerDataMode(false);
}
