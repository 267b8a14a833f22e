// Text files: splitting into lines on read, CR LF on write.
#include "platform/TTextFile.h"

#include <gtest/gtest.h>

#include "tests/platform/TempFolder.h"

namespace {

std::vector<wxString> LinesOf(TTextFile& file) {
    std::vector<wxString> lines;
    for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
        lines.push_back(line);
    return lines;
}

TEST(TextFileTest, SplitsIntoLines) {
    struct Case {
        std::string bytes;
        std::vector<wxString> lines;
    };
    const Case cases[] = {
        {"a\nb\n", {u"a", u"b"}},      // a final LF adds no empty line
        {"a\nb", {u"a", u"b"}},        // a last line without LF counts
        {"a\r\nb\r\n", {u"a", u"b"}},  // CR LF reads as LF
        {"a\rb\r\r\n", {u"a\rb\r"}},   // only one CR at the end goes
        {"a\n\nb", {u"a", u"", u"b"}}, // two LFs: an empty line between
        {"\xC3\xA9t\xC3\xA9\n\xF0\x9F\x98\x80", {u"\u00e9t\u00e9", u"\U0001F600"}},
        {std::string("a\nb\0c\nd", 7), {u"a", u"b"}}, // the text ends at a zero byte
    };
    TempFolder folder;
    for (const Case& c : cases) {
        WriteBytes(folder.Os("t.txt"), c.bytes);
        TTextFile file;
        ASSERT_TRUE(file.Open(folder.Engine("t.txt")));
        EXPECT_EQ(file.GetLineCount(), c.lines.size());
        EXPECT_EQ(LinesOf(file), c.lines);
    }
}

TEST(TextFileTest, EmptyAndMissingFiles) {
    TempFolder folder;
    WriteBytes(folder.Os("empty.txt"), "");
    TTextFile file;
    ASSERT_TRUE(file.Open(folder.Engine("empty.txt")));
    EXPECT_EQ(file.GetLineCount(), 0u);
    EXPECT_EQ(file.GetFirstLine(), u"");
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.GetNextLine(), u"");
    EXPECT_EQ(file.GetLine(5), u"");

    EXPECT_FALSE(file.Open(folder.Engine("missing.txt")));
    file.SetName(folder.Engine("missing.txt"));
    EXPECT_FALSE(file.Exists());
    file.SetName(folder.Engine("empty.txt"));
    EXPECT_TRUE(file.Exists());
}

TEST(TextFileTest, WritesLinesWithCrLf) {
    TempFolder folder;
    TTextFile file;
    ASSERT_TRUE(file.Create(folder.Engine("out.txt")));
    file.AddLine(u"first");
    file.AddLine(u"\u00fcber");
    EXPECT_TRUE(file.Write());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(folder.Os("out.txt")), "first\r\n\xC3\xBC"
                                               "ber\r\n");

    TTextFile reader;
    reader.SetName(folder.Engine("out.txt"));
    ASSERT_TRUE(reader.Open());
    EXPECT_EQ(LinesOf(reader), (std::vector<wxString>{u"first", u"\u00fcber"}));

    EXPECT_FALSE(file.Create(folder.Engine("no/such/folder/x.txt")));
}

} // namespace
