// The Orvex language service in a script editor: colours from the compiler's front end, syntax
// and check markers, occurrences, block mode, the diagnostics callback, texts that cannot be
// read, and the compiled form stored in a block container.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "OrvexServiceTestSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/services/OrvexLangInterface.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/LogRecorder.h"

namespace {

using OrvexLangInterfaceStrings = std::vector<std::string>;

// The number in each case picks the n-th token with that text, counted from 0, so one word can be
// checked in two roles: the first "Item" is the name being declared and the second the type of
// Run's parameter, and their colours differ.
TEST_F(OrvexServiceTest, ColoursTokensByWhatTheFrontEndFound) {
    LoadOrvex("class Item { int count; }\n"
              "sealed class Main {\n"
              "  virtual int Run(Item item) { int local = 2; // note\n"
              "    string s = \"text\"; return local + item.count + 0x1F; }\n"
              "}\n");
    const struct {
        const char* text;
        int n;
        const char* color;
    } cases[] = {
        {"class", 0, "keyword"},     {"Item", 0, "foreground"},    {"int", 0, "keyword"},
        {"sealed", 0, "foreground"}, {"virtual", 0, "foreground"}, {"Item", 1, "field"},
        {"local", 1, "knownglobal"}, {"2", 0, "knownglobal"},      {"// note", 0, "comment"},
        {"string", 0, "keyword"},    {"return", 0, "keyword"},     {"+", 0, "foreground"},
        {"0x1F", 0, "knownglobal"},  {"{", 0, "foreground"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrvexColorAt(c.text, c.n), c.color) << c.text << " " << c.n;
    // The token of a string literal holds its quotes too, so it is found by a part of its text.
    // Its index serves for the spans as well, because the editor holds one span for each token in
    // the same order.
    EXPECT_EQ(ColorName(editor
                            ->spans[size_t(std::find_if(orvex->GetTokens().begin(), orvex->GetTokens().end(),
                                                        [](const auto& token) {
                                                            return token->getText().find("text") !=
                                                                   std::string::npos;
                                                        }) -
                                           orvex->GetTokens().begin())]
                            .color),
              "string");
    // The message after << is evaluated only when the check fails, so Markers()[0] never indexes
    // an empty list here.
    EXPECT_TRUE(editor->markers.empty()) << Markers()[0];
}

TEST_F(OrvexServiceTest, AnEmptyTextHasNothing) {
    LoadOrvex("");
    EXPECT_TRUE(editor->spans.empty());
    EXPECT_TRUE(editor->markers.empty());
    // Without tokens there is no index to give, and TokenAt answers -1; test for that before using
    // the result with GetTokens().
    EXPECT_EQ(orvex->TokenAt(0), -1);
}

TEST_F(OrvexServiceTest, SyntaxErrorsWarnAndLeaveTheStoredFormAlone) {
    // Attached by hand because the container has to be set before the first analysis; LoadOrvex
    // alone would attach and analyse in one go.
    AttachOrvex();
    orvex->SetScriptObject(container.Get());
    // A value to recognise, not a real unit: if it is still there after a load, nothing was
    // written.
    container.SetString(XmlId::BlockContainerCode, wxString(u"#old"), 1);
    LoadOrvex("class Main { int x }");
    const size_t brace = editor->GetText().rfind('}');
    // The missing semicolon is noticed only at the token after it, so the marker covers the
    // closing brace: byte 19 up to, but not including, byte 20.
    ASSERT_EQ(editor->markers.size(), 1u);
    EXPECT_EQ(ColorName(editor->markers[0].color), "warning");
    EXPECT_EQ(editor->markers[0].start, brace);
    EXPECT_EQ(editor->markers[0].end, brace + 1);
    EXPECT_EQ(Code(), "#old");

    // A syntax error at the end of the text marks the last token.
    LoadOrvex("class Main {");
    ASSERT_EQ(editor->markers.size(), 1u);
    EXPECT_EQ(editor->markers[0].start, 11u);
    EXPECT_EQ(editor->markers[0].end, 12u);
}

// The code pane beside a block canvas shows the container's empty source: the unit its blocks
// compiled to stays, until the author writes source of their own.
TEST_F(OrvexServiceTest, AnEmptySourceLeavesTheUnitOfAContainerMadeOfBlocks) {
    // One block in the container is enough to make it count as made of blocks; the test puts no
    // content into it.
    const TQelObjRef block = game.CreateObject(TableId::Blocks, container, XmlId::BlockContainerBlocks, false);
    AttachOrvex();
    orvex->SetScriptObject(container.Get());
    container.SetString(XmlId::BlockContainerCode, wxString(u"#blocks"), 1);
    // White space alone counts as empty source, just like no text at all.
    for (const char* blank : {"", "  \n\t"}) {
        LoadOrvex(blank);
        EXPECT_EQ(Code(), "#blocks") << '"' << blank << '"';
    }
    LoadOrvex("class Main { }");
    // The block is still there at this point, so it is the written source that replaces the unit,
    // not the loss of the blocks.
    EXPECT_NE(Code(), "#blocks");
    // Without blocks an emptied source is compiled like any other.
    game.DeleteObject(block.Get(), false, true);
    // The mark is set again because the load before has replaced it; only then does a change show
    // that the empty text was compiled.
    container.SetString(XmlId::BlockContainerCode, wxString(u"#old"), 1);
    LoadOrvex("");
    EXPECT_NE(Code(), "#old");
}

TEST_F(OrvexServiceTest, CheckErrorsMarkTheirWholeRangeAndReachTheCallback) {
    std::vector<std::string> received;
    AttachOrvex();
    // Set before the first load, since the callback runs as part of the analysis that LoadOrvex
    // sets off.
    orvex->diagnosticsCallback = [&](const std::string& text) { received.push_back(text); };
    LoadOrvex("class Main { static int Run() { return Two(1, 2); } static int Two() { return 1; } }");
    // Searching with the arguments finds the call and not the declaration "Two()". The call starts
    // at byte 39 and is 9 bytes long, so the marker runs from 39 to 48, over name, brackets and
    // arguments together.
    const size_t call = editor->GetText().find("Two(1, 2)");
    EXPECT_EQ(Markers(),
              OrvexLangInterfaceStrings{"error " + std::to_string(call) + "-" + std::to_string(call + 9) +
                                        " parameter count mismatch, expected 0, got 2"});
    // One call for each analysis, with a newline after the message. ASSERT stops the test before
    // received[0] could be read from an empty list.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "parameter count mismatch, expected 0, got 2\n");

    LoadOrvex("class Main { static int Run() { return 1; } }");
    EXPECT_TRUE(editor->markers.empty());
    // An analysis without errors calls back as well, with an empty string, so a receiver can clear
    // what it showed before.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], "");
}

TEST_F(OrvexServiceTest, ErrorsAreLoggedWithTheirLineAndAMarkUnderThem) {
    // The recorder has to exist before the load, because the lines are logged during the analysis.
    LogRecorder log(LOG_INFO);
    LoadOrvex("class Main {\n\tstatic int Run() { return nothing; }\n}");
    const std::vector<std::string> lines = log.Lines();
    // One error gives three lines: the message with its line number counted from 1, the source
    // line as written, and the marks. In the source line "nothing" follows the tab and 26 more
    // characters, so its marks start after 4 + 26 = 30 spaces, one # for each of its 7 letters.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "line 2: Can't resolve nothing:");
    EXPECT_EQ(lines[1], "\tstatic int Run() { return nothing; }");
    // The tab counts four columns.
    EXPECT_EQ(lines[2], std::string(30, ' ') + "#######");
}

TEST_F(OrvexServiceTest, HoverMarksALocalsDeclarationAndUses) {
    LoadOrvex("class Main { static int Run() { int total = 1;\n total = total + 2; return total; } }");
    const std::string& text = editor->GetText();
    // The pattern skips the declaration, which reads "total = 1", and finds the assignment on the
    // second line. Hovering one byte further in shows that any place inside the word will do, not
    // just its start.
    const int32_t use = int32_t(text.find("total = total"));
    EXPECT_EQ(orvex->GetNameAt(use + 1), "total");
    const OrvexLangInterfaceStrings marks = ScopeMarks();
    // One mark for the declaration, which spans type, name and initial value, and three for the
    // uses: the assigned name, the operand and the returned name.
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0], "int total = 1");
    EXPECT_EQ(OrvexLangInterfaceStrings(marks.begin() + 1, marks.end()),
              (OrvexLangInterfaceStrings{"total", "total", "total"}));

