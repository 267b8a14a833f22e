// A new game with objects in every table goes through the XML and the binary project file
// and comes back equal; defaults hooks run after the read.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "files/TXMLFileWriter.h"
#include "platform/PathFunctions.h"
#include "tests/platform/TempFolder.h"

namespace {

// Gives every project-file field of the object that holds a plain value a value of its own.
void FillValues(const TQelObjRef& object, int32_t seed) {
    // The group comes from the object's own table id, so one routine serves the game object and
    // the objects of every table.
    TDataGroup* group = object.GetProject()->GetDataGroup(object.GetId().table);
    for (const FieldDescriptor& field : group->GetFields()) {
        // Three kinds of field are skipped: those that project files (kind 0) do not store, those
        // in the second block, and those the selected file version lacks. A value set in one of
        // them would not come back from the file.
        if (!field.IsStoredIn(0) || field.IsInSecondBlock() || !field.IsInFileVersion()) continue;
        // Field ids stay below 1000, so seed and id together give a number no other pair shares:
        // seed 4 and field 117 give 4117. A value read into the wrong field or table then shows up
        // as a difference.
        const int32_t n = seed * 1000 + field.id;
        switch (field.type) {
        case eDataBool:
            // The seed part is always even, so the field id alone decides: even ids give true, odd
            // ids false.
            object.SetBool(field.id, n % 2 == 0, 0);
            break;
        case eDataInt:
            object.SetInt(field.id, n, 0);
            break;
        case eDataFloat:
            // Quarters have an exact binary form (4117 / 4 is 1029.25), so the value itself adds
            // no rounding to the comparison.
            object.SetFloat(field.id, static_cast<float>(n) / 4.0f, 0);
            break;
        case eDataString:
            // The characters after the number have a meaning in XML, so they come back only if the
            // writer escapes them and the reader undoes it.
            object.SetString(field.id, wxString::Format(u"text %d <&\"'>", n), 0);
            break;
        case eDataPath:
            object.SetPath(field.id, wxString::Format(u"pictures/p%d.png", n), 0);
            break;
        case eDataPoint:
            // The negative y takes the sign through both file forms.
            object.SetPoint(field.id, wxPoint(n, -n), 0);
            break;
        case eDataIntList:
            object.SetIntList(field.id, TIntList{n, 0, -n}, 0);
            break;
        case eDataFloatList:
            object.SetFloatList(field.id, TFloatList{0.5f, static_cast<float>(n)}, 0);
            break;
        case eDataPointList:
            object.SetPointList(field.id, TPointList{wxPoint(1, n), wxPoint(n, 2)}, 0);
            break;
        case eDataStringList:
            // The second entry is one letter of two UTF-8 bytes, so a reader or writer that
            // handles text byte by byte in another encoding would change it.
            object.SetStringList(field.id, TStringList{TUtf8String("a"), TUtf8String("\xC3\xA4")}, 0);
            break;
        // Links and other types that hold no plain value keep what they have; Populate sets links
        // itself.
        default:
            break;
        }
    }
}

// A game with an object, holding values, in every table that project files of 209 keep.
void Populate(TQuelvarineGame& game) {
    const TQelObjRef root = game.GetGameObject();
    // The game object takes seed 0 and the tables their id plus 1, so table 0 does not repeat the
    // game object's numbers.
    FillValues(root, 0);
    for (TTable* table : game.GetTablesInOrder()) {
        TDataGroup* group = table->GetDataGroup();
        if (!group->IsStoredIn(0) || table->GetTableId() == TableId::Models ||
            table->GetTableId() == TableId::TextLanguages)
            continue;
        // The empty parent reference and field -1 create the object outside any parent's list,
        // unlike the character and scene further down.
        const TQelObjRef object = game.CreateObject(table->GetTableId(), TQelObjRef(), -1, true);
        object.SetName(TUtf8String(("object " + std::to_string(table->GetTableId())).c_str()));
        FillValues(object, table->GetTableId() + 1);
    }
    // This character and the scene after it are created under the game object, which gives the
    // comparison real parent ids. They get no filled values, so objects still holding their
    // initial values pass through the file as well.
    const TQelObjRef character =
        game.CreateObject(TableId::Characters, root, XmlId::GameCharacterLinks, true);
    const TQelObjRef scene = game.CreateObject(TableId::Scenes, root, XmlId::GameSceneLinks, true);
    // FillValues sets no links, so two are made here. Both lead to the same scene, one from a
    // table object and one from the game object.
    character.AddLink(XmlId::CharacterStartScene, scene, false);
    root.AddLink(XmlId::GameFirstScene, scene, false);
}

// Every object of the first game has an equal twin in the second, and no more objects exist.
// What was read got its defaults hook, so the saved objects get it too before comparing.
void ExpectEqualGames(TQuelvarineGame& saved, TQuelvarineGame& loaded) {
    std::vector<FieldDifference> differences;
    // The hook changes the saved game itself, so the file has to be written before this function
    // is called.
    saved.GetDataGroup(TableId::Game)->RunDefaultsHook(saved.GetGameObject().Get());
    // The selection is made on the group and has to come before ProcessFields walks the object;
    // the loop below does the same for each table.
    saved.GetDataGroup(TableId::Game)->SelectFields(0, false, true);
    saved.GetGameObject()->ProcessFields(5, nullptr, loaded.GetGameObject().Get(), &differences);
    for (TTable* table : saved.GetTablesInOrder()) {
        const int32_t tableId = table->GetTableId();
        if (!table->GetDataGroup()->IsStoredIn(0)) continue;
        // Equal counts, together with a twin for each saved id, leave no room for an extra object
        // in the loaded game.
        ASSERT_EQ(loaded.GetObjectCount(tableId), saved.GetObjectCount(tableId)) << "table " << tableId;
        table->GetDataGroup()->SelectFields(0, false, true);
        std::vector<TQelObjRef> objects;
        saved.GetObjects(tableId, objects, false);
        for (const TQelObjRef& object : objects) {
            // The twin is looked up by table and id, so the test also requires that ids survive
            // the file, whatever order the objects are read in.
            TQuelvarineObject* twin = loaded.GetObject(object.GetId());
            ASSERT_NE(twin, nullptr) << "table " << tableId << " id " << object.GetId().id;
            EXPECT_EQ(twin->GetName(), object.GetName());
            EXPECT_EQ(twin->GetOrder(), object.GetOrder());
            EXPECT_EQ(twin->GetParentId(), object->GetParentId());
            // Only the saved object needs the hook here, since loading has already run it on the
            // twin.
            table->GetDataGroup()->RunDefaultsHook(object.Get());
            object->ProcessFields(5, nullptr, twin, &differences);
        }
    }
    // Differences are gathered first and reported one by one without stopping, so a single run
    // names every field that differs.
    for (const FieldDifference& difference : differences)
        ADD_FAILURE() << "field " << difference.fieldId << ": " << WxStringToUtf8(difference.thisText)
                      << " != " << WxStringToUtf8(difference.otherText);
}

// The parameter is a file name whose extension picks the form: .qed for XML, .qeb for binary.
// Tests build their path from it and otherwise share the same steps.
class GameSaveLoadTest : public ::testing::TestWithParam<const char*> {
protected:
    // A saved project file made to read as a savegame: the XML form names its root element as
    // a savegame's; the binary form is read as one when asked.
    void MarkAsSavegame(const wxString& path) {
        // The binary file needs no change, because the savegame flag passed to Load already
        // decides how it is read.
        if (!std::string(GetParam()).ends_with(".qed")) return;
        const std::string osPath = ToOsPath(path);
        std::string text;
        {
            // The inner block closes the input before the same file is opened again for writing.
            // Binary mode keeps the line ends as they are.
            std::ifstream in(osPath, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::string project = "QuelvarineAdventure";
        // The first round renames the opening tag. The new name does not contain the old one, so
        // the second search, again from the start, finds the closing tag.
        for (int tag = 0; tag < 2; ++tag) {
            const size_t at = text.find(project);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, project.size(), "SaveGame");
        }
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test loads the file.
        std::ofstream(osPath, std::ios::binary) << text;
    }
};

TEST_P(GameSaveLoadTest, NewGameWithObjectsInEveryTableComesBackEqual) {
    TempFolder folder;
    const wxString path = folder.Engine(GetParam());
    TQuelvarineGame saved;
    Populate(saved);
    ASSERT_TRUE(saved.Save(path, nullptr));

    // A second, empty game takes the file, so nothing left in the saved one can make the
    // comparison pass.
    TQuelvarineGame loaded;
    int32_t version = 0;
    ASSERT_TRUE(loaded.Load(path, u"", false, 2, &version, nullptr, nullptr));
    EXPECT_EQ(version, 209);
    ExpectEqualGames(saved, loaded);

    // Defaults hooks ran on what was read.
    EXPECT_EQ(loaded.GetGameObject().GetInt(XmlId::GameTextSpeed), 100);
    EXPECT_EQ(loaded.GetGameObject().GetPoint(XmlId::GameFadeCenter).x, -1);
    std::vector<TQelObjRef> characters;
    loaded.GetObjects(TableId::Characters, characters, false);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(characters.empty());
    for (const TQelObjRef& character : characters)
        EXPECT_TRUE(character.GetBool(XmlId::CharacterSelectable));
    std::vector<TQelObjRef> parts;
    loaded.GetObjects(TableId::DialogParts, parts, false);
    ASSERT_FALSE(parts.empty());
    for (const TQelObjRef& part : parts)
        EXPECT_TRUE(part.GetBool(XmlId::DialogPartAvailable));
}

TEST_P(GameSaveLoadTest, FailedLoadLeavesTheOpenGameAsItWas) {
    TempFolder folder;
    const wxString path = folder.Engine(GetParam());
    {
        TQuelvarineGame other;
        Populate(other);
        ASSERT_TRUE(other.Save(path, nullptr));
    }
    // Cut the file in the middle so that the read fails half-way.
    const std::string osPath = ToOsPath(path);
    // The first half stays intact, so the read gets under way and fails only where the data ends.
    std::filesystem::resize_file(osPath, std::filesystem::file_size(osPath) / 2);

    TQuelvarineGame open;
    Populate(open);
    const int32_t characters = open.GetObjectCount(TableId::Characters);
    const int32_t scenes = open.GetObjectCount(TableId::Scenes);
    ASSERT_GT(characters, 0);
    EXPECT_FALSE(open.Load(path, u"", false, 2, nullptr, nullptr, nullptr));
    // Keeping half-read objects beside the old ones would raise these counts, and emptying the
    // game before the read would lower them.
    EXPECT_EQ(open.GetObjectCount(TableId::Characters), characters);
    EXPECT_EQ(open.GetObjectCount(TableId::Scenes), scenes);
}

TEST(GameSavegameTest, ReadingASavegameRunsNoDefaultsHook) {
    TempFolder folder;
    const wxString path = folder.Engine("savegame01.dat");
    TQuelvarineGame game;
    const TQelObjRef root = game.GetGameObject();
    const TQelObjRef character =
        game.CreateObject(TableId::Characters, root, XmlId::GameCharacterLinks, true);
    const TQelObjRef dialog = game.CreateObject(TableId::Dialogs, character, XmlId::CharacterDialogs, true);
    const TQelObjRef part = game.CreateObject(TableId::DialogParts, dialog, XmlId::DialogDialogParts, true);
    // These three values are the opposite of what the defaults hooks leave behind (100, true,
    // true), so a hook that ran after the read would overwrite them visibly.
    root.SetInt(XmlId::GameTextSpeed, 55, 0);
    character.SetBool(XmlId::CharacterSelectable, false, 0);
    part.SetBool(XmlId::DialogPartAvailable, false, 0);
    {
        // The savegame's state in its XML form.
        TXMLFileWriter writer(path);
        // The mode has to be set before WriteProject, which writes through this writer. The block
        // ends the writer's life before the file is loaded.
        writer.SetSaveGameMode(true);
        ASSERT_TRUE(game.WriteProject(writer, nullptr, true));
        ASSERT_TRUE(writer.Finish());
    }
    // The running game now holds the values a hook would give. The checks below can pass only if
    // the file's values were read and no hook followed.
    root.SetInt(XmlId::GameTextSpeed, 100, 0);
    character.SetBool(XmlId::CharacterSelectable, true, 0);
    part.SetBool(XmlId::DialogPartAvailable, true, 0);

    // The load goes into the running game, and the references taken before it must still reach the
    // same objects afterwards.
    ASSERT_TRUE(game.Load(path, u"", true, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(root.GetInt(XmlId::GameTextSpeed), 55);
    EXPECT_FALSE(character.GetBool(XmlId::CharacterSelectable));
    EXPECT_FALSE(part.GetBool(XmlId::DialogPartAvailable));
}

TEST(GameSavegameTest, ASavegameReadTwiceIntoTheRunningGameKeepsEachItemOnce) {
    // The only lists a savegame holds for objects the game already has are link lists, and
    // those are emptied before the savegame's entries are added.
    TempFolder folder;
    const wxString path = folder.Engine("savegame02.dat");
    TQuelvarineGame game;
    const TQelObjRef root = game.GetGameObject();
    const TQelObjRef character =
        game.CreateObject(TableId::Characters, root, XmlId::GameCharacterLinks, true);
    std::vector<TQelObjRef> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(game.CreateObject(TableId::Objects, TQelObjRef(), -1, true));
    character.SetLinks(XmlId::CharacterItems, items, false);
    {
        TXMLFileWriter writer(path);
        writer.SetSaveGameMode(true);
        ASSERT_TRUE(game.WriteProject(writer, nullptr, true));
        ASSERT_TRUE(writer.Finish());
    }
    // Taken once the links are set, this is the number of back references that every later load
    // has to come back to.
    const size_t references = game.GetBackReferenceRegistry().size();
    // If the list were not emptied, three items would become six after the first load and nine
    // after the second. The second round also catches anything the first left behind.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(game.Load(path, u"", true, 2, nullptr, nullptr, nullptr));
        EXPECT_EQ(character.GetListCount(XmlId::CharacterItems), 3);
        EXPECT_EQ(game.GetBackReferenceRegistry().size(), references);
    }
}

// A stranger's savegame written in the project's own form: what only the project defines (an
// action's script, the game's name) is not read from it.
TEST_P(GameSaveLoadTest, ASavegameSetsStateOnlyNeverTheProjectsScriptsOrNames) {
    TempFolder folder;
    const wxString path = folder.Engine(GetParam());
    TQuelvarineGame game;
    const TQelObjRef root = game.GetGameObject();
    const TQelObjRef action = game.CreateObject(TableId::Actions, root, XmlId::GameActions, true);
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, true);
    // The foreign name and script go into the file first; the game's own values are put back after
    // saving, so the two can be told apart.
    root.SetString(XmlId::GameGameName, wxString(u"Stranger"), 0);
    part.SetString(XmlId::ActionPartString, wxString(u"os.execute('touch owned')"), 0);
    ASSERT_TRUE(game.Save(path, nullptr));
    MarkAsSavegame(path);
    root.SetString(XmlId::GameGameName, wxString(u"Demo"), 0);
    part.SetString(XmlId::ActionPartString, wxString(u"print('hello')"), 0);

    // The load is expected to succeed: fields that only the project defines are passed over, and
    // do not make the file fail.
    ASSERT_TRUE(game.Load(path, u"", true, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(part.GetString(XmlId::ActionPartString).ToUtf8(), "print('hello')");
    EXPECT_EQ(root.GetString(XmlId::GameGameName).ToUtf8(), "Demo");
}

TEST_P(GameSaveLoadTest, ASavegameNamingAFileOutsideTheGameIsRefused) {
    struct Case {
        const char* path;
        bool loads;
    };
    // One path stays inside the game folder. The others climb out at once, climb out after
    // entering a folder, start at a root or a drive, or climb with backslashes. In
    // "pictures/../../x.png" the first step up only leaves pictures; the second leaves the game
    // folder.
    const Case cases[] = {{"pictures/lit.png", true},       {"../../../etc/passwd", false},
                          {"pictures/../../x.png", false},  {"/tmp/x.png", false},
                          {"C:/Windows/x.png", false},      {"pictures\\..\\..\\x.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TempFolder folder;
        const wxString path = folder.Engine(GetParam());
        TQuelvarineGame game;
        const TQelObjRef scene =
            game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, true);
        // The field must be one that savegames store (kind 1). Otherwise it would be passed over
        // like the script above, and a load would succeed whatever the path.
        ASSERT_TRUE(scene.GetProject()
                        ->GetDataGroup(TableId::Scenes)
                        ->FindField(XmlId::SceneLightMap)
                        ->IsStoredIn(1));
        scene.SetPath(XmlId::SceneLightMap, Utf8ToWxString(c.path), 0);
        // The path is read back after setting, so the later comparison uses the form the game
        // keeps, whatever SetPath makes of the text.
        const wxString saved = scene.GetPath(XmlId::SceneLightMap);
        ASSERT_TRUE(game.Save(path, nullptr));
        MarkAsSavegame(path);
        // Another path replaces the saved one, so finding the saved one after the load proves that
        // it came from the file.
        scene.SetPath(XmlId::SceneLightMap, wxString(u"pictures/hall-light.png"), 0);
        EXPECT_EQ(game.Load(path, u"", true, 2, nullptr, nullptr, nullptr), c.loads);
        if (c.loads) {
            EXPECT_EQ(scene.GetPath(XmlId::SceneLightMap), saved);
        }
    }
}

// The game turns floats into pixels and counts: a savegame holding one that is no finite number
// is refused.
TEST_P(GameSaveLoadTest, ASavegameHoldingANumberThatIsNotFiniteIsRefused) {
    // The finite first row shows that the same steps do load, so the refusals in the other rows
    // are due to the number alone.
    const struct {
        float value;
        bool loads;
    } cases[] = {{50.0f, true}, {std::nanf(""), false}, {INFINITY, false}, {-INFINITY, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TempFolder folder;
        const wxString path = folder.Engine(GetParam());
        TQuelvarineGame game;
        const TQelObjRef value = game.CreateObject(TableId::Values, TQelObjRef(), -1, true);
        value.SetFloat(XmlId::ValueFloat, c.value, 0);
        ASSERT_TRUE(game.Save(path, nullptr));
        MarkAsSavegame(path);
        // No row uses 75, so reading 50 afterwards means the value came from the file.
        value.SetFloat(XmlId::ValueFloat, 75.0f, 0);
        EXPECT_EQ(game.Load(path, u"", true, 2, nullptr, nullptr, nullptr), c.loads);
        if (c.loads) {
            // Exact comparison works here because only the finite row gets this far; NaN would not
            // even equal itself.
            EXPECT_EQ(value.GetFloat(XmlId::ValueFloat), c.value);
        }
    }
}

// Each TEST_P above runs once per name. MarkAsSavegame rewrites only names ending in .qed, so a
// further text form would need its own case there.
INSTANTIATE_TEST_SUITE_P(Formats, GameSaveLoadTest, ::testing::Values("game.qed", "game.qeb"));

} // namespace
