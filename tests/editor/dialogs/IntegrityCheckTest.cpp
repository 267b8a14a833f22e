// The integrity check on a project with one defect of each kind: the exact lines, both
// repairs and their undo, a second check that finds nothing, and a cancel that still ends the
// check.
#include "editor/dialogs/IntegrityCheck.h"

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "data/model/ValueOperations.h"
#include "editor/commands/EditorCommandSystem.h"
#include "files/TextValue.h"
#include "files/XmlNameTable.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/platform/TempFolder.h"

#include <unistd.h>

#include <algorithm>

namespace {

// Builds a small game in memory, plants defects in it and compares the lines that IntegrityCheck
// reports. Most tests go through Check, which makes a new IntegrityCheck, collects the lines of
// Run and then calls ApplyRepairs, so that findings and repairs follow each other as in one full
// pass. The game is the shared state: a repair made by one Check is seen by the next, and the
// tests use this to show that a repaired defect is no longer found. Defects are planted by calls
// that set raw ids, parents and links.
class IntegrityCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Empties each table first, so that the objects a test finds are mainly its own. The game
        // object is fetched after this, not before.
        for (int32_t table = 0; table < TableId::kGameTableCount; ++table)
            game.ClearTable(table);
        root = game.GetGameObject();
        language = Make(TableId::Languages, root, XmlId::GameLanguages, u"English");
        scene = Make(TableId::Scenes, root, XmlId::GameSceneLinks, u"Hall");
    }
    // With an empty parent and field -1 the object starts without a parent; the tests then set a
    // parent id by hand, either a valid one or one that no object has.
    TQelObjRef Make(int32_t table, const TQelObjRef& parent, int32_t field, const char16_t* name) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    // The first field of the type in the table's group.
    int32_t FieldOfType(int32_t table, int32_t type) {
        // Goes in the order of the group's fields and gives -1 when none has the type, so a result
        // must be checked before it is used as a field id.
        for (const FieldDescriptor& field : game.GetDataGroup(table)->GetFields())
            if (field.type == type) return field.id;
        return -1;
    }
    std::vector<std::string> Check(bool clear, bool remove, int32_t* deleted = nullptr) {
        IntegrityCheck check(game, clear, remove);
        std::vector<std::string> lines;
        // The second callback is the cancel query; answering false lets the check run to its end.
        check.Run([&](const wxString& line) { lines.push_back(line.ToUtf8()); }, [] { return false; });
        const int32_t removed = check.ApplyRepairs();
        if (deleted) *deleted = removed;
        return lines;
    }
    // The lines of the kinds that the fixture plants; the game's own objects add none.
    static std::vector<std::string> Without(std::vector<std::string> lines, const std::string& part) {
        // Removes the lines that contain the part and keeps the order of the rest, so the
        // remainder can be compared as a whole list.
        std::erase_if(lines, [&](const std::string& l) { return l.find(part) != std::string::npos; });
        return lines;
    }

    TQuelvarineGame game;
    TQelObjRef root, language, scene;
};

