/*
 * Applies the user's font and colour settings to the script editors. Both loaders accept null
 * settings: the font then keeps its default size, and the colour theme is left alone.
 */
#include "editor/app/CodeFont.h"

#include "gui/core/GuiFont.h"
#include "gui/core/ImportTmTheme.h"
#include "gui/widgets/CodeFontFile.h"
#include "gui/widgets/ScriptEditor.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "platform/wxFile.h"

namespace {
constexpr int32_t kDefaultCodeFontSize = 15;
} // namespace

void LoadCodeFont(const TIniFile* settings, const std::string& programFolder, float uiScale) {
    int32_t size = kDefaultCodeFontSize;
    // Without settings the size stays 15; at a UI scale of 1.5 the font loads at 22.5.
    if (settings) settings->ReadInt(u"Settings/FontSize", size);
    // Recorded before the font is fetched, so the path is set even when there is no font object.
    CodeFontPath() = CodeFontFile(settings, programFolder);
    GuiFont* font = GetCodeFont();
    if (!font) return;
    if (!font->Load(Utf8ToWxString(CodeFontPath()), float(size) * uiScale))
        QEL_LOG(LOG_ERROR, u"Could not load the code font %s", FromOsPath(CodeFontPath()));
    font->textColor = 0xFFFFFF;
}

void LoadCodeColorTheme(const TIniFile* settings, const std::string& programFolder) {
    wxString theme;
    if (settings) settings->Read(u"Settings/Colors", theme, u"");
    if (!theme.IsEmpty()) ImportTmTheme(programFolder + "skins/lua/" + theme.ToUtf8());
}
