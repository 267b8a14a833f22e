// Text import: files of the export read back after outside tools rewrote them, the PO and CSV
// readers' refusals, hostile texts, and the import as one step of the undo history.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/game/LoadGame.h"
#include "data/game/TeamProject.h"
#include "editor/build/PoEscaping.h"
#include "editor/build/TextExporterCSV.h"
#include "editor/build/TextExporterPO.h"
#include "editor/build/TextImport.h"
#include "editor/build/TextImportLines.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "platform/EventHandler.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/build/TextTransferFixture.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/MemoryCeiling.h"

namespace fs = std::filesystem;
using namespace texttransfer;

namespace {

// Each test writes or exports a translation file into a folder of its own, reads it with Import
// and compares the German entries with those held before or with a literal. Import's result
// carries half of every check: -1 for a refused file, otherwise the number of entries taken. SetUp
// and ForgetTranslations clear the game's modified flag, so a later IsModified speaks of the
// import alone. Tests that need the undo history start the command system themselves and shut it
// down again, and the last two tests check the escaping helpers without a game.
class TextImportTest : public ::testing::Test, public TextGame {
protected:
    // TextGame's constructor has built the game before this runs. The folder carries the process
    // id, so that test processes running side by side do not empty each other's files, and what an
    // earlier process with the same id left is removed first.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qel_text_import_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Hostile texts, in both languages.
        SetEntries(look, u"Say \"hi\"; \\n back\\ ]] %n , : 'x'", u"Sag \"hallo\" \\ ]] %n, : ;");
        // The German text holds a carriage return, which the PO round trip must bring back; the
        // CSV test replaces this entry because that format loses it.
        SetEntries(comment, u"Line one\nline two\ttab", u"Zeile eins\nzwei\r\nCR");
        game.SetModified(false);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }
    wxString EnginePath(const std::string& name) const { return FromOsPath(PathOf(name)); }
    // The values go by position, so a change in the order of the members of TextImportOptions
    // changes what nearly all the tests here ask for.
    TextImportOptions Translated() const { return {false, false, true, true}; }
    // An entry that names two texts counts once, and an entry that leaves its text as it was still
    // counts. The number is therefore not the number of changed texts.
    int32_t Import(const std::string& name, const TextImportOptions& options) {
        return ImportTexts(game, EnginePath(name), options);
    }
    void ExportPo(const std::string& name) {
        TextExporterPO exporter;
        exporter.Export(game, EnginePath(name), english, german, true, false, TextExportMode::All, u';');
    }
    // Every text's German entry emptied, so that an import has something to bring back.
    void ForgetTranslations() {
        // These four are the texts with a German entry that is not empty; the fixture's other four
        // start with "". A new fixture text with a translation has to join this list, or comparing
        // AllEntries would pass even if the import never brought it back.
        for (const TQelObjRef* text : {&doorName, &look, &comment, &answer})
            TTextRef(*text).GetOrAddLanguageEntry(german.GetId().id).text = TUtf8String();
        game.SetModified(false);
    }

    fs::path folder;
};

// At a width of 20 msgcat breaks the strings into many continuation lines, so the reader has to
// join them again without adding or losing a character.
TEST_F(TextImportTest, PoComesBackAfterMsgcatRewrapsIt) {
    const std::vector<TTextList> before = AllEntries();
    ExportPo("texts.po");
    int status = -1;
    RunTool("msgcat -w 20 -o " + PathOf("wrapped.po") + " " + PathOf("texts.po"), &status);
    ASSERT_EQ(status, 0);
    // Guards the test itself: if msgcat left the file as it was, only the exporter's own layout
    // would be read back.
    ASSERT_NE(ReadBytes(folder / "wrapped.po"), ReadBytes(folder / "texts.po"));
    ForgetTranslations();
    EXPECT_GT(Import("wrapped.po", Translated()), 0);
    EXPECT_EQ(AllEntries(), before);
    EXPECT_TRUE(game.IsModified());
}

