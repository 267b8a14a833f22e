// Tests of tables: id allocation, the id and name indexes, sibling moves, active objects,
// copy bookkeeping and the table's file element.
#include "data/model/TTable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DataTestProject.h"

namespace {

// The table pointer is borrowed from the project and valid only as long as the project is. It is
// declared after the project because its initializer asks the project for it.
class TableTest : public ::testing::Test {
protected:
    test::TestProject project;
    TTable* items = project.GetTable(test::kItemTable);
    TQelObjRef scene = project.NewScene();

    // Makes an item directly in the table, without a parent, whereas NewItem on the project also
    // enters it under one.
    TQelObjRef Create() { return TQelObjRef(items->CreateObject(nullptr, -1, true, false)); }
    // Follows the order of the given vector, so a position in the result stands for the same
    // object before and after a move.
    std::vector<int32_t> Orders(const std::vector<TQelObjRef>& objects) {
        std::vector<int32_t> orders;
        for (const TQelObjRef& object : objects)
            orders.push_back(object.GetOrder());
        return orders;
    }
};

} // namespace

// Ids count up from 0. A new child is placed after the highest order among its siblings: with
// orders 5 and 0 it gets 6, which neither the number of siblings nor the last one's order would
// give.
TEST_F(TableTest, IdsAndOrdersOfNewObjects) {
    for (int32_t i = 0; i < 3; ++i) {
        TQelObjRef object = Create();
        EXPECT_EQ(object.GetId(), TObjectId(i, test::kItemTable));
        EXPECT_EQ(object.GetOrder(), i);
    }
    TQelObjRef a = project.NewItem(scene, test::kItems);
    a->SetOrder(5);
    project.NewItem(scene, test::kItems)->SetOrder(0);
    EXPECT_EQ(project.NewItem(scene, test::kItems).GetOrder(), 6);
}

// Objects stay sorted by id whatever the order of insertion. The next id follows the highest one
// seen: 10 makes it 11, 7 leaves it there and 20 raises it to 21. An id in use is refused with
// null.
TEST_F(TableTest, InsertBetweenAndRemoveFromTheMiddle) {
    items->InsertObjectWithId(TObjectId(3, test::kItemTable), 0);
    items->InsertObjectWithId(TObjectId(10, test::kItemTable), 1);
    EXPECT_EQ(items->GetNextId(), 11);
    ASSERT_NE(items->InsertObjectWithId(TObjectId(7, test::kItemTable), 2), nullptr);
    EXPECT_EQ(items->GetNextId(), 11);
    EXPECT_EQ(items->InsertObjectWithId(TObjectId(7, test::kItemTable), 2), nullptr);
    TQuelvarineObject* at = nullptr;
    ASSERT_TRUE(items->GetObjectAt(1, at));
    // The position counts along the ids 3, 7 and 10, so index 1 is the object inserted last.
    EXPECT_EQ(at->GetId().id, 7);
    for (int32_t id : {3, 7, 10})
        EXPECT_EQ(items->FindObjectById(TObjectId(id, test::kItemTable))->GetId().id, id);
    items->InsertObjectWithId(TObjectId(20, test::kItemTable), 3);
    EXPECT_EQ(items->GetNextId(), 21);

    EXPECT_TRUE(items->RemoveObject(items->FindObjectById(TObjectId(7, test::kItemTable)), true));
    EXPECT_EQ(items->FindObjectById(TObjectId(7, test::kItemTable)), nullptr);
    for (int32_t id : {3, 10, 20})
        EXPECT_EQ(items->FindObjectById(TObjectId(id, test::kItemTable))->GetId().id, id);
    EXPECT_EQ(items->GetObjectCount(), 3);
    // Three objects are left, at positions 0 to 2, so position 3 is just outside the range.
    EXPECT_FALSE(items->GetObjectAt(3, at));
}

