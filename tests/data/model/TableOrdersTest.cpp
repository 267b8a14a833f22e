// The orders a table keeps through runs of creations, renames, deletions and restorations:
// the place of each object among those of its name, compared with a plain sorted vector kept
// the way the table always kept its name index, and the order of each new child, compared
// with the highest order among its parent's children counted afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DataTestProject.h"

namespace {

// The name index as one sorted vector: built by an unstable sort of the objects in id order,
// new objects put before every object of their name at the next lookup, one by one in name
// order, and an object found by a walk over the objects of its name.
class PlainNameIndex {
public:
    struct Entry {
        int32_t id;
        TUtf8String name;
    };

    void Add(const Entry& entry) {
        if (built) pending.push_back(entry);
    }
    void Remove(int32_t id, const TUtf8String& name) {
        const int32_t position = Position(id, name);
        if (position >= 0) {
            index.erase(index.begin() + position);
            return;
        }
        const auto it = std::find_if(pending.begin(), pending.end(), [&](const Entry& e) { return e.id == id; });
        if (it != pending.end()) pending.erase(it);
    }
    void Rename(int32_t id, const TUtf8String& from, const TUtf8String& to) {
        const int32_t position = Position(id, from);
        for (Entry& entry : pending)
            if (entry.id == id) {
                entry.name = to;
                return;
            }
        if (!built) return;
        if (position >= 0) index.erase(index.begin() + position);
        index.insert(index.begin() + LowerBound(to, 0), Entry{id, to});
    }
    // The first of the name after the merge, -1 for none.
    int32_t Find(const TUtf8String& name, const std::vector<Entry>& objectsInIdOrder) {
        if (!built) {
            index = objectsInIdOrder;
            std::sort(index.begin(), index.end(), Before);
            built = true;
            pending.clear();
        } else if (!pending.empty()) {
            std::sort(pending.begin(), pending.end(), Before);
            if (index.empty()) {
                index.swap(pending);
            } else {
                size_t position = 0;
                for (const Entry& entry : pending) {
                    position = LowerBound(entry.name, position);
                    index.insert(index.begin() + static_cast<std::ptrdiff_t>(position), entry);
                }
            }
            pending.clear();
        }
        const size_t at = LowerBound(name, 0);
        return at < index.size() && index[at].name == name ? index[at].id : -1;
    }
    int32_t Position(int32_t id, const TUtf8String& name) const {
        for (size_t i = LowerBound(name, 0); i < index.size() && index[i].name == name; ++i)
            if (index[i].id == id) return static_cast<int32_t>(i);
        return -1;
    }

private:
    static bool Before(const Entry& a, const Entry& b) { return TUtf8String::Compare(a.name, b.name) < 0; }
    size_t LowerBound(const TUtf8String& name, size_t from) const {
        return static_cast<size_t>(std::lower_bound(index.begin() + static_cast<std::ptrdiff_t>(from), index.end(),
                                                    name,
                                                    [](const Entry& e, const TUtf8String& wanted) {
                                                        return TUtf8String::Compare(e.name, wanted) < 0;
                                                    }) -
                                   index.begin());
    }

    bool built = false;
    std::vector<Entry> index;
    std::vector<Entry> pending;
};

enum Step { StepCreate, StepRename, StepDelete, StepRestore, StepLookup };

struct NameRun {
    const char* what;
    uint32_t seed;
    int32_t steps;
    // The chances of the steps, in the order of Step.
    std::vector<int> weights;
    std::vector<const char*> names;
};

class NameOrderTest : public ::testing::TestWithParam<NameRun> {
protected:
    test::TestProject project;
    TTable* items = project.GetTable(test::kItemTable);
};

std::vector<PlainNameIndex::Entry> Live(TTable& table) {
    std::vector<PlainNameIndex::Entry> live;
    for (const TQuelvarineObject* object : table.GetObjectList())
        live.push_back({object->GetId().id, object->GetName()});
    return live;
}

} // namespace

