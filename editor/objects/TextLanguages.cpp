/*
 * Keeps the two language objects in function-local statics that are never freed, so references to
 * them stay valid until the process ends, and looks up a text's entry by language id.
 */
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

TextValue& GetTextEntryForLanguage(const TQelObjRef& text, const TQelObjRef& language, bool create) {
    static TextValue empty;
    const TTextRef entries(text);
    const int32_t languageId = language.IsEmpty() ? -1 : language.GetId().id;
    if (languageId != -1 && create) return entries.GetOrAddLanguageEntry(languageId);
    const TextValue& found = languageId == -1 ? empty : entries.GetLanguageEntry(languageId);
    if (found.language != -1) return const_cast<TextValue&>(found);
    // A caller may have written into the shared entry after an earlier miss, so it is reset before
    // it is handed out again.
    empty = TextValue();
    return empty;
}
