// Tests of the heap UTF-8 string: empty form, byte ranges, equality and ordering.
#include "files/TUtf8String.h"

#include <gtest/gtest.h>

#include <vector>

// Checks ownership, conversion and comparison of the string through its public calls. The size
// includes the terminating zero, while a string without text may hold no buffer at all and still
// give a readable CStr. A string owns its bytes unless Borrow lent them to it, and copying or
// moving such a string gives the target bytes of its own.
TEST(TUtf8String, EmptyTextsHoldNoBuffer) {
    for (const TUtf8String& s : {TUtf8String(""), TUtf8String(static_cast<const char*>(nullptr)),
                                 TUtf8String(u""), TUtf8String(wxString())}) {
        EXPECT_EQ(s.Data(), nullptr);
        EXPECT_EQ(s.GetSize(), 0u);
        EXPECT_STREQ(s.CStr(), "");
    }
    const char zero = 0;
    // A range that consists of just the zero byte keeps it, so the size is 1 and not 0. A copy of
    // it still reports no text.
    const TUtf8String loneZero(&zero, &zero + 1);
    EXPECT_EQ(loneZero.GetSize(), 1u);
    const TUtf8String copy(loneZero);
    EXPECT_FALSE(copy.HasText());
}

TEST(TUtf8String, ByteRangeAppendsTerminatorOnlyWhenMissing) {
    const char ab[] = {'a', 'b', 0};
    // Two bytes without a zero get one added, 2 + 1 = 3; three bytes that already end in zero stay
    // at 3.
    EXPECT_EQ(TUtf8String(ab, ab + 2).GetSize(), 3u);
    EXPECT_EQ(TUtf8String(ab, ab + 3).GetSize(), 3u);
    EXPECT_STREQ(TUtf8String(ab, ab + 2).CStr(), "ab");
    EXPECT_FALSE(TUtf8String(ab, ab).HasText());
}

TEST(TUtf8String, WideRoundTripAndPaths) {
    TUtf8String s(u"Caf\u00e9/x");
    // The accented letter takes two bytes in UTF-8, so the text has 7 bytes and the terminator
    // makes 8.
    EXPECT_EQ(s.GetSize(), 8u);
    EXPECT_EQ(s.ToWxString(), wxString(u"Caf\u00e9/x"));
    // The native form turns slashes into backslashes and reduces the doubled slash to one
    // separator.
    EXPECT_EQ(TUtf8String("a/b//c").ToNativePath(), wxString(u"a\\b\\c"));
    EXPECT_EQ(TUtf8String("a\\b").ToWxStringSlashed(1), wxString(u"a/b"));
    EXPECT_EQ(TUtf8String("AbC").ToLowerWxString(), wxString(u"abc"));
    double d = 0;
    EXPECT_TRUE(TUtf8String("2.5").ToDouble(d));
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_FALSE(TUtf8String().ToDouble(d));
}

TEST(TUtf8String, EqualityForms) {
    EXPECT_EQ(TUtf8String(), TUtf8String(""));
    EXPECT_NE(TUtf8String("a"), TUtf8String());
    EXPECT_NE(TUtf8String("ab"), TUtf8String("ac"));
    // Equals is stricter than the operator: a string without text matches a null pointer, but not
    // a default wxString.
    EXPECT_FALSE(TUtf8String().Equals(wxString()));
    EXPECT_TRUE(TUtf8String("x").Equals(wxString(u"x")));
    EXPECT_FALSE(TUtf8String().Equals(""));
    EXPECT_TRUE(TUtf8String().Equals(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(TUtf8String("x").Equals("x"));
}

TEST(TUtf8String, CompareTakesBytesAsSigned) {
    // As signed bytes, 0xC3 is -61 and 0x80 is -128, so both sort before the letter a at 97. A
    // prefix still comes first: a sorts before a followed by 0x80, although the terminator 0 would
    // be greater than -128.
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"a", "ab", -1},  {"ab", "a", 1},    {"\xC3\xA9", "a", -1}, {"", "a", -1},
        {"a", "\x80", 1}, {"abc", "abc", 0}, {"a", "a\x80", -1},    {"B", "a", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TUtf8String::Compare(TUtf8String(c.a), TUtf8String(c.b)), c.expected)
            << c.a << " vs " << c.b;
    EXPECT_EQ(TUtf8String::CompareNoCase(TUtf8String("ABC"), TUtf8String("abc")), 0);
    // Ignoring case reverses the result of the same pair in the table, where B at 66 comes before
    // a at 97.
    EXPECT_EQ(TUtf8String::CompareNoCase(TUtf8String("B"), TUtf8String("a")), 1);
}

TEST(TUtf8String, AssignmentsAndMoves) {
    TUtf8String a("hello");
    TUtf8String b;
    b = a;
    EXPECT_EQ(b, a);
    // Assignment copies the bytes into a separate buffer, so neither string depends on the other.
    EXPECT_NE(b.Data(), a.Data());
    // Assigning a string to itself must not free the text before it is copied.
    b = b;
    EXPECT_STREQ(b.CStr(), "hello");
    TUtf8String c(std::move(a));
    EXPECT_FALSE(a.HasText());
    EXPECT_STREQ(c.CStr(), "hello");
    c.SetRawSize(4);
    EXPECT_EQ(c.GetSize(), 4u);
    // A raw size of 0 returns the string to the form without a buffer.
    c.SetRawSize(0);
    EXPECT_EQ(c.Data(), nullptr);
}

// Lent bytes are never freed by the string, and what a copy or a move takes is its own copy,
// so that it may outlive the lender.
TEST(TUtf8String, LentBytesStayWithTheLender) {
    std::vector<char> lender{'h', 'a', 'l', 'l', 0};
    TUtf8String lent;
    lent.Borrow(lender.data(), lender.size());
    EXPECT_EQ(lent.Data(), lender.data());
    EXPECT_EQ(lent.GetSize(), 5u);
    EXPECT_TRUE(lent == TUtf8String("hall"));
    EXPECT_TRUE(lent.Equals(wxString(u"hall")));
    EXPECT_EQ(lent.ToWxString(), wxString(u"hall"));

    TUtf8String copied(lent);
    // Moving out of a lent string copies the bytes, because the string has no buffer of its own to
    // hand over.
    TUtf8String moved(std::move(lent));
    TUtf8String assigned;
    assigned = std::move(moved);
    // Overwriting the lender shows who still points at it: a string sharing its bytes would now
    // read x instead of hall.
    lender.assign(lender.size(), 'x');
    for (const TUtf8String* text : {&copied, &assigned}) {
        EXPECT_STREQ(text->CStr(), "hall");
        EXPECT_EQ(text->GetSize(), 5u);
    }
    // Replacing or freeing the lent text leaves the lender's bytes alone.
    lent = TUtf8String("new");
    EXPECT_STREQ(lent.CStr(), "new");
    moved.Free();
    EXPECT_FALSE(moved.HasText());
    EXPECT_EQ(lender.front(), 'x');
}
