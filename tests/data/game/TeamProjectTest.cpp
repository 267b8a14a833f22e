// TeamProject: revisions and versioned ids, the comparisons of a master and a team project,
// importing new objects in their team order, and the step-wise merge with its conflicts.
#include "data/game/TeamProject.h"

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TTable.h"
#include "tests/data/model/ProjectFileTestSupport.h"

namespace {

// Edits that SetValue makes carry this number, while Make stamps its objects 1. A stamp of 1 lies
// below the project's revision and counts as unchanged, so a test decides which objects the
// comparisons see by what it stamps.
constexpr int32_t kRevision = 2;

// The same objects, with the same ids, in the master and in the team project.
struct Side {
    // Declared before the handles so that it is destroyed after them.
    TQuelvarineGame game;
    TQelObjRef scene, a, b;
    std::vector<TQelObjRef> values;
    TQelObjRef condition;

    // Master and team run this same sequence of creations, which is what gives an object the same
    // id on both sides. A creation added here reaches both; one added in a test shifts the numbers
    // of that side alone.
    Side() {
        scene = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, u"hall");
        a = Make(TableId::Objects, scene, XmlId::SceneObjects, u"a");
        b = Make(TableId::Objects, scene, XmlId::SceneObjects, u"b");
        // The merge test uses the five for five different cases: team edit, equal edit, two
        // conflicts and a deletion.
        for (int i = 0; i < 5; ++i)
            values.push_back(Make(TableId::Values, TQelObjRef(), -1, u"v"));
        condition = Make(TableId::Conditions, TQelObjRef(), -1, u"c");
        game.SetRevision(kRevision);
    }
    TQelObjRef Make(int32_t table, const TQelObjRef& parent, int32_t field, const char16_t* name) {
        // An empty parent with field -1 makes a root object, as the values and the condition are;
        // the scene and its objects hang from a link field of their parent.
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        // Stamped after the name is set, so that 1 is what remains on the object.
        object.SetLastModified(1);
        return object;
    }
    // Changes the number and stamps the value by hand, so that the same index can be edited on one
    // side or on both.
    void SetValue(int i, int32_t value) {
        values[i].SetInt(XmlId::ValueInt, value, 0);
        values[i].SetLastModified(kRevision);
    }
};

class TeamProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeMasterProject(master.game));
        MakeTeamProject(team.game);
        // The ids were handed out in step if the last of the five values agrees. The comparisons
        // pair objects by id, so nothing below would mean anything otherwise.
        ASSERT_EQ(master.values[4].GetId(), team.values[4].GetId());
    }
    // Runs the merge to its end; the local objects of each conflict in order.
    std::vector<TObjectId> Merge() {
        // One state serves the import and the steps after it; the steps go on from where it
        // stands.
        MergeState state;
        ImportNewObjects(master.game, team.game, state);
        std::vector<TObjectId> conflicts;
        // The bound turns a merge that stops advancing into a failure of the cursor check below
        // instead of a hang.
        for (int guard = 0; guard < 100; ++guard) {
            MergeStep(master.game, team.game, state);
            // Looked at before the cursor: a step that stops at a conflict returns with the object
            // set, and the next call carries on behind it. A negative cursor marks the end.
            if (state.localObject.IsSet()) conflicts.push_back(state.localObject.GetId());
            if (state.tableCursor < 0) break;
        }
        EXPECT_LT(state.tableCursor, 0);
        EXPECT_FALSE(master.game.IsImporting());
        return conflicts;
    }

    Side master;
    Side team;
};

TEST(TeamRevisionTest, NextRevisionAndProjectTypes) {
    TQuelvarineGame game;
    // From -1 the revision goes to 1 and skips 0; after that it rises by one. The return value is
    // the revision before the step, so the calls give -1 and then 1 while the game stands at 1 and
    // then 2.
    game.SetRevision(-1);
    EXPECT_EQ(NextRevision(game), -1);
    EXPECT_EQ(game.GetRevision(), 1);
    EXPECT_EQ(NextRevision(game), 1);
    EXPECT_EQ(game.GetRevision(), 2);
    MakeTeamProject(game);
    const int32_t versioned = game.GetTable(TableId::Values)->GetVersionedId();
    // Created after the versioned id was read. If the refused call below marked objects all the
    // same, that id would move up to cover this one.
    game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    EXPECT_FALSE(MakeMasterProject(game));
    EXPECT_TRUE(game.IsTeamProject());
    EXPECT_EQ(game.GetTable(TableId::Values)->GetVersionedId(), versioned);
}

