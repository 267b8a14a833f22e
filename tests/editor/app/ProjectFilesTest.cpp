// The main window's project file rules: the recent-file list, numbered copies, the session
// file of expanded tree nodes and the check that keeps stored paths inside the project.
#include <gtest/gtest.h>

#include "editor/app/NumberedCopy.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/app/RecentFiles.h"
#include "editor/app/SessionFile.h"
#include "platform/TIniFile.h"
#include "tests/platform/TempFolder.h"

namespace {

// Reads entries from File0 upwards and stops at the first missing key. The bound of 12 lies above
// the limit of ten, so an eleventh entry left behind by mistake would show up in the result.
std::vector<std::string> RecentList(const TIniFile& settings) {
    std::vector<std::string> list;
    wxString value;
    for (int32_t i = 0; i < 12 && settings.Read(wxString::Format(u"LastOpened/File%d", i), value); ++i)
        list.push_back(value.ToUtf8());
    return list;
}

TEST(RecentFiles, ThePathGoesToTheFrontAndTheListKeepsTen) {
    TempFolder folder;
    TIniFile settings(folder.Engine("settings.ini"));
    // Each path goes to the front, so adding D, C, B, A leaves A first.
    for (const char16_t* path : {u"D", u"C", u"B", u"A"})
        EXPECT_TRUE(AddRecentFile(settings, path));
    EXPECT_EQ(RecentList(settings), (std::vector<std::string>{"A", "B", "C", "D"}));
    // A path already listed is moved, not added again: A, B, C, D becomes C, A, B, D and the
    // length stays four.
    EXPECT_TRUE(AddRecentFile(settings, u"C"));
    EXPECT_EQ(RecentList(settings), (std::vector<std::string>{"C", "A", "B", "D"}));
    // Entry 0 again writes nothing, not even the file.
    const std::string before = ReadBytes(folder.Os("settings.ini"));
    EXPECT_FALSE(AddRecentFile(settings, u"C"));
    EXPECT_EQ(ReadBytes(folder.Os("settings.ini")), before);
    // Paths are compared with case, so "c" is a new entry beside "C" and the list grows to c, C,
    // A, B, D.
    EXPECT_TRUE(AddRecentFile(settings, u"c"));
    EXPECT_EQ(RecentList(settings).size(), 5u);
    // Six more paths on top of five make eleven, so the oldest, D, falls off the end.
    for (const char16_t* path : {u"1", u"2", u"3", u"4", u"5", u"6"})
        AddRecentFile(settings, path);
    const std::vector<std::string> ten = RecentList(settings);
    EXPECT_EQ(ten, (std::vector<std::string>{"6", "5", "4", "3", "2", "1", "c", "C", "A", "B"}));
    // Read back from the file as written.
    EXPECT_EQ(RecentList(TIniFile(folder.Engine("settings.ini"))), ten);
}

// File1 is missing, so the old list is just A. Adding New writes entries 0 and 1 and leaves File2
// alone; with the gap filled, Z can be reached again and the list reads New, A, Z.
TEST(RecentFiles, AGapEndsTheList) {
    TempFolder folder;
    TIniFile settings(folder.Engine("settings.ini"));
    settings.Write(u"LastOpened/File0", u"A");
    settings.Write(u"LastOpened/File2", u"Z");
    AddRecentFile(settings, u"New");
    wxString third;
    settings.Read(u"LastOpened/File2", third);
    EXPECT_EQ(RecentList(settings), (std::vector<std::string>{"New", "A", "Z"}));
    EXPECT_EQ(third.ToUtf8(), "Z");
}

TEST(RecentFiles, AFileListedTwiceIsReadOnce) {
    TempFolder folder;
    TIniFile settings(folder.Engine("settings.ini"));
    // The counter gives the keys File0 to File4. A and B come twice, and the first place of each
    // is the one that counts.
    for (int32_t i = 0; const char16_t* path : {u"/g/A.qed", u"/g/B.qed", u"/g/A.qed", u"/g/B.qed", u"/g/C.qed"})
        settings.Write(wxString::Format(u"LastOpened/File%d", i++), path);
    std::vector<std::string> read;
    for (const wxString& path : ReadRecentFiles(settings))
        read.push_back(ToOsPath(path));
    EXPECT_EQ(read, (std::vector<std::string>{"/g/A.qed", "/g/B.qed", "/g/C.qed"}));
}

// The digits at the end of the name are raised by one and padded to four places, and the extension
// is kept. The first character never counts as part of the number: "2024" splits into "2" and 024,
// giving "2" + "0025", and "7" becomes "7" + "0001". A number that outgrows four places gets
// wider, as 9999 to 10000 shows.
TEST(NumberedCopy, TheNumberCountsOnToTheFirstFreeFile) {
    TempFolder folder;
    const std::string native = folder.Engine().ToUtf8() + "\\";
    struct Case {
        const char* project;
        const char* copy;
    } cases[] = {{"Level.qed", "Level0001.qed"},
                 {"Level0009.qed", "Level0010.qed"},
                 {"Level_2.qed", "Level_0003.qed"},
                 {"2024.qed", "20025.qed"},
                 {"7.qed", "70001.qed"},
                 {"Save9999.qed", "Save10000.qed"},
                 {"Scene12.qeb", "Scene0013.qeb"},
                 {"Game", "Game0001"}};
    for (const Case& c : cases)
        EXPECT_EQ(NextNumberedCopyPath(Utf8ToWxString(native + c.project)).ToUtf8(), native + c.copy)
            << c.project;
    // Existing copies are skipped, never overwritten.
    WriteBytes(folder.Os("Level0010.qed"), "kept");
    WriteBytes(folder.Os("Level0011.qed"), "kept");
    EXPECT_EQ(NextNumberedCopyPath(Utf8ToWxString(native + "Level0009.qed")).ToUtf8(),
              native + "Level0012.qed");
    // An empty project path has no copy name, so the answer is empty too, not "0001".
    EXPECT_TRUE(NextNumberedCopyPath(u"").empty());
}

TEST(NumberedCopy, LongNamesAreCutOnCharacterBoundaries) {
    EXPECT_EQ(NumberedCopyLabelName(u"C:\\games\\Short0001.qed"), "Short0001.qed");
    EXPECT_EQ(NumberedCopyLabelName(u"C:\\games\\AVeryLongGameName0001.qed"), "AVeryLongG...me0001.qed");
    // "é" is two bytes: byte 10 and the 10th byte from the end fall inside one.
    const std::string cut = NumberedCopyLabelName(Utf8ToWxString("\\abcdefghi\xC3\xA9xyzxyzxyz\xC3\xA9"
                                                                 "bcdefghi.q"));
    // The nine letters a to i are followed by a character on bytes 10 and 11; ten bytes would
    // split it, so the front part keeps nine.
    EXPECT_EQ(cut, "abcdefghi...bcdefghi.q");
}

// A record is a key, a count and that many numbers: "4;2;17;25;" is key 4 with 17 and 25, and
// "30;0;" is key 30 with none. The line end is accepted when parsing but not produced by
// SessionText.
TEST(SessionFile, RecordsReadAndWrittenBothWays) {
    ExpandedNodeTable table;
    EXPECT_TRUE(ParseSessionText("4;2;17;25;30;0;\r\n", table));
    EXPECT_EQ(table, (ExpandedNodeTable{{4, {17, 25}}, {30, {}}}));
    EXPECT_EQ(SessionText(table), "4;2;17;25;30;0;");

    // A short count takes the numbers there are; other text is damage.
    ExpandedNodeTable shortCount;
    EXPECT_TRUE(ParseSessionText("4;3;17;", shortCount));
    EXPECT_EQ(shortCount, (ExpandedNodeTable{{4, {17}}}));
    ExpandedNodeTable damaged;
    EXPECT_FALSE(ParseSessionText("4;1;17;x9;", damaged));
    // Records read before the damage stay in the table, so a false answer does not mean an empty
    // table.
    EXPECT_EQ(damaged, (ExpandedNodeTable{{4, {17}}}));
}

TEST(SessionFile, WrittenOnlyWhenThereIsSomethingOrAFileAlready) {
    TempFolder folder;
    const wxString project = folder.Engine("Demo.qed");
    const std::string session = folder.Os("Demo.qed.session");
    // With nothing to store and no file yet, doing nothing counts as success.
    EXPECT_TRUE(WriteSessionFile(project, {}));
    EXPECT_FALSE(std::filesystem::exists(session));
    EXPECT_TRUE(WriteSessionFile(project, {{4, {17}}}));
    EXPECT_EQ(ReadBytes(session), "4;1;17;\r\n");
    // The table starts with an unrelated entry to show that reading replaces the contents and does
    // not merge into them.
    ExpandedNodeTable read{{9, {9}}};
    ReadSessionFile(project, read);
    EXPECT_EQ(read, (ExpandedNodeTable{{4, {17}}}));
    // Once a file exists, an empty table must still be written, or the next read would bring back
    // the old nodes.
    EXPECT_TRUE(WriteSessionFile(project, {}));
    EXPECT_EQ(ReadBytes(session), "\r\n");

    WriteBytes(session, "\x01\x02garbage");
    LogFileCapture log;
    // The table still holds key 4 from the read above, so finding it empty shows that a damaged
    // file clears it.
    ReadSessionFile(project, read);
    EXPECT_TRUE(read.empty());
    EXPECT_TRUE(log.Contains("damaged"));
}

// Parent steps are weighed against the folders entered before them: "sub\..\hall.png" comes back
// to the project folder and is allowed, while "a/b/../../../x" goes two down and three up and ends
// outside. Drive and server paths are outside, and an unsaved project gives its own answer even
// for a path that would be allowed.
TEST(ProjectRelativePath, OnlyPathsInsideASavedProject) {
    struct Case {
        const char16_t* path;
        bool saved;
        ProjectPathCheck answer;
        const char* native;
    } cases[] = {
        {u"gfx/hall.png", true, kProjectPathAllowed, "gfx\\hall.png"},
        {u"hall.png", true, kProjectPathAllowed, "hall.png"},
        {u"sub\\..\\hall.png", true, kProjectPathAllowed, "sub\\..\\hall.png"},
        {u"C:\\gfx\\hall.png", true, kProjectPathOutside, "C:\\gfx\\hall.png"},
        {u"\\\\server\\gfx\\hall.png", true, kProjectPathOutside, "\\\\server\\gfx\\hall.png"},
        {u"../hall.png", true, kProjectPathOutside, "..\\hall.png"},
        {u"sub\\..\\..\\x", true, kProjectPathOutside, "sub\\..\\..\\x"},
        {u"a/b/../../../x", true, kProjectPathOutside, "a\\b\\..\\..\\..\\x"},
        {u"gfx/hall.png", false, kProjectPathNotSaved, "gfx\\hall.png"},
    };
    for (const Case& c : cases) {
        // The check rewrites its argument in place, so it gets a copy. The slashes become
        // backslashes whatever the answer, refused paths included.
        wxString path = c.path;
        EXPECT_EQ(CheckProjectRelativePath(path, c.saved), c.answer) << c.native;
        EXPECT_EQ(path.ToUtf8(), c.native);
    }
}

} // namespace
