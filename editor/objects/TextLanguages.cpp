#include "editor/objects/TextLanguages.h"

#include "data/game/TTextRef.h"
#include "editor/objects/EditorEnvironment.h"

TQelObjRef& CurrentTextLanguage() {
    static auto* language = new TQelObjRef;
    return *language;
}

TQelObjRef& SecondTextLanguage() {
    static auto* language = new TQelObjRef;
    return *language;
}

void SetCurrentTextLanguage(const TQelObjRef& language) {
    CurrentTextLanguage() = language;
    SetCurrentLanguage(language);
    CurrentTextLanguageName() = language.IsEmpty() ? wxString() : language.GetName().ToWxString();
}
