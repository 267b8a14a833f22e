// Numbered file names: the split around the last digits, the number reader with literal
// prefix and suffix, and folder listings sorted by number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "editor/properties/animation/NumberedFileName.h"
#include "editor/properties/animation/SequenceFile.h"
#include "fuzz/FuzzSequenceNames.h"
#include "platform/PathFunctions.h"
#include "tests/platform/TempFolder.h"

namespace {
// Checks how numbered picture files are found and ordered, from single names up to whole folders.
// Tables of names cover the split and the number reader, and files created in temporary folders
// cover the listing. Fixed and random byte strings go through the fuzz step, which compares the
// reader with its own reference. Paths come in two forms: Os paths for creating files, and Engine
// paths with backslashes for the functions under test.
std::string U8(const wxString& text) { return WxStringToUtf8(text); }
wxString W(const std::string& text) { return Utf8ToWxString(text); }

// The temporary stream is closed at the end of the statement, so the file is on disk when this
// returns.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }
} // namespace

TEST(NumberedFileName, SplitsAroundTheLastRunOfDigits) {
    struct Case {
        std::string name;
        bool numbered;
        std::string prefix, suffix;
    };
    // The last two names set the length limit: 1023 characters are still split, 1024 are refused.
    // In hero2_walk03.png only the last run of digits counts, so the 2 stays in the prefix.
    const Case cases[] = {
        {"walk_0012.png", true, "walk_", ".png"},
        {"frame7.png", true, "frame", ".png"},
        {"7.png", true, "", ".png"},
        {"frame.png", false, "", ""},
        {"hero2_walk03.png", true, "hero2_walk", ".png"},
        {"100%_01.png", true, "100%_", ".png"},
        {"run12", true, "run", ""},
        {"", false, "", ""},
        {std::string(1022, 'a') + "1", true, std::string(1022, 'a'), ""},
        {std::string(1023, 'a') + "1", false, "", ""},
    };
    for (const Case& c : cases) {
        // The markers show that the split appends to what the strings hold, and that a refused
        // name leaves both untouched.
        wxString prefix = u"<", suffix = u">";
        EXPECT_EQ(SplitNumberedFileName(W(c.name), prefix, suffix), c.numbered) << c.name.substr(0, 40);
        EXPECT_EQ(U8(prefix), "<" + c.prefix) << c.name.substr(0, 40);
        EXPECT_EQ(U8(suffix), ">" + c.suffix) << c.name.substr(0, 40);
    }
}

TEST(NumberedFileName, ReadsTheNumberBetweenLiteralPrefixAndSuffix) {
    struct Case {
        std::string name, prefix, suffix;
        std::optional<int> number;
    };
    // Reading stops at the first character that is no digit, so 12b gives 12. Blanks and a sign
    // may come before the digits, letter case does not matter, and a number outside the int range
    // is clamped to its nearest end. The lowest int is written as a subtraction because 2147483648
    // does not fit an int literal.
    const Case cases[] = {
        {"walk_0007.png", "walk_", ".png", 7},
        {"walk_12b.png", "walk_", ".png", 12},
        {"walk_old.png", "walk_", ".png", std::nullopt},
        {"walk_.png", "walk_", ".png", std::nullopt},
        {"WALK_3.PNG", "walk_", ".png", 3},
        {"walk_ -4.png", "walk_", ".png", -4},
        {"walk_+5.png", "walk_", ".png", 5},
        {"walk_5.jpg", "walk_", ".png", std::nullopt},
        {"run_5.png", "walk_", ".png", std::nullopt},
        {"walk_99999999999.png", "walk_", ".png", 2147483647},
        {"walk_-99999999999.png", "walk_", ".png", -2147483647 - 1},
        // A '%' or '*' is plain text, not a format or a wildcard.
        {"100%_01.png", "100%_", ".png", 1},
        {"100%d_01.png", "100%_", ".png", std::nullopt},
        {"a*b_2.png", "a*b_", ".png", 2},
        {"axb_2.png", "a*b_", ".png", std::nullopt},
        {"_1.png", "walk_", ".png", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadSequenceNumber(W(c.name), W(c.prefix), W(c.suffix)), c.number) << c.name;
}

TEST(SequenceFiles, ListsAFolderInNumberOrderLeavingOutNamesWithoutNumbers) {
    TempFolder folder;
    for (const char* name : {"walk_10.png", "walk_old.png", "walk_2.png", "walk_12b.png", "walk_1.png",
                             "walk_5.png", "run_3.png", "walk_7.jpg"})
        Touch(folder.Os(name));
    // A folder whose name fits the pattern must not be listed as a picture, so 4 is missing below.
    std::filesystem::create_directory(folder.Os("walk_4.png"));
    const std::vector<SequenceFile> files = ListSequenceFiles(folder.Engine() + u"\\", u"walk_", u".png");
    std::vector<int> numbers;
    std::vector<std::string> names;
    for (const SequenceFile& file : files) {
        numbers.push_back(file.number);
        names.push_back(U8(ExtractFileName(file.path)));
        EXPECT_EQ(U8(file.path), U8(folder.Engine() + u"\\" + W(names.back())));
    }
    // Sorted as text, walk_10.png would come before walk_2.png.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 5, 10, 12}));
    EXPECT_EQ(names, (std::vector<std::string>{"walk_1.png", "walk_2.png", "walk_5.png", "walk_10.png",
                                               "walk_12b.png"}));
}

TEST(SequenceFiles, AFileInTheCurrentFolderGivesPathsBelowDot) {
    TempFolder folder;
    Touch(folder.Os("frame_2.png"));
    Touch(folder.Os("frame_1.png"));
    const std::string before = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(folder.Os().c_str()), 0);
    const std::vector<SequenceFile> files = ListSequenceFiles(u"", u"frame_", u".png");
    // The old folder is restored before the results are checked, since a failed ASSERT returns at
    // once and would leave later tests running in the temporary folder.
    ASSERT_EQ(::chdir(before.c_str()), 0);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(U8(files[0].path), ".\\frame_1.png");
    EXPECT_EQ(U8(files[1].path), ".\\frame_2.png");
}

