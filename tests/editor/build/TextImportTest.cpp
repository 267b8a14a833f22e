// Text import: files of the export read back after outside tools rewrote them, the PO and CSV
// readers' refusals, hostile texts, and the import as one step of the undo history.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/build/PoEscaping.h"
#include "editor/build/TextExporterCSV.h"
#include "editor/build/TextExporterPO.h"
#include "editor/build/TextImport.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "platform/EventHandler.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/build/TextTransferFixture.h"

namespace fs = std::filesystem;
using namespace texttransfer;

namespace {

class TextImportTest : public ::testing::Test, public TextGame {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qel_text_import_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Hostile texts, in both languages.
        SetEntries(look, u"Say \"hi\"; \\n back\\ ]] %n , : 'x'", u"Sag \"hallo\" \\ ]] %n, : ;");
        SetEntries(comment, u"Line one\nline two\ttab", u"Zeile eins\nzwei\r\nCR");
        game.SetModified(false);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }
    wxString EnginePath(const std::string& name) const { return FromOsPath(PathOf(name)); }
    TextImportOptions Translated() const { return {false, false, true, true}; }
    int32_t Import(const std::string& name, const TextImportOptions& options) {
        return ImportTexts(game, EnginePath(name), options);
    }
    void ExportPo(const std::string& name) {
        TextExporterPO exporter;
        exporter.Export(game, EnginePath(name), english, german, true, false, TextExportMode::All, u';');
    }
    // Every text's German entry emptied, so that an import has something to bring back.
    void ForgetTranslations() {
        for (const TQelObjRef* text : {&doorName, &look, &comment, &answer})
            TTextRef(*text).GetOrAddLanguageEntry(german.GetId().id).text = TUtf8String();
        game.SetModified(false);
    }

    fs::path folder;
};

