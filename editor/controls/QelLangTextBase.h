// QelLangTextBase: what both language text controls share. One language's entry of a Texts
// object is edited in a text box: every edit is one "textUpdate" command of the entry, and
// changes of the entry list by other views, undo and redo are replayed into the box with the
// caret placed after them. The language is the current or the second text language; its
// flag shows which, and the language menu switches it.
#pragma once

#include <cstdint>
#include <string>

#include "editor/controls/QelPanelCtrlBase.h"
#include "files/TextValue.h"
#include "platform/wxString.h"

class Bitmap;
class CmdTextUpdate;
class TQelLink;
class TextBox;
struct TextChange;

class QelLangTextBase : public QelPanelCtrlBase {
public:
    ~QelLangTextBase() override;

    bool WriteValue() override;
    bool HandleEvent(Event* event) override;

    virtual void SelectLanguage(int32_t index) = 0;
    void ShowLanguageMenu();
    const TQelObjRef& UsedLanguage() const;
    bool UsesSecondLanguage() const { return useSecondLanguage; }
    // The used language's entry; with create a missing entry (and, where the control may, the
    // Texts object) is made directly, outside the undo history.
    virtual TextValue& GetEntry(bool create) = 0;
    int32_t GetEntryIndex() const;

    TextBox* GetTextBox() const { return textBox; }
    // The flag picture shown, below the skin's icon folder.
    const std::string& GetFlagPicture() const { return flagPicture; }

protected:
    QelLangTextBase();

    virtual TQelObjRef TextsObject() const = 0;
    virtual bool HasTextsObject() const = 0;
    // Reads the stored text before an update of the entry is replayed into the box.
    virtual void ReadBeforeReplay() { ReadValue(); }
    void ShowFlag();
    // Handed out when there is no entry to edit; emptied at each call.
    static TextValue& NoEntry();

    wxString text;
    TQelLink* textLink;
    TextBox* textBox;
    Bitmap* flagBitmap = nullptr;
    std::string flagPicture;
    bool useSecondLanguage = false;

private:
    void OnEdit(const TextChange& change);
    // The box finished an edit: its text is the control's.
    void OnEditEnd();
    void ReplayTextUpdate(const CmdTextUpdate& command);

    const TextChange* pendingChange = nullptr;
    bool rereadAfterEdit = false;
};