TEST_F(IntegrityCheckTest, FindsEachDefectRepairsAndThenFindsNothing) {
    const TQelObjRef hero = Make(TableId::Characters, root, XmlId::GameCharacterLinks, u"Hero");
    TTable* values = game.GetTable(TableId::Values);
    const TQelObjRef minus = values->AppendObjectWithId(-1);
    const TQelObjRef object = Make(TableId::Objects, scene, XmlId::SceneObjects, u"Door");
    // Appending with a given id goes past the handing out of new ids, which is how two objects
    // come to share Door's id. The report names the later holder, the twin.
    const TQelObjRef twin = game.GetTable(TableId::Objects)->AppendObjectWithId(object.GetId().id);
    // The twin gets Door's valid parent, so its double id isn't mixed with a parent finding.
    twin.SetParentId(object->GetParentId());
    const TQelObjRef orphan = Make(TableId::Actions, TQelObjRef(), -1, u"lost");
    // No scene has the id 999, so the parent id is set but leads nowhere.
    orphan.SetParentId(TObjectId(999, TableId::Scenes));
    const int32_t link = FieldOfType(TableId::Objects, eDataLink);
    ASSERT_GE(link, 0);
    // The link names the field's proper target table and an id, 777, that no object there has; the
    // id alone makes it invalid.
    object->StoreLink(link, TObjectId(777, game.GetDataGroup(TableId::Objects)->GetField(link).targetTable), false,
                      false);
    const int32_t path = FieldOfType(TableId::Scenes, eDataPath);
    ASSERT_GE(path, 0);
    // Stored with a backslash but reported with a slash: gone\missing.png becomes
    // 'gone/missing.png' in the expected line.
    scene.SetPath(path, u"gone\\missing.png", 0);
    const TQelObjRef script = Make(TableId::Scripts, root, XmlId::GameScriptLinks, u"s");
    script.SetString(XmlId::ScriptScript, wxString(u"load(\"qelpath:gone/a.ogg\")"), 0);
    const TQelObjRef text = Make(TableId::Texts, scene, XmlId::SceneName, u"t");
    // Language 77 does not exist. The sound is left empty, so this entry adds a language finding
    // and no file finding.
    text.SetTextList(XmlId::TextTextLanguages, {TextValue{TUtf8String("a"), TUtf8String(), 77}}, 0);

    const std::vector<std::string> lines = Check(false, false);
    const std::string objectId = std::to_string(object.GetId().id);
    const std::vector<std::string> expected = {
        "object '-1' '" + minus.GetName().ToStdString() + "' in table 20 has id -1",
        "double id '" + objectId + "' '" + twin.GetName().ToStdString() + "' in table 6",
        "object 'lost' (id: " + std::to_string(orphan.GetId().id) + ") in table Actions (id: 108) does not have a valid parent",
        "object 'Door' (id: " + objectId + ") in table Objects (id: 107): link to invalid object in field '" +
            GetXMLName(link).ToUtf8() + "'",
        "file missing 'gone/missing.png'",
        "file missing 'gone/a.ogg'",
        std::to_string(text.GetId().id) + " 't' links to dead language 77",
        "Check finished",
    };
    // Joined just for the failure message, so that a missing line can be compared with everything
    // that was reported.
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    // Looks for each line anywhere in the report; the order of the findings is the matter of a
    // later test.
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\nin:\n" << all;
    // Hero has the game object as its parent and is still reported: having a valid parent and
    // being linked are two separate checks.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "object 'Hero' (id: " + std::to_string(hero.GetId().id) +
                            ") in table Characters (id: 105) is not linked anywhere"),
              lines.end());
    EXPECT_EQ(lines.back(), "Check finished");
}

// A damaged file can give ids beyond the range a table hands out: they still count as existing
// for links, and twice held they are still named.
TEST_F(IntegrityCheckTest, IdsBeyondTheTablesRangeAreKnownAndTheirTwinsNamed) {
    const TQelObjRef object = Make(TableId::Objects, scene, XmlId::SceneObjects, u"Door");
    const int32_t link = FieldOfType(TableId::Objects, eDataLink);
    ASSERT_GE(link, 0);
    const int32_t target = game.GetDataGroup(TableId::Objects)->GetField(link).targetTable;
    // The target serves as a table index below, and a link field may have a negative one.
    ASSERT_GE(target, 0);
    constexpr int32_t kFar = TTable::kMaxObjectId + 5;
    for (int32_t twin = 0; twin < 2; ++twin) {
        // Both objects get a name and a valid parent, which leaves the shared id as the defect to
        // look for.
        const TQelObjRef far = game.GetTable(target)->AppendObjectWithId(kFar);
        far.SetName(TUtf8String(twin ? u"second" : u"first"));
        far.SetParentId(scene.GetId());
    }
    // The link must count as valid although kFar lies 5 above kMaxObjectId; a check that knew only
    // ids inside the range would report it.
    object->StoreLink(link, TObjectId(kFar, target), false, false);

    const std::vector<std::string> lines = Check(false, false);
    const auto has = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_FALSE(has("link to invalid object"));
    EXPECT_TRUE(has("double id '" + std::to_string(kFar) + "' 'second' in table " + std::to_string(target)));
    // Searches for the name directly followed by "in table", the form of the double id line. A
    // line about a missing link has the id between the two, so it does not match.
    EXPECT_FALSE(has("'first' in table"));
}

