// The project search and its workers: the Lua symbol index checked against the compiler's own
// listing of global accesses, required files found inside the project folder only (also after
// a load), edits that prune the index, the text and reference queries (the text hits checked
// against grep over the dumped field texts), the kept texts read again for changed objects only,
// and the hand-over that publishes only the last of quick queries.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "data/model/DataTypeCode.h"
#include "data/model/FieldDescriptor.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/FoldedProjectTexts.h"
#include "editor/objects/LuaSymbolIndex.h"
#include "editor/objects/ProjectSearch.h"
#include "editor/objects/SearchHit.h"
#include "editor/objects/SearchWorkers.h"
#include "platform/PathFunctions.h"
#include "platform/TMutex.h"
#include "script/commands/ProjectAccessLock.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/TempFolder.h"

namespace {

// Binary mode keeps the bytes as they are on disk, so the script gets the same lines that the
// compiler counts.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using LinesByName = std::map<std::string, std::set<int>>;

// The lines of each global the compiler reads (GETTABUP) or writes (SETTABUP) through _ENV.
void CompilerGlobals(const std::string& file, LinesByName& any, LinesByName& written) {
    static const std::regex access(R"re(\[(\d+)\]\s+(GETTABUP|SETTABUP)\s.*; _ENV "([^"]+)")re");
    // With -p luac only parses and writes no output file; the second -l adds the constants and
    // other tables to the listing.
    std::istringstream listing(CommandOutput("luac5.4 -l -l -p '" + file + "'"));
    std::string line;
    std::smatch match;
    while (std::getline(listing, line))
        if (std::regex_search(line, match, access)) {
            // Reads and writes both go into the first map, so the written lines of a name are a
            // subset of its lines there. Sets drop the repeats when a line uses a global twice.
            any[match[3]].insert(std::stoi(match[1]));
            if (match[2] == "SETTABUP") written[match[3]].insert(std::stoi(match[1]));
        }
}

// Gives each test a fresh game and makes it the editor's game, which the search workers use
// because their calls take no game. TearDown runs before the members are destroyed, so the
// editor's pointer is cleared while the game still exists.
class ProjectSearchTest : public ::testing::Test {
protected:
    void SetUp() override { SetEditorGame(&game); }
    void TearDown() override { SetEditorGame(nullptr); }
    TQelObjRef AddScript(const std::string& text) {
        TQelObjRef script =
            game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
        script.SetString(XmlId::ScriptScript, TUtf8String(text.c_str()), 0);
        return script;
    }
    // Runs the query directly on the test's own index, without a worker; the flag chooses between
    // definitions and all references.
    std::vector<std::unique_ptr<SearchHit>> Lua(const std::string& name, bool definitions) {
        return RunLuaQuery(game, name, definitions, index, indexMutex);
    }
    std::vector<std::unique_ptr<SearchHit>> Text(const std::string& query) {
        return RunObjectQuery(game, query, nullptr);
    }
    // Indexes every script in table order under its id as text, the same key that the tests hand
    // to UpdateDocument and FindDocument. The folder is where required files are looked for.
    void Rebuild(const wxString& folder = wxString()) {
        std::vector<LuaIndexDocumentText> documents;
        std::vector<TQelObjRef> scripts;
        game.GetObjects(TableId::Scripts, scripts, true);
        for (const TQelObjRef& script : scripts)
            documents.push_back({script.GetId().ToText(), script.GetString(XmlId::ScriptScript).ToUtf8()});
        index.Rebuild(documents, folder);
    }

    TQuelvarineGame game;
    // The test's own index and lock, apart from the ones that the workers fill and that are
    // reached through GetLuaSymbolIndex and GetLuaIndexMutex.
    LuaSymbolIndex index;
    TMutex indexMutex;
};

// Each installed Penlight module becomes one script, and the index has to name the same lines for
// each global as the compiler's listing of that file.
TEST_F(ProjectSearchTest, LuaQueriesMatchTheCompilersGlobalAccessesOnPenlight) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/lua/5.4/pl"))
        if (entry.path().extension() == ".lua") files.push_back(entry.path().string());
    ASSERT_GT(files.size(), 30u) << "lua-penlight is not installed";
    // A directory is listed in no fixed order; sorting makes the runs comparable.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        AddScript(ReadWhole(file));
    Rebuild();
    std::vector<TQelObjRef> scripts;
    // The scripts come back in the order they were added, so scripts[i] holds the text of
    // files[i]. The comparison below depends on this pairing.
    game.GetObjects(TableId::Scripts, scripts, true);
    size_t compared = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        LinesByName any, written;
        CompilerGlobals(files[i], any, written);
        for (const auto& [name, lines] : any) {
            std::set<int> referenced, defined;
            // The same global can occur in several modules, so only the hits of this file's script
            // are kept.
            for (const auto& hit : Lua(name, false))
                if (hit->object == scripts[i]) referenced.insert(hit->index);
            for (const auto& hit : Lua(name, true))
                if (hit->object == scripts[i]) defined.insert(hit->index);
            EXPECT_EQ(referenced, lines) << files[i] << " " << name;
            // A definition of name.field counts for name too; the compiler writes only name.
            const std::set<int>& assigned = written.count(name) ? written[name] : std::set<int>();
            // Only inclusion is asked for, since the index may know more definitions than the
            // compiler writes. std::includes needs sorted ranges, which std::set provides.
            EXPECT_TRUE(std::includes(defined.begin(), defined.end(), assigned.begin(), assigned.end()))
                << files[i] << " " << name;
            // A definition is a reference too, so the reference query must return its line as
            // well.
            EXPECT_TRUE(std::includes(referenced.begin(), referenced.end(), defined.begin(), defined.end()));
            ++compared;
        }
    }
    // Guards against a listing that the pattern no longer matches: the loops would then compare
    // nothing and the test would still pass.
    EXPECT_GT(compared, 300u);
}

TEST_F(ProjectSearchTest, RequiredFilesAreIndexedFromTheProjectFolderOnly) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Os("project/lib"));
    std::ofstream(folder.Os("project/util.lua")) << "require 'lib/more'\n\nfunction helper()\nend\n";
    std::ofstream(folder.Os("project/lib/more.lua")) << "deeper = 1\n";
    // This file and the next one exist outside the project folder, so the empty answers for them
    // below come from where they lie and not from a file that cannot be opened.
    std::ofstream(folder.Os("evil.lua")) << "escaped = 1\n";
    std::ofstream(folder.Os("absolute.lua")) << "absolute = 1\n";
    const TQelObjRef script = AddScript("require \"util\"\nrequire '../evil'\nrequire('" +
                                        folder.Os("absolute") + "')\nhelper()\n");
    Rebuild(folder.Engine("project"));

    const auto definitions = Lua("helper", true);
    ASSERT_EQ(definitions.size(), 1u);
    // A hit in a required file has no object; its text is the module name as the script wrote it
    // and its index the line, here 3 after the require and an empty line.
    EXPECT_FALSE(definitions[0]->object.IsSet());
    EXPECT_EQ(definitions[0]->text, "util");
    EXPECT_EQ(definitions[0]->index, 3);
    const auto references = Lua("helper", false);
    ASSERT_EQ(references.size(), 1u); // none in files
    EXPECT_EQ(references[0]->object, script);
    EXPECT_EQ(references[0]->field, XmlId::ScriptScript);
    EXPECT_EQ(references[0]->index, 4);
    EXPECT_EQ(Lua("deeper", true).size(), 1u); // a required file's own require
    EXPECT_TRUE(Lua("escaped", true).empty());
    EXPECT_TRUE(Lua("absolute", true).empty());
    // The path goes into a, back out, and then one level above the folder, so the refusal must
    // look at where the whole path ends and not just at how it begins. The next one names a drive.
    EXPECT_TRUE(ResolveModuleFile("a/../../b", u"/p").IsEmpty());
    EXPECT_TRUE(ResolveModuleFile("C:\\x", u"/p").IsEmpty());
}

