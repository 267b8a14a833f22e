// LanguageTexts: the editor's user-interface texts by key, read from a language file
// (<language name="..."> with groups of entries <... name="Key" text="..."/>). Code names a
// text by its key, with or without a leading '#'; a key without a text shows as itself.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/wxString.h"

// The text of the key; the key unchanged ('#' included) when the table has none. A stored
// text that starts with '~' is returned without it.
std::string GetLanguageText(const char* key);
// The same for a key in a string; an empty key stays empty.
std::string GetLanguageTextForKey(const std::string& key);
// The same for a wide key, as undo labels and formats take it.
wxString GetLanguageText(const wxString& key);
// The text of the key with its first "%s" replaced by the value; a language text is never used
// as a format, so its other characters stay as they are.
std::string GetLanguageTextWith(const char* key, const std::string& value);
wxString GetLanguageTextWith(const char* key, const wxString& value);
// Replaces the table with the file's texts: "\t" becomes a tab, "<br/>" and "\n" line feeds,
// an empty text the key itself, a later entry of a key wins. A file that does not parse or
// has another root keeps the old table; an entry without its name or text stops the load with
// the entries read so far. False, logged, on every failure.
bool LoadLanguage(const wxString& path);
// Sets one text as a loaded file would have it; for start-up code and tests.
void SetLanguageText(const std::string& key, const std::string& text);
void ClearLanguageTexts();
// The table as it is, and the table put back (plug-ins add texts until their next load).
using LanguageTextTable = std::unordered_map<std::string, std::string>;
LanguageTextTable CopyLanguageTexts();
void ReplaceLanguageTexts(const LanguageTextTable& texts);
// Every key of the table, in byte order.
std::vector<std::string> CollectLanguageKeys();
// Called with each key (without its '#') that a lookup did not find, on the looking thread;
// an empty observer (the default) ends the watch. The check that every key the editor asks
// for has a text watches the lookups through it.
using MissingLanguageKeyObserver = std::function<void(const std::string& key)>;
void ObserveMissingLanguageKeys(MissingLanguageKeyObserver observer);