// A reader's run of appended objects is indexed in one step at its end, or by the first change
// to the table before that; every object is found all along, in runs below and above the size
// at which the index grows.
TEST_F(TableTest, AppendedObjectsAreFoundBeforeAndAfterTheyAreIndexed) {
    for (const int32_t count : {3, 20000}) {
        SCOPED_TRACE(count);
        // The second round starts over with id 0, which only works on an emptied table.
        items->Clear();
        for (int32_t id = 0; id < count; ++id) {
            // Only even ids are used, so that odd ones inside the run can serve as misses. The
            // caller raises the next id separately from appending.
            items->AppendObjectWithId(id * 2);
            items->RaiseNextId(id * 2);
        }
        for (const int32_t id : {0, 2 * (count / 2), 2 * count - 2})
            EXPECT_EQ(items->FindObjectById(TObjectId(id, test::kItemTable))->GetId().id, id);
        EXPECT_EQ(items->FindObjectById(TObjectId(1, test::kItemTable)), nullptr);
        // A removal in the middle of the run, and a new object after it.
        EXPECT_TRUE(items->RemoveObject(items->FindObjectById(TObjectId(2, test::kItemTable)), true));
        const TQelObjRef created = Create();
        // The highest id so far is 2 * count - 2, so the new object follows directly after it.
        // With 3 objects the ids are 0, 2 and 4, and the new one gets 5.
        EXPECT_EQ(created.GetId().id, 2 * count - 1);
        items->AppendObjectWithId(2 * count);
        items->IndexAppendedObjects();
        // One object was removed, one created and one appended, which leaves one more than at the
        // start.
        EXPECT_EQ(items->GetObjectCount(), count + 1);
        for (int32_t id = 0; id <= 2 * count; ++id) {
            const TQuelvarineObject* found = items->FindObjectById(TObjectId(id, test::kItemTable));
            // For a count of 3 the ids present are 0, 4, 5 and 6: the even ones without the
            // removed 2, and the odd one just created.
            const bool present = (id % 2 == 0 && id != 2) || id == 2 * count - 1;
            ASSERT_EQ(found != nullptr, present) << id;
            if (found) {
                ASSERT_EQ(found->GetId().id, id);
            }
        }
    }
}

// Runs of removals from the front, from the back and from the middle of the id order,
// with objects put back in between as undo does: after each step the objects, their count,
// the last id and every lookup by id agree with a plain list of the ids.
TEST_F(TableTest, RunsOfRemovalsAndRestorationsKeepTheIdOrder) {
    struct Run {
        const char* what;
        int32_t first;   // the id the run starts at
        int32_t step;    // the next id removed: +1 forward, -1 backward
        int32_t length;
    };
    const Run runs[] = {{"front", 0, 1, 30}, {"middle", 60, 1, 25}, {"back", 99, -1, 20},
                        {"backward middle", 55, -1, 10}, {"forward again", 30, 1, 5}};
    // The reference model: a sorted list of the ids that should exist. Every change to the table
    // has to be repeated here, or the next check fails.
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 100; ++i)
        expected.push_back(Create().GetId().id);
    // Compares the object list, the count and each lookup from 0 to 100, so ids that should be
    // missing are tried as well. A failed ASSERT returns only from this lambda; the test itself
    // goes on.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<int32_t> ids;
        for (const TQuelvarineObject* object : items->GetObjectList())
            ids.push_back(object->GetId().id);
        ASSERT_EQ(ids, expected);
        ASSERT_EQ(items->GetObjectCount(), static_cast<int32_t>(expected.size()));
        for (int32_t id = 0; id < 101; ++id) {
            const bool present = std::binary_search(expected.begin(), expected.end(), id);
            ASSERT_EQ(items->FindObjectById(TObjectId(id, test::kItemTable)) != nullptr, present) << id;
        }
    };
    for (const Run& run : runs) {
        for (int32_t k = 0, id = run.first; k < run.length; ++k, id += run.step) {
            TQuelvarineObject* object = items->FindObjectById(TObjectId(id, test::kItemTable));
            // Runs may overlap. The middle one removes 60 to 84, so the one coming down from 99 to
            // 80 finds nothing left at its last five ids.
            if (!object) continue;
            ASSERT_TRUE(items->RemoveObject(object, true)) << run.what << " " << id;
            expected.erase(std::find(expected.begin(), expected.end(), id));
            // Lookups in the middle of a run must not disturb it.
            if (k % 7 == 3) check(run.what);
        }
        // Lookups made here must reflect the complete run, whatever the table has put off while it
        // lasted.
        check(run.what);
        // Two put back, one inside the removed run and one past every id.
        const int32_t back = run.first + run.step * (run.length / 2);
        // The id put back comes from the middle of the run, for instance 15 after the front run
        // from 0 to 29. The model follows only if the table accepted it.
        if (items->InsertObjectWithId(TObjectId(back, test::kItemTable), back))
            expected.insert(std::upper_bound(expected.begin(), expected.end(), back), back);
        check(run.what);
    }
    // A new object after every other, and then an id that is free below them.
    expected.push_back(Create().GetId().id);
    check("created");
    EXPECT_TRUE(
        items->RemoveObject(items->FindObjectById(TObjectId(expected.back(), test::kItemTable)), true));
    expected.pop_back();
    // The object just removed had id 100. Removal doesn't lower the next id, so 101 follows and
    // 100 isn't handed out again.
    EXPECT_EQ(Create().GetId().id, 101);
}