TEST_F(TeamProjectTest, VersionedIdsAndQueries) {
    TTable* values = master.game.GetTable(TableId::Values);
    // Turning the project into a master marks what exists at that moment as versioned, so the mark
    // is the last id handed out and the next object is the first new one.
    EXPECT_EQ(values->GetVersionedId(), values->GetNextId() - 1);
    const TQelObjRef fresh = master.game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    EXPECT_GT(fresh.GetId().id, values->GetVersionedId());
    std::vector<TQelObjRef> roots;
    // The five values of the fixture are roots too, but their ids do not exceed the versioned id,
    // so just the fresh one is reported.
    CollectNewRootObjects(master.game, roots);
    EXPECT_EQ(roots, std::vector<TQelObjRef>{fresh});

    master.SetValue(0, 5);
    // Value 0 now differs on both sides, 5 against 6, and is the one conflict. Value 1 was edited
    // by the team alone and is not counted.
    team.SetValue(0, 6);
    team.SetValue(1, 7);
    std::vector<TQelObjRef> changed;
    CollectChangedObjects(master.game, changed);
    EXPECT_EQ(changed, std::vector<TQelObjRef>{master.values[0]});
    EXPECT_EQ(CountConflicts(master.game, team.game), 1);

    TQelObjRef(master.values[2]).DeleteObject();
    std::vector<TQelObjRef> missing;
    CollectMissingObjects(master.game, team.game, missing);
    // What the master lacks comes back as handles of the team's project. The fresh value, which
    // exists in the master alone, is not reported in this direction.
    EXPECT_EQ(missing, std::vector<TQelObjRef>{team.values[2]});
}

TEST_F(TeamProjectTest, MergeTakesTeamChangesAndStopsAtRealConflicts) {
    team.SetValue(0, 10); // team only: taken
    master.SetValue(1, 20);
    team.SetValue(1, 20); // equal on both sides: no stop
    master.SetValue(2, 1);
    team.SetValue(2, 2); // conflict
    master.SetValue(3, 1);
    team.SetValue(3, 3); // second conflict in the same table
    // The condition was created after the values, yet it is expected first: conflicts arrive in
    // table order, not in order of creation or editing.
    master.condition.SetBool(XmlId::ConditionValue, true, 0);
    master.condition.SetLastModified(kRevision);
    team.condition.SetBool(XmlId::ConditionValue, false, 0);
    team.condition.SetLastModified(kRevision + 1); // conflict in an earlier table
    // Kept now, because the id is needed after the object is gone.
    const TObjectId deleted = master.values[4].GetId();
    team.SetValue(4, 99);
    // Edited by the team but deleted here: the merge neither reports a conflict nor brings the
    // object back.
    TQelObjRef(master.values[4]).DeleteObject();

    EXPECT_EQ(Merge(), (std::vector<TObjectId>{master.condition.GetId(), master.values[2].GetId(),
                                               master.values[3].GetId()}));
    EXPECT_EQ(master.values[0].GetInt(XmlId::ValueInt), 10);
    EXPECT_EQ(master.values[1].GetInt(XmlId::ValueInt), 20);
    EXPECT_EQ(master.values[2].GetInt(XmlId::ValueInt), 1); // conflicts are the caller's to resolve
    EXPECT_EQ(master.game.GetObject(deleted), nullptr);
}

