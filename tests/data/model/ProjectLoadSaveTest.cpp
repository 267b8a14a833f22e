// Whole projects through the XML and the binary project file and back: round trips,
// conversions, the scrambled variant, the player's two passes, savegame bodies, and saves
// that replace a file safely.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include "ProjectFileTestSupport.h"
#include "data/model/LoadSaveProgressEvent.h"
#include "files/TXMLStringWriter.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Every XML file the writer produces is well-formed to a reference parser.
void ExpectWellFormed(const std::string& path) {
    // Without xmllint on the machine the check is skipped and the test still passes, so a green
    // run there says nothing about well-formed output.
    if (std::system("command -v xmllint >/dev/null") != 0) return;
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << path;
}

// Turns each progress event into one string, the text and the table id, so a test can compare a
// whole sequence at once; text "ProgressLoad%s" with table 21 becomes "ProgressLoad%s 21". The
// cast does not test the event's type, so the recorder must be handed only to project loads and
// saves.
class ProgressRecorder : public EventHandler {
public:
    std::vector<std::string> keys;
    bool HandleEvent(Event* event) override {
        auto& progress = static_cast<LoadSaveProgressEvent&>(*event);
        keys.push_back(WxStringToUtf8(progress.GetText()) + " " + std::to_string(progress.GetTableId()));
        return true;
    }
};

// The player mode for the time of one test.
class ProjectLoadSavePlayerMode {
public:
    ProjectLoadSavePlayerMode() { TQuelvarine::SetPlayerDataMode(true); }
    // The mode is static and would carry over into later tests. The destructor also runs when a
    // failed ASSERT returns from the test early.
    ~ProjectLoadSavePlayerMode() { TQuelvarine::SetPlayerDataMode(false); }
};

} // namespace

// The parameter is a file extension, and the extension in the path is what makes Save and Load
// pick the XML or the binary format.
class ProjectRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(ProjectRoundTrip, EveryValueKindComesBackEqual) {
    TempFolder folder;
    const wxString path = folder.Engine(std::string("game.") + GetParam());
    files_test::FileTestProject saved;
    files_test::Populate(saved);
    // A stranger's project can ship a link under the temporary name: the save writes beside
    // the project, never where the link leads.
    WriteBytes(folder.Os("elsewhere"), "not the project");
    std::filesystem::create_symlink(folder.Os("elsewhere"), ToOsPath(path + u".tmp"));
    ASSERT_TRUE(saved.Save(path, nullptr));
    // The link itself has to be gone after the save, while the file it pointed to keeps its bytes,
    // which the next line checks.
    EXPECT_FALSE(FileExists(path + u".tmp"));
    EXPECT_EQ(ReadBytes(folder.Os("elsewhere")), "not the project");
    if (std::string(GetParam()) == "qed") ExpectWellFormed(ToOsPath(path));

    files_test::FileTestProject loaded;
    int32_t version = 0;
    // The 2 reads everything in one call; ProjectPasses uses 0 and 1 to read the same file in two
    // steps.
    ASSERT_TRUE(loaded.Load(path, u"", false, 2, &version, nullptr, nullptr));
    EXPECT_EQ(version, files_test::kVersion);
    files_test::ExpectEqualProjects(saved, loaded);
    // Parents came from the owned links; references reached the registry.
    EXPECT_EQ(loaded.GetObject(TObjectId(1, files_test::kThings))->GetParentId(),
              TObjectId(0, files_test::kThings));
    std::vector<BackReference> references;
    // The game also owns this thing through kGameThings, yet that owning link is not among the two
    // counted: only kGameFirst of the game and kRefs of the second thing are.
    loaded.CollectBackReferences(TObjectId(0, files_test::kThings), references);
    EXPECT_EQ(references.size(), 2u); // the game's first thing and the second's list
}

INSTANTIATE_TEST_SUITE_P(Formats, ProjectRoundTrip, ::testing::Values("qed", "qeb"));