// A file from another tool is read as gettext reads it: a backslash that tool wrote as "\\" is one
// backslash, a bare "\n" is a line break (msgfmt reads "C:\new" so too), an escape gettext does
// not know keeps its backslash.
TEST_F(TextImportTest, OtherToolsEscapesReadAsMsgfmtReadsThem) {
    // Written here with C++ escapes on top of the PO ones. The first value is C:\\new in the file
    // and reads as C:\new; the second is C:\new in the file and reads as "C:", a line break and
    // "ew". The last is \101\x42, octal 101 and hexadecimal 42, which is "AB".
    const std::string values[] = {"C:\\\\new", "C:\\new", "tab\\there \\\"q\\\"", "\\101\\x42"};
    const TQelObjRef* texts[] = {&look, &comment, &answer, &doorName};
    std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                     "# translation language: German, id:" + std::to_string(german.GetId().id) + "\n";
    // All entries share the msgid "m", so the context, the index i, keeps them apart for msgfmt
    // and is the key by which the script looks each one up again.
    for (size_t i = 0; i < std::size(values); ++i)
        po += "\n#: id:" + std::to_string(texts[i]->GetId().id) + "\nmsgctxt \"" + std::to_string(i) +
              "\"\nmsgid \"m\"\nmsgstr \"" + values[i] + "\"\n";
    WriteBytes(folder / "other.po", po);
    ASSERT_EQ(Import("other.po", Translated()), int32_t(std::size(values)));
    int status = -1;
    RunTool("msgfmt -o " + PathOf("other.mo") + " " + PathOf("other.po"), &status);
    ASSERT_EQ(status, 0);
    // sys.stdout.write adds no line break, so the output is the translation itself and can be
    // compared as it stands. RunTool also returns the error output, so a failing script shows up
    // as a mismatch.
    WriteBytes(folder / "read.py", "import gettext,sys\n"
                                   "t=gettext.GNUTranslations(open(sys.argv[1],'rb'))\n"
                                   "sys.stdout.write(t.pgettext(sys.argv[2],'m'))\n");
    // The expected text is what Python's gettext reads from the compiled file, not a literal, so
    // the import is measured against another reader.
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Entry(*texts[i], german),
                  RunTool("/usr/bin/python3 " + PathOf("read.py") + " " + PathOf("other.mo") + " " + std::to_string(i)))
            << values[i];
}

TEST_F(TextImportTest, CsvComesBackAfterPythonRewritesItWithEachSeparator) {
    // The CSV carries line breaks as "<br/>" and drops carriage returns.
    SetEntries(comment, u"Line one", u"Zeile eins");
    const std::vector<TTextList> before = AllEntries();
    // The texts of look hold ';', ',' and ':' in both languages, so each separator also occurs
    // inside a field and has to be told from a real one.
    for (char separator : {';', ',', ':'}) {
        TextExporterCSV exporter;
        exporter.Export(game, EnginePath("texts.csv"), english, german, true, false, TextExportMode::All,
                        char16_t(separator));
        // Python writes the rows back in its own style: no byte order mark, quotes just where a
        // field needs them, and "\r\n" at the end of each row. The import must not depend on the
        // exporter's quoting or line ends.
        WriteBytes(folder / "rewrite.py",
                   "import csv,sys\n"
                   "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),delimiter=sys.argv[2]))\n"
                   "csv.writer(open(sys.argv[1],'w',encoding='utf-8',newline=''),delimiter=sys.argv[2])"
                   ".writerows(rows)\n");
        int status = -1;
        const std::string out = RunTool("/usr/bin/python3 " + PathOf("rewrite.py") + " " + PathOf("texts.csv") +
                                            " '" + std::string(1, separator) + "'",
                                        &status);
        ASSERT_EQ(status, 0) << out;
        ForgetTranslations();
        // Eight is the number of texts the fixture makes; those with an empty translation are
        // counted too.
        EXPECT_EQ(Import("texts.csv", {true, true, true, true}), 8) << separator;
        EXPECT_EQ(AllEntries(), before) << separator << ReadBytes(folder / "texts.csv");
    }
}

