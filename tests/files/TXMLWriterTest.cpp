// The XML project writer: the exact text of every operation, checked against golden text and
// by xmllint as well-formed XML.
#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

#include "files/TXMLFileWriter.h"
#include "files/TXMLStringWriter.h"
#include "files/XmlNameTable.h"
#include "tests/files/FilesTestSupport.h"

namespace {

// Drives the XML writer call by call and compares the complete output with golden text. A start
// tag stays open from BeginElement to EndStartTag, and attributes can only be written in between;
// OpenElement opens and finishes the tag at once. Ids are turned into names through a table the
// fixture fills beforehand. Finish comes last and reports whether the output succeeded; the text
// is read after it. TXMLStringWriter keeps the result in memory, TXMLFileWriter writes it to disk.
std::string XMLWriterText(const TXMLStringWriter& writer) {
    const TMemoryBuffer& buffer = writer.GetOutputBuffer();
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// Lines end in CR and LF, and every golden text starts with this declaration, even when no element
// was written.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// Element ids taken from the base names, so the test needs no schema.
constexpr int32_t kRoot = 40;  // Structures
constexpr int32_t kChild = 41; // Structure
constexpr int32_t kField = 43; // Field

// The skip leaves just this helper but marks the whole test as skipped. Callers therefore compare
// the golden text first and call this last.
void ExpectWellFormed(const std::string& text) {
    if (!HaveTool("xmllint")) GTEST_SKIP() << "xmllint is not installed";
    ScratchDir dir;
    WriteWholeFile(dir.File("out.xml"), text);
    EXPECT_EQ(std::system(("xmllint --noout " + dir.File("out.xml")).c_str()), 0) << text;
}

// The quotes in the name and the ampersand in the path need escaping, and the negative x checks
// the sign.
TSprite MakeSprite() {
    TSprite sprite;
    sprite.SetName("walk \"1\"");
    sprite.SetPath("pics/a&b.png");
    sprite.SetPause(120);
    sprite.SetPosition(wxPoint(-3, 4));
    return sprite;
}

} // namespace

class TXMLWriterTest : public ::testing::Test {
protected:
    // Without the registered names the ids used in the tests could not be turned into element and
    // attribute names.
    void SetUp() override { RegisterBaseXMLNames(); }
};

TEST_F(TXMLWriterTest, FinishedWithoutOperationsIsTheHeader) {
    TXMLStringWriter writer;
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(XMLWriterText(writer), kHeader);
}

TEST_F(TXMLWriterTest, AttributesAndIndentation) {
    TXMLStringWriter writer;
    writer.BeginElement(kRoot);
    // INT_MIN has no positive counterpart in int, so a conversion that simply negates the value
    // would go wrong here.
    writer.WriteIntAttribute(13, INT_MIN);
    writer.WriteIntAttribute(14, -5);
    writer.WriteIntAttribute(17, 0);
    // Passing true leaves the element open for children, which are indented one tab deeper until
    // EndElement.
    writer.EndStartTag(true);
    writer.BeginElement(kChild);
    writer.WriteFloatAttribute(34, 0.1f);
    writer.WriteFloatAttribute(1, -1.5f);
    // Floats are written with six decimals. 0.0078125 lies exactly between two such values and
    // comes out as 0.007812.
    writer.WriteFloatAttribute(2, 0.0078125f);
    writer.WriteBoolAttribute(44, true);
    writer.WriteBoolAttribute(10, false);
    // Tab, CR and LF are written as numeric references because an XML parser would otherwise turn
    // them into spaces inside an attribute. The apostrophe stays as it is, since values stand in
    // double quotes, and UTF-8 bytes pass through unchanged.
    writer.WriteStringAttribute(12, TUtf8String("\"&<>' \t\r\n\xC3\xA4"));
    // A string without text still writes its attribute, with nothing between the quotes.
    writer.WriteStringAttribute(26, TUtf8String());
    writer.EndStartTag(true);
    writer.OpenElement(kField);
    writer.BeginElement(kChild);
    // Passing false ends the element on the spot as an empty tag, so no EndElement follows for it.
    writer.EndStartTag(false);
    writer.EndElement(kField);
    writer.EndElement(kChild);
    writer.EndElement(kRoot);
    ASSERT_TRUE(writer.Finish());
    const std::string expected = kHeader +
                                 "<Structures id=\"-2147483648\" order=\"-5\" version=\"0\">\r\n"
                                 "\t<Structure float=\"0.100000\" x=\"-1.500000\" y=\"0.007812\" value=\"T\" "
                                 "transparent=\"F\" name=\"&quot;&amp;&lt;&gt;' &#9;&#13;&#10;\xC3\xA4\" text=\"\">\r\n"
                                 "\t\t<Field>\r\n"
                                 "\t\t\t<Structure/>\r\n"
                                 "\t\t</Field>\r\n"
                                 "\t</Structure>\r\n"
                                 "</Structures>\r\n";
    EXPECT_EQ(XMLWriterText(writer), expected);
    ExpectWellFormed(XMLWriterText(writer));
}

TEST_F(TXMLWriterTest, CompositeValues) {
    TXMLStringWriter writer;
    writer.OpenElement(kRoot);
    // The arguments are left, top, width and height, but the output names inclusive edges: right
    // is 10 + 1 - 1 = 10 and bottom 20 + 1 - 1 = 20.
    writer.WriteRect(22, TRect(10, 20, 1, 1));
    // A width of 0 puts right one below left, 10 + 0 - 1 = 9, while a height of 3 gives bottom 22.
    writer.WriteRect(22, TRect(10, 20, 0, 3));
    writer.WritePoint(24, wxPoint(7, -8));
    // Name, pause and path become attributes, while the position is a nested element. The
    // Transparency value is not set by MakeSprite and comes from the sprite's own defaults.
    writer.WriteSprite(29, MakeSprite());
    writer.EndElement(kRoot);
    ASSERT_TRUE(writer.Finish());
    const std::string expected =
        kHeader + "<Structures>\r\n"
                  "\t<rect top=\"20\" left=\"10\" bottom=\"20\" right=\"10\"/>\r\n"
                  "\t<rect top=\"20\" left=\"10\" bottom=\"22\" right=\"9\"/>\r\n"
                  "\t<point x=\"7\" y=\"-8\"/>\r\n"
                  "\t<sprite name=\"walk &quot;1&quot;\" pause=\"120\" path=\"pics/a&amp;b.png\" "
                  "Transparency=\"2\">\r\n"
                  "\t\t<position x=\"-3\" y=\"4\"/>\r\n"
                  "\t</sprite>\r\n"
                  "</Structures>\r\n";
    EXPECT_EQ(XMLWriterText(writer), expected);
    ExpectWellFormed(XMLWriterText(writer));
}

TEST_F(TXMLWriterTest, ListForms) {
    TXMLStringWriter writer;
    writer.OpenElement(kRoot);
    // These three empty lists do not behave alike: together they leave a single empty Field pair
    // in the output.
    writer.WriteBoolList(kField, {});
    writer.WriteTextList(kField, {});
    writer.WriteIntList(kField, {});
    writer.WriteBoolList(kField, {true, false});
    TextValue text;
    text.text = "Hi & bye";
    // The language is written as the int attribute; the path attribute appears too, although it
    // was not set here.
    text.language = 3;
    writer.WriteTextList(kField, {text});
    writer.WriteIntList(kField, {1, -2});
    writer.WriteFloatList(kField, {2.25f});
    writer.WritePointList(kField, {wxPoint(1, 2)});
    writer.WriteRectList(kField, {TRect(0, 0, 5, 6)});
    // Strings and paths share the path element, but only the path list changes separators: a/2
    // keeps its slash here, while pics/x.png comes out with a backslash. The sprite's path below
    // also keeps its slash.
    writer.WriteStringList(kField, {TUtf8String("return a/2 > 1")});
    writer.WritePathList(kField, {TUtf8String("pics/x.png")});
    writer.WriteSpriteList(kField, {MakeSprite()});
    writer.EndElement(kRoot);
    ASSERT_TRUE(writer.Finish());
    const std::string expected =
        kHeader + "<Structures>\r\n"
                  "\t<Field>\r\n"
                  "\t</Field>\r\n"
                  "\t<Field>\r\n"
                  "\t\t<value value=\"T\"/>\r\n"
                  "\t\t<value value=\"F\"/>\r\n"
                  "\t</Field>\r\n"
                  "\t<Field>\r\n"
                  "\t\t<text Text=\"Hi &amp; bye\" path=\"\" int=\"3\"/>\r\n"
                  "\t</Field>\r\n"
                  "\t<Field>\r\n"
                  "\t\t<int int=\"1\"/>\r\n"
                  "\t\t<int int=\"-2\"/>\r\n"
                  "\t</Field>\r\n"
                  "\t<Field>\r\n"
                  "\t\t<float float=\"2.250000\"/>\r\n"
                  "\t</Field>\r\n"
                  "\t<Field>\r\n"
                  "\t\t<point x=\"1\" y=\"2\"/>\r\n"
                  "\t</Field>\r\n"
                  "\t<Field>\r\n"
                  "\t\t<rect top=\"0\" left=\"0\" bottom=\"5\" right=\"4\"/>\r\n"
                  "\t</Field>\r\n"
                  "\t<Field>\r\n"
                  "\t\t<path path=\"return a/2 &gt; 1\"/>\r\n"
                  "\t</Field>\r\n"
                  "\t<Field>\r\n"
                  "\t\t<path path=\"pics\\x.png\"/>\r\n"
                  "\t</Field>\r\n"
                  "\t<Field>\r\n"
                  "\t\t<sprite name=\"walk &quot;1&quot;\" pause=\"120\" path=\"pics/a&amp;b.png\" "
                  "Transparency=\"2\">\r\n"
                  "\t\t\t<position x=\"-3\" y=\"4\"/>\r\n"
                  "\t\t</sprite>\r\n"
                  "\t</Field>\r\n"
                  "</Structures>\r\n";
    EXPECT_EQ(XMLWriterText(writer), expected);
    ExpectWellFormed(XMLWriterText(writer));
}

TEST_F(TXMLWriterTest, ByNameOperationsEscapeLikeAttributes) {
    TXMLStringWriter writer;
    writer.BeginElementByName("settings");
    writer.WriteNamedWideAttribute("title", u"a\"b<c>&d");
    // Finishes the open start tag, writes the escaped text and then the closing tag for the id
    // passed. Id 12 gives name whatever element is open, so the caller has to pass the matching
    // id.
    writer.WriteContentAndEndById(12, u"x < y & z");
    writer.BeginElementByName("list");
    // The quotes stand at both ends of the value, where unescaped ones would end the attribute
    // early.
    writer.WriteWideStringAttribute(7, u"\"quoted\"");
    writer.EndStartTag(true);
    writer.EndElementByName("list");
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(XMLWriterText(writer),
              kHeader + "<settings title=\"a&quot;b&lt;c&gt;&amp;d\">x &lt; y &amp; z</name>\r\n"
                        "<list path=\"&quot;quoted&quot;\">\r\n"
                        "</list>\r\n");
}

TEST_F(TXMLWriterTest, DeepLevelsAreClampedToNineTabs) {
    TXMLStringWriter writer;
    // Eleven open elements would put the child behind eleven tabs, but indentation stops at nine.
    for (int i = 0; i < 11; ++i)
        writer.OpenElement(kRoot);
    writer.BeginElement(kChild);
    writer.EndStartTag(false);
    // Finish does not require the elements to be closed; the eleven are still open here.
    ASSERT_TRUE(writer.Finish());
    const std::string text = XMLWriterText(writer);
    // The line break in front ties the nine tabs to the start of the line. The next check makes
    // sure that no line has ten.
    EXPECT_NE(text.find("\n\t\t\t\t\t\t\t\t\t<Structure/>"), std::string::npos);
    EXPECT_EQ(text.find("\t\t\t\t\t\t\t\t\t\t"), std::string::npos);
}

TEST_F(TXMLWriterTest, FileWriterWritesTheTextAndReportsAClosedFile) {
    ScratchDir dir;
    {
        TXMLFileWriter writer(dir.WxFile("a.xml"));
        ASSERT_TRUE(writer.IsOpened());
        writer.OpenElement(kRoot);
        writer.EndElement(kRoot);
        EXPECT_TRUE(writer.Finish());
    }
    EXPECT_EQ(ReadWholeFile(dir.File("a.xml")), kHeader + "<Structures>\r\n</Structures>\r\n");

    // The folder does not exist, so opening fails without an exception. Later writer calls are
    // still allowed, and Finish reports the failure, so checking its result is enough.
    TXMLFileWriter failed(dir.WxFile("missing/folder/a.xml"));
    EXPECT_FALSE(failed.IsOpened());
    failed.OpenElement(kRoot);
    EXPECT_FALSE(failed.Finish());
}

TEST_F(TXMLWriterTest, FileWriterReportsAFullDisk) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // This device can be opened like a normal file but refuses every write for lack of space, so
    // the error can only show up once the text is written out.
    TXMLFileWriter writer(u"/dev/full");
    ASSERT_TRUE(writer.IsOpened());
    writer.OpenElement(kRoot);
    EXPECT_FALSE(writer.Finish());
}

