// The options' values against the settings file: Apply's stored text (the scale override, a
// colour with a low channel, the log level), missing keys read as defaults, and the language
// files found in a folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor/dialogs/EditorOptionValues.h"
#include "platform/TIniFile.h"
#include "tests/platform/TempFolder.h"

namespace {

// Checks how the editor's options are read from and written to an ini file in a temporary folder,
// and how language files are listed. Values pass through ReadEditorOptionValues and
// WriteEditorOptionValues, and FileText reads the raw bytes where the stored form itself matters.
// The scale in use is handed to the reader separately from the settings, so it can differ from the
// stored override.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return (std::stringstream() << in.rdbuf()).str();
}

TEST(EditorOptionValues, MissingKeysReadAsTheDefaults) {
    TempFolder folder;
    const TIniFile settings(folder.Engine("qeleditor.ini"));
    // No file was written, so each key is missing. The scale box still shows the scale passed in:
    // 1.25 becomes 125 hundredths.
    const EditorOptionValues values = ReadEditorOptionValues(settings, 1.25f);
    EXPECT_EQ(values.languageFile, u"language.2.english.xml");
    EXPECT_TRUE(values.autoZoomPaintBox);
    // The editor starts with the selector shown; OK must not turn it off unasked.
    EXPECT_TRUE(values.showActionPartSelector);
    EXPECT_EQ(values.zoomStepSize, 10);
    EXPECT_EQ(values.scrollStepSize, 20);
    EXPECT_EQ(values.directionStepSize, 45);
    EXPECT_EQ(values.defaultPause, 500);
    EXPECT_FALSE(values.overrideDpi);
    EXPECT_EQ(values.scaleHundredths, 125);
    EXPECT_EQ(values.colours[kInactiveColour1], 0x808080u);
    EXPECT_EQ(values.playerLogLevel, kPlayerLogWarning);
}

TEST(EditorOptionValues, StoredValuesAndTheirFallbacks) {
    TempFolder folder;
    TIniFile settings(folder.Engine("qeleditor.ini"));
    // A stored scale other than zero ticks the override, yet the box shows 100 from the 1.0 passed
    // in below, not 150.
    settings.WriteFloat(u"General/DPI", 1.5);
    // The text is in red, green, blue order while the value keeps red in the lowest byte, so
    // 0A80FF reads as 0xff800a.
    settings.Write(u"General/ActiveColor1", u"0A80FF");
    // Neither this nor the five-digit text below is a valid six-digit colour. The fallback differs
    // by colour: 0x000000 for this one, 0xffffff for the point colour.
    settings.Write(u"General/ActiveColor2", u"nonsense");
    settings.Write(u"General/PointColor", u"12345");
    settings.WriteBool(u"General/ShowActionPartSelector", false);
    struct Case {
        const char16_t* stored;
        int32_t level;
    };
    // Level names match whatever their case, and an unknown name falls back to warning.
    for (const Case c : {Case{u"error", kPlayerLogError}, Case{u"INFO", kPlayerLogInfo},
                         Case{u"warning", kPlayerLogWarning}, Case{u"loud", kPlayerLogWarning}}) {
        settings.Write(u"General/PlayerLogLevel", c.stored);
        const EditorOptionValues values = ReadEditorOptionValues(settings, 1.0f);
        EXPECT_EQ(values.playerLogLevel, c.level) << wxString(c.stored).ToUtf8();
        // The override is ticked, but the box shows the scale in use.
        EXPECT_TRUE(values.overrideDpi);
        EXPECT_EQ(values.scaleHundredths, 100);
        EXPECT_EQ(values.colours[kActiveColour1], 0xff800au);
        EXPECT_EQ(values.colours[kActiveColour2], 0x000000u);
        EXPECT_EQ(values.colours[kPointColour], 0xffffffu);
        EXPECT_FALSE(values.showActionPartSelector);
    }
}

