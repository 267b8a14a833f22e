// The script editors' colour theme at start-up: the theme "Settings/Colors" names in the
// program's "skins/lua/" folder colours them; an empty setting or a missing file leaves the
// skin's colours.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/app/CodeFont.h"
#include "gui/core/SkinManager.h"
#include "platform/TIniFile.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(CodeColorTheme, TheStoredThemeColoursTheScriptEditorsAtStart) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.Os("skins/lua"));
    std::filesystem::copy_file(QEL_TEST_DATA "/gui/themes/foreground-only.tmTheme",
                               folder.Os("skins/lua/Night.tmTheme"));
    SkinManager skins;
    const uint32_t themed = skins.GetNamedColor("#102030", 0);
    const struct {
        const char16_t* stored; // null: no setting
        bool colours;
    } cases[] = {{nullptr, false}, {u"", false}, {u"Missing.tmTheme", false}, {u"Night.tmTheme", true}};
    for (const auto& c : cases) {
        skins.SetScriptColor(u"foreground", 0x123456);
        TIniFile settings(Utf8ToWxString(folder.Os("qeleditor.ini")));
        if (c.stored) settings.Write(u"Settings/Colors", wxString(c.stored));
        LoadCodeColorTheme(&settings, folder.Os() + "/");
        EXPECT_EQ(skins.GetScriptColor(u"foreground"), c.colours ? themed : 0x123456u)
            << (c.stored ? WxStringToUtf8(wxString(c.stored)) : "no setting");
    }
    LoadCodeColorTheme(nullptr, folder.Os() + "/");
}

} // namespace
