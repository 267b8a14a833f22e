// EditorEnvironment: what the editor sets up once per run before its main window opens and
// releases after the main loop: the settings store "qeleditor.ini", the editor's game, the
// user-interface language (chosen by "General/LanguageFile", or derived once from the
// legacy "General/Language") and the message buttons' texts; at exit "General/TextLanguage"
// and "General/UsedActionParts" are written back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wxString.h"

class TIniFile;

struct UsedActionPart {
    int32_t commandId;
    int64_t count;
};

// The program folder (UTF-8, ending with '/') holds "xml/". True when every resource the
// editor needs loaded; the editor goes on with what loaded in any case.
bool InitQelEditor(const std::string& programFolder);
void ExitQelEditor();
// The program folder InitQelEditor was given; empty before.
const std::string& EditorBaseFolder();
// The editor's own definition and rule files, read at start-up and written by its dialogs.
constexpr const char* kValidLinksFile = "validlinks.xml";
constexpr const char* kActionPartsFile = "actionParts.xml";
// The file of that name in the program folder's "xml/".
wxString EditorXmlFilePath(const char* name);

// The language file the settings name; a legacy language name is translated and stored.
wxString ChooseLanguageFile(TIniFile& settings);
// "12/7,3/2": pieces that are not two numbers are skipped.
std::vector<UsedActionPart> ParseUsedActionParts(const wxString& text);
wxString FormatUsedActionParts(const std::vector<UsedActionPart>& parts);
// The action-part list of the action editor, read at start-up and written at exit.
std::vector<UsedActionPart>& UsedActionParts();
// The name of the language whose texts the editor shows; empty until a text control sets it.
wxString& CurrentTextLanguageName();