TEST(SequenceFiles, AMissingFolderListsNothing) {
    TempFolder folder;
    EXPECT_TRUE(ListSequenceFiles(folder.Engine("gone"), u"walk_", u".png").empty());
}

// The fuzz step run over awkward and random inputs: it aborts on any disagreement.
TEST(SequenceFiles, NameMatcherSurvivesAwkwardAndRandomNames) {
    // The lengths are given because a plain C string would end at its first NUL. The literals are
    // split after some NULs because "\07" would be read as one octal escape.
    const std::string fixed[] = {std::string("walk_12b.png\0walk_1.png", 24), std::string("\0" "7", 2),
                                 std::string("%n%n%s%d\0%d1%s", 15), std::string(2000, '9'),
                                 std::string("-\0" "0", 3), std::string("a1\0a1", 5)};
    for (const std::string& input : fixed)
        FuzzSequenceNames(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    std::mt19937 random(91);
    // The array ends with the written NUL and the literal's own; taking one off its size keeps 13
    // characters to choose from, the NUL that parts name and pattern among them.
    const char alphabet[] = "ab_-+ 09%*.\t\0";
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 39, so empty input is covered. The fixed seed gives the same names
        // in each run.
        std::string input(random() % 40, 'a');
        for (char& c : input)
            c = alphabet[random() % (sizeof alphabet - 1)];
        FuzzSequenceNames(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}

// The numbered order is the one "ls -v" gives for the same folder.
TEST(SequenceFiles, OrderMatchesVersionSortOfTheListing) {
    TempFolder folder;
    std::mt19937 random(7);
    std::vector<int> numbers;
    for (int n = 1; n <= 120; ++n)
        numbers.push_back(n);
    // Files are created in mixed order, so a listing in order of creation does not pass by chance.
    std::shuffle(numbers.begin(), numbers.end(), random);
    for (int n : numbers)
        Touch(folder.Os("frame_" + std::to_string(n) + ".png"));
    std::string listed;
    FILE* ls = ::popen(("ls -v '" + folder.Os() + "'").c_str(), "r");
    ASSERT_NE(ls, nullptr);
    char line[512];
    while (std::fgets(line, sizeof line, ls))
        listed += line;
    // A failed ls must end the test here, not be compared as an empty listing.
    ASSERT_EQ(::pclose(ls), 0);
    std::string ours;
    for (const SequenceFile& file : ListSequenceFiles(folder.Engine(), u"frame_", u".png"))
        ours += U8(ExtractFileName(file.path)) + "\n";
    EXPECT_EQ(ours, listed);
}
