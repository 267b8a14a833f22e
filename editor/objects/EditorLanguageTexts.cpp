// EditorLanguageTexts: one map from key to text.
#include "editor/objects/EditorLanguageTexts.h"

#include <string>

#include "platform/THashMap.h"

namespace {

THashMap<wxString, wxString>& LanguageTexts() {
    static THashMap<wxString, wxString> texts(1024, true);
    return texts;
}

} // namespace

wxString GetLanguageText(const wxString& key) {
    const wxString* text = LanguageTexts().Find(key);
    return text ? *text : key;
}

wxString GetLanguageTextForKey(const std::string& utf8Key) {
    return GetLanguageText(Utf8ToWxString(utf8Key));
}

void SetLanguageText(const wxString& key, const wxString& text) {
    LanguageTexts().Set(key, text);
}

void ClearLanguageTexts() {
    LanguageTexts().Clear();
}