TEST_F(TextImportTest, PoEntriesAtTheEndInvalidValuesAndGroups) {
    const std::string header = "msgid \"\"\nmsgstr \"\"\n\n# translation language: German, id:" +
                               std::to_string(german.GetId().id) + "\n\n";
    // One entry naming two texts, joined by a comma: the translation goes to both, yet the result
    // below is 1.
    const std::string ids = std::to_string(doorName.GetId().id) + "," + std::to_string(answer.GetId().id);
    // The file ends right after the closing quote, with no line break, so the reader has to finish
    // the pending entry at the end of the file. The empty first string and two continuation lines
    // join to "Hello world", a line break, "q" in quotes, a backslash and a blank; the \000 at the
    // end is dropped.
    WriteBytes(folder / "a.po", header + "#: id:" + ids + "\nmsgid \"x\"\nmsgstr \"\"\n\"Hello \"\n\"world\\n\\\"q\\\" \\\\ \\000\"");
    EXPECT_EQ(Import("a.po", Translated()), 1);
    EXPECT_EQ(Entry(doorName, german), "Hello world\n\"q\" \\ ");
    EXPECT_EQ(Entry(answer, german), "Hello world\n\"q\" \\ ");
    // An unquoted msgstr is neither applied nor counted; the next entry is.
    WriteBytes(folder / "b.po", header + "#: id:" + std::to_string(look.GetId().id) + "\nmsgstr bad\n\n#: id:" +
                                    std::to_string(comment.GetId().id) + "\nmsgstr \"ok\"\n");
    const std::string lookBefore = Entry(look, german);
    EXPECT_EQ(Import("b.po", Translated()), 1);
    EXPECT_EQ(Entry(look, german), lookBefore);
    EXPECT_EQ(Entry(comment, german), "ok");
}

TEST_F(TextImportTest, RefusedFilesWriteNothing) {
    const std::string entry = "\n#: id:" + std::to_string(look.GetId().id) + "\nmsgstr \"changed\"\n";
    struct Case {
        const char* name;
        std::string bytes;
        TextImportOptions options;
    };
    // The %d is a mark that csvWith replaces with the text under test. The table has no column for
    // the original, which is why the English entry must stay untouched further down.
    const std::string csvHeader = "\"Id (original language:" + std::to_string(english.GetId().id) +
                                  ", translation language:%d)\";\"Translated text (x)\";\n" +
                                  std::to_string(look.GetId().id) + ";\"changed\";\n";
    const auto csvWith = [&](const std::string& translation) {
        std::string bytes = csvHeader;
        bytes.replace(bytes.find("%d"), 2, translation);
        return bytes;
    };
    // The cases cover a language the game does not have, a missing or unreadable language number,
    // a number past the range of a signed 64-bit integer, an empty heading, an extension that is
    // neither PO nor CSV, and a file that does not exist.
    const Case cases[] = {
        {"unknown.po", "# translation language: Klingon, id:999\n" + entry, Translated()},
        {"noid.po", "# translation language: German\n" + entry, Translated()},
        {"unknown.csv", csvWith("999"), Translated()},
        {"huge.csv", csvWith("99999999999999999999"), Translated()},
        {"nodigits.csv", csvWith(" German"), Translated()},
        {"nonumber.csv", csvWith(""), Translated()},
        {"noheader.csv", "\"\"\n", Translated()},
        {"texts.txt", "x", Translated()},
        {"missing.po", "", Translated()},
    };
    for (const Case& c : cases) {
        // "missing.po" has no bytes and is therefore not written, so its import meets a file that
        // cannot be opened.
        if (c.bytes.size()) WriteBytes(folder / c.name, c.bytes);
        EXPECT_EQ(Import(c.name, c.options), -1) << c.name;
    }
    // Checked once after all the cases: several of the files hold a well-formed entry for look, so
    // a refusal that came after the writing would show here.
    EXPECT_NE(Entry(look, german), "changed");
    EXPECT_FALSE(game.IsModified());
    {
        LogRecorder log(LOG_ERROR);
        Import("missing.po", Translated());
        EXPECT_EQ(log.Matching("Failed to open file " + PathOf("missing.po")).size(), 1u) << "in the system's form";
    }
    // A renamed language is still the same language.
    WriteBytes(folder / "renamed.po", "# translation language: Deutsch, id:" + std::to_string(german.GetId().id) + entry);
    // The language is found by its id; the name "Deutsch" matches nothing in the game. The entry
    // text starts with a line break, which ends the language line right after the number.
    EXPECT_EQ(Import("renamed.po", Translated()), 1);
    EXPECT_EQ(Entry(look, german), "changed");
    // The CSV with a language the game has, its number after a blank too.
    for (const std::string& id : {std::to_string(german.GetId().id), " " + std::to_string(german.GetId().id)}) {
        WriteBytes(folder / "known.csv", csvWith(id));
        // Puts the old text back in each round, so that "changed" is the work of this round's
        // import and not of the one before.
        SetEntries(look, u"x", u"y");
        EXPECT_EQ(Import("known.csv", Translated()), 1) << id;
        EXPECT_EQ(Entry(look, german), "changed") << id;
        EXPECT_EQ(Entry(look, english), "x") << id;
    }
}