TEST_F(TeamProjectTest, ConflictReportsItsDifferences) {
    master.SetValue(2, 1);
    team.SetValue(2, 2);
    MergeState state;
    ImportNewObjects(master.game, team.game, state);
    // One call passes over the tables without conflicts and returns at the first one.
    MergeStep(master.game, team.game, state);
    ASSERT_TRUE(state.localObject.IsSet());
    // Not negative, since the merge still has to resume after this conflict.
    EXPECT_GE(state.tableCursor, 0);
    EXPECT_EQ(state.teamObject.GetProject(), &team.game);
    // An assertion, as the next check reads the first element.
    ASSERT_FALSE(state.differences.empty());
    EXPECT_EQ(state.differences[0].fieldId, XmlId::ValueInt);
    // Both edits carry the same stamp, 2 and 2; a tie counts as the team being newer.
    EXPECT_TRUE(state.teamIsNewer);
    // Nothing was resolved and the values still differ, but the next step clears the object and
    // runs to the end, so a conflict is reported once.
    MergeStep(master.game, team.game, state);
    EXPECT_FALSE(state.localObject.IsSet());
    EXPECT_LT(state.tableCursor, 0);
}

TEST_F(TeamProjectTest, ImportsNewObjectsInTheirTeamOrder) {
    // The team adds n1 before a, with an action of its own; the master adds m at the end.
    const TQelObjRef n1 = team.Make(TableId::Objects, team.scene, XmlId::SceneObjects, u"n1");
    // Puts n1 in front of a, although it was created after b.
    n1->SetOrder(-1);
    const TQelObjRef action = team.Make(TableId::Actions, n1, XmlId::ObjectActions, u"look");
    const int32_t actionsBefore = master.game.GetObjectCount(TableId::Actions);
    const TQelObjRef m = master.Make(TableId::Objects, master.scene, XmlId::SceneObjects, u"m");
    // Counted after m was added, so that the difference of one below is the copy of n1.
    const int32_t before = master.game.GetObjectCount(TableId::Objects);
    Merge();
    std::vector<TQelObjRef> children;
    master.scene.GetLinksSorted(XmlId::SceneObjects, children);
    std::vector<wxString> names;
    for (const TQelObjRef& child : children)
        names.push_back(wxString(child.GetName()));
    EXPECT_EQ(names, (std::vector<wxString>{u"n1", u"a", u"b", u"m"}));
    EXPECT_EQ(master.game.GetObjectCount(TableId::Objects), before + 1);
    ASSERT_EQ(master.game.GetObjectCount(TableId::Actions), actionsBefore + 1);
    std::vector<TQelObjRef> actions;
    children[0].GetLinks(XmlId::ObjectActions, 0, actions);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].GetName(), action.GetName());
    // The copied action has to hang from the copy of n1 in the master, not from the team's object.
    EXPECT_EQ(actions[0].GetParent(), children[0]);
    for (const TQelObjRef& child : children) {
        // The import marks objects while it works; a mark left behind would still be there for the
        // next merge.
        EXPECT_FALSE(child->IsMergeMarked());
        EXPECT_EQ(child.GetParent(), master.scene);
    }
    // The master numbered m from the same starting point as the team numbered n1, so the import
    // cannot count on the team's id being free.
    EXPECT_NE(children[0].GetId(), n1.GetId()); // a new id of the master
}

