/*
 * Picks the file of the code font: the configured or default name under the program folder if it
 * exists, otherwise a system font. The result is returned without checking that the system font
 * exists.
 */
#include "gui/widgets/CodeFontFile.h"

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/SystemFonts.h"
#include "platform/TIniFile.h"
#include "platform/wxFile.h"

namespace {
constexpr const char16_t* kDefaultCodeFont = u"DejaVuSansMono.ttf";
} // namespace

std::string CodeFontFile(const TIniFile* settings, const std::string& programFolder) {
    wxString name = kDefaultCodeFont;
    // Without settings the name stays at the default and named is false, so the fallback below
    // logs nothing.
    const bool named = settings && settings->Read(u"Settings/Font", name, kDefaultCodeFont);
    const std::string path = programFolder + "skins/lua/" + name.ToUtf8();
    if (FileExists(Utf8ToWxString(path))) return path;
    const std::string standIn = ToOsPath(GetSystemFontPath(u"DejaVu Sans Mono"));
    // Only the editor ships the default; the player's inspector takes the system's quietly.
    if (named)
        QEL_LOG(LOG_WARNING, u"The code font %s is missing; %s is used", Utf8ToWxString(path),
                Utf8ToWxString(standIn));
    return standIn;
}