// UTF-16 as a text editor saves it ("Unicode", either byte order, after its mark) and UTF-8 after
// its mark read as the plain file does; a zero byte where text should be, and a line past the
// limit, refuse the file by name before anything is written.
TEST_F(TextImportTest, EncodingsAreReadByTheirMarkAndZeroBytesAndEndlessLinesRefuseTheFile) {
    // The text holds a character outside the first 65536, U+1F600, which takes two units in
    // UTF-16: D83D DE00. The language line ends in "\r\n" among plain line breaks, and the last
    // string has no line break behind it.
    const std::string po = "msgid \"\"\nmsgstr \"\"\n\n# translation language: German, id:" +
                           std::to_string(german.GetId().id) + "\r\n\n#: id:" + std::to_string(look.GetId().id) +
                           "\nmsgstr \"\xC3\xBC\xF0\x9F\x98\x80 \\\"q\\\"\"\n\"!\"";
    const auto utf16 = [](const std::string& utf8, bool little) {
        const wxString text = Utf8ToWxString(utf8);
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        // Goes by 16-bit units, so a surrogate pair is written as two units, each in the chosen
        // byte order. U+1F600 becomes 3D D8 00 DE in little endian.
        for (char16_t unit : text) {
            const char low = char(unit & 0xFF), high = char(unit >> 8);
            // The braces build a string of exactly two characters, so the zero high byte of an
            // ASCII character is kept.
            bytes += little ? std::string{low, high} : std::string{high, low};
        }
        return bytes;
    };
    const std::string csv = "\"Id (original language:" + std::to_string(english.GetId().id) +
                            ", translation language:" + std::to_string(german.GetId().id) +
                            ")\";\"Translated text (x)\";\n" + std::to_string(look.GetId().id) + ";\"\xC3\xBC\";\n";
    // The text field counts just for accepted files. In "zero.csv" the length 7 keeps the zero
    // byte inside the literal and stops before its line break, so that row ends the file.
    // "unmarked-utf16.po" loses the two bytes of its mark, and its ASCII letters then leave a zero
    // byte beside each of them.
    const struct {
        const char* name;
        std::string bytes;
        int32_t result;
        const char* text;
    } cases[] = {
        {"utf16le.po", utf16(po, true), 1, "\xC3\xBC\xF0\x9F\x98\x80 \"q\"!"},
        {"utf16be.po", utf16(po, false), 1, "\xC3\xBC\xF0\x9F\x98\x80 \"q\"!"},
        {"utf8mark.po", "\xEF\xBB\xBF" + po, 1, "\xC3\xBC\xF0\x9F\x98\x80 \"q\"!"},
        {"utf16le.csv", utf16(csv, true), 1, "\xC3\xBC"},
        {"zero.po", po + "\n\n#: id:" + std::to_string(comment.GetId().id) + "\nmsgstr \"a" + std::string(1, '\0') + "b\"\n", -1, ""},
        {"zero.csv", csv + std::to_string(comment.GetId().id) + std::string(";\"a\0b\";\n", 7), -1, ""},
        {"unmarked-utf16.po", utf16(po, true).substr(2), -1, ""},
        {"endless.po", po + "\n\n#: id:1\nmsgstr \"" + std::string(kMaxImportLineBytes, 'x') + "\"\n", -1, ""},
        {"endless-translation.po",
         po + "\n\n#: id:1\nmsgstr \"\"\n" + [] {
             std::string lines;
             // Each line is short, but together they come to about the limit, so an entry cannot
             // get round it by being split into continuation lines.
             for (size_t n = 0; n < kMaxImportLineBytes / 1000; ++n) lines += "\"" + std::string(1000, 'x') + "\"\n";
             return lines;
         }(),
         -1, ""},
    };
    for (const auto& c : cases) {
        // The refused PO and CSV files begin with a good entry for look. Its text must still be
        // "before" afterwards, so nothing may be applied until the whole file has been read.
        SetEntries(look, u"x", u"before");
        game.SetModified(false);
        WriteBytes(folder / c.name, c.bytes);
        LogRecorder log(LOG_ERROR);
        EXPECT_EQ(Import(c.name, Translated()), c.result) << c.name;
        EXPECT_EQ(Entry(look, german), c.result < 0 ? "before" : c.text) << c.name;
        EXPECT_EQ(game.IsModified(), c.result > 0) << c.name;
        // A refusal is logged exactly once with the file's path in the system's form, and an
        // accepted file logs no such line.
        EXPECT_EQ(log.Matching(std::string("The file ") + PathOf(c.name) + " is not imported: ").size(),
                  c.result < 0 ? 1u : 0u)
            << c.name;
    }
}