TEST_F(TXMLWriterTest, StringWriterCompressesWhenAsked) {
    TXMLStringWriter writer;
    // With this flag the finished output buffer holds a zlib stream instead of text.
    writer.SetFlags(TFile::kCompressed);
    writer.OpenElement(kRoot);
    writer.EndElement(kRoot);
    ASSERT_TRUE(writer.Finish());
    TMemoryBuffer& buffer = writer.GetOutputBuffer();
    const std::string expected = kHeader + "<Structures>\r\n</Structures>\r\n";
    // Unpacks in place in the writer's own buffer and needs the exact length of the text, which
    // the expected string supplies.
    ASSERT_TRUE(buffer.Deompress(expected.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize()), expected);
}

TEST_F(TXMLWriterTest, FlushingElementStartsWriteLargeFilesInPieces) {
    ScratchDir dir;
    TXMLFileWriter file(dir.WxFile("big.xml"));
    TXMLStringWriter memory;
    // Flags and password are set before the first element, since early pieces leave for the disk
    // long before Finish.
    file.SetFlags(TFile::kEnciphered);
    file.SetPassword(u"pw");
    // Both writers receive the same calls. The one in memory has no flags and so gives the plain
    // text to compare with.
    for (TXMLWriter* writer : {static_cast<TXMLWriter*>(&file), static_cast<TXMLWriter*>(&memory)}) {
        writer->OpenElement(kRoot);
        // A line has 17 characters plus the digits of its number, so 150000 entries make about 3.3
        // million bytes.
        for (int i = 0; i < 150000; ++i) {
            if (writer == &file)
                file.BeginElementByNameFlushing("entry");
            else
                writer->BeginElementByName("entry");
            writer->WriteIntAttribute(13, i);
            writer->EndStartTag(false);
        }
        writer->EndElement(kRoot);
    }
    ASSERT_TRUE(file.Finish());
    ASSERT_TRUE(memory.Finish());
    // Pieces continue one key stream: deciphering the whole file gives the text.
    TMemoryBuffer written;
    const std::string bytes = ReadWholeFile(dir.File("big.xml"));
    written.Append(bytes.data(), bytes.size());
    written.Decrypt(u"pw");
    // Makes sure the text was longer than one flush size; otherwise nothing would have been
    // written in pieces and the comparison below would prove little.
    ASSERT_GT(written.GetSize(), TXMLFileWriter::kFlushSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.GetData()), written.GetSize()),
              XMLWriterText(memory));
}