// The editor loads a project from its own folder by the bare file name: the rebuild still
// finds the files its scripts require there.
TEST_F(ProjectSearchTest, AfterALoadTheWorkersFindDefinitionsInRequiredFiles) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Os("project/scripts"));
    std::ofstream(folder.Os("project/scripts/intro.lua")) << "local intro = {}\n\nfunction requiredHelper()\nend\n";
    // The script only requires the module and the function is defined in the file alone, so a hit
    // for it proves that the file was read.
    AddScript("intro = require('scripts/intro')\n");
    const wxString file = folder.Engine("project/Game.qed");
    ASSERT_TRUE(game.Save(file, nullptr));
    // Taken before the load, so that the test can go back to this folder while the index request
    // is still under way.
    const wxString workingFolder = GetCurrentDirectory();
    ASSERT_EQ(LoadGame(game, file, u"", 2, true, nullptr, nullptr), 1);
    ASSERT_TRUE(StartSearchWorkers());
    QueueIndexRequest(TObjectId(-2, -2));
    // The folder is taken when the rebuild is asked for, whatever the working folder is later.
    SetCurrentDirectoryFromPath(workingFolder + u"\\");
    bool indexed = false;
    // Waits up to 500 times 10 ms, about five seconds. The lock is taken after the sleep and
    // released at the end of each round, so the worker can get at the index in between.
    for (int i = 0; i < 500 && !indexed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const TMutexLock locked(GetLuaIndexMutex());
        indexed = GetLuaSymbolIndex().GetDocumentCount() > 0;
    }
    ASSERT_TRUE(indexed);
    // The prefix ldef: asks for Lua definitions.
    StartProjectSearch("ldef:requiredHelper");
    std::vector<std::string> files;
    std::vector<int32_t> lines;
    bool published = false;
    for (int i = 0; i < 500 && !published; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The return value tells whether a result was there to take. The hits are copied out
        // inside the callback, so nothing refers to the tree afterwards.
        published = TakeSearchResults([&](const SearchHit& root) {
            for (const auto& hit : root.children) {
                files.push_back(hit->text);
                lines.push_back(hit->index);
            }
        });
    }
    EXPECT_TRUE(published);
    // A hit in a file belongs to no scene or other object, so it stands directly below the root.
    EXPECT_EQ(files, std::vector<std::string>{"scripts/intro"});
    EXPECT_EQ(lines, std::vector<int32_t>{3});
    // The workers must end before TearDown takes the editor's game away from them.
    StopSearchWorkers();
}