// The import holds a line of its file at a time, not the file: 12 MB of entries import within
// 32 MB, where a file read whole as lines takes several times its size.
TEST_F(TextImportTest, ALargeFileImportsWithinAMemoryCeiling) {
    std::string po = "# translation language: German, id:" + std::to_string(german.GetId().id) + "\n";
    // All entries name the same text, with 50 lines of 18 letters, 900 characters each time. The
    // game's own data stays small, and the ceiling measures the reading.
    const std::string entry = "\n#: id:" + std::to_string(look.GetId().id) + "\nmsgstr \"\"\n" + [] {
        std::string lines;
        for (int n = 0; n < 50; ++n) lines += "\"" + std::string(18, char('a' + n % 26)) + "\"\n";
        return lines;
    }();
    while (po.size() < (12u << 20)) po += entry;
    WriteBytes(folder / "large.po", po);
    po = std::string();
    EXPECT_TRUE(RunsWithinMemory(32u << 20, [&] {
        // The import has to take something as well as fit: a result of 0 or -1 ends the process
        // with status 1.
        if (Import("large.po", Translated()) <= 0) _exit(1);
    }));
}

TEST_F(TextImportTest, AnImportIsOneStepOfTheUndoHistory) {
    InitCommandSystem(&game, u"", u"");
    const std::vector<TTextList> before = AllEntries();
    WriteBytes(folder / "t.po", "# translation language: German, id:" + std::to_string(german.GetId().id) +
                                    "\n\n#: id:" + std::to_string(look.GetId().id) + "\nmsgstr \"one\"\n\n#: id:" +
                                    std::to_string(answer.GetId().id) + "\nmsgstr \"two\"\n");
    TCommandQueue* queue = GetCommandQueue();
    ASSERT_NE(queue, nullptr);
    // Taken after the command system has started, so the check counts the steps the import adds
    // and not what the history begins with.
    const int32_t steps = queue->Count();
    EXPECT_EQ(Import("t.po", Translated()), 2);
    const std::vector<TTextList> after = AllEntries();
    EXPECT_EQ(queue->Count(), steps + 1);
    EXPECT_TRUE(game.IsModified());
    ASSERT_TRUE(queue->Undo());
    // A single Undo has to take back both texts, which also shows that the two changes were stored
    // together.
    EXPECT_EQ(AllEntries(), before);
    ASSERT_TRUE(queue->Redo());
    EXPECT_EQ(AllEntries(), after);
    // Importing the same again changes nothing and adds no step.
    EXPECT_EQ(Import("t.po", Translated()), 2);
    EXPECT_EQ(queue->Count(), steps + 1);
    ShutdownCommandSystem();
}