    // White space between two statements clears the marks.
    EXPECT_EQ(orvex->GetNameAt(int32_t(text.find('\n'))), "");
    EXPECT_TRUE(ScopeMarks().empty());
}

TEST_F(OrvexServiceTest, BlockModeMakesTheNumberedActionPartFunction) {
    for (const bool returnsValue : {false, true}) {
        // The old service goes before the next one is made for the same editor, and the pointer is
        // cleared with it, since it would otherwise point to a destroyed object.
        editor->languageService.reset();
        orvex = nullptr;
        AttachOrvex(true, 3, returnsValue);
        LoadOrvex(returnsValue ? "int a = 1; return a > 0;" : "int a = 1; a = a + 1;");
        EXPECT_TRUE(editor->markers.empty()) << Markers()[0];
        const ClassDef* parts = nullptr;
        // The class is looked up by name among all classes of the analysis, and the list may hold
        // null entries, so each is tested before its symbol is read.
        for (const auto& cls : orvex->GetClasses())
            if (cls && std::string(GetSymbolName(cls->symbol)) == "__ActionPartsOQ") parts = cls.get();
        ASSERT_NE(parts, nullptr);
        ASSERT_EQ(parts->methods.size(), 1u);
        // The number given to AttachOrvex ends up in the function's name, 3 giving "__ap3", and
        // returnsValue chooses between Bool and Void as its return type.
        EXPECT_STREQ(GetSymbolName(parts->methods[0]->symbol), "__ap3");
        EXPECT_TRUE(parts->methods[0]->isStatic);
        EXPECT_EQ(parts->methods[0]->returnType.kind, returnsValue ? TypeKind::Bool : TypeKind::Void);
        EXPECT_EQ(OrvexColorAt("a", 1), "knownglobal");
    }
}