// Parents and links that name objects further on, in the same table or a later one, are valid,
// and an id held twice in a table whose objects are each other's parents is named once.
TEST_F(IntegrityCheckTest, ObjectsFurtherOnInTheWalkAreKnown) {
    const TQelObjRef object = Make(TableId::Objects, scene, XmlId::SceneObjects, u"Door");
    const TQelObjRef text = Make(TableId::Texts, TQelObjRef(), -1, u"later");
    text.SetParentId(object.GetId());
    const int32_t link = FieldOfType(TableId::Objects, eDataLink);
    // Makes sure of the premise: the link field has to lead to Texts, or storing the text's id in
    // it would test something else.
    ASSERT_EQ(game.GetDataGroup(TableId::Objects)->GetField(link).targetTable, TableId::Texts);
    object->StoreLink(link, text.GetId(), false, false);
    // Made before outer, so that inner's parent stands further on in the same table when the walk
    // reaches inner.
    const TQelObjRef inner = Make(TableId::Conditions, TQelObjRef(), -1, u"inner");
    const TQelObjRef outer = Make(TableId::Conditions, TQelObjRef(), -1, u"outer");
    outer.SetParentId(scene.GetId());
    inner.SetParentId(outer.GetId());
    // Takes inner's id, so the parent chain of this table now holds one id twice; the expected
    // list has it exactly once.
    const TQelObjRef twin = game.GetTable(TableId::Conditions)->AppendObjectWithId(inner.GetId().id);
    twin.SetName(TUtf8String(u"twin"));
    twin.SetParentId(outer.GetId());

    // Both rounds must give the same lines. With deletion switched on, an object wrongly taken for
    // an orphan would be removed and add a line of its own.
    for (const bool deleteOrphans : {false, true})
        EXPECT_EQ(Without(Check(false, deleteOrphans), "is not linked anywhere"),
                  (std::vector<std::string>{"double id '" + std::to_string(inner.GetId().id) + "' 'twin' in table " +
                                                std::to_string(TableId::Conditions),
                                            "Check finished"}));
}

// The file and link findings come in the order of the tables, their objects and each object's
// fields, whichever table the links name.
TEST_F(IntegrityCheckTest, FileAndLinkFindingsComeInTheOrderOfObjectsAndFields) {
    std::vector<const FieldDescriptor*> links;
    const FieldDescriptor* path = nullptr;
    size_t linksBeforePath = 0;
    for (const FieldDescriptor& field : game.GetDataGroup(TableId::Objects)->GetFields()) {
        if (field.type == eDataLink && field.targetTable >= 0) links.push_back(&field);
        // Takes the first path field that has a link field before it and notes how many links came
        // before. For the order link, path, link that count is 1 while the list ends with 2, which
        // proves a link after the path.
        if (field.type == eDataPath && !path && !links.empty()) {
            path = &field;
            linksBeforePath = links.size();
        }
    }
    ASSERT_TRUE(path && links.size() > linksBeforePath) << "a path field between two link fields";
    scene.SetPath(FieldOfType(TableId::Scenes, eDataPath), u"gone\\scene.png", 0);
    const TQelObjRef first = Make(TableId::Objects, scene, XmlId::SceneObjects, u"first");
    // The first object gets an invalid link on each side of its missing file, so a check that
    // gathered links and files separately would give a different order.
    first->StoreLink(links.front()->id, TObjectId(777, links.front()->targetTable), false, false);
    first.SetPath(path->id, u"gone\\first.png", 0);
    first->StoreLink(links.back()->id, TObjectId(555, links.back()->targetTable), false, false);
    const TQelObjRef second = Make(TableId::Objects, scene, XmlId::SceneObjects, u"second");
    second.SetPath(path->id, u"gone\\second.png", 0);

    std::vector<std::string> lines = Check(false, false);
    // Keeps the lines that begin with "file missing" or contain the invalid link text; the rest
    // would disturb the exact comparison.
    std::erase_if(lines, [](const std::string& l) {
        return l.rfind("file missing", 0) != 0 && l.find("link to invalid") == std::string::npos;
    });
    const std::string invalid = "object 'first' (id: " + std::to_string(first.GetId().id) +
                                ") in table Objects (id: 107): link to invalid object in field '";
    // Compares whole lists, so order counts: the scene comes first, then the first object's link,
    // file and link, then the second object.
    EXPECT_EQ(lines, (std::vector<std::string>{"file missing 'gone/scene.png'",
                                               invalid + GetXMLName(links.front()->id).ToUtf8() + "'",
                                               "file missing 'gone/first.png'",
                                               invalid + GetXMLName(links.back()->id).ToUtf8() + "'",
                                               "file missing 'gone/second.png'"}));
}