TEST_F(ProjectSearchTest, AnEditReplacesExactlyItsOccurrencesAndPrunesEmptyNodes) {
    const TQelObjRef first = AddScript("function foo.bar()\nend\nfoo.baz = 1\nshared = 2\n");
    const TQelObjRef second = AddScript("print(shared)\n");
    Rebuild();
    ASSERT_NE(index.FindLuaSymbol("foo.bar"), nullptr);
    ASSERT_EQ(Lua("foo", true).size(), 2u); // foo.bar and foo.baz define foo too

    // The new text has no foo, so both of its fields and then foo itself must leave the tree. The
    // node shared stays, as the second script still uses it.
    index.UpdateDocument(first.GetId().ToText(), true, "shared = 3\n\n\nother = 1\n");
    EXPECT_EQ(index.FindLuaSymbol("foo.bar"), nullptr);
    EXPECT_EQ(index.FindLuaSymbol("foo"), nullptr);
    const auto shared = Lua("shared", false);
    // The assignment in the first script counts as a reference, beside the print in the second.
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0]->object, first); // by document
    EXPECT_EQ(shared[1]->object, second);
    ASSERT_NE(index.FindLuaSymbol("other"), nullptr);
    EXPECT_EQ(index.FindLuaSymbol("other")->occurrences.front()->line, 4);

    // False takes the document's content out of the index. Its slot remains, so the documents
    // after it keep their numbers and the hits their order.
    index.UpdateDocument(first.GetId().ToText(), false, "");
    EXPECT_EQ(index.FindLuaSymbol("other"), nullptr);
    EXPECT_EQ(index.FindDocument(first.GetId().ToText()), 0); // keeps its place
}

