// TextLanguages: the two editor-wide Languages objects whose texts the language text controls
// show and edit: the current text language and the second (translation) language. Both start
// empty and are emptied when a project is loaded.
#pragma once

#include "data/model/TQelObjRef.h"

TQelObjRef& CurrentTextLanguage();
TQelObjRef& SecondTextLanguage();
// Makes the language the current text language, the engine's current language and the name
// stored at exit.
void SetCurrentTextLanguage(const TQelObjRef& language);
