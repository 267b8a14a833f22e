// Colour theme files replace the script colours: global settings, scope items that refine them,
// the "scope" colour recomputed at the end; files that are missing, empty, malformed or nested
// too deeply change nothing.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/FuzzTmThemeInput.h"
#include "gui/core/ImportTmTheme.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/ColorConversions.h"
#include "tests/platform/CorpusReplay.h"
#include "tests/platform/TempFolder.h"

namespace {

const std::string kThemes = QEL_TEST_DATA "/gui/themes/";

class ImportTmThemeTest : public ::testing::Test {
protected:
    ImportTmThemeTest() {
        // Every name starts with the same marker colour, so a name the import did not touch can be
        // told from one it set.
        for (const char16_t* name : kNames)
            skins.SetScriptColor(wxString(name), kBefore);
    }
    uint32_t Color(const char16_t* name) const { return skins.GetScriptColor(wxString(name)); }
    // Expected colours are built from text by the skin manager, so the cases need not know how a
    // colour is packed into the integer.
    uint32_t Named(const char* text) const { return skins.GetNamedColor(text, 0); }
    bool Unchanged() const {
        for (const char16_t* name : kNames)
            if (Color(name) != kBefore) return false;
        return true;
    }

    static constexpr uint32_t kBefore = 0x123456;
    static constexpr const char16_t* kNames[] = {
        u"background", u"autocompletebg", u"caret",     u"foreground", u"autocompletefg",
        u"comment",    u"string",         u"keyword",   u"numeric",    u"unknown",
        u"field",      u"knownglobal",    u"operator",  u"upvalue",    u"error",
        u"invisibles", u"lineHighlight",  u"selection", u"scope"};
    SkinManager skins;
};

TEST_F(ImportTmThemeTest, ForegroundOnlyColoursEveryTextName) {
    ImportTmTheme(kThemes + "foreground-only.tmTheme");
    for (const char16_t* name : kNames) {
        const std::u16string text = name;
        if (text == u"scope") continue;
        // These three have no text colour to inherit, so a file with only a foreground leaves them
        // alone.
        if (text == u"background" || text == u"autocompletebg" || text == u"caret")
            EXPECT_EQ(Color(name), kBefore) << WxStringToUtf8(wxString(name));
        else
            EXPECT_EQ(Color(name), Named("#102030")) << WxStringToUtf8(wxString(name));
    }
    // Recomputed also from a background the file did not change.
    EXPECT_EQ(Color(u"scope"), LerpColor(kBefore, Named("#102030"), 0.15f));
}

TEST_F(ImportTmThemeTest, ScopeItemsRefineTheGlobalColours) {
    ImportTmTheme(kThemes + "scopes.tmTheme"); // starts with a byte-order mark
    const struct {
        const char16_t* name;
        const char* color;
    } cases[] = {
        {u"background", "#000000"},  {u"caret", "#FFFFFF"},   {u"comment", "#010101"}, // not comment.line
        {u"operator", "#040404"},    {u"keyword", "#808080"}, // keyword.operator is no keyword
        {u"knownglobal", "#CCCCCC"},                          // storage without a foreground
        {u"numeric", "#808080"},                              // a value that is no colour
        {u"unknown", "#050505"},     {u"field", "#050505"},   {u"string", "#808080"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Color(c.name), Named(c.color)) << WxStringToUtf8(wxString(c.name));
    // The scope colour lies 15 % of the way from background to foreground. It must be computed
    // after both are final, or it would mix in the marker colour.
    EXPECT_EQ(Color(u"scope"), LerpColor(Named("#000000"), Named("#808080"), 0.15f));

    // This import runs on the same manager, on top of the colours the first file left.
    ImportTmTheme(kThemes + "comment-list.tmTheme");
    EXPECT_EQ(Color(u"comment"), Named("#030303"));
    EXPECT_EQ(Color(u"string"), Named("#808080"));
}

TEST_F(ImportTmThemeTest, UnreadableFilesChangeNothing) {
    TempFolder folder;
    // Opening tags only, 100000 levels of them. A reader that recursed once per level without a
    // limit could exhaust the stack long before it noticed that the closing tags are missing.
    std::string deep = "<plist><dict><array>";
    for (int i = 0; i < 100000; i++)
        deep += "<dict>";
    // The malformed case holds a complete, valid foreground and breaks only in its last closing
    // tag. A reader that applied colours while parsing would already have changed some, so the
    // whole file has to parse first.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"malformed", "<plist><dict><array><dict><key>settings</key><dict><key>foreground</key>"
                      "<string>#102030</string></dict></dict></array></dict"},
        {"deep", deep},
        {"no element", "<?xml version=\"1.0\"?>"},
    };
    for (const auto& c : cases) {
        WriteBytes(folder.Os(c.name), c.bytes);
        ImportTmTheme(folder.Os(c.name));
        // The manager is shared by all cases, so a file that changes a colour also makes the cases
        // after it fail.
        EXPECT_TRUE(Unchanged()) << c.name;
    }
    ImportTmTheme(folder.Os("missing"));
    EXPECT_TRUE(Unchanged());
}

} // namespace

TEST(TmThemeCorpus, EveryInputIsImportedWithoutFault) {
    // The lower bound keeps the test from passing when the folder is empty or not found.
    EXPECT_GE(ReplayCorpus("gui/themes", FuzzTmThemeInput), 3);
}
