// QelLangTextCtrlEx: the language text control for spoken texts. Beside one language's text of
// a Texts object it edits that entry's voice file through a path control in its waveform
// layout, and plays the text as the game shows it (a running text with its speech), inline in
// a preview row or in a preview dialog. It edits the current or the second text language.
// Edits are "textUpdate" commands of the entry, replayed back into the box as the plain
// language text control does; the inline preview advances 16 ms per draw of the control.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/controls/QelPanelCtrlBase.h"
#include "files/TextValue.h"
#include "platform/wxString.h"

class Bitmap;
class CmdTextUpdate;
class Label;
class QelPathCtrl;
class TSText;
class TextBox;
struct TextChange;

class QelLangTextCtrlEx : public QelPanelCtrlBase {
public:
    // Layout 1 is the compact layout (no flag, no preview row); any other value the full one.
    explicit QelLangTextCtrlEx(int32_t layout);
    ~QelLangTextCtrlEx() override;

    // 0: current language with the dialog button; 1: current language with the preview row;
    // 2 and 3 the same for the second language. Other values act as 0.
    void SetMode(int32_t mode);
    void SelectLanguage(int32_t index);
    void ShowLanguageMenu();
    void PlayPreview();
    void OpenPreviewDialog();

    void SetObject(const TQelObjRef& object, int32_t fieldId) override;
    bool ReadValue() override;
    bool WriteValue() override;
    bool HandleEvent(Event* event) override;
    void Draw() override;

    // The used language's entry; with create a missing Texts object (a child of the bound
    // object in the bound field) and entry are made directly, outside the undo history.
    TextValue& GetEntry(bool create);
    int32_t GetEntryIndex() const;
    const TQelObjRef& UsedLanguage() const;
    bool UsesSecondLanguage() const { return useSecondLanguage; }

    TextBox* GetTextBox() const { return textBox; }
    QelPathCtrl* GetVoicePath() const { return voicePath; }
    Bitmap* GetFlagBitmap() const { return flagBitmap; }
    Bitmap* GetDialogButton() const { return dialogButton; }
    TextBox* GetPreviewBox() const { return previewBox; }
    Label* GetPreviewLabel() const { return previewLabel; }
    Bitmap* GetPlayButton() const { return playButton; }
    Bitmap* GetStopButton() const { return stopButton; }
    Bitmap* GetSkipButton() const { return skipButton; }
    TSText* GetPreview() const { return preview.get(); }
    const std::string& GetFlagPicture() const { return flagPicture; }

private:
    TQelObjRef TextsObject() const;
    void BindVoicePath();
    void ShowFlag();
    void ShowPreviewRow(bool show);
    void DiscardPreview();
    void OnEdit(const TextChange& change);
    void OnEditEnd();
    void ReplayTextUpdate(const CmdTextUpdate& command);

    wxString text;
    TQelLink* textLink;
    bool useSecondLanguage = false;
    std::unique_ptr<TSText> preview;
    TextBox* textBox;
    QelPathCtrl* voicePath;
    Bitmap* flagBitmap = nullptr;
    Bitmap* dialogButton;
    TextBox* previewBox = nullptr;
    Label* previewLabel = nullptr;
    Bitmap* playButton = nullptr;
    Bitmap* stopButton = nullptr;
    Bitmap* skipButton = nullptr;
    std::string flagPicture;
    const TextChange* pendingChange = nullptr;
    bool rereadAfterEdit = false;
};