TEST_F(ProjectSearchTest, TextAndReferenceQueries) {
    const TQelObjRef scene =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    scene.SetName(TUtf8String("Castle Hall"));
    const TQelObjRef door = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    door.SetName(TUtf8String("Red hall door"));
    // An object's name field is a link to a text object, which has a name and language entries of
    // its own.
    const TQelObjRef text = door.GetLink(XmlId::ObjectName);
    text.SetName(TUtf8String("Id: 7 - hall sign"));
    TTextRef(text).GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String("The HALL of doors");
    const TQelObjRef character =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    character.SetName(TUtf8String("Guard"));
    // The same door is linked twice, to see that the reference query reports each link and not
    // each holder.
    character.SetLinks(XmlId::CharacterItems, {door, door}, false);

    // Writes a hit as object name and field. Field -2 stands for the object's own name, which is
    // not one of its group's fields.
    const auto names = [](const std::vector<std::unique_ptr<SearchHit>>& hits) {
        std::vector<std::string> out;
        for (const auto& hit : hits)
            out.push_back(hit->object.GetName().ToStdString() + ":" + std::to_string(hit->field));
        return out;
    };
    // Each word is looked for on its own, without regard to case or order, but all must be in the
    // same text. "Castle Hall" and "The HALL of doors" have no red and drop out.
    EXPECT_EQ(names(Text("HALL red")), std::vector<std::string>{"Red hall door:-2"});
    // A doubled or leading blank makes the query find nothing; it is not trimmed away.
    EXPECT_TRUE(Text("hall  red").empty());
    EXPECT_TRUE(Text(" hall").empty());
    // The text object is found by its language text, not by its "Id:" name.
    EXPECT_EQ(names(Text("doors")),
              std::vector<std::string>{"Id: 7 - hall sign:" + std::to_string(XmlId::TextTextLanguages)});

    const auto references = RunObjectQuery(game, "ref:" + WxStringToUtf8(door.GetId().ToText()), nullptr);
    std::vector<std::string> holders = names(references);
    // Counted rather than compared as a whole list, since others, such as the scene that contains
    // the door, hold links to it too.
    EXPECT_EQ(std::count(holders.begin(), holders.end(), "Guard:" + std::to_string(XmlId::CharacterItems)),
              2);
    EXPECT_TRUE(RunObjectQuery(game, "ref:(99,99)", nullptr).empty());

    // Grouping: the scene at the top, the game level left out.
    SearchHit root;
    // The query hits the door's name and the language text "The HALL of doors". Both belong below
    // the same scene, so the root gets a single child.
    for (auto& hit : Text("door"))
        PublishSearchHit(root, std::move(hit));
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0]->object, scene);
    EXPECT_EQ(root.children[0]->children.front()->object, door);
}

// Every holder of a link to the object, by walking every field of every object; one entry
// per link, in the order of tables, objects by order, fields and list elements.
std::vector<std::string> WalkedReferences(TQuelvarineGame& game, const TQelObjRef& target) {
    std::vector<std::string> out;
    // Table -1 stands for the game object, which is visited before the tables. The query has to
    // list its links first as well, since the results are compared in order.
    for (int32_t table = -1; table < TableId::kGameTableCount; ++table) {
        std::vector<TQelObjRef> objects;
        if (table < 0)
            objects.push_back(game.GetGameObject());
        else if (game.GetTable(table))
            game.GetObjects(table, objects, true);
        for (const TQelObjRef& object : objects)
            for (const FieldDescriptor& field : object->GetDataGroup()->GetFields()) {
                // Fields with a negative offset are passed over, here and in the other walks.
                if (field.offset < 0) continue;
                std::vector<TQelObjRef> links;
                if (field.type == eDataLink) links.push_back(object.GetLink(field.id));
                if (field.type == eDataLinkList) object.GetLinks(field.id, 0, links);
                for (const TQelObjRef& link : links)
                    if (link == target)
                        out.push_back(WxStringToUtf8(object.GetId().ToText()) + " " +
                                      std::to_string(field.id));
            }
    }
    return out;
}

// Writes the hits in the same form as WalkedReferences, so that comparing the two vectors checks
// holders, fields, repeats and order together.
std::vector<std::string> QueriedReferences(TQuelvarineGame& game, const TQelObjRef& target) {
    std::vector<std::string> out;
    for (const auto& hit : RunObjectQuery(game, "ref:" + WxStringToUtf8(target.GetId().ToText()), nullptr))
        out.push_back(WxStringToUtf8(hit->object.GetId().ToText()) + " " + std::to_string(hit->field));
    return out;
}

// The first plain link field of the object's group.
int32_t FirstLinkField(const TQelObjRef& object) {
    // Returns -1 if the group has no such field; the callers that store through the result check
    // for that first.
    for (const FieldDescriptor& field : object->GetDataGroup()->GetFields())
        if (field.offset >= 0 && field.type == eDataLink) return field.id;
    return -1;
}

