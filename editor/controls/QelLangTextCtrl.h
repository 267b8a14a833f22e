// QelLangTextCtrl: the current text language's text of a Texts object.
// The Texts object is the one the bound link field points to, the bound object itself when no
// field is bound, or one handed over directly.
// Every edit of the text box is one "textUpdate" command of the language's list entry;
// changes of the list by other views, undo and redo are replayed into the box with the caret
// placed after them. A flag beside the text names the language; a click on it switches.
// A missing Texts object or language entry is made directly, outside the undo history.
#pragma once

#include <cstdint>
#include <string>

#include "editor/controls/QelLangTextBase.h"

class QelLangTextCtrl : public QelLangTextBase {
public:
    explicit QelLangTextCtrl(bool scrolled);

    bool ReadValue() override;

    // Direct mode: edits this Texts object (an empty handle makes a parentless one) and
    // returns the current language's entry.
    TextValue& SetTextObject(const TQelObjRef& textObject);
    TQelObjRef GetTextObject() const;
    void SelectLanguage(int32_t index) override;
    TextValue& GetEntry(bool create) override;

private:
    TQelObjRef TextsObject() const override;
    bool HasTextsObject() const override;
    // A text edit leaves the shown language, and with it the flag, as it was.
    void ReadBeforeReplay() override { ReadStoredText(); }
    // False when there is nothing to read, or when choosing a language read everything.
    bool ReadStoredText();
    void ShowText();

    bool directMode = false;
};

// The flag picture of a language name, below the skin's icon folder: "languages/lang_<name>.png"
// when it exists, else that of the first of de/en/fr/es/pt the name contains, else
// "languages/lang_none.png". A name holding '/', '\' or ".." names no file.
std::string LanguageFlagPicture(const wxString& languageName, const std::string& iconFolder);
