// TTextRef: the handle to a Texts object, where the current text language and the speech
// language are applied; also the process-wide language state and scene names.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "files/TextValue.h"
#include "platform/wxString.h"

class TQuelvarine;

class TTextRef : public TQelObjRef {
public:
    TTextRef() = default;
    TTextRef(const TQelObjRef& text) : TQelObjRef(text) {}

    // The first entry of the language; a shared empty entry (language -1) when there is none.
    const TextValue& GetLanguageEntry(int32_t languageId) const;
    const TextValue& GetCurrentLanguageEntry() const;
    // The entry of the language, appended when missing; the shared empty entry for an empty handle.
    TextValue& GetOrAddLanguageEntry(int32_t languageId) const;
    wxString GetText() const;
    // The text of the current language and the speech file of the speech language, with
    // backslashes as separators.
    void GetTextAndSpeech(wxString& text, wxString& speechPath) const;
};

// The current language becomes the object's id when it is a Languages object.
void SetCurrentLanguage(const TQelObjRef& language);
// The speech language becomes the object's id when it is a Languages object, else -1 (speech
// follows the text language).
void SetSpeechLanguage(const TQelObjRef& language);
int32_t GetCurrentLanguage();
// -1 while speech follows the text language.
int32_t GetSpeechLanguage();
// Forgets both languages, as at start, when a game is closed.
void ResetLanguages();
// The current-language text of the scene's name; empty for an empty handle.
wxString GetSceneNameText(const TQelObjRef& scene);
// Replaces each value tag ("<v=name>", "<vi=name>", "<vs=name>") by the named value; false,
// leaving the remaining tags, at a malformed tag.
bool ReplaceValueTags(wxString& text, TQuelvarine& project);
