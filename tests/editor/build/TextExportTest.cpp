// Text export: the split of texts into files and their names, and each format read by an
// outside reader (Python's csv, msgfmt and polib, xmllint, unrtf).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "editor/build/TextExporterCSV.h"
#include "editor/build/TextExporterHtml.h"
#include "editor/build/TextExporterPO.h"
#include "editor/build/TextExporterRtf.h"
#include "tests/editor/build/TextTransferFixture.h"

namespace fs = std::filesystem;
using namespace texttransfer;

namespace {

class TextExportTest : public ::testing::Test, public TextGame {
protected:
    void SetUp() override {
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
        std::sort(names.begin(), names.end());
        return names;
    }
    int32_t Export(TextExporter& exporter, const std::string& name, bool single, bool perScene,
                   TextExportMode mode = TextExportMode::All, char16_t separator = u';') {
        return exporter.Export(game, PathOf(name), english, german, single, perScene, mode, separator);
    }

    fs::path folder;
};

TEST_F(TextExportTest, SplitsTextsIntoFilesWithTheirNames) {
    struct Case {
        bool single, perScene;
        const char* name;
        int32_t count;
        std::vector<std::string> files;
    };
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
        fs::remove_all(folder);
        fs::create_directories(folder);
        TextExporterPO exporter;
        EXPECT_EQ(Export(exporter, c.name, c.single, c.perScene), c.count) << c.name << c.perScene;
        EXPECT_EQ(Files(), c.files) << c.name << c.single << c.perScene;
    }
    TextExporterCSV exporter;
    Export(exporter, "texts.csv", false, false);
    // Per file: which texts went where.
    const auto ids = [&](const char* name) {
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

TEST_F(TextExportTest, NamesThatAreNoFileNamesStayInTheFolder) {
    hero.SetName(TUtf8String(u"..\\..\\evil/one"));
    hall.SetName(TUtf8String(u"..\\up"));
    TextExporterPO perCharacter;
    Export(perCharacter, "texts.po", false, false);
    TextExporterPO perScene;
    Export(perScene, "texts.po", false, true);
    for (const std::string& name : Files())
        EXPECT_EQ(name.find_first_of("\\/"), std::string::npos) << name;
    EXPECT_TRUE(fs::exists(folder / "texts_character_.._.._evil_one.po"));
    EXPECT_TRUE(fs::exists(folder / ".._up.po"));
}

TEST_F(TextExportTest, AFileThatCannotBeCreatedIsReported) {
    TextExporterCSV exporter;
    EXPECT_EQ(exporter.Export(game, PathOf("missing/texts.csv"), english, german, true, false, TextExportMode::All, u';'),
              0);
    ASSERT_EQ(exporter.GetFailedFiles().size(), 1u);
}

TEST_F(TextExportTest, CsvIsReadByPythonWithEachSeparator) {
    SetEntries(look, u"Say \"hi\";, : \\ back\r\nnext ]] %n", u"Sag", u"speech\\look.ogg");
    for (char16_t separator : {u';', u',', u':'}) {
        TextExporterCSV exporter;
        Export(exporter, "texts.csv", true, false, TextExportMode::All, separator);
        const std::string script = "import csv,sys\n"
                                   "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),"
                                   "delimiter=sys.argv[2]))\n"
                                   "for r in rows:\n"
                                   "  print(len(r), '|'.join(r))\n";
        WriteBytes(folder / "read.py", script);
        const std::string sep(1, char(separator));
        const std::string out = RunTool("/usr/bin/python3 " + (folder / "read.py").string() + " " +
                                    (folder / "texts.csv").string() + " '" + sep + "'");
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
    for (TextExportMode mode : {TextExportMode::All, TextExportMode::Empty}) {
        Export(exporter, "texts.po", true, false, mode);
        int status = -1;
        const std::string check = RunTool("msgfmt -c -o /dev/null " + (folder / "texts.po").string(), &status);
        EXPECT_EQ(status, 0) << check;
    }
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
    off.GetParent().SetBool(XmlId::ActionPartDisabled, true, 0);
    const TQelObjRef second = Say(hall, XmlId::SceneActions, 23, hero, u"Yes", u"Ja", u"b");
    const TQelObjRef third = Say(hall, XmlId::SceneActions, 23, hero, u"Yes", u"Ja", u"c");
    TextExporterPO exporter;
    Export(exporter, "texts.po", true, false);
    const std::string po = ReadBytes(folder / "texts.po");
    const std::string group = "#: id:" + std::to_string(second.GetId().id) + "," + std::to_string(third.GetId().id) + "\n";
    EXPECT_NE(po.find(group), std::string::npos) << po;
    EXPECT_EQ(po.find("id:" + std::to_string(off.GetId().id)), std::string::npos);
    EXPECT_EQ(po.find("id:" + std::to_string(third.GetId().id) + ","), std::string::npos);
    // The msgctxt line alone ends with CR LF.
    EXPECT_NE(po.find("\"\r\nmsgid \"Yes\"\nmsgstr \"Ja\"\n\n"), std::string::npos);
}

TEST_F(TextExportTest, HtmlPagesPassXmllint) {
    SetEntries(look, u"<p500ms>A & B \"q\" <x> <p500x>", u"");
    hero.SetName(TUtf8String(u"He<r>o & \"co\""));
    TextExporterHtml exporter;
    Export(exporter, "texts.html", false, false);
    const std::vector<std::string> expected = {"index.html", "texts.html", "texts_character_He_r_o & _co_.html",
                                               "texts_current_character.html", "texts_narrator.html",
                                               "texts_objects.html"};
    ASSERT_EQ(Files(), expected);
    for (const std::string& name : expected) {
        const std::string out = RunTool("xmllint --html --noout '" + (folder / name).string() + "'");
        EXPECT_EQ(out, "") << name;
    }
    const std::string page = ReadBytes(folder / "texts_character_He_r_o & _co_.html");
    EXPECT_NE(page.find("<td>&lt;p500ms&gt;A &amp; B &quot;q&quot; &lt;x&gt; &lt;p500x&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find(" - &quot;He&lt;r&gt;o &amp; &quot;co&quot;&quot;</h2>"), std::string::npos);
}

TEST(TextTagCheck, PauseAndValueTags) {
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
    part.StoreLink(XmlId::DialogPartNextDialog, dialog, false, false);
    TextExporterRtf perDialog;
    EXPECT_EQ(perDialog.Export(game, PathOf("script.rtf"), english, TQelObjRef(), TQelObjRef(), TextExportMode::All,
                               false, false),
              2);
    const std::string rtf = ReadBytes(folder / "Hero_Talk.rtf");
    EXPECT_NE(rtf.find("Caf\\u233? \\u-30050? \\{x\\} \\\\ \\line next\r\n"), std::string::npos) << rtf;
    int status = -1;
    const std::string text = RunTool("unrtf --text '" + (folder / "Hero_Talk.rtf").string() + "'", &status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("Caf"), std::string::npos) << text;
    EXPECT_NE(text.find("\nnext"), std::string::npos) << text;
    EXPECT_NE(text.find("Hero - Talk"), std::string::npos) << text;

    TextExporterRtf perCharacter;
    EXPECT_GT(perCharacter.Export(game, PathOf("script.rtf"), english, hero, TQelObjRef(), TextExportMode::All, true,
                                  false),
              0);
    EXPECT_EQ(RunTool("unrtf --text '" + (folder / "Hero.rtf").string() + "' >/dev/null; echo $?"), "0\n");
    EXPECT_NE(RunTool("unrtf --text '" + (folder / "Hero.rtf").string() + "'").find("Hero looks"), std::string::npos);
}

TEST(RtfEscaping, HeadingSizesStayAboveZero) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 34}, {1, 30}, {2, 28}, {3, 26}, {15, 2}, {16, 1}, {40, 1}};
    for (const auto& [depth, size] : cases)
        EXPECT_EQ(RtfHeadingFontSize(depth), size) << depth;
}

TEST(RtfEscaping, CodeUnitsLinesAndTags) {
    EXPECT_EQ(EscapeRtf(u"\u00e9\u8a9e\n{\\}\r"), wxString(u"\\u233?\\u-30050?\\line \\{\\\\\\}\r"));
    EXPECT_EQ(StripTextTags(u"<b>bold</b><br/>x < y <#ff0000>red"), wxString(u"bold\nx < y red"));
}

} // namespace
