// The options dialog over the settings store (what a missing key shows, what OK stores), the
// new-game note's setting, and the about box's text.
#include <gtest/gtest.h>

#include "editor/dialogs/DlgNewGameInfo.h"
#include "editor/dialogs/DlgOptions.h"
#include "editor/dialogs/TDlgInfo.h"
#include "gui/widgets/CheckBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Adds nothing of its own; the base fixture supplies the settings store and the temporary folder
// that holds its file.
class SmallDialogs : public EditorCommandTest {};

TEST_F(SmallDialogs, OptionsShowDefaultsAndOkStoresTheControls) {
    settings.Write(u"General/ActiveColor1", u"0a80ff");
    settings.WriteFloat(u"General/DPI", 1.5);
    DlgOptions dialog;
    EditorOptionValues shown = dialog.ControlValues();
    EXPECT_TRUE(shown.showActionPartSelector);
    EXPECT_TRUE(shown.overrideDpi);
    EXPECT_EQ(shown.playerLogLevel, kPlayerLogWarning);
    // The text lists the pairs as 0a, 80, ff, while the number holds them in reverse, with 0a in
    // the lowest byte: 0xff800a.
    EXPECT_EQ(shown.colours[kActiveColour1], 0xff800au);
    dialog.Apply();
    // Reads the file on disk through a new object, so the values must really have been written
    // out.
    const TIniFile stored(folder.Engine("qeleditor.ini"));
    wxString colour;
    ASSERT_TRUE(stored.Read(u"General/ActiveColor1", colour));
    EXPECT_EQ(colour, u"0a80ff");
    bool selector = false;
    ASSERT_TRUE(stored.ReadBool(u"General/ShowActionPartSelector", selector));
    EXPECT_TRUE(selector);
    wxString level;
    ASSERT_TRUE(stored.Read(u"General/PlayerLogLevel", level));
    EXPECT_EQ(level, u"Warning");
    // Without language files the active language is English.
    wxString language;
    ASSERT_TRUE(stored.Read(u"General/LanguageFile", language));
    EXPECT_EQ(language, u"language.2.english.xml");
}

TEST_F(SmallDialogs, TheNewGameNoteIsSwitchedOffOnlyByItsTickedBox) {
    EXPECT_TRUE(DlgNewGameInfo::ShouldShow());
    {
        DlgNewGameInfo note;
        note.Confirm();
    }
    // Starts as true so that only the false return counts: confirming without the tick leaves the
    // key unwritten.
    bool hide = true;
    EXPECT_FALSE(settings.ReadBool(u"General/HideNewGameInfo", hide));
    EXPECT_TRUE(DlgNewGameInfo::ShouldShow());
    {
        DlgNewGameInfo note;
        note.GetHideBox()->SetChecked(true);
        note.Confirm();
    }
    EXPECT_FALSE(DlgNewGameInfo::ShouldShow());
}

TEST(AboutBox, TextNamesVersionBuildAndScriptEngine) {
    const std::string text = AboutText("5.3.7", 1251, "Lua 5.4.0");
    EXPECT_TRUE(text.starts_with("Quelvarine 5.3.7 (Build 1251) Powered by Lua 5.4.0\n\n")) << text;
    // The headline with its two line breaks is 52 characters long, so more than 60 proves that
    // further text follows.
    EXPECT_GT(text.size(), 60u);
}

} // namespace
