// Text export: the split of texts into files and their names, and each format read by an
// outside reader (Python's csv, msgfmt and polib, xmllint, unrtf).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "data/game/StoryOrderTexts.h"
#include "editor/build/TextExporterCSV.h"
#include "editor/build/TextExporterHtml.h"
#include "editor/build/TextExporterPO.h"
#include "editor/build/TextExporterRtf.h"
#include "tests/editor/build/TextTransferFixture.h"
#include "tests/platform/LogRecorder.h"

namespace fs = std::filesystem;
using namespace texttransfer;

namespace {

// Exports the texts of a small game in each format and checks the result with readers that share
// no code with the exporters. A test changes the game if it needs to, lets an exporter write into
// a temporary folder that is emptied before and after the test, and then compares file names, raw
// bytes or the output of command line tools. IdsReadBack joins the formats: it turns all written
// files into one list of text ids, which is held against the count the exporter returned. The
// tests need python3 with polib, msgfmt, unrtf and xmllint on the machine.
class TextExportTest : public ::testing::Test, public TextGame {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder. A
        // folder left behind by an earlier process with the same id is removed first, since
        // Files() would list its contents as exported files.
        folder = fs::temp_directory_path() / ("qel_text_export_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    wxString PathOf(const std::string& name) const { return FromOsPath((folder / name).string()); }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // The directory is listed in no fixed order, so the names are sorted by bytes and the
        // expected lists must be in that order too: "Hall.csv" comes before "Hall_1 (2).csv"
        // because '.' sorts before '_', and that before "Hall_1.csv" because a space sorts before
        // '.'.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Uses the game, with English as the original and German as the translation. The result is the
    // exporter's own count, in which a text written to two files counts twice.
    int32_t Export(TextExporter& exporter, const std::string& name, bool single, bool perScene,
                   TextExportMode mode = TextExportMode::All, char16_t separator = u';') {
        return exporter.Export(game, PathOf(name), english, german, single, perScene, mode, separator);
    }

    // Every text id that the outside readers find in the written files, once per mention:
    // msgfmt checks each PO file and polib reads its id comments, Python's csv reads each CSV
    // file's first column, unrtf reads each RTF script's ID labels.
    std::vector<int32_t> IdsReadBack() {
        // Collects the output of all readers in one form, "id:" and then one or more numbers, so
        // that a single pattern can read it at the end.
        std::string found;
        // The exporter writes its ids as a reference such as "#: id:5,6". However polib divides it
        // into place and line, the two halves joined again still contain "id:5,6".
        WriteBytes(folder / "read_po.py", "import polib,sys\n"
                                     "for e in polib.pofile(sys.argv[1]):\n"
                                     "  for o,l in e.occurrences: print(o+':'+l)\n");
        // Skips the heading row and prints the first cell of the others. The empty newline
        // argument leaves line breaks inside quoted cells to the csv module, and the fixed
        // delimiter means that only files exported with ';' can be read here.
        WriteBytes(folder / "read_csv.py", "import csv,sys\n"
                                      "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),"
                                      "delimiter=';'))\n"
                                      "for r in rows[1:]: print('id:'+r[0])\n");
        // The list now holds the two Python scripts as well; no branch below takes their
        // extension.
        for (const std::string& name : Files()) {
            // Quoted for the shell, because names such as "texts_character_Guard (2).po" hold
            // spaces and parentheses.
            const std::string file = "'" + (folder / name).string() + "'";
            const std::string extension = fs::path(name).extension().string();
            // Starts as a failure, so a status that is never filled in does not pass for success.
            int status = -1;
            if (extension == ".po") {
                const std::string check = RunTool("msgfmt -c -o /dev/null " + file, &status);
                EXPECT_EQ(status, 0) << name << "\n" << check;
                found += RunTool("/usr/bin/python3 " + (folder / "read_po.py").string() + " " + file);
            } else if (extension == ".csv") {
                found += RunTool("/usr/bin/python3 " + (folder / "read_csv.py").string() + " " + file);
            } else if (extension == ".rtf") {
                // Kept in a named string because the regex iterators below point into it and need
                // it to outlive the loop.
                const std::string text = RunTool("unrtf --text " + file, &status);
                EXPECT_EQ(status, 0) << name;
                static const std::regex label("\\(ID (\\d+)\\)");
                for (std::sregex_iterator at(text.begin(), text.end(), label), end; at != end; ++at)
                    found += "id:" + (*at)[1].str() + "\n";
            }
        }
        std::vector<int32_t> ids;
        // One match can carry several ids: "id:5,6" gives the list "5,6", which is split into 5
        // and 6. Empty pieces are skipped, since std::stoi throws on them. Repeated ids are kept,
        // so the size of the result can be compared with an export count.
        const std::regex listed("id:([0-9,]+)");
        for (std::sregex_iterator at(found.begin(), found.end(), listed), end; at != end; ++at) {
            std::stringstream list((*at)[1].str());
            for (std::string id; std::getline(list, id, ',');)
                if (!id.empty()) ids.push_back(std::stoi(id));
        }
        return ids;
    }

    fs::path folder;
};

// The game has eight texts to export. Split by speaker they make ten entries: one each in the
// general, narrator and objects files, four in Hero's and three in the current character's,
// because the narration and the objects text are each written twice.
TEST_F(TextExportTest, SplitsTextsIntoFilesWithTheirNames) {
    struct Case {
        bool single, perScene;
        const char* name;
        int32_t count;
        std::vector<std::string> files;
        bool withoutDialogs = false;
    };
    // In the row for "texts.txt" the files of the characters end in ".po" all the same, while the
    // general, narrator and objects files keep the extension of the given name.
    const Case cases[] = {
        {true, false, "texts.po", 8, {"texts.po"}},
        // Narrator and objects texts also reach the file of their speaker (or the current character).
        {false, false, "texts.po", 10,
         {"texts.po", "texts_character_Hero.po", "texts_current_character.po", "texts_narrator.po", "texts_objects.po"}},
        {false, false, "texts.txt", 10,
         {"texts.txt", "texts_character_Hero.po", "texts_current_character.po", "texts_narrator.txt",
          "texts_objects.txt"}},
        // The game action's text lies under no scene and goes nowhere.
        {false, true, "texts.po", 4, {"Hall.po"}},
    };
    for (const Case& c : cases) {
        // Without a fresh folder Files() would also list what the case before wrote.
        fs::remove_all(folder);
        fs::create_directories(folder);
        TextExporterPO exporter;
        EXPECT_EQ(Export(exporter, c.name, c.single, c.perScene), c.count) << c.name << c.perScene;
        EXPECT_EQ(Files(), c.files) << c.name << c.single << c.perScene;
    }
    // The same split once more as CSV, where each text is a row that begins with its id and so is
    // easy to find in the bytes.
    TextExporterCSV exporter;
    Export(exporter, "texts.csv", false, false);
    // Per file: which texts went where.
    const auto ids = [&](const char* name) {
        // An id is looked for with a line feed before it and the separator after it, so 12 is not
        // found within 112 or 120. The heading row comes first, so even the first text follows a
        // line feed. Results come in the order of the list below, not in that of the file.
        std::string bytes = ReadBytes(folder / name);
        std::vector<int32_t> found;
        for (const TQelObjRef* text : {&doorName, &look, &narration, &objectText, &comment, &choice, &answer, &global})
            if (bytes.find("\n" + std::to_string(text->GetId().id) + ";") != std::string::npos)
                found.push_back(text->GetId().id);
        return found;
    };
    EXPECT_EQ(ids("texts_narrator.csv"), std::vector<int32_t>{narration.GetId().id});
    EXPECT_EQ(ids("texts_objects.csv"), std::vector<int32_t>{objectText.GetId().id});
    EXPECT_EQ(ids("texts.csv"), std::vector<int32_t>{doorName.GetId().id});
    EXPECT_EQ(ids("texts_character_Hero.csv"), (std::vector<int32_t>{look.GetId().id, objectText.GetId().id,
                                                                     comment.GetId().id, answer.GetId().id}));
    EXPECT_EQ(ids("texts_current_character.csv"),
              (std::vector<int32_t>{narration.GetId().id, choice.GetId().id, global.GetId().id}));
}

// Every format, split and mode of one game whose characters and scenes share names, read back
// by the outside readers: each text the export counts stands in a file of its own name, none
// truncated by a later file of the same name.
TEST_F(TextExportTest, EveryCountedTextIsReadBackFromFilesOfTheirOwnNames) {
    enum Format { kPo, kCsv, kRtf };
    struct Case {
        const char* what;
        Format format;
        TextExportMode mode;
        bool single, perScene;
        // The first adds texts that have no original; the second gives the second Guard a line,
        // without which no file is expected for him.
        bool emptyOriginals, secondGuardSpeaks;
        std::vector<std::string> files;
        bool withoutDialogs = false;
    };
    // Names meet in two ways: both characters are called Guard, and the scenes "Hall:1" and
    // "Hall/1" both become "Hall_1" as file names. In each pair one file gets " (2)" instead of
    // overwriting the other.
    const Case cases[] = {
        {"PO, texts without an original", kPo, TextExportMode::Empty, true, false, true, true, {"texts.po"}},
        {"PO, two characters called Guard", kPo, TextExportMode::All, false, false, false, true,
         {"texts.po", "texts_character_Guard (2).po", "texts_character_Guard.po", "texts_character_Hero.po",
          "texts_current_character.po", "texts_narrator.po", "texts_objects.po"}},
        {"CSV, scenes whose names meet as file names", kCsv, TextExportMode::WithoutSpeech, false, true, false, true,
         {"Hall.csv", "Hall_1 (2).csv", "Hall_1.csv"}},
        {"CSV, texts without an original", kCsv, TextExportMode::Empty, true, false, true, false, {"texts.csv"}},
        {"RTF, the second Guard silent", kRtf, TextExportMode::All, false, false, false, false,
         {"script_Guard.rtf", "script_Hero.rtf"}},
        {"RTF, one file of the dialogs", kRtf, TextExportMode::All, true, false, false, true, {"script.rtf"}},
        {"RTF, one file of a game without dialogs", kRtf, TextExportMode::All, true, false, false, true,
         {"script.rtf"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A game of its own for each case, since the lines below add and delete objects. The game
        // the test class inherits stays unused here; only its folder and helpers serve.
        TextGame fixture;
        fs::remove_all(folder);
        fs::create_directories(folder);
        TQuelvarineGame& shared = fixture.game;
        const TQelObjRef first = fixture.Make(TableId::Characters, fixture.root, XmlId::GameCharacterLinks, u"Guard");
        const TQelObjRef second = fixture.Make(TableId::Characters, fixture.root, XmlId::GameCharacterLinks, u"Guard");
        // Spoken in every case, so the first Guard always has something to export; the RTF check
        // below looks for this text.
        const TQelObjRef halt = fixture.Say(fixture.hall, XmlId::SceneActions, 23, first, u"Halt", u"", u"halt");
        if (c.withoutDialogs) fixture.dialog.DeleteObject();
        if (c.secondGuardSpeaks) fixture.Say(fixture.hall, XmlId::SceneActions, 23, second, u"Stop", u"", u"stop");
        // Each scene gets a text, so that a split by scene has something to write for both.
        for (const char16_t* name : {u"Hall:1", u"Hall/1"}) {
            const TQelObjRef scene = fixture.Make(TableId::Scenes, fixture.root, XmlId::GameSceneLinks, name);
            fixture.Say(scene, XmlId::SceneActions, 23, fixture.hero, name, u"", u"enter");
        }
        std::vector<TQelObjRef> expected;
        // Gathered after all changes to the game. For the cases in Empty mode it is all that
        // GetObjects returns from the texts table, so texts that do have an original are expected
        // in the file too.
        if (c.emptyOriginals) {
            // Two texts of an empty original and one with no entry in the original language.
            for (int i = 0; i < 2; ++i)
                fixture.SetEntries(fixture.Say(fixture.hall, XmlId::SceneActions, 23, first, u"x", u"", u"e"), u"",
                                   u"leer");
            const TQelObjRef none = fixture.Say(fixture.hall, XmlId::SceneActions, 23, first, u"x", u"", u"n");
            none.SetTextList(XmlId::TextTextLanguages,
                             {TextValue{TUtf8String("nur"), TUtf8String(), fixture.german.GetId().id}}, 0);
            shared.GetObjects(TableId::Texts, expected, false);
        } else {
            GetObjectsForTextExport(shared, TableId::Texts, expected, false);
        }

        int32_t count = 0;
        if (c.format == kRtf) {
            TextExporterRtf exporter;
            // This exporter is told "per character" and "per scene" instead of "single". A single
            // file is thus both flags false, and a case with neither split set becomes true and
            // false, one script for each character.
            count = exporter.Export(shared, PathOf("script.rtf"), fixture.english, TQelObjRef(), TQelObjRef(), c.mode,
                                    !c.single && !c.perScene, c.perScene);
        } else {
            std::unique_ptr<TextExporter> exporter;
            if (c.format == kPo)
                exporter = std::make_unique<TextExporterPO>();
            else
                exporter = std::make_unique<TextExporterCSV>();
            count = exporter->Export(shared, PathOf(c.format == kPo ? "texts.po" : "texts.csv"), fixture.english,
                                     fixture.german, c.single, c.perScene, c.mode, u';');
        }
        // The names must be taken first, because IdsReadBack writes its scripts into the same
        // folder.
        const std::vector<std::string> files = Files();
        const std::vector<int32_t> ids = IdsReadBack();
        EXPECT_EQ(files, c.files);
        // Compares mentions, not distinct texts. Had a later file replaced an earlier one of the
        // same name, the ids of the first would be missing and the count would be larger than the
        // list.
        EXPECT_EQ(count, int32_t(ids.size())) << "the count is what the files hold";
        const std::set<int32_t> read(ids.begin(), ids.end());
        // For scripts only one known text is looked up: the dialog's answer in the single file,
        // the first Guard's line in the split ones. Without dialogs just the file name and the
        // count are checked. The comparison with the expected texts below is for PO and CSV.
        if (c.format == kRtf) {
            // The script of the Guard who speaks, or the dialog in the one file.
            if (!c.withoutDialogs) {
                EXPECT_TRUE(read.count((c.single ? fixture.answer : halt).GetId().id));
            }
            continue;
        }
        // Climbs from the text through its parents until it meets a scene or runs out of parents.
        // The reference is passed by value, so the climb leaves the caller's text alone.
        const auto underScene = [](TQelObjRef object) {
            while (!object.IsEmpty() && object.GetId().table != TableId::Scenes)
                object = object.GetParent();
            return !object.IsEmpty();
        };
        // In a split by scene, texts outside every scene are written nowhere and must not be
        // expected.
        std::set<int32_t> wanted;
        for (const TQelObjRef& text : expected)
            if (!c.perScene || underScene(text)) wanted.insert(text.GetId().id);
        EXPECT_EQ(read, wanted);
    }
}

TEST_F(TextExportTest, NamesThatAreNoFileNamesStayInTheFolder) {
    hero.SetName(TUtf8String(u"..\\..\\evil/one"));
    hall.SetName(TUtf8String(u"..\\up"));
    TextExporterPO perCharacter;
    Export(perCharacter, "texts.po", false, false);
    TextExporterPO perScene;
    Export(perScene, "texts.po", false, true);
    // A backslash is an ordinary character in a file name on this system, so one that was left in
    // would show up here.
    for (const std::string& name : Files())
        EXPECT_EQ(name.find_first_of("\\/"), std::string::npos) << name;
    // Each slash and backslash becomes an underscore while the dots stay: "..\..\evil/one" turns
    // into ".._.._evil_one". Without a separator the dots no longer lead out of the folder.
    EXPECT_TRUE(fs::exists(folder / "texts_character_.._.._evil_one.po"));
    EXPECT_TRUE(fs::exists(folder / ".._up.po"));
}

TEST_F(TextExportTest, AFileThatCannotBeCreatedIsReported) {
    // Has to exist before the exports run, to catch what they log.
    LogRecorder log(LOG_ERROR);
    TextExporterCSV exporter;
    // The folder "missing" is never created, so the file cannot be opened and no text may be
    // counted.
    EXPECT_EQ(exporter.Export(game, PathOf("missing/texts.csv"), english, german, true, false, TextExportMode::All, u';'),
              0);
    ASSERT_EQ(exporter.GetFailedFiles().size(), 1u);
    const std::string missing = (folder / "missing").string();
    EXPECT_EQ(log.Matching("Could not create file '" + missing + "/texts.csv'").size(), 1u) << "in the system's form";
    TextExporterHtml html;
    html.Export(game, PathOf("missing/texts.html"), english, german, true, false, TextExportMode::All, u';');
    EXPECT_EQ(log.Matching("Could not write to file " + missing + "/index.html").size(), 1u) << "in the system's form";
}

TEST_F(TextExportTest, CsvIsReadByPythonWithEachSeparator) {
    // Holds a quote, all three separators tried below, a backslash and a line break, so the cell
    // needs quoting in every round. The line break is expected back as "<br/>".
    SetEntries(look, u"Say \"hi\";, : \\ back\r\nnext ]] %n", u"Sag", u"speech\\look.ogg");
    for (char16_t separator : {u';', u',', u':'}) {
        TextExporterCSV exporter;
        Export(exporter, "texts.csv", true, false, TextExportMode::All, separator);
        // Prints the number of cells before the cells themselves, so a separator that wrongly
        // splits a cell shows as a number other than 7.
        const std::string script = "import csv,sys\n"
                                   "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),"
                                   "delimiter=sys.argv[2]))\n"
                                   "for r in rows:\n"
                                   "  print(len(r), '|'.join(r))\n";
        WriteBytes(folder / "read.py", script);
        const std::string sep(1, char(separator));
        const std::string out = RunTool("/usr/bin/python3 " + (folder / "read.py").string() + " " +
                                    (folder / "texts.csv").string() + " '" + sep + "'");
        // The first heading itself contains a colon and a comma, so with those separators it too
        // is read as one cell only if it is quoted.
        EXPECT_NE(out.find("7 Id (original language:" + std::to_string(english.GetId().id) +
                           ", translation language:" + std::to_string(german.GetId().id) + ")|Context|"),
                  std::string::npos)
            << out;
        // The row ends with the separator: seven cells, the last empty.
        EXPECT_NE(out.find("7 " + std::to_string(look.GetId().id) +
                           "|Hall: Door: look: Hero|Say \"hi\";, : \\ back<br/>next ]] %n|speech\\look.ogg|Sag||"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("|Hall: Door|Door|"), std::string::npos) << out;
    }
}

TEST_F(TextExportTest, PoPassesMsgfmtAndReadsWithPolib) {
    SetEntries(look, u"Say \"hi\"\\ back\r\nnext\ttab ]] %n", u"Sag \"hallo\"\n\\", u"speech\\look.ogg");
    TextExporterPO exporter;
    // Both modes write the same file, so polib below reads the one from Empty mode, and the text
    // with an original must be in it.
    for (TextExportMode mode : {TextExportMode::All, TextExportMode::Empty}) {
        Export(exporter, "texts.po", true, false, mode);
        int status = -1;
        const std::string check = RunTool("msgfmt -c -o /dev/null " + (folder / "texts.po").string(), &status);
        EXPECT_EQ(status, 0) << check;
    }
    // repr prints control characters as escapes, which keeps each entry on one line and makes a
    // carriage return visible. Unlike in CSV, the line break must come back unchanged, as \r\n.
    const std::string script = "import polib,sys\n"
                               "for e in polib.pofile(sys.argv[1]):\n"
                               "  print(repr((e.msgctxt, e.msgid, e.msgstr)))\n";
    WriteBytes(folder / "read.py", script);
    const std::string out =
        RunTool("/usr/bin/python3 " + (folder / "read.py").string() + " " + (folder / "texts.po").string());
    EXPECT_NE(out.find("('id:" + std::to_string(look.GetId().id) +
                       ", Hall: Door: look: Hero', 'Say \"hi\"\\\\ back\\r\\nnext\\ttab ]] %n', "
                       "'Sag \"hallo\"\\n\\\\')"),
              std::string::npos)
        << out;
}

TEST_F(TextExportTest, PoGroupsEqualTextsAndLeavesSwitchedOffTextsOut) {
    // Three texts with one original; the first lies under a switched-off part.
    const TQelObjRef off = Say(hall, XmlId::SceneActions, 23, hero, u"Yes", u"Ja", u"a");
    // The text's parent is the action part, and the switch sits there, not on the text.
    off.GetParent().SetBool(XmlId::ActionPartDisabled, true, 0);
    const TQelObjRef second = Say(hall, XmlId::SceneActions, 23, hero, u"Yes", u"Ja", u"b");
    const TQelObjRef third = Say(hall, XmlId::SceneActions, 23, hero, u"Yes", u"Ja", u"c");
    TextExporterPO exporter;
    Export(exporter, "texts.po", true, false);
    const std::string po = ReadBytes(folder / "texts.po");
    // Equal originals share one entry whose reference lists the ids with a comma between them. The
    // line feed at the end makes sure that no further id follows.
    const std::string group = "#: id:" + std::to_string(second.GetId().id) + "," + std::to_string(third.GetId().id) + "\n";
    EXPECT_NE(po.find(group), std::string::npos) << po;
    EXPECT_EQ(po.find("id:" + std::to_string(off.GetId().id)), std::string::npos);
    // An entry's context begins with "id:", the number and a comma. Finding none for the third
    // text shows that it has no entry of its own beside the group.
    EXPECT_EQ(po.find("id:" + std::to_string(third.GetId().id) + ","), std::string::npos);
    // Every line ends in a line feed alone, the context's too.
    EXPECT_NE(po.find("\"\nmsgid \"Yes\"\nmsgstr \"Ja\"\n\n"), std::string::npos);
    EXPECT_EQ(po.find('\r'), std::string::npos);
}

TEST_F(TextExportTest, HtmlPagesPassXmllint) {
    // "<p500ms>" is a well-formed pause tag and "<p500x>" is not; the page must show both as text,
    // not as markup.
    SetEntries(look, u"<p500ms>A & B \"q\" <x> <p500x>", u"");
    hero.SetName(TUtf8String(u"He<r>o & \"co\""));
    TextExporterHtml exporter;
    Export(exporter, "texts.html", false, false);
    const std::vector<std::string> expected = {"index.html", "texts.html", "texts_character_He_r_o & _co_.html",
                                               "texts_current_character.html", "texts_narrator.html",
                                               "texts_objects.html"};
    // Stops the test on a difference, since the steps below open these files by name.
    ASSERT_EQ(Files(), expected);
    for (const std::string& name : expected) {
        const std::string out = RunTool("xmllint --html --noout '" + (folder / name).string() + "'");
        // xmllint reports problems as output, so an empty result means it found none.
        EXPECT_EQ(out, "") << name;
    }
    const std::string page = ReadBytes(folder / "texts_character_He_r_o & _co_.html");
    EXPECT_NE(page.find("<td>&lt;p500ms&gt;A &amp; B &quot;q&quot; &lt;x&gt; &lt;p500x&gt;</td>"), std::string::npos);
    // The heading puts the name in quotes, and the name itself ends in one, hence two &quot; in a
    // row at the end.
    EXPECT_NE(page.find(" - &quot;He&lt;r&gt;o &amp; &quot;co&quot;&quot;</h2>"), std::string::npos);
}

TEST(TextTagCheck, PauseAndValueTags) {
    // The flag says whether the text is accepted. A pause with a number passes with "ms" or "s"
    // and fails with "x"; "<p>" and "<pa>" have no number and pass. A '<' that is never closed
    // fails.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"a<p500ms>b", true}, {u"a<p500x>", false}, {u"ends<p", false}, {u"<v=score>", true},
        {u"<v score>", false}, {u"<b>x</b>", true}, {u"<p>", true},      {u"<pa>", true},
        {u"<p5s>", true},      {u"<vs=x", false},   {u"<", false},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(CheckTextTags(text), ok) << wxString(text).ToUtf8();
}

TEST_F(TextExportTest, RtfScriptsReadWithUnrtfAndDialogCyclesEnd) {
    SetEntries(answer, u"Caf\u00e9 \u8a9e {x} \\ <p200>next<p>", u"");
    // The dialog leads back to itself through its part.
    const TQelObjRef part = choice.GetParent();
    // From here on, following the links from the dialog leads back to it. The export must notice
    // that to end at all, and the count of 2 shows that the second way in adds no texts.
    part.StoreLink(XmlId::DialogPartNextDialog, dialog, false, false);
    TextExporterRtf perDialog;
    EXPECT_EQ(perDialog.Export(game, PathOf("script.rtf"), english, TQelObjRef(), TQelObjRef(), TextExportMode::All,
                               false, false),
              2);
    const std::string rtf = ReadBytes(folder / "script.rtf");
    // RTF writes a code unit as a signed 16-bit number with '?' as the fallback: U+00E9 is 233,
    // and U+8A9E is 35486, minus 65536 gives -30050. The pause tag becomes "\line", and the
    // closing "<p>" leaves nothing.
    EXPECT_NE(rtf.find("Caf\\u233? \\u-30050? \\{x\\} \\\\ \\line next\r\n"), std::string::npos) << rtf;
    int status = -1;
    const std::string text = RunTool("unrtf --text '" + (folder / "script.rtf").string() + "'", &status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("Caf"), std::string::npos) << text;
    EXPECT_NE(text.find("\nnext"), std::string::npos) << text;
    EXPECT_NE(text.find("Hero - Talk"), std::string::npos) << text;

    TextExporterRtf perCharacter;
    EXPECT_GT(perCharacter.Export(game, PathOf("script.rtf"), english, hero, TQelObjRef(), TextExportMode::All, true,
                                  false),
              0);
    // The tool's own output is thrown away and the shell prints its exit code, so "0" and a line
    // feed mean success.
    EXPECT_EQ(RunTool("unrtf --text '" + (folder / "script_Hero.rtf").string() + "' >/dev/null; echo $?"), "0\n");
    EXPECT_NE(RunTool("unrtf --text '" + (folder / "script_Hero.rtf").string() + "'").find("Hero looks"),
              std::string::npos);
}

TEST(RtfEscaping, HeadingSizesStayAboveZero) {
    // From depth 1 the size is 32 minus twice the depth: 30 at 1, 2 at 15. At 16 that would be 0,
    // so it is held at 1 from there on; depth 0 stands apart with 34.
    const std::pair<int32_t, int32_t> cases[] = {{0, 34}, {1, 30}, {2, 28}, {3, 26}, {15, 2}, {16, 1}, {40, 1}};
    for (const auto& [depth, size] : cases)
        EXPECT_EQ(RtfHeadingFontSize(depth), size) << depth;
}

TEST(RtfEscaping, CodeUnitsLinesAndTags) {
    // A line feed becomes "\line " with a space that ends the control word, while a carriage
    // return passes through unchanged.
    EXPECT_EQ(EscapeRtf(u"\u00e9\u8a9e\n{\\}\r"), wxString(u"\\u233?\\u-30050?\\line \\{\\\\\\}\r"));
    // "<br/>" turns into a line feed and the other tags vanish. The '<' in "x < y" stays, because
    // another '<' comes before any '>'.
    EXPECT_EQ(StripTextTags(u"<b>bold</b><br/>x < y <#ff0000>red"), wxString(u"bold\nx < y red"));
}

} // namespace
