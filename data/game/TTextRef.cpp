// TTextRef: language lookups on a text's entries, the language state and value tags.
#include "data/game/TTextRef.h"

#include "data/model/ProjectChangeCount.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Finds a text's entry by language and keeps two process-wide language ids, where -1 means none is
// chosen. A lookup goes from the handle to its entry list and scans it, and a miss ends at one
// shared empty entry, so callers get a usable reference either way. The tag replacement stands
// apart from this: it rewrites a string with values found by name in a project.
int32_t currentLanguage = -1;
int32_t speechLanguage = -1;

TTextList* Entries(const TQelObjRef& text) {
    if (!text.IsSet() || text.IsEmpty()) return nullptr;
    TTextList* entries = nullptr;
    text.GetTextListRef(XmlId::TextTextLanguages, entries);
    return entries;
}

// The result points into the text's own list, so writing through it changes the text.
TextValue* FindEntry(const TQelObjRef& text, int32_t languageId) {
    TTextList* entries = Entries(text);
    if (!entries) return nullptr;
    for (TextValue& entry : *entries)
        if (entry.language == languageId) return &entry;
    return nullptr;
}

// Callers may not change it; a fresh value is handed out each time all the same.
TextValue& EmptyEntry() {
    static TextValue empty;
    empty = TextValue();
    return empty;
}

bool IsLanguage(const TQelObjRef& language) {
    return language.IsSet() && !language.IsEmpty() && language.GetId().table == TableId::Languages;
}

} // namespace

const TextValue& TTextRef::GetLanguageEntry(int32_t languageId) const {
    const TextValue* entry = FindEntry(*this, languageId);
    return entry ? *entry : EmptyEntry();
}

const TextValue& TTextRef::GetCurrentLanguageEntry() const {
    return GetLanguageEntry(currentLanguage);
}

// An existing entry is returned without counting a change; appending one counts as a change of the
// project.
TextValue& TTextRef::GetOrAddLanguageEntry(int32_t languageId) const {
    if (TextValue* entry = FindEntry(*this, languageId)) return *entry;
    TTextList* entries = Entries(*this);
    if (!entries) return EmptyEntry();
    TextValue added;
    added.language = languageId;
    entries->push_back(added);
    // The caller writes the entry in place.
    CountProjectChange();
    return entries->back();
}

wxString TTextRef::GetText() const {
    return GetCurrentLanguageEntry().text.ToWxString();
}

void TTextRef::GetTextAndSpeech(wxString& text, wxString& speechPath) const {
    const TextValue& entry = GetCurrentLanguageEntry();
    text = entry.text.ToWxString();
    // If a speech language is set but the text has no entry for it, the path comes out empty; it
    // does not fall back to the text language.
    speechPath = (speechLanguage == -1 ? entry : GetLanguageEntry(speechLanguage)).sound.ToWxString();
    speechPath.Replace(u"/", u"\\");
}

void SetCurrentLanguage(const TQelObjRef& language) {
    // Any other handle leaves the current language as it was, whereas the speech language is reset
    // by one.
    if (IsLanguage(language)) currentLanguage = language.GetId().id;
}

void SetSpeechLanguage(const TQelObjRef& language) {
    speechLanguage = IsLanguage(language) ? language.GetId().id : -1;
}

int32_t GetCurrentLanguage() {
    return currentLanguage;
}

int32_t GetSpeechLanguage() {
    return speechLanguage;
}

void ResetLanguages() {
    currentLanguage = -1;
    speechLanguage = -1;
}

wxString GetSceneNameText(const TQelObjRef& scene) {
    if (!scene.IsSet() || scene.IsEmpty()) return wxString();
    return TTextRef(scene.GetLink(XmlId::SceneName)).GetText();
}

bool ReplaceValueTags(wxString& text, TQuelvarine& project) {
    // Values may hold tags themselves; the bound stops values that name each other.
    constexpr int kMaxReplacements = 1024;
    // The search starts again at the front after each replacement, so tags inside an inserted
    // value are replaced too. After 1024 replacements, one more tag ends the loop with false.
    for (int replacements = 0;; ++replacements) {
        if (text.size() < 2) return true;
        const size_t start = text.find(u"<v");
        if (start == wxString::npos) return true;
        const size_t end = text.find(u'>', start);
        if (end == wxString::npos || replacements == kMaxReplacements) return false;
        bool stringValue = false;
        // In "<v=gold>" the name starts 3 characters after the "<" and runs up to the ">", giving
        // "gold"; the forms with a type letter start one later.
        size_t nameStart = start + 3;
        if (text[start + 2] != u'=') {
            // The shortest tag with a type letter, such as "<vi=a>", has 6 characters. Anything
            // else that begins with "<v", such as "<video>", ends here as malformed.
            if (text.size() - start < 6 || text[start + 3] != u'=' ||
                (text[start + 2] != u'i' && text[start + 2] != u's'))
                return false;
            stringValue = text[start + 2] == u's';
            nameStart = start + 4;
        }
        if (nameStart > end) return false;
        TQelObjRef value;
        // A name without a Values object is no error: this placeholder goes into the text and the
        // loop continues.
        wxString replacement = u"'?'";
        if (project.FindObjectByName(text.substr(nameStart, end - nameStart), TableId::Values, value))
            replacement = stringValue ? value.GetString(XmlId::ValueString)
                                      : wxString::Format(u"%d", value.GetInt(XmlId::ValueInt));
        text.replace(start, end - start + 1, replacement);
    }
}