// A translation imported into a team file is that member's edit: the merge into the master takes
// it over as it takes a typed one, and undoing the import leaves the text as unchanged as before.
TEST_F(TextImportTest, TranslationsImportedIntoATeamFileMergeIntoTheMaster) {
    InitCommandSystem(&game, u"", u"");
    ASSERT_TRUE(MakeMasterProject(game));
    NextRevision(game);
    ASSERT_TRUE(game.Save(EnginePath("master.qed"), nullptr));
    TQuelvarineGame team;
    ASSERT_EQ(LoadGame(team, EnginePath("master.qed"), u"", 2, false, nullptr, nullptr), 1);
    MakeTeamProject(team);
    WriteBytes(folder / "t.po", "# translation language: German, id:" + std::to_string(german.GetId().id) +
                                    "\n\n#: id:" + std::to_string(look.GetId().id) + "\nmsgstr \"vom Team\"\n");
    // Gives the names of the texts the project reports as changed; changed objects of other tables
    // are left out, so the comparison speaks of the import alone.
    const auto changed = [](const TQuelvarine& project) {
        std::vector<TQelObjRef> objects;
        CollectChangedObjects(project, objects);
        std::vector<std::string> names;
        for (const TQelObjRef& object : objects)
            if (object.GetId().table == TableId::Texts) names.push_back(object.GetName().CStr());
        return names;
    };
    // The command system works on one project at a time, so it is moved from the master to the
    // team's game before the import, whose step must land in the team's history.
    ShutdownCommandSystem();
    InitCommandSystem(&team, u"", u"");
    ASSERT_EQ(ImportTexts(team, EnginePath("t.po"), Translated()), 1);
    TQelObjRef imported;
    // look belongs to the master's game. The text of the same id has to be fetched from the team's
    // game to get the name reported there.
    ASSERT_TRUE(team.GetObject(look.GetId(), imported));
    EXPECT_EQ(changed(team), std::vector<std::string>{imported.GetName().CStr()});
    ASSERT_TRUE(GetCommandQueue()->Undo());
    EXPECT_TRUE(changed(team).empty()) << "the undo puts the text's revision back";
    // The change is put back, because the merge below needs it.
    ASSERT_TRUE(GetCommandQueue()->Redo());
    ShutdownCommandSystem();

    MergeState state;
    ImportNewObjects(game, team, state);
    // One step at a time until the table cursor goes below zero. A step that stops at a conflict
    // leaves an object in localObject, and that fails the test.
    do {
        MergeStep(game, team, state);
        ASSERT_TRUE(state.localObject.IsEmpty()) << "no conflict: only the team changed the text";
    } while (state.tableCursor >= 0);
    EXPECT_EQ(Entry(look, german), "vom Team");
}

