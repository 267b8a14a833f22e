// Tests of the sprite value: copy rules, equality and the script text form.
#include "files/TSprite.h"

#include <gtest/gtest.h>

TEST(TSprite, CopyLeavesSizeBehindButAssignmentOperatorCopiesIt) {
    TSprite source(wxString(u"pics/a.png"));
    source.SetSize(10, 20);
    source.SetPause(5);
    TSprite copy(source);
    EXPECT_EQ(copy.GetWidth(), 0);
    EXPECT_EQ(source.GetWidth(), 10);
    EXPECT_EQ(copy, source);
    TSprite assigned;
    assigned.SetSize(3, 4);
    assigned.Assign(source);
    EXPECT_EQ(assigned.GetWidth(), 3);
    assigned = source;
    EXPECT_EQ(assigned.GetHeight(), 20);
}

TEST(TSprite, EqualityComparesOnlyTheMirrorFlag) {
    TSprite a, b;
    b.SetFlags(1);
    EXPECT_EQ(a, b);
    b.SetFlag2(true);
    EXPECT_NE(a, b);
    EXPECT_TRUE(b.GetFlag2());
    b.SetFlag2(false);
    EXPECT_EQ(b.GetFlags(), 1);
}

TEST(TSprite, ClearKeepsSize) {
    TSprite s(wxString(u"x.png"));
    s.SetSize(7, 8);
    s.SetPause(100);
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetPause(), -1);
    EXPECT_EQ(s.GetWidth(), 7);
}

TEST(TSprite, LuaStringEscapesPath) {
    TSprite s(wxString(u"sprites\\it's.png"));
    s.SetPosition(wxPoint(3, -4));
    EXPECT_EQ(s.ToLuaString(), wxString(u"{path='sprites/it\\'s.png',position={x=3,y=-4},pause=-1}"));
    EXPECT_EQ(s.GetPath(), wxString(u"sprites\\it's.png"));
}

TEST(TSprite, LuaStringReadsBackThroughTheDataOnlyReader) {
    TSprite original(u"dir\\it's\nodd\x01.png");
    original.SetPosition(wxPoint(-3, 7));
    original.SetPause(250);
    const wxString text = original.ToLuaString();
    EXPECT_EQ(text.find(u'\n'), wxString::npos);
    TSprite read;
    ASSERT_TRUE(read.FromLuaString(text));
    EXPECT_EQ(read.GetPathRef().ToWxString(), wxString(u"dir/it's\nodd\x01.png"));
    EXPECT_EQ(read.GetPosition(), wxPoint(-3, 7));
    EXPECT_EQ(read.GetPause(), 250);
    ASSERT_TRUE(read.FromLuaString(u"return {path='a.png'}"));
    EXPECT_EQ(read.GetPause(), -1);
    EXPECT_EQ(read.GetPosition(), wxPoint(0, 0));
}

// A path whose bytes are no UTF-8 did not read back as written: the text was made from the
// path's wide form, which drops such bytes, and the reader dropped them too. They are written as
// decimal escapes and kept as they are read; valid UTF-8 stays as it is.
TEST(TSprite, APathThatIsNoUtf8ReadsBackByteForByte) {
    const std::string paths[] = {
        "a\xff" "b.png", "\xc3(.png", "\xed\xa0\x80.png", "\xf4\x90\x80\x80", "caf\xc3\xa9/\xf0\x9f\x8e\xb2.png",
        "end\xe2\x82"};
    for (const std::string& bytes : paths) {
        SCOPED_TRACE(bytes);
        TSprite original;
        original.SetPath(TUtf8String(bytes.c_str()));
        const wxString text = original.ToLuaString();
        TSprite read;
        ASSERT_TRUE(read.FromLuaString(text));
        EXPECT_EQ(read.GetPathRef().ToStdString(), bytes);
        EXPECT_EQ(read.ToLuaString(), text);
    }
    TSprite escaped;
    ASSERT_TRUE(escaped.FromLuaString(u"{path='x\\255\\195'}"));
    EXPECT_EQ(escaped.GetPathRef().ToStdString(), "x\xff\xc3");
    EXPECT_EQ(escaped.ToLuaString(), wxString(u"{path='x\\255\\195',position={x=0,y=0},pause=-1}"));
}

TEST(TSprite, LuaStringIsDataNotCode) {
    TSprite sprite(u"keep.png");
    const wxString rejected[] = {
        u"os.exit(1)",                           // no library is reachable
        u"{path=io.open('x')}",                  // nor through a table
        u"(function() while true do end end)()", // a loop is stopped
        u"'just text'",                          // not a table
        u"{pos=1}",                              // a table without a path
        u"\x1bLua",                              // precompiled chunks are refused
        u"{path='a'",                            // malformed
        // a few steps that double a text up to 64 MB: memory is capped, not only steps
        u"{path=(function() local s = 'sixteen bytes...' for i = 1, 22 do s = s .. s end return s end)()}",
    };
    for (const wxString& text : rejected) {
        EXPECT_FALSE(sprite.FromLuaString(text));
        EXPECT_EQ(sprite.GetPathRef().ToWxString(), wxString(u"keep.png"));
    }
}
