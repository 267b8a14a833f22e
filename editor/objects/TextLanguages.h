// TextLanguages: the two editor-wide Languages objects whose texts the language text controls
// show and edit: the current text language and the second (translation) language. Both start
// empty and are emptied when a project is loaded.
#pragma once

#include "data/model/TQelObjRef.h"
#include "files/TextValue.h"

TQelObjRef& CurrentTextLanguage();
TQelObjRef& SecondTextLanguage();
// Makes the language the current text language, the engine's current language and the name
// stored at exit.
void SetCurrentTextLanguage(const TQelObjRef& language);
// The text object's entry for the language. When it has none: with create, a new empty entry
// appended directly (no command); else a shared empty entry (language -1), emptied at each call.
TextValue& GetTextEntryForLanguage(const TQelObjRef& text, const TQelObjRef& language, bool create);
