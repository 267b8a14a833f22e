// QelPathCtrl: the field control for a file the project refers to. It edits a path field, the
// path of a sprite field, the sprite of a sprite object a link field points to (created on
// first use, deleted on clear) or the voice file of one entry of a text's language list.
// A file comes from the file dialog (opened in the path's folder with its name preset), a
// drop or the owner; it is stored relative to the project folder and refused outside it. A
// right click opens the file or its folder with the desktop's default program. In the row
// layout a sound plays as a preview through the installed SoundPreviewPlayer and its waveform
// opens in a preview dialog; in the waveform layout the sound's waveform stands below the
// path and plays as a voice the waveform follows. A video plays in a modal player dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/controls/QelPanelCtrlBase.h"
#include "files/TSprite.h"
#include "platform/wxString.h"

class AudioWaveformComponent;
class Bitmap;
class TCommand;
class TextBox;
struct FileDialogSpec;

namespace soundengine {
class AudioSourceBus;
}

class QelPathCtrl : public QelPanelCtrlBase {
public:
    enum ValueKind : int32_t { kPath = 3, kSprite = 15, kSpriteLink = 16, kTextList = 18 };
    enum FileKind : int32_t { kPicture = 0, kSound = 1, kVideo = 2, kModel = 3 };

    // Layout 1 shows the waveform below the path; any other value is the row layout.
    explicit QelPathCtrl(int32_t layout = 0);
    ~QelPathCtrl() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;

    void SetObject(const TQelObjRef& object, int32_t fieldId) override;
    void SetField(int32_t fieldId) override;
    bool ReadValue() override;
    // Binds one entry of the object's language list.
    virtual void SetObjectIndex(const TQelObjRef& object, int32_t index, int32_t fieldId);

    // A sound shows play and stop buttons for its preview.
    void SetFileType(int32_t kind);
    // The fields of the bound object whose integers the sound preview plays at as volume and
    // balance; -1 (the default) plays at 0.
    void SetPreviewFields(int32_t volumeField, int32_t balanceField);
    void StartPreview();
    void StopPreview();
    // The play button: a path is shown and no preview plays.
    bool CanStartPreview();
    // The stop button: a preview still plays; one that ended is forgotten here.
    bool CanStopPreview();
    void OpenPreviewDialog();
    void SetSpriteChangedCallback(void (*callback)(void*), void* data);
    // Shows a path without writing it or telling the listeners.
    void SetPath(const wxString& text);
    const wxString& GetPath() const { return pathText; }
    // The tip a page hands over is not shown: the path box's tooltip carries the whole path.
    void SetToolTip(const wxString&) {}

    bool CommitValue(const TSprite& sprite);
    void UpdateDisplay();
    void Browse();
    void Clear();
    bool CanClear() const;
    // What Browse hands the file dialog; false when the value kind is not browsed.
    bool MakeBrowseSpec(FileDialogSpec& spec) const;
    // A file chosen or dropped (engine or OS form, absolute or relative): made relative to the
    // working folder and taken when it lies inside the saved project.
    bool AcceptChosenFile(const wxString& chosen);
    // The context menu's entries: the working folder joined with the path or its folder,
    // handed to the desktop's opener.
    bool OpenInShell(bool folder) const;

    int32_t GetValueKind() const { return valueKind; }
    int32_t GetFileKind() const { return fileKind; }
    const std::string& GetFilter() const { return filter; }
    const TSprite& GetSprite() const { return sprite; }
    TextBox* GetPathBox() const { return pathBox; }
    Bitmap* GetPlayButton() const { return playButton; }
    Bitmap* GetStopButton() const { return stopButton; }
    Bitmap* GetBrowseButton() const { return browseButton; }
    // None in the waveform layout.
    Bitmap* GetPreviewButton() const { return previewButton; }
    // None in the row layout.
    AudioWaveformComponent* GetWaveform() const { return waveform; }
    // The waveform layout's play action: a voice on a copy of the sound, from the position.
    void PlayFromPosition(int32_t position);

    // Called with 0 after each path change the user made.
    std::vector<std::function<void(int32_t)>> pathListeners;

private:
    void UpdateValueKind(int32_t field);
    TQelObjRef LinkedSpriteObject() const;
    void PointSpriteLink();
    void AcceptPath(const wxString& path);
    void NotifyPathListeners();
    void ShowContextMenu();
    void CommitLinkedSprite(const TSprite& value, int32_t mark);
    void CommitTextEntry(int32_t mark);
    void StopSoundPreview();
    // A modal "Player" dialog in which the editor's movie player plays the path.
    void StartVideoPreview();

    int32_t valueKind = kPath;
    int32_t fileKind = kPicture;
    int32_t listIndex = -1;
    wxString pathText;
    std::string filter;
    TSprite sprite;
    TQelLink* spriteLink;
    void (*spriteChangedCallback)(void*) = nullptr;
    void* spriteChangedData = nullptr;
    TCommand* creationGroup = nullptr;
    TextBox* pathBox;
    Bitmap* browseButton;
    Bitmap* clearButton;
    Bitmap* playButton;
    Bitmap* stopButton;
    Bitmap* previewButton = nullptr;
    AudioWaveformComponent* waveform = nullptr;
    std::unique_ptr<soundengine::AudioSourceBus> previewSource;
    std::function<void(int32_t)> playFromPosition;
    int32_t previewVolumeField = -1;
    int32_t previewBalanceField = -1;
    int32_t previewId = -1;
};

// The undo description of a linked-sprite creation: "CmdSetSprite%s%s" with the field's
// description and the object's ("<table singular> \"<name>\"").
wxString LinkedSpriteUndoLabel(const TQelObjRef& object, int32_t fieldId);
