// The values of the options dialog: read from the editor settings store with their defaults,
// written back key by key in the dialog's order, and the language files offered.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/wxString.h"

class TIniFile;

enum EditorOptionColour { kActiveColour1, kActiveColour2, kPointColour, kInactiveColour1, kInactiveColour2 };
enum PlayerLogLevelChoice { kPlayerLogNone = -1, kPlayerLogError, kPlayerLogWarning, kPlayerLogInfo };

struct EditorOptionValues {
    wxString languageFile = u"language.2.english.xml";
    bool autoZoomPaintBox = true;
    // The editor starts with the selector shown, so a missing key shows it too.
    bool showActionPartSelector = true;
    bool showSelectionLabel = true;
    bool showVolumesInPercent = false;
    bool zoomStepSizeDouble = false;
    int32_t zoomStepSize = 10;
    int32_t scrollStepSize = 20;
    int32_t directionStepSize = 45;
    bool autoSetObjectCenter = true;
    bool autoCreateTextActionPart = false;
    bool showPathAsToolTip = false;
    bool askDelete = false;
    bool debug = false;
    bool overrideDpi = false;
    // The UI scale in hundredths: the one in use, not the stored override.
    int32_t scaleHundredths = 100;
    int32_t defaultPause = 500;
    // Packed with red in the lowest byte, indexed by EditorOptionColour.
    std::array<uint32_t, 5> colours = {0xffffff, 0x000000, 0xffffff, 0x808080, 0x000000};
    bool playerFullscreen = false;
    bool playerNoSound = false;
    bool playerNoVideos = false;
    int32_t playerLogLevel = kPlayerLogWarning;
};

EditorOptionValues ReadEditorOptionValues(const TIniFile& settings, float uiScale);
// The settings store saves after each key, as every writer of it does.
void WriteEditorOptionValues(TIniFile& settings, const EditorOptionValues& values);
// Six lower-case hexadecimal digits, red first, from a colour packed with red in the lowest
// byte; the top byte is ignored.
wxString ColorToHexString(uint32_t packed);

struct LanguageFileList {
    // Bare file names, in listing order.
    std::vector<wxString> files;
    // Their display names: the "<language name=" of the first 199 bytes, else the part
    // between "language." and ".xml".
    std::vector<std::string> names;
    // The display name of the chosen file; "English" when it is not among the files.
    std::string activeName = "English";
};

LanguageFileList FindLanguageFiles(const wxString& xmlFolder, const wxString& chosenFile);