// After each change, texts kept from before find what texts read anew find: the same sources in
// the same order. Names and values read again for their objects alone, objects that gain their
// first text or lose their last, several objects at once, and changes that stamp no object (made,
// removed, a text entry added in place), which read everything again.
TEST_F(ProjectSearchTest, KeptTextsFindWhatTextsReadAnewFind) {
    const TQelObjRef scene =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    std::vector<TQelObjRef> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false));
        objects.back().SetName(TUtf8String(("lamp " + std::to_string(i)).c_str()));
        TTextRef(objects.back().GetLink(XmlId::ObjectName)).GetOrAddLanguageEntry(GetCurrentLanguage()).text =
            TUtf8String(("an oil lamp, number " + std::to_string(i)).c_str());
    }
    // Looks the text object up at each call by index. Changes may therefore append to objects,
    // which can move its elements, without leaving a stale reference here.
    const auto text = [&](int i) { return objects[i].GetLink(XmlId::ObjectName); };
    const auto language = GetCurrentLanguage();
    // The changes run in this order on one game and build on each other: the entry comes back only
    // after it was removed. The deleted object's reference stays in the vector, so later indexes
    // still mean the same objects.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a name", [&] { objects[2].SetName(TUtf8String("Brass lamp")); }},
        {"the game's name, read first", [&] { game.GetGameObject().SetName(TUtf8String("Lamp game")); }},
        {"a longer text", [&] { text(1).SetTextList(XmlId::TextTextLanguages,
                                                     {{TUtf8String("A brass bell rings"), TUtf8String("bell.ogg"),
                                                       language}}, 0); }},
        {"a text's last entry gone", [&] { text(3).SetTextList(XmlId::TextTextLanguages, {}, 0); }},
        {"the text's entry back", [&] { text(3).SetTextList(XmlId::TextTextLanguages,
                                                            {{TUtf8String("Lamp of brass"), TUtf8String(), language}},
                                                            0); }},
        {"the last object's name", [&] { objects[5].SetName(TUtf8String("BRASS")); }},
        {"two objects at once", [&] {
             // Both names change before the next Update, which must then take in two objects in
             // one go.
             objects[0].SetName(TUtf8String("oil"));
             objects[4].SetName(TUtf8String("brass oil lamp"));
         }},
        {"an object made", [&] {
             objects.push_back(game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false));
             objects.back().SetName(TUtf8String("new brass lamp"));
         }},
        {"an object removed", [&] { objects[1].DeleteObject(); }},
        {"a text entry added in place", [&] {
             // Goes through the entry's reference and not through a setter of the object. The new
             // text contains lamp, so kept texts that overlook it would give fewer sources than
             // texts read anew.
             TTextRef(text(2)).GetOrAddLanguageEntry(language + 1).text = TUtf8String("Messinglampe");
         }},
        {"a name after all that", [&] { objects[4].SetName(TUtf8String("lamp")); }},
    };
    // Brings the texts up to date with the game and then searches them. Each source is written
    // with object, field and index, so the entries of one text list can be told apart.
    const auto found = [&](FoldedProjectTexts& texts, const std::vector<std::string>& words) {
        EXPECT_TRUE(texts.Update(game, nullptr));
        std::vector<std::string> sources;
        for (const FoldedProjectTexts::Source& source : texts.Find(words))
            sources.push_back(source.object.ToUtf8Text() + ":" + std::to_string(source.field) + ":" +
                              std::to_string(source.index));
        return sources;
    };
    FoldedProjectTexts kept;
    // Fills the kept texts before the first change. Otherwise the first round would read
    // everything and not test the update of single objects.
    found(kept, {"lamp"});
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{"lamp"}, {"brass"}, {"a"}, {"bell.ogg"}, {"oil", "lamp"}}) {
            // A new reader for each set of words, so it has nothing kept to rely on. The kept one
            // takes in the change with the first set; the other sets look for damage elsewhere in
            // its texts.
            FoldedProjectTexts anew;
            EXPECT_EQ(found(kept, words), found(anew, words)) << words[0];
        }
    }
    // Two empty answers are equal as well, so at least one word must really be found at the end.
    EXPECT_FALSE(found(kept, {"brass"}).empty());
}