TEST(EditorOptionValues, ApplyWritesEveryKeyAsTheSettingsFileHoldsIt) {
    TempFolder folder;
    const std::string path = folder.Os("qeleditor.ini");
    TIniFile settings(folder.Engine("qeleditor.ini"));
    EditorOptionValues values;
    values.overrideDpi = false;
    values.scaleHundredths = 150;
    // Red 10, green 128 and blue 255 are written as 0a80ff; the leading zero of the low channel
    // must be kept to hold six digits.
    values.colours[kActiveColour1] = 10 | 128 << 8 | 255 << 16;
    values.playerLogLevel = kPlayerLogInfo;
    values.languageFile = u"language.1.german.xml";
    WriteEditorOptionValues(settings, values);
    // Read while the settings object is still alive, so the values must have reached the file by
    // the time the write returns.
    const std::string text = FileText(path);
    for (const char* line : {"ActiveColor1=0a80ff", "InactiveColor1=808080", "PlayerLogLevel=Info",
                             "LanguageFile=language.1.german.xml", "ShowActionPartSelector=",
                             "DefaultPause=500", "ZoomStepSize=10", "Debug=", "HideNewGameInfo"}) {
        // This one key must be absent, whereas the others in the list must be present.
        if (std::string(line) == "HideNewGameInfo")
            EXPECT_EQ(text.find(line), std::string::npos) << text;
        else
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    // An unticked override stores 0 whatever the box shows (the store writes 0.0 as "0").
    const size_t dpiAt = text.find("DPI=");
    ASSERT_NE(dpiAt, std::string::npos) << text;
    // Looks at the two characters after the equals sign, which may be zeros or a line end: "0" and
    // a newline passes, "1." does not.
    EXPECT_EQ(text.substr(dpiAt + 4, 2).find_first_not_of("0\r\n"), std::string::npos)
        << text.substr(dpiAt, 8);

    values.overrideDpi = true;
    values.playerLogLevel = kPlayerLogNone;
    // The first write left Info in the key. Error is put there so that a level of none can be seen
    // to leave the key alone.
    settings.Write(u"General/PlayerLogLevel", u"Error");
    WriteEditorOptionValues(settings, values);
    // A fresh object reads the file again, so the checks below do not rest on values held by the
    // writer.
    const TIniFile reread(folder.Engine("qeleditor.ini"));
    double dpi = -1;
    ASSERT_TRUE(reread.ReadFloat(u"General/DPI", dpi));
    EXPECT_EQ(dpi, 1.5);
    // No radio selected: the key keeps its value.
    const EditorOptionValues back = ReadEditorOptionValues(reread, 1.0f);
    EXPECT_EQ(back.playerLogLevel, kPlayerLogError);
    EXPECT_EQ(back.colours[kActiveColour1], values.colours[kActiveColour1]);
    // The top byte is dropped; the low 24 bits alone make up the six digits.
    EXPECT_EQ(ColorToHexString(0xff000000 | 0xffffff), u"ffffff");
}

TEST(EditorOptionValues, LanguageFilesAreFoundCaseFreeAndNamedFromTheirHeader) {
    TempFolder folder;
    // The folder does not exist yet: the list is empty, but an active name is still given.
    const LanguageFileList none = FindLanguageFiles(folder.Engine("xml"), u"language.2.english.xml");
    EXPECT_TRUE(none.files.empty());
    EXPECT_EQ(none.activeName, "English");

    std::filesystem::create_directories(folder.Os("xml"));
    std::ofstream(folder.Os("xml/language.1.german.xml"))
        << "<?xml version=\"1.0\"?>\n<language name=\"Deutsch\">\n";
    // Has no language element, so the name comes from the file name between its prefix and
    // extension, with its case kept.
    std::ofstream(folder.Os("xml/LANGUAGE.7.Nordic.XML")) << "<?xml version=\"1.0\"?>\n<texts/>\n";
    std::ofstream(folder.Os("xml/language.8.late.xml"))
        << std::string(190, ' ') + "<language name=\"Too late\">";
    // Carries a language element but not a language file's name, so it is left out.
    std::ofstream(folder.Os("xml/images.xml")) << "<language name=\"Not one\">";
    const LanguageFileList found = FindLanguageFiles(folder.Engine("xml"), u"language.1.german.xml");
    ASSERT_EQ(found.files.size(), 3u);
    // Keyed by file name, so the checks do not depend on the order in which the folder is listed.
    std::map<std::string, std::string> names;
    for (size_t i = 0; i < found.files.size(); ++i)
        names[found.files[i].ToUtf8()] = found.names[i];
    EXPECT_EQ(names["language.1.german.xml"], "Deutsch");
    EXPECT_EQ(names["LANGUAGE.7.Nordic.XML"], "7.Nordic");
    EXPECT_EQ(names["language.8.late.xml"], "8.late");
    EXPECT_EQ(found.activeName, "Deutsch");
}

} // namespace
