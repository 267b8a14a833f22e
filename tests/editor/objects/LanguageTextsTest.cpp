// The editor's language table: the text transformations, lookups by key with or without '#',
// and files that keep the old table (a wrong root, files written for other programs) or fill
// it partly (an entry without its text).
#include <gtest/gtest.h>

#include "editor/objects/LanguageTexts.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(LanguageTexts, EntriesAreTransformedAndLookedUp) {
    TempFolder folder;
    WriteBytes(folder.Os("language.xml"),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language name=\"English\">\n<a>\n"
               "<t name=\"Tab\" text=\"one\\ttwo\"/>\n"
               "<t name=\"Lines\" text=\"one&lt;br/&gt;two\\nthree\"/>\n"
               "<t name=\"Empty\" text=\"\"/>\n"
               "<t name=\"Tilde\" text=\"~a~b\"/>\n"
               "<t name=\"Twice\" text=\"first\"/>\n</a>\n<b>\n"
               "<t name=\"Twice\" text=\"second\"/>\n"
               "<t name=\"Accent\" text=\"caf\xC3\xA9\"/>\n</b>\n</language>\n");
    ASSERT_TRUE(LoadLanguage(folder.Engine("language.xml")));
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {{"Tab", "one\ttwo"},
                 {"#Tab", "one\ttwo"},
                 {"Lines", "one\ntwo\nthree"},
                 {"Empty", "Empty"},
                 {"#Empty", "Empty"},
                 {"Tilde", "a~b"},
                 {"Twice", "second"},
                 {"Accent", "caf\xC3\xA9"},
                 {"#Missing", "#Missing"},
                 {"Missing", "Missing"},
                 {"tab", "tab"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetLanguageText(c.key), c.text) << c.key;
    EXPECT_EQ(GetLanguageTextForKey(""), "");
    EXPECT_EQ(GetLanguageText(nullptr), "");

    // Files that are not language files keep the table.
    WriteBytes(folder.Os("other.xml"),
               "<?xml version=\"1.0\"?><texts name=\"x\"><a><t name=\"Tab\" text=\"x\"/></a></texts>");
    WriteBytes(folder.Os("broken.xml"), "<language name=\"x\"><a><t name=\"Tab\" text=\"x\"/>");
    WriteBytes(folder.Os("unnamed.xml"), "<language><a><t name=\"Tab\" text=\"x\"/></a></language>");
    for (const wxString& path :
         {folder.Engine("other.xml"), folder.Engine("broken.xml"), folder.Engine("unnamed.xml"),
          folder.Engine("missing.xml"), wxString(u"/etc/fonts/fonts.conf"),
          wxString(u"/usr/share/mime/packages/freedesktop.org.xml")}) {
        EXPECT_FALSE(LoadLanguage(path)) << path.ToUtf8();
        EXPECT_EQ(GetLanguageText("Tab"), "one\ttwo") << path.ToUtf8();
    }

    // An entry without its text ends the load with the entries before it.
    WriteBytes(folder.Os("partial.xml"),
               "<language name=\"x\"><a><t name=\"First\" text=\"1\"/><t name=\"Second\"/><t name=\"Third\" "
               "text=\"3\"/></a></language>");
    EXPECT_FALSE(LoadLanguage(folder.Engine("partial.xml")));
    EXPECT_EQ(GetLanguageText("First"), "1");
    EXPECT_EQ(GetLanguageText("Third"), "Third");
    EXPECT_EQ(GetLanguageText("Tab"), "Tab");
}

// Wide lookups are remembered per thread: every change of the table shows in the next one.
TEST(LanguageTexts, WideLookupsFollowEveryChangeOfTheTable) {
    ClearLanguageTexts();
    EXPECT_EQ(GetLanguageText(wxString(u"#Door")), wxString(u"#Door"));
    SetLanguageText("Door", "T\xC3\xBCr");
    EXPECT_EQ(GetLanguageText(wxString(u"#Door")), wxString(u"T\u00FCr"));
    EXPECT_EQ(GetLanguageText(wxString(u"Door")), wxString(u"T\u00FCr"));
    SetLanguageText("Door", "~Gate");
    EXPECT_EQ(GetLanguageText(wxString(u"Door")), wxString(u"Gate"));
    TempFolder folder;
    WriteBytes(folder.Os("language.xml"),
               "<language name=\"x\"><a><t name=\"Door\" text=\"Hatch\"/></a></language>");
    ASSERT_TRUE(LoadLanguage(folder.Engine("language.xml")));
    EXPECT_EQ(GetLanguageText(wxString(u"Door")), wxString(u"Hatch"));
    // A load that stops half-way has changed the table too.
    WriteBytes(folder.Os("partial.xml"), "<language name=\"x\"><a><t name=\"Door\"/></a></language>");
    EXPECT_FALSE(LoadLanguage(folder.Engine("partial.xml")));
    EXPECT_EQ(GetLanguageText(wxString(u"Door")), wxString(u"Door"));
    ClearLanguageTexts();
    EXPECT_EQ(GetLanguageText(wxString(u"")), wxString(u""));
}

TEST(LanguageTexts, TheEnglishFileHasTheDialogsTexts) {
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    for (const char* key : {"#BuildTitle", "#ReallyCancelBuild", "#CancelBuild", "#ButtonYes", "#ButtonNo",
                            "#MsgSaveFailed", "#MsgLoadFailed", "#ProgressGame", "#ProgressFinished"})
        EXPECT_NE(GetLanguageText(key), key);
}

} // namespace
