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

#include "editor/controls/QelLangTextBase.h"

class Label;
class QelPathCtrl;
class TSText;

class QelLangTextCtrlEx : public QelLangTextBase {
public:
    // Layout 1 is the compact layout (no flag, no preview row); any other value the full one.
    explicit QelLangTextCtrlEx(int32_t layout);
    ~QelLangTextCtrlEx() override;

    // 0: current language with the dialog button; 1: current language with the preview row;
    // 2 and 3 the same for the second language. Other values act as 0.
    void SetMode(int32_t mode);
    void SelectLanguage(int32_t index) override;
    void PlayPreview();
    void OpenPreviewDialog();

    void SetObject(const TQelObjRef& object, int32_t fieldId) override;
    bool ReadValue() override;
    void Draw() override;

    // A missing Texts object is made as a child of the bound object in the bound field.
    TextValue& GetEntry(bool create) override;

    QelPathCtrl* GetVoicePath() const { return voicePath; }
    Bitmap* GetFlagBitmap() const { return flagBitmap; }
    Bitmap* GetDialogButton() const { return dialogButton; }
    TextBox* GetPreviewBox() const { return previewBox; }
    Label* GetPreviewLabel() const { return previewLabel; }
    Bitmap* GetPlayButton() const { return playButton; }
    Bitmap* GetStopButton() const { return stopButton; }
    Bitmap* GetSkipButton() const { return skipButton; }
    TSText* GetPreview() const { return preview.get(); }

private:
    TQelObjRef TextsObject() const override;
    bool HasTextsObject() const override { return !GetObject().IsEmpty(); }
    void BindVoicePath();
    void ShowPreviewRow(bool show);
    void DiscardPreview();

    std::unique_ptr<TSText> preview;
    QelPathCtrl* voicePath;
    Bitmap* dialogButton;
    TextBox* previewBox = nullptr;
    Label* previewLabel = nullptr;
    Bitmap* playButton = nullptr;
    Bitmap* stopButton = nullptr;
    Bitmap* skipButton = nullptr;
};
