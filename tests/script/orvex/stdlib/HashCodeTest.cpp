// Hash codes of script values: the string hash against a reference implementation, the number and
// address forms, and the same through Array.GetHashCode in generated code.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "script/orvex/runtime/HashCodes.h"
#include "script/orvex/runtime/ScriptString.h"
#include "tests/script/orvex/stdlib/LibraryCases.h"

namespace {

// Takes a view with its length, so a text with a zero inside reaches Set whole. The hash is read
// before Clear gives the text up.
int32_t HashOf(std::string_view text) {
    ScriptString s{};
    s.Set(text);
    const int32_t hash = HashCodeOfString(&s);
    s.Clear();
    return hash;
}

// The reference's result for each text, one line each.
std::vector<int32_t> ReferenceHashes(const std::vector<std::string>& texts) {
    // Each text becomes one shell argument in single quotes, so it may hold spaces but no single
    // quote.
    std::string command = std::string(QEL_PYTHON) + " " + QEL_TEST_DATA + "/orvex/one_at_a_time.py";
    for (const std::string& text : texts)
        command += " '" + text + "'";
    std::vector<int32_t> hashes;
    // If the pipe can't be opened the empty result goes back, and the caller's size check turns it
    // into a failure.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return hashes;
    long value;
    // Reading stops at the end of the output or at the first thing that is not a number, so a
    // broken run yields fewer hashes than texts. The cast brings each value to the 32-bit signed
    // form HashCodeOfString returns.
    while (std::fscanf(pipe, "%ld", &value) == 1)
        hashes.push_back(static_cast<int32_t>(value));
    pclose(pipe);
    return hashes;
}

// The accented text is split into several literals because a hex escape takes every hex digit that
// follows: the c and d after an escape would otherwise be read as part of it.
TEST(StringHash, AgreesWithTheReferenceOnSampleTexts) {
    // Long texts carry the accumulator past 32 bits, where the 64-bit form differs from the 32-bit one.
    const std::vector<std::string> texts = {"a",
                                            "abc",
                                            "Map",
                                            "hello world",
                                            "\xC3\xBCn\xC3\xAF"
                                            "c\xC3\xB6"
                                            "d\xC3\xA9",
                                            "The quick brown fox jumps over the lazy dog",
                                            std::string(300, 'z')};
    const std::vector<int32_t> expected = ReferenceHashes(texts);
    // Has to stop the test, since the loop indexes expected by the positions of texts.
    ASSERT_EQ(expected.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(HashOf(texts[i]), expected[i]) << texts[i];
}

// The length 5 is given explicitly because a std::string made from the bare literal would already
// stop at the zero, and the hash function's own stop would go untested.
TEST(StringHash, EmptyTextIsZeroAndAnEmbeddedZeroEndsTheText) {
    EXPECT_EQ(HashOf(""), 0);
    EXPECT_EQ(HashOf(std::string("ab\0cd", 5)), HashOf("ab"));
}

TEST(HashCodes, NumbersAndAddresses) {
    // The low 32 bits of 1.0 are all zero, and the set bits in its high half don't show in the
    // result.
    EXPECT_EQ(HashCodeOfDouble(1.0), 0);
    double pattern;
    const uint64_t bits = 0x0000000180000001ull;
    // Copies the bits as they are; converting the integer to double would produce a different
    // pattern.
    std::memcpy(&pattern, &bits, sizeof pattern);
    EXPECT_EQ(HashCodeOfDouble(pattern), 2); // twice 0x80000001, modulo 2^32
    // 1065353216 is 0x3F800000, the bit pattern of 1.0f.
    EXPECT_EQ(HashCodeOfFloat(1.0f), 1065353216);
    // The low 32 bits are kept, so the next two words, which differ in their high halves alone,
    // hash alike.
    EXPECT_EQ(HashCodeOfWord(0x123456789All), 0x3456789A);
    EXPECT_EQ(HashCodeOfWord(0x7FFFFFFF00000005ll), HashCodeOfWord(0x5));
}

// HashFollowsTextsChangedInPlace adds one digit per check, so a 0 among the nine ones tells which
// change left an old hash behind. The hash of s is taken before copy shares the buffer, so copy
// starts with a kept hash and must drop it when its last letter changes. In SameObjectSameHash, c
// holds the same value as a but is another object, so it adds nothing to the 10.
const LibraryCase HashCases[] = {
    {"EmptyString", "static int Run() { return Array.GetHashCode(\"\"); }", 0},
    {"StringOfTheMapName", "static int Run() { string s = \"Ma\" + \"p\"; return Array.GetHashCode(s); }",
     888393645},
    {"Int", "static int Run() { return Array.GetHashCode(-1); }", -1},
    {"Float", "static int Run() { return Array.GetHashCode(1.0); }", 1065353216},
    {"Double", "static int Run() { return Array.GetHashCode(double(1)); }", 0},
    {"Long", "static int Run() { return Array.GetHashCode(long(-2)); }", -2},
    {"SameObjectSameHash",
     "static int Run() { Item a = new Item(1); Item b = a; Item c = new Item(1);\n"
     "  return (Array.GetHashCode(a) == Array.GetHashCode(b) ? 10 : 0) + (Array.GetHashCode(a) == "
     "Array.GetHashCode(c) ? 1 : 0); }",
     10},
    {"FreeFunctionForms",
     "static int Run() { Item a = new Item(1); return (GetHashCode(\"Map\") == 888393645 ? 1000 : 0) + "
     "(GetHashCode(7) == 7 ? 100 : 0) + (GetHashCode(a) == Array.GetHashCode(a) ? 10 : 0) + "
     "(GetHashCode(1.0) == "
     "1065353216 ? 1 : 0); }",
     1111},
    // A text's hash is kept with its buffer: every way of changing the text in place, and a change
    // to a copy sharing the buffer, gives the hash of the new text.
    {"HashFollowsTextsChangedInPlace",
     "static int Same(string s, string fresh) { return Array.GetHashCode(s) == Array.GetHashCode(fresh) ? 1 : 0; "
     "}\n"
     "static int Run() { string s = \"ab\"; s += \"cd\"; int before = Array.GetHashCode(s); string copy = s;\n"
     "  int n = Same(s, \"abcd\"); s[0] = 'x'; n = n * 10 + Same(s, \"xbcd\"); s.Insert(1, \"yy\");\n"
     "  n = n * 10 + Same(s, \"xyybcd\"); s.Remove(0, 2); n = n * 10 + Same(s, \"ybcd\"); s.Resize(2);\n"
     "  n = n * 10 + Same(s, \"yb\"); s += \" \"; s.Trim(); n = n * 10 + Same(s, \"yb\");\n"
     "  s[1] = 'q'; n = n * 10 + Same(s, \"yq\");\n"
     "  copy[3] = 'e'; n = n * 10 + Same(copy, \"abce\");\n"
     "  string other = \"ab\" + \"cd\"; return n * 10 + (Array.GetHashCode(other) == before ? 1 : 0); }",
     111111111},
};

class HashCodesInScripts : public ::testing::TestWithParam<LibraryCase> {};

// Float and Double differ by type alone: the plain literal 1.0 hashes as a float, double(1) as a
// double.
TEST_P(HashCodesInScripts, BothBackEndsAgree) {
    RunLibraryCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, HashCodesInScripts, ::testing::ValuesIn(HashCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