TEST_F(TextImportTest, PoComesBackAfterMsgcatRewrapsIt) {
    const std::vector<TTextList> before = AllEntries();
    ExportPo("texts.po");
    int status = -1;
    RunTool("msgcat -w 20 -o " + PathOf("wrapped.po") + " " + PathOf("texts.po"), &status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(ReadBytes(folder / "wrapped.po"), ReadBytes(folder / "texts.po"));
    ForgetTranslations();
    EXPECT_GT(Import("wrapped.po", Translated()), 0);
    EXPECT_EQ(AllEntries(), before);
    EXPECT_TRUE(game.IsModified());
}

TEST_F(TextImportTest, CsvComesBackAfterPythonRewritesItWithEachSeparator) {
    // The CSV carries line breaks as "<br/>" and drops carriage returns.
    SetEntries(comment, u"Line one", u"Zeile eins");
    const std::vector<TTextList> before = AllEntries();
    for (char separator : {';', ',', ':'}) {
        TextExporterCSV exporter;
        exporter.Export(game, EnginePath("texts.csv"), english, german, true, false, TextExportMode::All,
                        char16_t(separator));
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
        EXPECT_EQ(Import("texts.csv", {true, true, true, true}), 8) << separator;
        EXPECT_EQ(AllEntries(), before) << separator << ReadBytes(folder / "texts.csv");
    }
}

TEST_F(TextImportTest, PoEntriesAtTheEndInvalidValuesAndGroups) {
    const std::string header = "msgid \"\"\nmsgstr \"\"\n\n# translation language: German, id:" +
                               std::to_string(german.GetId().id) + "\n\n";
    const std::string ids = std::to_string(doorName.GetId().id) + "," + std::to_string(answer.GetId().id);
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
    const std::string csvHeader = "\"Id (original language:" + std::to_string(english.GetId().id) +
                                  ", translation language:%d)\";\"Translated text (x)\";\n" +
                                  std::to_string(look.GetId().id) + ";\"changed\";\n";
    const auto csvWith = [&](const std::string& translation) {
        std::string bytes = csvHeader;
        bytes.replace(bytes.find("%d"), 2, translation);
        return bytes;
    };
    const Case cases[] = {
        {"unknown.po", "# translation language: Klingon, id:999\n" + entry, Translated()},
        {"noid.po", "# translation language: German\n" + entry, Translated()},
        {"unknown.csv", csvWith("999"), Translated()},
        {"huge.csv", csvWith("99999999999999999999"), Translated()},
        {"noheader.csv", "\"\"\n", Translated()},
        {"texts.txt", "x", Translated()},
        {"missing.po", "", Translated()},
    };
    for (const Case& c : cases) {
        if (c.bytes.size()) WriteBytes(folder / c.name, c.bytes);
        EXPECT_EQ(Import(c.name, c.options), -1) << c.name;
    }
    EXPECT_NE(Entry(look, german), "changed");
    EXPECT_FALSE(game.IsModified());
    // A renamed language is still the same language.
    WriteBytes(folder / "renamed.po", "# translation language: Deutsch, id:" + std::to_string(german.GetId().id) + entry);
    EXPECT_EQ(Import("renamed.po", Translated()), 1);
    EXPECT_EQ(Entry(look, german), "changed");
    // The CSV with a language the game has.
    WriteBytes(folder / "known.csv", csvWith(std::to_string(german.GetId().id)));
    SetEntries(look, u"x", u"y");
    EXPECT_EQ(Import("known.csv", Translated()), 1);
    EXPECT_EQ(Entry(look, german), "changed");
}

TEST_F(TextImportTest, AnImportIsOneStepOfTheUndoHistory) {
    InitCommandSystem(&game, u"", u"");
    const std::vector<TTextList> before = AllEntries();
    WriteBytes(folder / "t.po", "# translation language: German, id:" + std::to_string(german.GetId().id) +
                                    "\n\n#: id:" + std::to_string(look.GetId().id) + "\nmsgstr \"one\"\n\n#: id:" +
                                    std::to_string(answer.GetId().id) + "\nmsgstr \"two\"\n");
    TCommandQueue* queue = GetCommandQueue();
    ASSERT_NE(queue, nullptr);
    const int32_t steps = queue->Count();
    EXPECT_EQ(Import("t.po", Translated()), 2);
    const std::vector<TTextList> after = AllEntries();
    EXPECT_EQ(queue->Count(), steps + 1);
    EXPECT_TRUE(game.IsModified());
    ASSERT_TRUE(queue->Undo());
    EXPECT_EQ(AllEntries(), before);
    ASSERT_TRUE(queue->Redo());
    EXPECT_EQ(AllEntries(), after);
    // Importing the same again changes nothing and adds no step.
    EXPECT_EQ(Import("t.po", Translated()), 2);
    EXPECT_EQ(queue->Count(), steps + 1);
    ShutdownCommandSystem();
}

// The texts' lists and pages redraw what the import, its undo and its redo wrote: each
// changed text is announced to the listeners of the Texts table, as a typed edit is.
TEST_F(TextImportTest, AnImportItsUndoAndItsRedoAnnounceTheChangedTexts) {
    struct Heard : EventHandler {
        bool HandleEvent(Event* event) override {
            const auto* change = static_cast<QelLinkEvent*>(event);
            if (change->kind == ON_CHANGEFIELD && change->field == XmlId::TextTextLanguages)
                texts.push_back(change->GetObject().GetId().id);
            return true;
        }
        std::vector<int32_t> texts;
    } heard;
    InitCommandSystem(&game, u"", u"");
    auto* link = new TQelLink(TableId::Texts);
    link->receivers[ON_CHANGEFIELD] = &heard;
    link->SetActive(true);
    WriteBytes(folder / "t.po", "# translation language: German, id:" + std::to_string(german.GetId().id) +
                                    "\n\n#: id:" + std::to_string(look.GetId().id) + "\nmsgstr \"one\"\n");
    const std::vector<int32_t> look1 = {look.GetId().id};
    EXPECT_EQ(Import("t.po", Translated()), 1);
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
    const wxString texts[] = {u"plain", u"\"q\" \\ \n \r \t", u"\x01\x1f\x7f ]] %n", u"\\x41 \\q", u"\u00e9\u8a9e"};
    for (const wxString& text : texts)
        EXPECT_EQ(UnescapePoString(EscapePoString(text)), text) << text.ToUtf8();
    EXPECT_EQ(UnescapePoString(u"a\\101\\x42\\0c\\z"), wxString(u"aABc\\z"));
    EXPECT_EQ(EscapePoString(wxString(u"a") + char16_t(0) + u"b"), wxString(u"ab"));
}

TEST(CsvFieldTest, UnquoteCollapsesDoubledQuotes) {
    EXPECT_EQ(UnquoteCsvField(u"a\"\"b<br/>", u'"'), wxString(u"a\"b<br/>"));
    EXPECT_EQ(UnquoteCsvField(u"it''s", u'\''), wxString(u"it's"));
}

} // namespace
