// The editor's settings store: the container key of builds comes from the settings when they
// name one.
#include <gtest/gtest.h>

#include <string>

#include "editor/objects/EditorSettings.h"
#include "files/ContainerPassword.h"
#include "platform/TIniFile.h"

namespace {

// Opens settings from three texts in turn and compares the container key with the shared default:
// a filled entry replaces it, while an empty or absent entry falls back to it.
TEST(EditorSettingsTest, TheContainerKeyOfBuildsIsASettingWithTheSharedDefault) {
    EXPECT_EQ(GetContainerPassword(), DefaultContainerPassword()) << "no settings open";
    struct Case {
        const char* text;
        const char16_t* key;
    };
    for (const Case& c :
         {Case{"[Export]\nContainerPassword=Another12pw\n", u"Another12pw"},
          Case{"[Export]\nContainerPassword=\n", nullptr}, Case{"[Export]\nZipAlign=x\n", nullptr}}) {
        const std::string text = c.text;
        TIniFile settings(text.data(), text.size(), true);
        SetEditorSettings(&settings);
        EXPECT_EQ(GetContainerPassword(), c.key ? wxString(c.key) : DefaultContainerPassword()) << c.text;
        // The settings live only for this pass of the loop, so the global pointer is cleared
        // before they go.
        SetEditorSettings(nullptr);
    }
}

} // namespace
