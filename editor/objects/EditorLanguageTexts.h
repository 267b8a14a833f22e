// EditorLanguageTexts: the editor's user-interface texts by key, as the loaded language file
// gives them. The editor's start-up fills the table; commands read undo labels from it.
#pragma once

#include <string>

#include "platform/wxString.h"

// The text of the key; an unknown key comes back unchanged.
wxString GetLanguageText(const wxString& key);
wxString GetLanguageTextForKey(const std::string& utf8Key);
void SetLanguageText(const wxString& key, const wxString& text);
void ClearLanguageTexts();