TEST_F(ProjectSearchTest, ReferenceQueryFindsWhatAWalkOverEveryFieldFinds) {
    std::vector<TQelObjRef> scenes, objects, characters;
    for (int i = 0; i < 4; ++i) {
        scenes.push_back(
            game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false));
        for (int j = 0; j < 3; ++j)
            objects.push_back(game.CreateObject(TableId::Objects, scenes.back(), XmlId::SceneObjects, false));
    }
    for (int i = 0; i < 6; ++i)
        characters.push_back(
            game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false));
    // Link lists with repeats, plain links, a holder in the game object and objects out of
    // creation order.
    uint32_t seed = 7;
    // A small generator with a fixed seed, so each run builds the same links. The upper bits are
    // used because the low ones repeat quickly. The first call turns 7 into 3429651764, whose
    // upper half is 52332; modulo 5 that is 2, so the first character gets two items.
    const auto next = [&seed](size_t range) {
        seed = seed * 1103515245u + 12345u;
        return size_t((seed >> 16) % range);
    };
    for (const TQelObjRef& character : characters) {
        std::vector<TQelObjRef> items;
        // The count runs from 0 to 4, so empty lists can occur, and independent picks let an
        // object appear twice in one list.
        for (size_t k = 0, n = next(5); k < n; ++k)
            items.push_back(objects[next(objects.size())]);
        character.SetLinks(XmlId::CharacterItems, items, false);
        const int32_t link = FirstLinkField(character);
        ASSERT_GE(link, 0);
        character.StoreLink(link, objects[next(objects.size())], false, false);
    }
    const int32_t gameLink = FirstLinkField(game.GetGameObject());
    ASSERT_GE(gameLink, 0);
    // Puts a holder outside the tables, which a search over the tables alone would not see.
    game.GetGameObject().StoreLink(gameLink, objects[4], false, false);
    ASSERT_TRUE(characters[5].Move(2));
    // Scenes and a character are looked for too, so the targets are not all of the kind held in
    // item lists.
    std::vector<TQelObjRef> targets = objects;
    targets.insert(targets.end(), scenes.begin(), scenes.end());
    targets.push_back(characters[0]);
    for (const TQelObjRef& target : targets)
        EXPECT_EQ(QueriedReferences(game, target), WalkedReferences(game, target))
            << WxStringToUtf8(target.GetId().ToText());
    // A deleted holder and a removed link are gone from the answer too.
    characters[1].DeleteObject();
    const TQelObjRef held = characters[2].GetLink(FirstLinkField(characters[2]));
    characters[2].RemoveLink(XmlId::CharacterItems, held, false);
    characters.erase(characters.begin() + 1);
    for (const TQelObjRef& target : objects)
        EXPECT_EQ(QueriedReferences(game, target), WalkedReferences(game, target))
            << WxStringToUtf8(target.GetId().ToText());
}