// An object with the largest allowed id pushes the next id beyond the limit. New objects then take
// the lowest free ids: with 0, 1 and 3 in use these are 2 and 4.
TEST_F(TableTest, ExhaustedCounterReusesAFreeIdInsteadOfALiveOne) {
    for (int32_t id : {0, 1, 3, TTable::kMaxObjectId})
        items->InsertObjectWithId(TObjectId(id, test::kItemTable), id);
    EXPECT_EQ(items->GetNextId(), TTable::kMaxObjectId + 1);
    TQelObjRef first = Create();
    EXPECT_EQ(first.GetId().id, 2);
    EXPECT_EQ(Create().GetId().id, 4);
    // Four inserted and two created. The second creation's handle was a temporary, but the table
    // keeps its object.
    EXPECT_EQ(items->GetObjectCount(), 6);
    TQuelvarineObject* previous = nullptr;
    for (int32_t i = 0; i < items->GetObjectCount(); ++i) {
        TQuelvarineObject* object = nullptr;
        items->GetObjectAt(i, object);
        if (previous) {
            // Strictly rising ids rule out both a duplicate and a reused id filed at the end
            // instead of in its gap.
            EXPECT_LT(previous->GetId().id, object->GetId().id);
        }
        EXPECT_EQ(items->FindObjectById(object->GetId()), object);
        previous = object;
    }
}

// Names are indexed on demand, so renames must work before the index exists, after it is built,
// and for objects created since. In each case the new name is found and the old one no longer is.
TEST_F(TableTest, NamesFoundBeforeAndAfterTheIndexIsBuilt) {
    TQelObjRef a = Create(), b = Create();
    a.SetName(TUtf8String("Alpha"));
    b.SetName(TUtf8String("Beta"));
    TQelObjRef found;
    // Renamed before the index exists.
    EXPECT_TRUE(items->FindObjectByName(u"Beta", found));
    EXPECT_TRUE(found == b);
    // Renamed after it was built, and a pending object renamed.
    b.SetName(TUtf8String("Gamma"));
    TQelObjRef c = Create();
    c.SetName(TUtf8String("Delta"));
    EXPECT_FALSE(items->FindObjectByName(u"Beta", found));
    EXPECT_TRUE(items->FindObjectByName(u"Gamma", found));
    EXPECT_TRUE(found == b);
    EXPECT_TRUE(items->FindObjectByName(u"Delta", found));
    EXPECT_TRUE(found == c);
    c.SetName(TUtf8String("Epsilon"));
    EXPECT_TRUE(items->FindObjectByName(u"Epsilon", found));
    EXPECT_FALSE(items->FindObjectByName(u"Delta", found));
    // Removal takes the object out of the name index.
    items->RemoveObject(a.Get(), true);
    EXPECT_FALSE(items->FindObjectByName(u"Alpha", found));
    // The handle still refers to the removed object. The rename may be refused or accepted, but if
    // accepted it must not bring the object back into the name index.
    EXPECT_FALSE(a.SetName(TUtf8String("Alpha")) && items->FindObjectByName(u"Alpha", found));
}

// Names are ordered by signed bytes. The first byte of the accented name, 0xC3, counts as -61 and
// so comes before the z with 122; unsigned comparison would reverse the two positions.
TEST_F(TableTest, HighBytesSortBeforeAscii) {
    TQelObjRef ascii = Create(), high = Create();
    ascii.SetName(TUtf8String("zeta"));
    high.SetName(TUtf8String("\xC3\xA9t\xC3\xA9"));
    TQelObjRef found;
    // Looked up only for its side effect: the name index has to be built before positions in it
    // can be asked for.
    items->FindObjectByName(u"zeta", found);
    int32_t position = -1;
    EXPECT_TRUE(items->FindNamePosition(high.GetName(), high.GetId(), position));
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(items->FindNamePosition(ascii.GetName(), ascii.GetId(), position));
    EXPECT_EQ(position, 1);
}

