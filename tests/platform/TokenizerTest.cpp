// Splitting rules and the walk of TStringTokenizer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/TStringTokenizer.h"

// Collects the tokens of small texts and compares them with tables, then steps past the end by
// hand. A delimiter closes a token, so a final one adds no empty token.
TEST(TokenizerTest, SplitsAtEachDelimiter) {
    struct Case {
        wxString text;
        std::vector<wxString> tokens;
    } cases[] = {
        {u"a;;b", {u"a", u"", u"b"}},
        {u"a;b;", {u"a", u"b"}},
        {u";a", {u"", u"a"}},
        {u";;", {u"", u""}},
        {u"", {}},
        {u"abc", {u"abc"}},
        {wxString(u"a;b\0c;d", 7), {u"a", u"b"}}, // the text ends at its first zero
    };
    for (const Case& c : cases) {
        TStringTokenizer t(c.text, u';');
        std::vector<wxString> got;
        // The count is read again on each pass, so it must stay the total: a count of tokens left
        // would end "a;;b" after two.
        for (int i = 0; i < t.CountTokens(); ++i)
            got.push_back(t.GetNextToken());
        EXPECT_EQ(got, c.tokens) << wxString(c.text).ToUtf8();
    }
}

TEST(TokenizerTest, WalkEndsWithTheSharedEmptyString) {
    TStringTokenizer t(u"5;data", u';');
    EXPECT_TRUE(t.HasMoreTokens());
    EXPECT_EQ(t.GetNextToken(), u"5");
    EXPECT_TRUE(t.HasMoreTokens());
    EXPECT_EQ(t.GetNextToken(), u"data");
    EXPECT_FALSE(t.HasMoreTokens());
    // Kept by reference, because the address is compared: walks past the end, even of another
    // tokenizer, give the same object.
    const wxString& past = t.GetNextToken();
    EXPECT_TRUE(past.empty());
    EXPECT_EQ(&t.GetNextToken(), &past);
    EXPECT_FALSE(t.HasMoreTokens());

    TStringTokenizer empty(u"", u';');
    EXPECT_EQ(empty.CountTokens(), 0);
    EXPECT_FALSE(empty.HasMoreTokens());
    EXPECT_EQ(&empty.GetNextToken(), &past);
}