TEST_F(IntegrityCheckTest, RepairsClearMissingFilesAndDeleteOrphans) {
    const int32_t path = FieldOfType(TableId::Scenes, eDataPath);
    scene.SetPath(path, u"gone.png", 0);
    const TQelObjRef script = Make(TableId::Scripts, root, XmlId::GameScriptLinks, u"s");
    script.SetString(XmlId::ScriptScript, wxString(u"a 'qelpath:gone.ogg' b"), 0);
    const TQelObjRef orphan = Make(TableId::Actions, TQelObjRef(), -1, u"lost");
    orphan.SetParentId(TObjectId(999, TableId::Scenes));
    const TQelObjRef text = Make(TableId::Texts, scene, XmlId::SceneName, u"t");
    // Uses the living language's id, so the missing sound is the one finding that this entry
    // gives.
    text.SetTextList(XmlId::TextTextLanguages,
                     {TextValue{TUtf8String("a"), TUtf8String("gone.ogg"), language.GetId().id}}, 0);
    // Setting up the objects may have marked the game as modified; cleared here, the flag can
    // speak for the repair.
    game.SetModified(false);

    std::vector<std::string> lines = Check(true, false);
    // The three are the scene's path, the script's reference and the text's sound. They are all
    // reported, though the repair clears just the first and the last.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("file missing", 0) == 0; }), 3);
    EXPECT_EQ(scene.GetPath(path), wxString());
    EXPECT_EQ(script.GetString(XmlId::ScriptScript), wxString(u"a 'qelpath:gone.ogg' b")) << "code is never cut";
    TTextList entries;
    text.GetTextList(XmlId::TextTextLanguages, entries);
    // The entry itself stays in the list; the repair empties its sound and nothing more.
    EXPECT_FALSE(entries[0].sound.HasText());
    EXPECT_TRUE(game.IsModified());

    // Cleared again, so that the deletion has to set the flag by itself.
    game.SetModified(false);
    int32_t deleted = 0;
    lines = Check(false, true, &deleted);
    EXPECT_EQ(deleted, 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1 objects deleted"), lines.end());
    EXPECT_TRUE(game.IsModified()) << "a deletion is a change to save";
    // The reference in the script stays, and so does its finding.
    lines = Check(true, true);
    // Path and sound were emptied by the first repair and the orphan is gone, which leaves the
    // script's reference and no line about deleted objects.
    EXPECT_EQ(Without(lines, "is not linked anywhere"),
              (std::vector<std::string>{"file missing 'gone.ogg'", "Check finished"}));
}

// Each repair run is one step of the undo history: undo brings back the cleared files and the
// deleted orphans with all they own, redo repairs again. A script that builds its paths from
// pieces keeps its code: its references are reported, never cut.
TEST_F(IntegrityCheckTest, EachRepairIsOneUndoableStep) {
    TempFolder files;
    char before[4096] = {};
    // The folder to return to, read before the change. Relative paths such as sounds/ are looked
    // up in the temporary folder while the test runs.
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(files.Os().c_str()), 0);
    std::filesystem::create_directories(files.Os("sounds"));
    // The repairs enter the undo history through this system, so it has to be ready before the
    // first Check that repairs.
    InitEditorCommandSystem(&game);

    const int32_t path = FieldOfType(TableId::Scenes, eDataPath);
    scene.SetPath(path, u"gone\\scene.png", 0);
    const TQelObjRef script = Make(TableId::Scripts, root, XmlId::GameScriptLinks, u"s");
    const wxString code = u"play('qelpath:sounds/' .. name .. '.ogg')";
    script.SetString(XmlId::ScriptScript, code, 0);
    // An orphaned scene with an object and a text of its own.
    const TQelObjRef lost = Make(TableId::Scenes, TQelObjRef(), -1, u"lost");
    lost.SetParentId(TObjectId(999, TableId::Characters));
    const TQelObjRef door = Make(TableId::Objects, lost, XmlId::SceneObjects, u"door");
    const TQelObjRef name = Make(TableId::Texts, door, XmlId::ObjectName, u"name");
    // Gives the tree an inner link, which the undo must bring back along with the objects.
    door.StoreLink(XmlId::ObjectName, name, true, false);
    // Serves as list and result at once: the loop goes on over what CollectOwnedObjects appends,
    // from lost to door to name. It runs by index and calls on a copy of the element, because an
    // append can move the vector's storage.
    std::vector<TQelObjRef> owned = {lost};
    for (size_t i = 0; i < owned.size(); ++i)
        TQelObjRef(owned[i]).CollectOwnedObjects(owned);
    // Ids are kept because they can still be looked up once the objects are deleted, and they are
    // the same after undo.
    std::vector<TObjectId> tree;
    for (const TQelObjRef& object : owned)
        tree.push_back(object.GetId());
    ASSERT_GE(tree.size(), 3u);
    const auto has = [](const std::vector<std::string>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    const auto exists = [&](const TObjectId& id) { return game.GetObject(id) != nullptr; };

    std::vector<std::string> lines = Check(true, false);
    // The reference ends at the quote after sounds/, before the name is joined on. The folder
    // exists, yet it is reported: a folder does not count as the file.
    EXPECT_TRUE(has(lines, "file missing 'sounds/'"));
    EXPECT_EQ(script.GetString(XmlId::ScriptScript), code);
    EXPECT_EQ(scene.GetPath(path), wxString());
    // The whole run makes one command, so a single undo brings the path back.
    EXPECT_EQ(GetCommandQueue()->Count(), 1);
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(scene.GetPath(path), wxString(u"gone\\scene.png"));
    ASSERT_TRUE(EditorRedo());
    EXPECT_EQ(scene.GetPath(path), wxString());

    int32_t deleted = 0;
    lines = Check(false, true, &deleted);
    // Counts the orphan and all it owns, not just the object that was found without a parent.
    EXPECT_EQ(deleted, int32_t(tree.size()));
    EXPECT_TRUE(has(lines, std::to_string(tree.size()) + " objects deleted"));
    for (const TObjectId& id : tree)
        EXPECT_FALSE(exists(id)) << "the orphan's own objects go with it";
    EXPECT_FALSE(has(Check(false, false), "does not have a valid parent"));
    // Still 2 after the plain Check just above: a run without repairs adds no step to the history.
    EXPECT_EQ(GetCommandQueue()->Count(), 2);
    ASSERT_TRUE(EditorUndo());
    for (const TObjectId& id : tree)
        EXPECT_TRUE(exists(id));
    // Door is fetched again by its id, and its link must name the same text id as before the
    // deletion.
    EXPECT_EQ(TQelObjRef(game.GetObject(door.GetId())).GetLink(XmlId::ObjectName).GetId(), name.GetId());
    // Undo restores the defect too, so lost is an orphan again and gets reported.
    EXPECT_TRUE(has(Check(false, false), "object 'lost'"));
    ASSERT_TRUE(EditorRedo());
    EXPECT_FALSE(exists(lost.GetId()));

    // The system was given a pointer to the fixture's game, so it is shut down while that game
    // still exists.
    ShutdownEditorCommandSystem();
    ASSERT_EQ(chdir(before), 0);
}

// The running copies of texts, actions and animations have no parent of their own; an object
// with the id -1 is still checked for its files and languages.
TEST_F(IntegrityCheckTest, RunningCopiesNeedNoParentAndObjectsOfIdMinusOneAreChecked) {
    // The same id 7 in three tables is no double id, since ids are compared within one table.
    for (const int32_t table : {TableId::ActiveTexts, TableId::ActiveActions, TableId::ActiveAnimations})
        TQelObjRef(game.GetTable(table)->AppendObjectWithId(7)).SetName(TUtf8String(u"running"));
    // The counterpart in an ordinary table: it has no parent either, and here that must be
    // reported.
    TQelObjRef(game.GetTable(TableId::Texts)->AppendObjectWithId(8)).SetName(TUtf8String(u"stray"));
    // The data model writes nothing into an object of id -1: the values are planted as a
    // damaged file would bring them.
    const auto plant = [&](int32_t table, int32_t field, int32_t type, const void* value) {
        // Writes straight to the field's storage. The value has to be of the C++ type that belongs
        // to the type code: a TUtf8String for eDataPath, a TTextList for eDataTextList.
        TQuelvarineObject* object = game.GetTable(table)->AppendObjectWithId(-1);
        // A valid parent keeps the planted value apart from any parent finding.
        object->SetParentId(scene.GetId());
        AssignDataValue(type, object->GetValueAddress(game.GetDataGroup(table)->GetField(field)), value);
        return TQelObjRef(object);
    };
    const TUtf8String gone(u"gone\\minus.png");
    plant(TableId::Scenes, FieldOfType(TableId::Scenes, eDataPath), eDataPath, &gone);
    const TTextList entries = {TextValue{TUtf8String("a"), TUtf8String(), 77}};
    const TQelObjRef text = plant(TableId::Texts, XmlId::TextTextLanguages, eDataTextList, &entries);

    const std::vector<std::string> lines = Without(Check(false, false), "is not linked anywhere");
    const auto count = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    // Counts lines instead of just searching for them, so that a finding reported twice would fail
    // as well as one left out.
    EXPECT_EQ(count("'running'"), 0);
    EXPECT_EQ(count("object 'stray' (id: 8) in table Texts"), 1) << "a text needs its parent";
    EXPECT_EQ(count("file missing 'gone/minus.png'"), 1);
    EXPECT_EQ(count("-1 '" + text.GetName().ToStdString() + "' links to dead language 77"), 1);
}

TEST_F(IntegrityCheckTest, ACancelEndsTheCheckWithItsLastLineAndKeepsNoRepair) {
    const int32_t path = FieldOfType(TableId::Scenes, eDataPath);
    scene.SetPath(path, u"gone.png", 0);
    // Both repairs are switched on and a missing file is planted, so there would be something to
    // repair if the run were not cancelled.
    IntegrityCheck check(game, true, true);
    std::vector<std::string> lines;
    // The cancel query says true from the first time it is asked. Run returns false, reports no
    // finding and still gives the closing line.
    EXPECT_FALSE(check.Run([&](const wxString& line) { lines.push_back(line.ToUtf8()); }, [] { return true; }));
    EXPECT_EQ(lines, std::vector<std::string>{"Check finished"});
    // Calling this after a cancelled run is allowed: it deletes nothing, and the path below keeps
    // its value.
    EXPECT_EQ(check.ApplyRepairs(), 0);
    EXPECT_EQ(scene.GetPath(path), wxString(u"gone.png"));
}

// Each result is a start and a length, ready for substr, with the marker left out: a.png starts at
// 22 and has length 5. The first marker opens the text, has no character before it and gives no
// result. The last has an x before it, so its path would run to the next x; none follows, and it
// runs to the end of the text.
TEST(QelPathReferences, DelimitedByTheCharacterBefore) {
    const wxString text = u"qelpath:skip \"qelpath:a.png\" 'qelpath:b c' xqelpath: end";
    const auto found = FindQelPathReferences(text);
    // The character in front of the marker ends the path, whatever it is.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(text.substr(found[0].first, found[0].second), wxString(u"a.png"));
    EXPECT_EQ(text.substr(found[1].first, found[1].second), wxString(u"b c"));
    EXPECT_EQ(text.substr(found[2].first, found[2].second), wxString(u" end"));
}

} // namespace