TEST(TeamFileTest, TeamFileImportsAndMergesAfterASaveAndLoad) {
    TempFolder folder;
    Side master;
    ASSERT_TRUE(MakeMasterProject(master.game));
    // Before the save, so that the file carries the new revision, which the imported project is
    // compared with further down.
    NextRevision(master.game);
    const int32_t revision = master.game.GetRevision();
    ASSERT_TRUE(master.game.Save(folder.Engine("master.qed"), nullptr));

    TQuelvarineGame team;
    ASSERT_TRUE(team.Load(folder.Engine("master.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    MakeTeamProject(team);
    TQelObjRef value;
    // The loaded project has objects of its own, so the master's handles serve here just for their
    // ids.
    ASSERT_TRUE(team.GetObject(master.values[0].GetId(), value));
    value.SetInt(XmlId::ValueInt, 77, 0);
    value.TouchLastModified();
    TQelObjRef scene;
    ASSERT_TRUE(team.GetObject(master.scene.GetId(), scene));
    // Created after the load, so its id lies above the versioned id and the import can recognise
    // it as new.
    const TQelObjRef added = team.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    added.SetName(TUtf8String(u"added"));
    added.TouchLastModified();
    ASSERT_TRUE(team.Save(folder.Engine("team.qed"), nullptr));

    TQuelvarineGame imported;
    ASSERT_TRUE(imported.Load(folder.Engine("team.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(imported.GetRevision(), revision);
    EXPECT_TRUE(imported.IsTeamProject());
    // The mark has to survive two saves and loads; without it the import could not tell the added
    // object from those the master already knows.
    EXPECT_EQ(imported.GetTable(TableId::Objects)->GetVersionedId(),
              master.game.GetTable(TableId::Objects)->GetVersionedId());

    MergeState state;
    ImportNewObjects(master.game, imported, state);
    do
        MergeStep(master.game, imported, state);
    while (state.tableCursor >= 0 && !state.localObject.IsSet());
    EXPECT_FALSE(state.localObject.IsSet());
    EXPECT_EQ(master.values[0].GetInt(XmlId::ValueInt), 77);
    std::vector<TQelObjRef> children;
    master.scene.GetLinksSorted(XmlId::SceneObjects, children);
    // The scene had a and b; the added object comes behind them at index 2.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(wxString(children[2].GetName()), u"added");
}

// The team gave the game a new start action with a part and its line: importing it replaces
// the master's start action, whose deletion takes objects out of the tables while the copies
// are still being finished. Every copy is finished all the same, and the merged master loads.
TEST(TeamFileTest, ANewChildThatReplacesAnOwnedOneComesInWholeAndTheMasterLoadsAgain) {
    TempFolder folder;
    Side master;
    ASSERT_TRUE(MakeMasterProject(master.game));
    const TQelObjRef game = master.game.GetGameObject();
    const TQelObjRef start = master.Make(TableId::Actions, game, XmlId::GameStartAction, u"start");
    master.Make(TableId::ActionParts, start, XmlId::ActionActionParts, u"old part");
    // The start action and its part were created after the project became a master. Marking them
    // versioned before the save makes them known objects for both sides.
    MarkObjectsVersioned(master.game);
    ASSERT_TRUE(master.game.Save(folder.Engine("master.qed"), nullptr));
    // The master goes on too, so that the team's new ids are not those of the copies.
    const TQelObjRef later = master.Make(TableId::Actions, master.b, XmlId::ObjectActions, u"later");
    const TQelObjRef laterPart = master.Make(TableId::ActionParts, later, XmlId::ActionActionParts, u"p");
    master.Make(TableId::Texts, laterPart, XmlId::ActionPartLink, u"later line");

    TQuelvarineGame team;
    ASSERT_TRUE(team.Load(folder.Engine("master.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    MakeTeamProject(team);
    const TQelObjRef newStart =
        team.CreateObject(TableId::Actions, team.GetGameObject(), XmlId::GameStartAction, false);
    const TQelObjRef part =
        team.CreateObject(TableId::ActionParts, newStart, XmlId::ActionActionParts, false);
    const TQelObjRef line = team.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
    // The name is what identifies this line at the very end, after the copy has been given its own
    // id.
    line.SetName(TUtf8String(u"new line"));
    ASSERT_TRUE(team.Save(folder.Engine("team.qed"), nullptr));
    TQuelvarineGame imported;
    ASSERT_TRUE(imported.Load(folder.Engine("team.qed"), u"", false, 2, nullptr, nullptr, nullptr));

    MergeState state;
    ImportNewObjects(master.game, imported, state);
    // Unlike the loop in the test above, this one runs on past conflicts until the tables are
    // done.
    do
        MergeStep(master.game, imported, state);
    while (state.tableCursor >= 0);
    // Saving and loading again shows that the links between the copies hold in the file too, not
    // just in memory.
    ASSERT_TRUE(master.game.Save(folder.Engine("merged.qed"), nullptr));
    TQuelvarineGame merged;
    ASSERT_TRUE(merged.Load(folder.Engine("merged.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    const TQelObjRef mergedStart = merged.GetGameObject().GetLink(XmlId::GameStartAction);
    ASSERT_TRUE(mergedStart.IsSet());
    std::vector<TQelObjRef> parts;
    mergedStart.GetLinks(XmlId::ActionActionParts, 0, parts);
    // One part means that the old part left together with the start action it belonged to.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].GetParent(), mergedStart);
    EXPECT_EQ(wxString(parts[0].GetLink(XmlId::ActionPartLink).GetName()), u"new line");
}

} // namespace