TEST_F(OrvexServiceTest, PositionsAreByteOffsetsAfterMultiByteAndMalformedText) {
    // The first text has one character of two bytes in its string, the second two bytes that are
    // not valid UTF-8. In both, the first "n" is at byte 31; counting the two-byte character as
    // one would give 30.
    for (const std::string text : {"class M { string s = \"\xc3\xa4\"; int n; }\nclass N { int n; }",
                                   "class M { string s = \"\xff\xfe\"; int n; }\nclass N { int n; }"}) {
        LoadOrvex(text);
        // Two places are probed, one on the line of the odd bytes and one on the next line, so a
        // shift that only starts after a line break is found too.
        for (size_t at : {text.find(" n;") + 1, text.rfind(" n;") + 1}) {
            const int32_t token = orvex->TokenAt(int32_t(at));
            ASSERT_GE(token, 0);
            EXPECT_EQ(orvex->GetTokens()[size_t(token)]->getText(), "n");
            EXPECT_EQ(editor->spans[size_t(token)].start, at);
            EXPECT_EQ(editor->spans[size_t(token)].end, at + 1);
        }
    }
}

TEST_F(OrvexServiceTest, DeepNestingIsRefusedWithOneMarker) {
    // The brackets are never closed either, yet the refusal leaves a single marker and not one for
    // each open bracket.
    LoadOrvex("class M { static int Run() { return " + std::string(3000, '(') + "1; } }");
    ASSERT_EQ(editor->markers.size(), 1u);
    EXPECT_EQ(editor->markers[0].message, "nesting too deep");
    // A long sum opens no brackets, but each further "+ 1" takes the sum before it as its left
    // operand, so 3000 of them count as deep nesting as well.
    LoadOrvex("class M { static int Run() { return 1" + [] {
        std::string sum;
        for (int i = 0; i < 3000; i++)
            sum += " + 1";
        return sum;
    }() + "; } }");
    ASSERT_EQ(editor->markers.size(), 1u);
    EXPECT_EQ(editor->markers[0].message, "nesting too deep");
}