// The texts' lists and pages redraw what the import, its undo and its redo wrote: each
// changed text is announced to the listeners of the Texts table, as a typed edit is.
TEST_F(TextImportTest, AnImportItsUndoAndItsRedoAnnounceTheChangedTexts) {
    struct Heard : EventHandler {
        bool HandleEvent(Event* event) override {
            // The cast holds because this handler is registered nowhere but with the link below,
            // for its change events.
            const auto* change = static_cast<QelLinkEvent*>(event);
            if (change->kind == ON_CHANGEFIELD && change->field == XmlId::TextTextLanguages)
                texts.push_back(change->GetObject().GetId().id);
            return true;
        }
        std::vector<int32_t> texts;
    } heard;
    InitCommandSystem(&game, u"", u"");
    auto* link = new TQelLink(TableId::Texts);
    // The link keeps a bare pointer to heard, so it has to be deleted before heard goes out of
    // scope, as the end of the test does.
    link->receivers[ON_CHANGEFIELD] = &heard;
    link->SetActive(true);
    WriteBytes(folder / "t.po", "# translation language: German, id:" + std::to_string(german.GetId().id) +
                                    "\n\n#: id:" + std::to_string(look.GetId().id) + "\nmsgstr \"one\"\n");
    const std::vector<int32_t> look1 = {look.GetId().id};
    EXPECT_EQ(Import("t.po", Translated()), 1);
    // Announcements wait until they are flushed; without this call heard.texts could still be
    // empty when it is checked. The comparison also demands exactly one announcement for the text.
    FlushLinkNotifications();
    EXPECT_EQ(heard.texts, look1) << "the import";
    heard.texts.clear();
    ASSERT_TRUE(GetCommandQueue()->Undo());
    FlushLinkNotifications();
    EXPECT_EQ(heard.texts, look1) << "its undo";
    heard.texts.clear();
    ASSERT_TRUE(GetCommandQueue()->Redo());
    FlushLinkNotifications();
    EXPECT_EQ(heard.texts, look1) << "its redo";
    TQelLink::Delete(link);
    ShutdownCommandSystem();
}

TEST(PoEscapingTest, EveryTextComesBack) {
    // The fourth text already looks like escapes. It must come back as the characters \x41 and \q,
    // so the backslash itself has to be escaped on the way out.
    const wxString texts[] = {u"plain", u"\"q\" \\ \n \r \t", u"\x01\x1f\x7f ]] %n", u"\\x41 \\q", u"\u00e9\u8a9e"};
    for (const wxString& text : texts)
        EXPECT_EQ(UnescapePoString(EscapePoString(text)), text) << text.ToUtf8();
    // \101 is "A" and \x42 is "B", \0 is dropped, and \z is no known escape and keeps its
    // backslash.
    EXPECT_EQ(UnescapePoString(u"a\\101\\x42\\0c\\z"), wxString(u"aABc\\z"));
    EXPECT_EQ(EscapePoString(wxString(u"a") + char16_t(0) + u"b"), wxString(u"ab"));
}

TEST(CsvFieldTest, UnquoteCollapsesDoubledQuotesAndKeepsWhatFollowsALoneOne) {
    const struct {
        const char16_t* field;
        char16_t quote;
        const char16_t* text;
    } cases[] = {
        {u"a\"\"b<br/>", u'"', u"a\"b<br/>"},
        {u"it''s", u'\'', u"it's"},
        {u"say \"hi", u'"', u"say \"hi"},
        {u"end\"", u'"', u"end\""},
        {u"\"\"\"x", u'"', u"\"\"x"},
    };
    // Pairs are taken from the left: in three quotes and an x, the first two become one quote and
    // the third stands alone and stays, which gives two quotes and an x. "<br/>" passes through,
    // so line breaks are not this function's work.
    for (const auto& c : cases)
        EXPECT_EQ(UnquoteCsvField(c.field, c.quote), wxString(c.text)) << wxString(c.field).ToUtf8();
}

} // namespace
