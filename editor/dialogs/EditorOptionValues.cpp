// Reading and writing of the editor options, and the language file list.
#include "editor/dialogs/EditorOptionValues.h"

#include <cmath>
#include <cstdio>

#include "editor/objects/FolderListing.h"
#include "files/SmallCodecs.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"

namespace {

// Ties a settings key to a member of EditorOptionValues. Reading and writing share the tables, so
// a key cannot differ between the two directions.
struct OptionBool {
    const char16_t* key;
    bool EditorOptionValues::*value;
};

// In the order Apply writes them; the remaining booleans follow the colours.
constexpr OptionBool kLeadingBools[] = {
    {u"General/AutoZoomPaintBox", &EditorOptionValues::autoZoomPaintBox},
    {u"General/ShowVolumesInPercent", &EditorOptionValues::showVolumesInPercent},
    {u"General/ZoomStepSizeDouble", &EditorOptionValues::zoomStepSizeDouble},
};
// Written after the step sizes and before the colours; the tables are split only where other keys
// come between them in the written order.
constexpr OptionBool kMiddleBools[] = {
    {u"General/AutoSetObjectCenter", &EditorOptionValues::autoSetObjectCenter},
    {u"General/AutoCreateTextActionPart", &EditorOptionValues::autoCreateTextActionPart},
    {u"General/ShowPathAsToolTip", &EditorOptionValues::showPathAsToolTip},
    {u"General/AskDelete", &EditorOptionValues::askDelete},
    {u"General/Debug", &EditorOptionValues::debug},
};
constexpr OptionBool kPlayerBools[] = {
    {u"General/PlayerFullscreen", &EditorOptionValues::playerFullscreen},
    {u"General/PlayerNoSound", &EditorOptionValues::playerNoSound},
    {u"General/PlayerNoVideos", &EditorOptionValues::playerNoVideos},
};
// Written last, after the player's log level.
constexpr OptionBool kTrailingBools[] = {
    {u"General/ShowActionPartSelector", &EditorOptionValues::showActionPartSelector},
    {u"General/ShowSelectionLabel", &EditorOptionValues::showSelectionLabel},
};

struct OptionInt {
    const char16_t* key;
    int32_t EditorOptionValues::*value;
};

constexpr OptionInt kStepInts[] = {
    {u"General/ZoomStepSize", &EditorOptionValues::zoomStepSize},
    {u"General/ScrollStepSize", &EditorOptionValues::scrollStepSize},
    {u"General/DirectionStepSize", &EditorOptionValues::directionStepSize},
};

// The index is kept apart from the table position because the two orders differ: kPointColour is 2
// in the enum but comes last here.
struct OptionColour {
    const char16_t* key;
    EditorOptionColour index;
    // The grey of a text that is not a colour.
    uint8_t fallback;
};

// In the order Apply writes them.
constexpr OptionColour kColours[] = {
    {u"General/ActiveColor1", kActiveColour1, 255},     {u"General/ActiveColor2", kActiveColour2, 0},
    {u"General/InactiveColor1", kInactiveColour1, 255}, {u"General/InactiveColor2", kInactiveColour2, 0},
    {u"General/PointColor", kPointColour, 255},
};

// The position is the PlayerLogLevelChoice value, 0 to 2; kPlayerLogNone is -1 and has no name.
constexpr const char16_t* kLogLevelNames[] = {u"Error", u"Warning", u"Info"};

// Each field goes in holding its default from EditorOptionValues, so a missing key keeps that
// default.
template <size_t N>
void ReadOptionBools(const TIniFile& settings, const OptionBool (&table)[N], EditorOptionValues& values) {
    for (const OptionBool& entry : table)
        settings.ReadBool(entry.key, values.*entry.value);
}

template <size_t N>
void WriteOptionBools(TIniFile& settings, const OptionBool (&table)[N], const EditorOptionValues& values) {
    for (const OptionBool& entry : table)
        settings.WriteBool(entry.key, values.*entry.value);
}

// Prefers the name inside the file and falls back to a part of the file name when the file cannot
// be opened or has no marker in its first 199 bytes.
std::string LanguageDisplayName(const wxString& folder, const wxString& file) {
    const std::string name = file.ToUtf8();
    // 13 is the 9 characters of "language." plus the 4 of ".xml". "language.2.english.xml" has 22
    // characters, so 9 are taken from position 9: "2.english". A shorter name gives an empty
    // string.
    std::string display = name.size() >= 13 ? name.substr(9, name.size() - 13) : std::string();
    FILE* in = std::fopen(ToOsPath(folder + u"/" + file).c_str(), "rb");
    if (!in) return display;
    char head[200] = {};
    const size_t read = std::fread(head, 1, 199, in);
    std::fclose(in);
    // Built with the number of bytes read, so a short file adds no zero bytes to the search.
    const std::string text(head, read);
    const std::string marker = "<language name=\"";
    const size_t at = text.find(marker);
    if (at == std::string::npos) return display;
    const size_t start = at + marker.size();
    const size_t end = text.find('"', start);
    // If the closing quote lies beyond the bytes read, the name is whatever follows the marker up
    // to their end.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

EditorOptionValues ReadEditorOptionValues(const TIniFile& settings, float uiScale) {
    EditorOptionValues values;
    double dpi = 0;
    settings.ReadFloat(u"General/DPI", dpi);
    // A stored 0 means no override, which is also what WriteEditorOptionValues stores when the
    // override is off.
    values.overrideDpi = dpi != 0 || std::isnan(dpi);
    // Comes from the scale in use, not from the stored DPI: a uiScale of 1.5 gives 150.
    values.scaleHundredths = int32_t(uiScale * 100.0f);
    settings.ReadInt(u"General/DefaultPause", values.defaultPause);
    settings.Read(u"General/LanguageFile", values.languageFile, u"language.2.english.xml");
    ReadOptionBools(settings, kLeadingBools, values);
    ReadOptionBools(settings, kMiddleBools, values);
    ReadOptionBools(settings, kPlayerBools, values);
    ReadOptionBools(settings, kTrailingBools, values);
    for (const OptionInt& entry : kStepInts)
        settings.ReadInt(entry.key, values.*entry.value);
    for (const OptionColour& entry : kColours) {
        // The default goes in as text, so a missing key and an unreadable text end differently:
        // for InactiveColor1 the first keeps 808080, the second becomes white through the fallback
        // of 255.
        wxString text = ColorToHexString(values.colours[entry.index]);
        settings.Read(entry.key, text);
        TColor colour;
        if (!ParseHexColour(text, colour)) colour.Set(entry.fallback, entry.fallback, entry.fallback, 255);
        // Packs red lowest and drops the alpha: red 0x12, green 0x34 and blue 0x56 give 0x563412,
        // which ColorToHexString turns back into "123456".
        values.colours[entry.index] = colour.red | colour.green << 8 | uint32_t(colour.blue) << 16;
    }
    wxString level;
    settings.Read(u"General/PlayerLogLevel", level, u"");
    // Stays in force when the text is empty or matches no name. Case is ignored, so "info" gives
    // 2; reading never yields kPlayerLogNone.
    values.playerLogLevel = kPlayerLogWarning;
    for (int32_t i = 0; i < 3; ++i)
        if (level.CompareNoCase(kLogLevelNames[i]) == 0) values.playerLogLevel = i;
    return values;
}

void WriteEditorOptionValues(TIniFile& settings, const EditorOptionValues& values) {
    // The reverse of the hundredths: 150 is stored as 1.5, and 0.0 switches the override off.
    settings.WriteFloat(u"General/DPI", values.overrideDpi ? values.scaleHundredths / 100.0 : 0.0);
    settings.WriteInt(u"General/DefaultPause", values.defaultPause);
    settings.Write(u"General/LanguageFile", values.languageFile);
    WriteOptionBools(settings, kLeadingBools, values);
    for (const OptionInt& entry : kStepInts)
        settings.WriteInt(entry.key, values.*entry.value);
    WriteOptionBools(settings, kMiddleBools, values);
    for (const OptionColour& entry : kColours)
        settings.Write(entry.key, ColorToHexString(values.colours[entry.index]));
    WriteOptionBools(settings, kPlayerBools, values);
    // A level without a name, such as kPlayerLogNone, writes nothing and leaves the stored key as
    // it is.
    if (values.playerLogLevel >= 0 && values.playerLogLevel < 3)
        settings.Write(u"General/PlayerLogLevel", kLogLevelNames[values.playerLogLevel]);
    WriteOptionBools(settings, kTrailingBools, values);
}

wxString ColorToHexString(uint32_t packed) {
    // Six digits and the terminator need 7 bytes; the masks keep each part to exactly two digits.
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", packed & 0xff, packed >> 8 & 0xff, packed >> 16 & 0xff);
    return Utf8ToWxString(text);
}

// A listing without a result counts as an empty one, leaving no files and the active name
// "English". files and names grow together, so one index serves both.
LanguageFileList FindLanguageFiles(const wxString& xmlFolder, const wxString& chosenFile) {
    LanguageFileList list;
    for (const wxString& file :
         ListFolderFilesNoCase(xmlFolder, u"language.*.*.xml").value_or(std::vector<wxString>{})) {
        list.files.push_back(file);
        list.names.push_back(LanguageDisplayName(xmlFolder, file));
        // An exact comparison, although the listing ignores case: a chosen name in other letter
        // case leaves "English" active.
        if (file == chosenFile) list.activeName = list.names.back();
    }
    return list;
}