TEST_F(OrvexServiceTest, EnterIndentsAndAClosingBraceTakesBackOneStep) {
    // Key 13 is Enter, which adds spaces even below a line indented by a tab: 4 inside two open
    // braces, 2 inside one. A closing brace typed after nothing but spaces removes two of them, so
    // 4 become 2, while a tab stays as it is.
    const struct {
        const char* text;
        uint32_t typed;
        const char* result;
    } cases[] = {
        {"class M {\n  {", 13, "class M {\n  {\n    "},
        {"class M {\n\tint x;", 13, "class M {\n\tint x;\n  "},
        {"class M {\n  int x;", 13, "class M {\n  int x;\n  "},
        {"class M {\n    ", '}', "class M {\n  }"},
        {"class M {\n\t", '}', "class M {\n\t}"},
        {"  ", '}', "  }"}, // the first line keeps its spaces
    };
    for (const auto& c : cases) {
        LoadOrvex(c.text);
        // The keys act at the caret, and every expected result assumes that it stands at the end
        // of the text.
        PutCaret(editor->GetText().size());
        TypeUnit(*editor, c.typed);
        EXPECT_EQ(editor->GetText(), c.result) << c.text;
        EXPECT_EQ(editor->carets[0].position, editor->GetText().size()) << c.text;
    }
}

// The header and the token table of a stored form as "ff 6 . count", read by python3's own
// Base64 and zlib, apart from our reader.
std::string DecodedWithPython(const std::string& stored) {
    char path[] = "/tmp/orvexformXXXXXX";
    // mkstemp only reserves a unique name; the text is written through a stream that is closed at
    // the end of its statement, so it is complete before python3 opens the file.
    const int fd = mkstemp(path);
    if (fd < 0) return "no file";
    close(fd);
    std::ofstream(path) << stored;
    // The stored form is '#' and then Base64 of a 4-byte little-endian length and a zlib stream
    // that unpacks to that many bytes. Of the unpacked data the script prints byte 0 in hex, the
    // number at 1, the character at 5 and the number at 6. A failed assert skips the print, so the
    // comparison in the test fails.
    const std::string command =
        std::string("python3 -c \"import base64,struct,sys,zlib\n"
                    "t=open(sys.argv[1]).read()\nassert t[0]=='#'\nb=base64.b64decode(t[1:])\n"
                    "n=struct.unpack('<I',b[:4])[0]\nd=zlib.decompress(b[4:])\nassert len(d)==n\n"
                    "print('%x %d %s "
                    "%d'%(d[0],struct.unpack('<I',d[1:5])[0],chr(d[5]),struct.unpack('<I',d[6:10])[0]))\" ") +
        path;
    const std::string out = CommandOutput(command);
    std::remove(path);
    return out;
}

TEST_F(OrvexServiceTest, AnErrorFreeScriptIsStoredInTheFormThePlayerLoads) {
    AttachOrvex();
    orvex->SetScriptObject(container.Get());
    LoadOrvex("enum Tint { Red, Green }\nclass Main { static int Run() { return 4; } }");
    ASSERT_TRUE(editor->markers.empty()) << Markers()[0];
    const std::string stored = Code();
    ASSERT_EQ(stored.substr(0, 1), "#");
    // The last number is the length of the token table, which has to match the tokens that the
    // service itself holds.
    EXPECT_EQ(DecodedWithPython(stored), "ff 6 . " + std::to_string(orvex->GetTokens().size()) + "\n");

    std::string packed, error;
    // The same text now goes through our own reader in two steps, first unpacking the text and
    // then reading the unit from the packed bytes.
    ASSERT_TRUE(DecodePrecompiledText(stored, packed));
    CompileResult loaded;
    ASSERT_TRUE(ReadPrecompiledUnit(packed, loaded, error)) << error;
    ASSERT_EQ(loaded.classes.size(), 1u);
    EXPECT_STREQ(GetSymbolName(loaded.classes[0]->symbol), "Main");
    ASSERT_EQ(loaded.enums.size(), 1u);
    ASSERT_EQ(loaded.tokenStreams.size(), 1u);

    // A check error keeps the stored form.
    LoadOrvex("class Main { static int Run() { return nothing; } }");
    EXPECT_FALSE(editor->markers.empty());
    EXPECT_EQ(Code(), stored);
}

