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
    if (settings) settings->Read(u"Settings/Font", name, kDefaultCodeFont);
    const std::string path = programFolder + "skins/lua/" + name.ToUtf8();
    if (FileExists(Utf8ToWxString(path))) return path;
    const std::string standIn = ToOsPath(GetSystemFontPath(u"DejaVu Sans Mono"));
    QEL_LOG(LOG_WARNING, u"The code font %s is missing; %s is used", FromOsPath(path), FromOsPath(standIn));
    return standIn;
}