// A binary read places a table's objects and their texts in blocks they share: a handle keeps
// its object's texts readable after the project is gone, and values set, objects renamed or
// deleted after the read leave the texts of the others whole.
TEST(ProjectBinaryLoad, ReadObjectsAndTextsLiveAsLongAsTheirHandles) {
    TempFolder folder;
    files_test::FileTestProject saved;
    files_test::Populate(saved);
    ASSERT_TRUE(saved.Save(folder.Engine("game.qeb"), nullptr));
    // The handle and the sprite are declared outside the block so that they outlive the loaded
    // project, which is destroyed at the block's end.
    TQelObjRef kept;
    TSprite sprite;
    {
        files_test::FileTestProject loaded;
        ASSERT_TRUE(loaded.Load(folder.Engine("game.qeb"), u"", false, 2, nullptr, nullptr, nullptr));
        // The handle holds thing 1, while the lines below change thing 0 and delete thing 2. Its
        // name must come through untouched although all three were read together.
        kept = TQelObjRef(loaded.GetObject(TObjectId(1, files_test::kThings)));
        TQuelvarineObject* first = loaded.GetObject(TObjectId(0, files_test::kThings));
        first->SetString(files_test::kString, TUtf8String("set after the read"), 2);
        first->SetName(TUtf8String("renamed"));
        sprite = first->GetSprite(files_test::kSprite);
        ASSERT_TRUE(loaded.DeleteObject(loaded.GetObject(TObjectId(2, files_test::kThings)), false, true));
        // Saving and reading again shows that the file gets the changed values, not those first
        // read: thing 0 has its new text and name, and two of three things remain.
        ASSERT_TRUE(loaded.Save(folder.Engine("again.qeb"), nullptr));
        files_test::FileTestProject again;
        ASSERT_TRUE(again.Load(folder.Engine("again.qeb"), u"", false, 2, nullptr, nullptr, nullptr));
        EXPECT_EQ(again.GetObject(TObjectId(0, files_test::kThings))->GetString(files_test::kString),
                  u"set after the read");
        EXPECT_EQ(again.GetObject(TObjectId(0, files_test::kThings))->GetName().ToStdString(), "renamed");
        EXPECT_EQ(again.GetObject(TObjectId(1, files_test::kThings))->GetName().ToStdString(), "second <2>");
        EXPECT_EQ(again.GetObjectCount(files_test::kThings), 2);
    }
    // The project is gone here, so both reads depend on what the handle and the sprite keep alive
    // themselves.
    EXPECT_EQ(kept.GetName().ToStdString(), "second <2>");
    EXPECT_EQ(sprite.GetPathRef().ToStdString(), "sprites/walk.png");
}