// Each object stands where the plain vector puts it, and a lookup by name finds the object
// the plain vector finds first.
TEST_P(NameOrderTest, EqualNamesKeepTheOrderOfThePlainSortedVector) {
    const NameRun& run = GetParam();
    std::mt19937 random(run.seed);
    std::discrete_distribution<int> pickStep(run.weights.begin(), run.weights.end());
    std::uniform_int_distribution<size_t> pickName(0, run.names.size() - 1);
    PlainNameIndex plain;
    std::vector<PlainNameIndex::Entry> deleted;
    const auto anyLive = [&]() -> TQuelvarineObject* {
        const std::vector<TQuelvarineObject*>& objects = items->GetObjectList();
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random)];
    };
    const auto rename = [&](TQuelvarineObject* object, const TUtf8String& name) {
        const TUtf8String from = object->GetName();
        if (object->SetName(name)) plain.Rename(object->GetId().id, from, name);
    };
    for (int32_t step = 0; step < run.steps; ++step) {
        const TUtf8String name(run.names[pickName(random)]);
        switch (pickStep(random)) {
        case StepCreate: {
            TQuelvarineObject* made = items->CreateObject(nullptr, -1, true, false);
            plain.Add({made->GetId().id, made->GetName()});
            rename(made, name);
            break;
        }
        case StepRename:
            if (TQuelvarineObject* object = anyLive()) rename(object, name);
            break;
        case StepDelete:
            if (TQuelvarineObject* object = anyLive()) {
                deleted.push_back({object->GetId().id, object->GetName()});
                plain.Remove(object->GetId().id, object->GetName());
                ASSERT_TRUE(project.DeleteObject(object, false, true));
            }
            break;
        case StepRestore:
            // As undo brings a deleted object back: under its id, then its values.
            if (!deleted.empty()) {
                const PlainNameIndex::Entry entry = deleted.back();
                deleted.pop_back();
                TQuelvarineObject* back =
                    items->InsertObjectWithId(TObjectId(entry.id, test::kItemTable), entry.id);
                ASSERT_NE(back, nullptr);
                plain.Add({entry.id, back->GetName()});
                rename(back, entry.name);
            }
            break;
        case StepLookup: {
            TQelObjRef found;
            const int32_t expected = plain.Find(name, Live(*items));
            EXPECT_EQ(items->FindObjectByName(name.ToWxString(), found) ? found.GetId().id : -1, expected)
                << "step " << step;
            break;
        }
        }
        // Every place compared now and then, and at the end.
        if (step % 25 != 0 && step + 1 != run.steps) continue;
        for (const PlainNameIndex::Entry& entry : Live(*items)) {
            int32_t position = -1;
            const bool indexed =
                items->FindNamePosition(entry.name, TObjectId(entry.id, test::kItemTable), position);
            const int32_t expected = plain.Position(entry.id, entry.name);
            ASSERT_EQ(indexed ? position : -1, expected) << "step " << step << ", object " << entry.id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NameOrderTest,
    ::testing::Values(
        // Many objects of few names, looked up now and then: merges of a few and of many.
        NameRun{"FewNames", 1, 1500, {40, 10, 15, 10, 3}, {"Label", "Block", "Label", ""}},
        // One name only, past the size at which the index splits its blocks.
        NameRun{"OneName", 2, 1500, {50, 5, 20, 15, 1}, {"Block"}},
        // Renames among names that sort before ASCII, and lookups after every few steps.
        NameRun{"Renames", 3, 800, {15, 40, 10, 10, 25}, {"\xC3\xA9t\xC3\xA9", "zeta", "Label", "Label2"}},
        // Deletions and restorations of what was just made, as undo and redo do.
        NameRun{"UndoRedo", 4, 1500, {20, 5, 35, 35, 5}, {"Label", "Label"}},
        // Long runs without a lookup, in which many of the objects made are removed again.
        NameRun{"RareLookups", 5, 3000, {100, 5, 95, 5, 1}, {"Label", "Block"}}),
    [](const ::testing::TestParamInfo<NameRun>& info) { return std::string(info.param.what); });

namespace {

enum ChildStep {
    MakeChild,
    RaiseOrder,
    LowerHighest,
    DeleteChild,
    RestoreChild,
    RenameChild,
    ChangeParent,
    MoveAway,
    MakeElsewhere,
    ReferToAnother,
    RaiseAnother
};

class ChildOrderTest : public ::testing::TestWithParam<uint32_t> {
protected:
    test::TestProject project;
    TQelObjRef scene = project.NewScene();
    TQelObjRef other = project.NewScene();

    // Counted afresh over the scene's list, as a new child's order has always been found.
    int32_t HighestOrder() {
        int32_t highest = -1;
        std::vector<TQelObjRef> children;
        scene.GetLinks(test::kItems, 0, children);
        for (const TQelObjRef& child : children)
            highest = std::max(highest, child.GetOrder());
        return highest;
    }
};

} // namespace

// Every child made under the scene gets the highest order among the objects of the scene's
// list plus one, whatever happened to the scene, its children and the objects it refers to
// since the child before.
TEST_P(ChildOrderTest, EachNewChildFollowsTheHighestOrderCountedAfresh) {
    std::mt19937 random(GetParam());
    std::uniform_int_distribution<int> pickStep(MakeChild, RaiseAnother);
    std::vector<TQelObjRef> parked;
    const auto anyChild = [&]() -> TQelObjRef {
        std::vector<TQelObjRef> children;
        scene.GetLinks(test::kItems, 0, children);
        if (children.empty()) return TQelObjRef();
        return children[std::uniform_int_distribution<size_t>(0, children.size() - 1)(random)];
    };
    for (int32_t step = 0; step < 600; ++step) {
        const int kind = pickStep(random);
        TQelObjRef child = anyChild();
        // Children are made most of the time, so that several follow one another.
        if (kind == MakeChild || !child.IsSet() || random() % 2) {
            const int32_t expected = HighestOrder() + 1;
            EXPECT_EQ(project.NewItem(scene, test::kItems).GetOrder(), expected) << "step " << step;
            continue;
        }
        switch (kind) {
        case RaiseOrder:
            child->SetOrder(child.GetOrder() + 3);
            break;
        case LowerHighest: {
            std::vector<TQelObjRef> children;
            scene.GetLinks(test::kItems, 1, children);
            children.back()->SetOrder(children.back().GetOrder() - 5);
            break;
        }
        case DeleteChild:
            parked.push_back(child);
            project.DeleteObject(child.Get(), false, true);
            break;
        case RestoreChild:
            if (!parked.empty()) {
                project.RestoreObject(parked.back(), true);
                parked.pop_back();
            }
            break;
        case RenameChild:
            child.SetName(TUtf8String("Child"));
            break;
        case ChangeParent:
            scene.SetInt(test::kInt, step, TQuelvarineObject::kStoreAndNotify);
            break;
        case MoveAway:
            child->MoveToParent(other.Get(), test::kItems);
            break;
        case MakeElsewhere:
            project.NewItem(other, test::kItems);
            break;
        // A reference in the list counts as much as a child: it may come first, or later.
        case ReferToAnother:
            if (TQelObjRef another = project.NewItem(other, test::kItems); another.IsSet())
                scene.AddLink(test::kItems, another, false);
            break;
        case RaiseAnother: {
            std::vector<TQelObjRef> others;
            other.GetLinks(test::kItems, 0, others);
            if (!others.empty()) others.back()->SetOrder(HighestOrder() + 2);
            break;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChildOrderTest, ::testing::Values(11u, 12u, 13u));