// The argument selects the move: 0 one place up, 1 one place down, 2 to the front, 3 to the end.
// Siblings in between shift to fill the gap.
TEST_F(TableTest, MovesAmongSiblings) {
    std::vector<TQelObjRef> siblings;
    for (int i = 0; i < 4; ++i)
        siblings.push_back(project.NewItem(scene, test::kItems));
    EXPECT_EQ(Orders(siblings), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(siblings[2].Move(2));
    // The third sibling goes from 2 to 0, the first two each move back by one, and the last keeps
    // 3.
    EXPECT_EQ(Orders(siblings), (std::vector<int32_t>{1, 2, 0, 3}));
    // A move that has nowhere to go returns false: this sibling is already first, and the next one
    // tried is already last.
    EXPECT_FALSE(siblings[2].Move(0));
    EXPECT_FALSE(siblings[3].Move(3));
    EXPECT_TRUE(siblings[0].Move(3));
    // The first sibling moves from 1 to 3, and those that had 2 and 3 close up to 1 and 2.
    EXPECT_EQ(Orders(siblings), (std::vector<int32_t>{3, 1, 0, 2}));
    EXPECT_TRUE(siblings[1].Move(1));
    EXPECT_EQ(Orders(siblings), (std::vector<int32_t>{3, 2, 0, 1}));
    siblings[0]->SetOrder(7);
    siblings[1]->SetOrder(7);
    // With both orders at 7 it isn't settled which of the two stands first, so success in either
    // direction is enough. The second move is tried only if the first fails.
    EXPECT_TRUE(siblings[1].Move(0) || siblings[1].Move(1));
    // An object without a parent has no siblings to move among.
    EXPECT_FALSE(Create().Move(0));
}

// An active object is found through the object it was made for. Only the one with a source gets a
// link, hence the single back reference for two objects.
TEST_F(TableTest, ActiveObjects) {
    TTable* actives = project.GetTable(test::kActiveTable);
    TQuelvarineObject* linked = actives->CreateActiveObject(scene.GetId());
    TQuelvarineObject* unlinked = actives->CreateActiveObject(TObjectId());
    EXPECT_EQ(actives->GetActiveObject(scene.GetId()), linked);
    EXPECT_EQ(unlinked->GetLink(test::kActiveSource), nullptr);
    EXPECT_EQ(project.GetBackReferenceRegistry().size(), 1u);
    // The item table finds no active object for the scene, yet creating one in it still returns an
    // object.
    EXPECT_EQ(items->GetActiveObject(scene.GetId()), nullptr);
    EXPECT_NE(items->CreateActiveObject(scene.GetId()), nullptr);
}

TEST_F(TableTest, FinishCopyWithoutMarkChangesNothing) {
    Create();
    // Called with no copy begun, so the object here is not a copied one and must stay untouched.
    items->FinishCopy(false);
    EXPECT_EQ(items->GetObjectCount(), 1);
}

// Handles to the objects survive Clear but count as empty afterwards. The references between them
// leave the registry too, and ids start again from 0.
TEST_F(TableTest, ClearDetachesEveryObject) {
    TQelObjRef a = Create(), b = Create();
    a.AddLink(test::kItemRefs, b, false);
    items->Clear();
    EXPECT_EQ(items->GetObjectCount(), 0);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(project.GetBackReferenceRegistry().empty());
    EXPECT_EQ(Create().GetId().id, 0);
}

TEST_F(TableTest, WritesItsElementWithoutTemporaryObjects) {
    TQelObjRef a = Create(), temporary = Create();
    // The table holds two objects from here on, but the temporary one must be left out when it is
    // written.
    temporary.SetTemporary(true);
    a.SetName(TUtf8String("A&B"));
    a.SetInt(test::kItemInt, 12, 0);
    // The fields to write are taken from the group's selection, so it must be made first.
    project.GetDataGroup(test::kItemTable)->SelectFields(0, false, true);
    test::RecordingWriter writer;
    EXPECT_TRUE(items->Write(writer));
    // Table and object elements share the number 102, so the first "begin 102" opens the table and
    // the second its one written object, and two ends close them. The name reaches the writer as
    // plain text, with the ampersand unescaped.
    const std::vector<std::string> expected = {
        "begin 102",     "int 18=2",  "int 52=-1", "int 19=1",  "endstart children", "begin 102",
        "string 12=A&B", "int 13=0",  "int 14=0",  "int 55=-1", "int 300=12",        "endstart children",
        "begin 301",     "bool 21=F", "int 13=-1", "int 19=-1", "bool 36=F",         "endstart",
        "open 302",      "end 302",   "open 303",  "end 303",   "open 901",          "end 901",
        "end 102",       "end 102",
    };
    EXPECT_EQ(writer.calls, expected);
    writer.calls.clear();
    writer.savegame = true;
    // The reverse of a group kept only in savegames: with storage mode 0 the group is absent as
    // soon as the writer produces a savegame.
    TDataGroup projectOnly(&project, 104, 9, 0, 1, -1, -1, -1);
    EXPECT_FALSE(projectOnly.IsInFile(writer));
}