// The container's own source shown in the pane is what its stored unit was made from (by the
// unit tool, say): showing it, or laying it out again, keeps that unit; an edit, and the undo
// that brings the shown text back, store the unit of the new text.
TEST_F(OrvexServiceTest, ShowingTheStoredTextKeepsItsUnitUntilTheTextChanges) {
    const std::string source = "class Main { static int Run() { return 4; } }";
    AttachOrvex();
    orvex->SetScriptObject(container.Get());
    container.SetString(XmlId::BlockContainerCode, wxString(u"#made elsewhere"), 1);
    // Has to come before the load: the announced text is compared when the analysis wants to store
    // its unit.
    orvex->ShowingStoredText(source);
    LoadOrvex(source);
    // The text has no errors, so it is the announcement and not a failed check that keeps the
    // unit.
    ASSERT_TRUE(editor->markers.empty()) << Markers()[0];
    EXPECT_EQ(Code(), "#made elsewhere");
    editor->Layout();
    EXPECT_EQ(Code(), "#made elsewhere");

    LoadOrvex("class Main { static int Run() { return 5; } }");
    const std::string edited = Code();
    EXPECT_NE(edited, "#made elsewhere");
    orvex->ShowingStoredText(source); // the object's text shown once more, its unit already known
    LoadOrvex(source);
    // The source is back, but its unit is compiled now: the first mark was overwritten by the edit
    // and does not return.
    EXPECT_NE(Code(), edited);
    EXPECT_NE(Code(), "#made elsewhere");

    // Another object is another stored unit.
    const TQelObjRef other =
        game.CreateObject(TableId::BlockContainers, game.GetGameObject(), XmlId::GameBlockContainers, false);
    other.SetString(XmlId::BlockContainerCode, wxString(u"#other"), 1);
    // The text in the editor stays the same from here on; only the object changes, and the
    // announcement has to hold for the new one.
    orvex->SetScriptObject(other.Get());
    orvex->ShowingStoredText(source);
    editor->Layout();
    EXPECT_EQ(WxStringToUtf8(other.GetString(XmlId::BlockContainerCode)), "#other");
}

TEST_F(OrvexServiceTest, BlockModeStoresTheBlockButNotItsClass) {
    AttachOrvex(true, 1, true);
    orvex->SetScriptObject(container.Get());
    LoadOrvex("int a = 2; return a > 1;");
    ASSERT_TRUE(editor->markers.empty()) << Markers()[0];
    std::string packed, error;
    ASSERT_TRUE(DecodePrecompiledText(Code(), packed));
    CompileResult loaded;
    ASSERT_TRUE(ReadPrecompiledUnit(packed, loaded, error)) << error;
    // The class that block mode wraps around the body is there during the analysis but is left out
    // of the stored unit, which carries the body in its block member instead.
    EXPECT_TRUE(loaded.classes.empty());
    EXPECT_NE(loaded.block, nullptr);
}

TEST_F(OrvexServiceTest, AServiceThatMustNotWriteNeverWrites) {
    AttachOrvex();
    orvex->writeCompiledForm = false;
    orvex->SetScriptObject(container.Get());
    LoadOrvex("class Main { static int Run() { return 4; } }");
    // The text has no errors and a container is set, so the switch alone is what keeps the stored
    // form empty.
    EXPECT_TRUE(editor->markers.empty());
    EXPECT_EQ(Code(), "");
}

} // namespace
