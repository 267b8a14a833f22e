// Tests of the writer's attribute values and of the object id.
#include "files/TFieldValue.h"
#include "files/TObjectId.h"
#include "files/TStopWatch.h"

#include <gtest/gtest.h>

TEST(TFieldValue, AttributeTextOfEachKind) {
    EXPECT_EQ(TFieldValue(TFieldValue::kText, u"a<b & \"c\"").ToText(),
              wxString(u"a&lt;b &amp; &quot;c&quot;"));
    // A path is escaped like text, and single quotes stay as they are, which suits values written
    // between double quotes.
    EXPECT_EQ(TFieldValue(TFieldValue::kPath, u"x>'y'").ToText(), wxString(u"x&gt;'y'"));
    // Line breaks and tabs as references, which a reader keeps in a value.
    EXPECT_EQ(TFieldValue(TFieldValue::kText, u"a\r\n\tb").ToText(), wxString(u"a&#13;&#10;&#9;b"));
    EXPECT_EQ(TFieldValue(true).ToText(), wxString(u"T"));
    EXPECT_EQ(TFieldValue(false).ToText(), wxString(u"F"));
    EXPECT_EQ(TFieldValue(1.5f).ToText(), wxString(u"1.500000"));
    EXPECT_EQ(TFieldValue(int32_t(-12)).ToText(), wxString(u"-12"));
    EXPECT_EQ(TFieldValue().ToText(), wxString());
    // Escaping does not recognise text that is already escaped, so it must be applied exactly
    // once.
    EXPECT_EQ(EscapeXmlAttribute(u"&amp;"), wxString(u"&amp;amp;"));
}

TEST(TFieldValue, PathRelativeToBase) {
    // The base names a file, and its folder is what gets cut off. Both kinds of slash match, and
    // the rest keeps its own.
    EXPECT_EQ(TFieldValue(u"C:\\game\\pics\\a.png", u"C:/game/x.qed").ToText(), wxString(u"pics\\a.png"));
    EXPECT_EQ(TFieldValue(u"pics/a.png", u"").ToText(), wxString(u"pics/a.png"));
}

TEST(TObjectId, PackedForm) {
    // The second part takes the low 7 bits: 5 * 128 + 3 = 643. In 255 = 1 * 128 + 127 the low
    // value 127 stands for -1, so 126 is the largest usable one.
    EXPECT_EQ(TObjectId(5, 3).ToPacked(), 643);
    EXPECT_EQ(TObjectId::FromPacked(255), TObjectId(1, -1));
    EXPECT_EQ(TObjectId::FromPacked(TObjectId(-1, -1).ToPacked()), TObjectId(-1, -1));
    EXPECT_EQ(TObjectId::FromPacked(TObjectId(0x7FFFFF, 126).ToPacked()), TObjectId(0x7FFFFF, 126));
    EXPECT_NE(TObjectId(1, 2), TObjectId(2, 1));
}

TEST(TStopWatch, ShiftMovesTheStart) {
    TStopWatch watch;
    const int32_t before = watch.Time();
    // A negative shift moves the start back, so the elapsed time grows by 1000, plus whatever
    // passes between the two calls.
    watch.Shift(-1000);
    EXPECT_GE(watch.Time(), before + 1000);
}