TEST_F(ProjectSearchTest, TextHitsAreWhatGrepFindsInTheDumpedFieldTexts) {
    // Eight words, picked below with steps of 1, 3 and 5. These share no factor with 8, so each
    // pattern goes through all the words. The later query rGER leaves out the Ä, as grep's case
    // folding of it depends on the locale.
    const char* words[] = {"lamp", "Lantern", "oil", "brass", "key", "room", "ÄRGER", "a"};
    for (int i = 0; i < 40; ++i) {
        const TQelObjRef scene =
            game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        scene.SetName(TUtf8String((std::string(words[i % 8]) + " scene " + std::to_string(i)).c_str()));
        const TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        // The two words are joined without a blank, "lampLantern" for the first object, so a match
        // inside a word is tested too.
        object.SetName(TUtf8String((std::string(words[(i * 3) % 8]) + words[(i + 1) % 8]).c_str()));
        TTextRef(object.GetLink(XmlId::ObjectName)).GetOrAddLanguageEntry(GetCurrentLanguage()).text =
            TUtf8String((std::string("said ") + words[(i * 5) % 8]).c_str());
    }
    // One line per searchable text, and beside it which object and field it belongs to.
    TempFolder folder;
    const std::string dump = folder.Os("texts.txt");
    std::vector<std::string> keys;
    {
        // The stream lives in a block of its own: it must be closed, and so flushed, before grep
        // reads the file.
        std::ofstream out(dump);
        const auto put = [&](const TQelObjRef& object, int32_t field, const char* text) {
            // A line break inside a text would split it over two lines and shift every later key,
            // so breaks become blanks. Line n of the dump then belongs to keys[n - 1].
            std::string line(text);
            std::replace(line.begin(), line.end(), '\n', ' ');
            out << line << "\n";
            keys.push_back(WxStringToUtf8(object.GetId().ToText()) + " " + std::to_string(field));
        };
        for (int32_t table = -1; table <= 43; ++table) {
            std::vector<TQelObjRef> objects;
            if (table < 0)
                objects.push_back(game.GetGameObject());
            else if (game.GetTable(table))
                game.GetObjects(table, objects, true);
            for (const TQelObjRef& object : objects) {
                // The name is dumped as field -2. Text objects with "Id:" in their name are left
                // out, as the search does not find them by it.
                const std::string name = object.GetName().CStr();
                if (!(table == TableId::Texts && name.find("Id:") != std::string::npos))
                    put(object, -2, name.c_str());
                for (const FieldDescriptor& field : object->GetDataGroup()->GetFields()) {
                    if (field.offset < 0) continue;
                    if (field.type == eDataString || field.type == eDataPath)
                        put(object, field.id, object.GetUtf8String(field.id).CStr());
                    if (field.type == eDataSprite)
                        put(object, field.id, object.GetSprite(field.id).GetPathRef().CStr());
                    // Text and sound of an entry share one line. The tab between them keeps a word
                    // from matching across the end of one and the start of the other.
                    TTextList* texts = nullptr;
                    if (field.type == eDataTextList && object.GetTextListRef(field.id, texts) > 0 && texts)
                        for (const TextValue& entry : *texts)
                            put(object, field.id,
                                (std::string(entry.text.CStr()) + "\t" + entry.sound.CStr()).c_str());
                }
            }
        }
    }
    // Single words: grep looks for the phrase, the search for each word on its own.
    for (const char* word : {"lamp", "rGER", "oIl", "said", "1", "nowhere"}) {
        // Several entries of one text list have the same key, so the hits are compared as sets,
        // without count or order.
        std::set<std::string> expected;
        std::istringstream found(
            CommandOutput(std::string("grep -n -i -F -- '") + word + "' '" + dump + "'"));
        std::string line;
        while (std::getline(found, line))
            expected.insert(keys[size_t(std::stoi(line)) - 1]);
        std::set<std::string> actual;
        for (const auto& hit : Text(word))
            actual.insert(WxStringToUtf8(hit->object.GetId().ToText()) + " " + std::to_string(hit->field));
        EXPECT_EQ(actual, expected) << word;
    }
}

TEST_F(ProjectSearchTest, OfThreeQuickQueriesOnlyTheLastPublishes) {
    const TQelObjRef scene =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    scene.SetName(TUtf8String("Harbour"));
    const TQelObjRef boat = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    boat.SetName(TUtf8String("Boat"));
    ASSERT_TRUE(StartSearchWorkers());
    {
        // The worker cannot read the project before all three are handed over.
        const ProjectWriteScope writing;
        StartProjectSearch("Harbour");
        StartProjectSearch("nothing at all");
        StartProjectSearch("boat");
        // Gives the worker time to wake up and take a query while the project is still locked, so
        // an outdated query may already be under way when the lock goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int publications = 0;
    std::vector<std::string> published;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        TakeSearchResults([&](const SearchHit& root) {
            ++publications;
            // Only the names of the latest publication are kept, while the counter shows whether
            // there was more than one.
            published.clear();
            for (const auto& group : root.children)
                for (const auto& hit : group->children)
                    published.push_back(hit->object.GetName().ToStdString());
        });
        // The deadline is ten seconds away, and nine before it is one second after the start. So
        // the loop listens for at least a second, in which a surplus publication would show, and
        // gives up after ten if nothing comes.
        if (publications && std::chrono::steady_clock::now() > deadline - std::chrono::seconds(9)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(publications, 1);
    EXPECT_EQ(published, std::vector<std::string>{"Boat"});

    // The index worker takes its texts from the request, copied here.
    const TQelObjRef script = AddScript("function onStart()\nend\n");
    QueueIndexRequest(TObjectId(-2, -2));
    // The text changes right after the request and no longer has onStart. Finding that name below
    // shows that the worker used the text as it was when asked.
    script.SetString(XmlId::ScriptScript, TUtf8String("changed = 1"), 0);
    bool indexed = false;
    for (int i = 0; i < 500 && !indexed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const TMutexLock locked(GetLuaIndexMutex());
        indexed = GetLuaSymbolIndex().FindLuaSymbol("onStart") != nullptr;
    }
    EXPECT_TRUE(indexed);
    StopSearchWorkers();
    EXPECT_FALSE(SearchWorkersRunning());
}

} // namespace