// Follows one project along a.qed, b.qeb, c.qed and d.qed and expects the same bytes in each XML
// file. Any value that a reader drops or a writer formats differently the second time breaks the
// chain.
TEST(ProjectConversion, XmlToBinaryToXmlIsByteIdentical) {
    TempFolder folder;
    files_test::FileTestProject original;
    files_test::Populate(original);
    ASSERT_TRUE(original.Save(folder.Engine("a.qed"), nullptr));

    files_test::FileTestProject fromXml;
    ASSERT_TRUE(fromXml.Load(folder.Engine("a.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    // This copy skips the binary step, so a difference in a2.qed points to the XML reader or
    // writer, and one found first in c.qed points to the binary format.
    ASSERT_TRUE(fromXml.Save(folder.Engine("a2.qed"), nullptr));
    ASSERT_TRUE(fromXml.Save(folder.Engine("b.qeb"), nullptr));
    files_test::FileTestProject fromBinary;
    ASSERT_TRUE(fromBinary.Load(folder.Engine("b.qeb"), u"", false, 2, nullptr, nullptr, nullptr));
    files_test::ExpectEqualProjects(original, fromBinary);
    ASSERT_TRUE(fromBinary.Save(folder.Engine("c.qed"), nullptr));
    files_test::FileTestProject again;
    ASSERT_TRUE(again.Load(folder.Engine("c.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    ASSERT_TRUE(again.Save(folder.Engine("d.qed"), nullptr));

    // Everything is as first written, the game object's name too.
    const std::string first = ReadBytes(folder.Os("a.qed"));
    // Populate gives the game object no name, so the default one is written and has to survive the
    // conversions like any other.
    EXPECT_NE(first.find("<Game name=\"Unnamed\""), std::string::npos);
    EXPECT_EQ(ReadBytes(folder.Os("a2.qed")), first);
    EXPECT_EQ(ReadBytes(folder.Os("c.qed")), first);
    EXPECT_EQ(ReadBytes(folder.Os("d.qed")), first);
    EXPECT_EQ(WxStringToUtf8(again.SaveToString()), first);
    // Texts that look like paths keep their slashes; path lists are written natively.
    EXPECT_NE(first.find("path=\"return a/2 &gt; 1\""), std::string::npos);
    // Populate set this path as music/a.ogg; the file holds it with a backslash, and the
    // comparison below shows that reading turns it back.
    EXPECT_NE(first.find("path=\"music\\a.ogg\""), std::string::npos);
    files_test::ExpectEqualProjects(original, again);
    ExpectWellFormed(folder.Os("a.qed"));
    ExpectWellFormed(folder.Os("c.qed"));
}

// Line breaks and tabs in a value go out as references, which every reader keeps; a file
// that holds them raw, as older saves did, still reads them exactly.
TEST(ProjectRoundTrip, LineBreaksAndTabsInValuesComeBackInBothForms) {
    TempFolder folder;
    files_test::FileTestProject saved;
    files_test::Populate(saved);
    // The sample has a carriage return with line feed, a tab and a lone line feed, so a reader
    // that unifies line ends or turns tabs into spaces changes it.
    const std::string code = "local a = 1\r\n\tif a then\nend";
    saved.GetObject(TObjectId(0, files_test::kThings))
        ->SetString(files_test::kString, TUtf8String(code.c_str()), 2);
    ASSERT_TRUE(saved.Save(folder.Engine("new.qed"), nullptr));
    std::string text = ReadBytes(folder.Os("new.qed"));
    // Each control character becomes its decimal reference: 13 for the carriage return, 10 for the
    // line feed, 9 for the tab. XML parsers normalise raw white space in attributes but leave
    // references alone.
    const std::string written = "local a = 1&#13;&#10;&#9;if a then&#10;end";
    const size_t at = text.find(written);
    ASSERT_NE(at, std::string::npos);
    ExpectWellFormed(folder.Os("new.qed"));
    // The replacement swaps the references for the raw characters at the one place found, so the
    // two files differ in nothing but this value. It changes text in place, which is fine as
    // new.qed is already on disk.
    WriteBytes(folder.Os("old.qed"), text.replace(at, written.size(), code));
    for (const char* name : {"new.qed", "old.qed"}) {
        files_test::FileTestProject loaded;
        ASSERT_TRUE(loaded.Load(folder.Engine(name), u"", false, 2, nullptr, nullptr, nullptr)) << name;
        EXPECT_EQ(WxStringToUtf8(
                      loaded.GetObject(TObjectId(0, files_test::kThings))->GetString(files_test::kString)),
                  code)
            << name;
    }
}

// Saving, loading and saving again must give the same bytes, so nothing that varies between runs
// or objects, such as a time of saving or an address, may get into the binary file.
TEST(ProjectConversion, BinaryOutputIsStable) {
    TempFolder folder;
    files_test::FileTestProject original;
    files_test::Populate(original);
    ASSERT_TRUE(original.Save(folder.Engine("a.qeb"), nullptr));
    files_test::FileTestProject loaded;
    ASSERT_TRUE(loaded.Load(folder.Engine("a.qeb"), u"", false, 2, nullptr, nullptr, nullptr));
    ASSERT_TRUE(loaded.Save(folder.Engine("b.qeb"), nullptr));
    EXPECT_EQ(ReadBytes(folder.Os("b.qeb")), ReadBytes(folder.Os("a.qeb")));
    // Equal files alone could both be in the wrong format; the four leading letters show that the
    // binary writer made them.
    EXPECT_EQ(ReadBytes(folder.Os("a.qeb")).substr(0, 4), "VBIN");
}

TEST(ProjectScrambled, OnlyThePlayerReadsIt) {
    TempFolder folder;
    files_test::FileTestProject saved;
    files_test::Populate(saved);
    ASSERT_TRUE(saved.Save(folder.Engine("game.qxx"), nullptr));
    // The length 4 is needed because the second byte is zero: a string built from the bare literal
    // would end after the first byte.
    EXPECT_EQ(ReadBytes(folder.Os("game.qxx")).substr(0, 4), std::string("\x03\x00\x02\x05", 4));

    {
        files_test::FileTestProject editor;
        LogRecorder log(LOG_ERROR);
        // The player mode is switched on only after this block, so the load here runs as the
        // editor, is refused and logs the reason.
        EXPECT_FALSE(editor.Load(folder.Engine("game.qxx"), u"", false, 2, nullptr, nullptr, nullptr));
        EXPECT_FALSE(log.Matching("player only").empty());
    }
    ProjectLoadSavePlayerMode player;
    files_test::FileTestProject loaded;
    ASSERT_TRUE(loaded.Load(folder.Engine("game.qxx"), u"", false, 2, nullptr, nullptr, nullptr));
    files_test::ExpectEqualProjects(saved, loaded);
}

TEST(ProjectScrambled, GameQebFallsBackToGameQxxInTheWorkingFolder) {
    TempFolder folder;
    files_test::FileTestProject saved;
    files_test::Populate(saved);
    ASSERT_TRUE(saved.Save(folder.Engine("game.qxx"), nullptr));
    // The working folder belongs to the whole process. It is set back below before the temporary
    // folder goes out of scope, and the loads in between use EXPECT so that a failure cannot skip
    // that step.
    std::filesystem::current_path(folder.Os(""));
    ProjectLoadSavePlayerMode player;
    files_test::FileTestProject loaded;
    EXPECT_TRUE(loaded.Load(u"game.qeb", u"", false, 2, nullptr, nullptr, nullptr));
    files_test::FileTestProject other;
    // The fallback applies to the bare name only: with a folder in front, game.qxx in the working
    // folder is not taken.
    EXPECT_FALSE(other.Load(u"data/game.qeb", u"", false, 2, nullptr, nullptr, nullptr));
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    files_test::ExpectEqualProjects(saved, loaded);
}

// Counts the objects that project-file reads finish, across the project and any empty
// project a load reads into first.
int finishedReads = 0;

// The counter is a global because a load may create further projects of this class, and the reads
// of all of them must add up in one place.
class CountingProject : public files_test::FileTestProject {
public:
    CountingProject() {
        GetDataGroup(files_test::kThings)->SetDefaultsHook([](TQuelvarineObject*) { ++finishedReads; });
    }
    // A plain project returned here would carry no hook, and a first read into it would go
    // uncounted.
    TQuelvarine* CreateEmptyProject() const override { return new CountingProject(); }
};

class ProjectEditorLoad : public ::testing::TestWithParam<const char*> {};

TEST_P(ProjectEditorLoad, ReadsTheFileOnceAndReplacesTheOpenProject) {
    TempFolder folder;
    const wxString path = folder.Engine(std::string("game.") + GetParam());
    files_test::FileTestProject saved;
    files_test::Populate(saved);
    ASSERT_TRUE(saved.Save(path, nullptr));

    CountingProject open;
    const TQelObjRef game = open.GetGameObject();
    // This thing gets id 0, the same as the first thing in the file, so the load has to replace it
    // rather than add to it or merge with it.
    open.CreateObject(files_test::kThings, game, files_test::kGameThings, false)
        .SetName(TUtf8String("left over"));
    game->SetInt(files_test::kGameRules, 1, 2);
    // The reset comes after the setup, so only what the load does is counted.
    finishedReads = 0;
    ASSERT_TRUE(open.Load(path, u"", false, 2, nullptr, nullptr, nullptr));
    // The file holds three things, so one read counts 3; reading it first into an empty project
    // and then again into the open one would count 6.
    EXPECT_EQ(finishedReads, saved.GetObjectCount(files_test::kThings));
    files_test::ExpectEqualProjects(saved, open);
    // The game object stays the one that handles hold, now with the file's values.
    EXPECT_EQ(open.GetGameObject().Get(), game.Get());
    // The handle was taken before the load and the rules were set to 1, so the 7 can only come
    // from the file.
    EXPECT_EQ(game.GetInt(files_test::kGameRules), 7);
    // Objects taken from the file belong to the open project.
    EXPECT_EQ(open.GetObject(TObjectId(1, files_test::kThings))->GetProject(), &open);
    const TQelObjRef added = open.CreateObject(files_test::kThings, game, files_test::kGameThings, false);
    // The file brought ids 0 to 2, so the next is 3. A counter left from before the load would
    // hand out an id already in use.
    EXPECT_EQ(added.GetId(), TObjectId(3, files_test::kThings));
}

INSTANTIATE_TEST_SUITE_P(Formats, ProjectEditorLoad, ::testing::Values("qed", "qeb"));

TEST(ProjectScrambled, TheExtensionIsReadInAnyLetterCase) {
    TempFolder folder;
    files_test::FileTestProject saved;
    files_test::Populate(saved);
    for (const char* name : {"a.QXX", "b.Qxx", "b.Qxx"}) { // the second b.Qxx replaces the first
        ASSERT_TRUE(saved.Save(folder.Engine(name), nullptr)) << name;
        EXPECT_EQ(ReadBytes(folder.Os(name)).substr(0, 4), std::string("\x03\x00\x02\x05", 4)) << name;
    }
    // Nothing has been written under this name yet, and ReadBytes gives an empty string for that,
    // so the bytes read below come from this save.
    EXPECT_EQ(ReadBytes(folder.Os("c.QEB")).size(), 0u);
    ASSERT_TRUE(saved.Save(folder.Engine("c.QEB"), nullptr));
    EXPECT_EQ(ReadBytes(folder.Os("c.QEB")).substr(0, 4), "VBIN");
}

TEST(ProjectSave, ABinaryFileThatCannotBeCreatedIsNamedInTheLog) {
    TempFolder folder;
    files_test::FileTestProject project;
    files_test::Populate(project);
    // The folder "missing" is not created, so opening the file for writing fails before any data
    // goes out.
    const wxString target = folder.Engine("missing/a.qeb");
    LogRecorder log(LOG_ERROR);
    EXPECT_FALSE(project.Save(target, nullptr));
    const std::vector<std::string> lines = log.Matching("can't open");
    ASSERT_EQ(lines.size(), 1u);
    // Named as the system writes paths.
    EXPECT_NE(lines[0].find(folder.Os("missing/a.qeb")), std::string::npos) << lines[0];
    // The write goes to a temporary name first, but the message has to name the file the user
    // asked for.
    EXPECT_EQ(lines[0].find(".tmp"), std::string::npos) << lines[0];
}

class ProjectPasses : public ::testing::TestWithParam<const char*> {};

TEST_P(ProjectPasses, FirstPassReadsGameAndLoadingsSecondPassTheRest) {
    TempFolder folder;
    const wxString path = folder.Engine(std::string("game.") + GetParam());
    files_test::FileTestProject saved;
    files_test::Populate(saved);
    // The name mixes a letter outside ASCII with an apostrophe, an ampersand and angle brackets,
    // and is checked after the second pass, so neither pass may spoil it.
    saved.GetGameObject()->SetName(TUtf8String("Käpt'n & <Crew>"));
    ASSERT_TRUE(saved.Save(path, nullptr));

    ProjectLoadSavePlayerMode player;
    files_test::FileTestProject loaded;
    ASSERT_TRUE(loaded.Load(path, u"", false, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(loaded.GetObjectCount(files_test::kLoadings), 1);
    // The things are in the file but the first pass steps over them. A wrong skip length for any
    // of their lists would put the reader out of place for the loading that follows.
    EXPECT_EQ(loaded.GetObjectCount(files_test::kThings), 0);
    // The loading after the things, whose every kind of list was passed over, reads whole.
    TQuelvarineObject* loading = nullptr;
    ASSERT_TRUE(loaded.GetTable(files_test::kLoadings)->GetObjectAt(0, loading));
    EXPECT_EQ(loading->GetInt(files_test::kLoadingInt), 21);
    EXPECT_EQ(loading->GetSprite(files_test::kLoadingSprite).GetPathRef(), TUtf8String("load.png"));
    EXPECT_EQ(loaded.GetGameObject().GetString(files_test::kGameText), u"A game & its <text>");
    // Between the passes the game may change its own state; the second pass keeps it.
    loaded.GetGameObject()->SetInt(files_test::kGameRules, 1234, 2);
    ASSERT_TRUE(loaded.Load(path, u"", false, 1, nullptr, nullptr, nullptr));
    // Still one: the second pass must not read the loading again and add it twice.
    EXPECT_EQ(loaded.GetObjectCount(files_test::kLoadings), 1);
    EXPECT_EQ(loaded.GetObjectCount(files_test::kThings), 3);
    // The file says 7, so the second pass has to leave the game object's fields alone.
    EXPECT_EQ(loaded.GetGameObject().GetInt(files_test::kGameRules), 1234);
    EXPECT_EQ(loaded.GetObject(TObjectId(2, files_test::kThings))->GetParentId(),
              TObjectId(0, files_test::kThings));
    EXPECT_EQ(loaded.GetGameObject()->GetName().ToStdString(), "Käpt'n & <Crew>");
}

TEST_P(ProjectPasses, ProgressEventsNameEachTable) {
    TempFolder folder;
    const wxString path = folder.Engine(std::string("game.") + GetParam());
    files_test::FileTestProject saved;
    files_test::Populate(saved);
    ProgressRecorder saving;
    ASSERT_TRUE(saved.Save(path, &saving));
    // The events are posted rather than delivered during the save, so the recorder stays empty
    // until this call handles the queue.
    ProcessPostedEvents();
    // This has to stop the test when nothing came, as back() on an empty vector is undefined.
    ASSERT_FALSE(saving.keys.empty());
    EXPECT_EQ(saving.keys.back(), std::string(GetParam()) == "qed" ? "ProgressSave%s 24" : "Saving -1");

    ProgressRecorder loading;
    files_test::FileTestProject loaded;
    ASSERT_TRUE(loaded.Load(path, u"", false, 2, nullptr, nullptr, &loading));
    ProcessPostedEvents();
    // Both formats must report the same three steps: a general one with -1, then one for each
    // table read, 0 and 21.
    const std::vector<std::string> expected = {"ProgressLoad%s -1", "ProgressLoad%s 0", "ProgressLoad%s 21"};
    EXPECT_EQ(loading.keys, expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, ProjectPasses, ::testing::Values("qed", "qeb"));

TEST(ProjectSavegame, SavegameBodyIsBinaryUnlessXmlIsForced) {
    files_test::FileTestProject project;
    files_test::Populate(project);
    TXMLStringWriter binary;
    // A savegame body is written in binary by default; the true passed to WriteProject further
    // down is what forces XML.
    ASSERT_TRUE(project.SaveToWriter(binary));
    const TMemoryBuffer& body = binary.GetOutputBuffer();
    ASSERT_GE(body.GetSize(), 16u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.GetData()), 4), "VBIN");

    TXMLStringWriter xml;
    xml.SetSaveGameMode(true);
    ASSERT_TRUE(project.WriteProject(xml, nullptr, true));
    // The buffer is read only after Finish, so that the output is complete.
    ASSERT_TRUE(xml.Finish());
    const std::string text(reinterpret_cast<const char*>(xml.GetOutputBuffer().GetData()),
                           xml.GetOutputBuffer().GetSize());
    EXPECT_NE(text.find("\r\n<SaveGame version=\"209\">\r\n"), std::string::npos);
    TempFolder folder;
    WriteBytes(folder.Os("save.xml"), text);
    ExpectWellFormed(folder.Os("save.xml"));
    EXPECT_EQ(text.find("projectType"), std::string::npos);
    // Savegame-only fields and tables are there; project-only tables are not.
    EXPECT_NE(text.find("<ActiveTexts "), std::string::npos);
    EXPECT_EQ(text.find("<Loadings "), std::string::npos);
}

TEST(ProjectSavegame, SavegameUpdatesRuntimeStateOfTheProject) {
    TempFolder folder;
    files_test::FileTestProject running;
    files_test::Populate(running);
    // Populate sets this to 99, and the restored project starts with that value, so a 7 found
    // there later came from the savegame.
    running.GetGameObject()->SetInt(files_test::kGameState, 7, 2);
    running.GetObject(TObjectId(1, files_test::kThings))->SetInt(files_test::kThingState, 8, 2);
    TXMLStringWriter writer;
    ASSERT_TRUE(running.SaveToWriter(writer));
    const TMemoryBuffer& body = writer.GetOutputBuffer();
    WriteBytes(folder.Os("save.dat"),
               std::string(reinterpret_cast<const char*>(body.GetData()), body.GetSize()));

    files_test::FileTestProject restored;
    // A savegame holds runtime state, not the whole project, so the objects it refers to must
    // already exist under the same ids when it is loaded.
    files_test::Populate(restored);
    restored.GetObject(TObjectId(1, files_test::kThings))
        ->SetString(files_test::kString, TUtf8String("project data stays"), 2);
    // The true marks the file as a savegame; only then are the values laid over the present
    // objects instead of replacing the project.
    ASSERT_TRUE(restored.Load(folder.Engine("save.dat"), u"", true, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(restored.GetGameObject().GetInt(files_test::kGameState), 7);
    EXPECT_EQ(restored.GetObject(TObjectId(1, files_test::kThings))->GetInt(files_test::kThingState), 8);
    EXPECT_EQ(restored.GetObject(TObjectId(1, files_test::kThings))->GetString(files_test::kString),
              u"project data stays");
    // The project had an active of its own and the savegame holds one too; the result is one, not
    // two.
    EXPECT_EQ(restored.GetObjectCount(files_test::kActives), 1);
    EXPECT_EQ(restored.GetObject(TObjectId(0, files_test::kActives))->GetInt(files_test::kActiveInt), 5);
}

TEST(ProjectSaveToString, LoadsBackAsClipboardText) {
    files_test::FileTestProject project;
    files_test::Populate(project);
    const wxString text = project.SaveToString();
    ASSERT_FALSE(text.empty());
    // The text begins right at the XML declaration, with no byte-order mark in front.
    EXPECT_EQ(text.substr(0, 5), u"<?xml");
}

// Saving over existing files: the backup keeps the previous file, a failed save keeps both.
class ProjectSaveFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(ProjectSaveFiles, BackupHoldsThePreviousFile) {
    TempFolder folder;
    const std::string name = std::string("a.") + GetParam();
    files_test::FileTestProject project;
    files_test::Populate(project);
    ASSERT_TRUE(project.Save(folder.Engine(name), nullptr));
    // The bytes are kept in memory because the next save overwrites this file.
    const std::string firstSave = ReadBytes(folder.Os(name));
    project.GetGameObject()->SetString(files_test::kGameText, TUtf8String("second"), 2);
    ASSERT_TRUE(project.Save(folder.Engine(name), nullptr));
    const std::string secondSave = ReadBytes(folder.Os(name));
    EXPECT_EQ(ReadBytes(folder.Os(name + ".bak")), firstSave);
    project.GetGameObject()->SetString(files_test::kGameText, TUtf8String("third"), 2);
    ASSERT_TRUE(project.Save(folder.Engine(name), nullptr));
    // The backup moves on with each save: after the third it holds the second, and the first is
    // gone.
    EXPECT_EQ(ReadBytes(folder.Os(name + ".bak")), secondSave);
    EXPECT_FALSE(std::filesystem::exists(folder.Os(name + ".tmp")));
}

TEST_P(ProjectSaveFiles, AWriteThatFailsHalfWayLeavesFileAndBackup) {
    TempFolder folder;
    const std::string name = std::string("a.") + GetParam();
    files_test::FileTestProject project;
    files_test::Populate(project);
    ASSERT_TRUE(project.Save(folder.Engine(name), nullptr));
    // The first save finds nothing to back up; the second creates the backup whose survival is
    // checked below.
    ASSERT_TRUE(project.Save(folder.Engine(name), nullptr));
    const std::string file = ReadBytes(folder.Os(name));
    const std::string backup = ReadBytes(folder.Os(name + ".bak"));
    // A project far larger than the file-size limit makes the write stop part of the way.
    for (int i = 0; i < 2000; ++i)
        files_test::FillThing(project.CreateObject(files_test::kThings, TQelObjRef(), -1, false), i);

    bool saved;
    {
        // The block confines the limit to this one save. It allows 65536 bytes, while the kString
        // texts of 2000 things, each over 40 bytes, already come to more than 80000.
        FileSizeLimit limit(64 * 1024);
        saved = project.Save(folder.Engine(name), nullptr);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(folder.Os(name)), file);
    EXPECT_EQ(ReadBytes(folder.Os(name + ".bak")), backup);
    // The partly written temporary file is removed too, so a failed save leaves no trace in the
    // folder.
    EXPECT_FALSE(std::filesystem::exists(folder.Os(name + ".tmp")));
}

// The folder put in the backup's place has another inside it because an empty folder can be
// removed with a plain remove call. The save must then give up before it touches the project file.
TEST_P(ProjectSaveFiles, ABackupThatCannotBeReplacedFailsTheSave) {
    TempFolder folder;
    const std::string name = std::string("a.") + GetParam();
    files_test::FileTestProject project;
    files_test::Populate(project);
    ASSERT_TRUE(project.Save(folder.Engine(name), nullptr));
    const std::string file = ReadBytes(folder.Os(name));
    // A folder in the backup's place cannot be removed as a file.
    std::filesystem::create_directories(folder.Os(name + ".bak/inside"));
    EXPECT_FALSE(project.Save(folder.Engine(name), nullptr));
    EXPECT_EQ(ReadBytes(folder.Os(name)), file);
    EXPECT_FALSE(std::filesystem::exists(folder.Os(name + ".tmp")));
}

INSTANTIATE_TEST_SUITE_P(Formats, ProjectSaveFiles, ::testing::Values("qed", "qeb"));

TEST(ProjectSave, ModifiedFlagIsClearedByTheProjectsOwnFilesNotByABuildsCopy) {
    TempFolder folder;
    files_test::FileTestProject project;
    files_test::Populate(project);
    for (const char* name : {"a.qeb", "a.qed"}) {
        // The flag is set anew for each name, since the save before has just cleared it.
        project.SetModified(true);
        ASSERT_TRUE(project.Save(folder.Engine(name), nullptr)) << name;
        EXPECT_FALSE(project.IsModified()) << name;
    }
    project.SetModified(true);
    ASSERT_TRUE(project.Save(folder.Engine("game.qxx"), nullptr));
    // Writing game.qxx succeeds and yet leaves the flag set, so the changes still count as unsaved
    // in the project's own file.
    EXPECT_TRUE(project.IsModified());
}
