// The path control: reading the four value kinds, taking a chosen or dropped file, and the
// command strings that write it back.
#include "editor/controls/QelPathCtrl.h"

#include <SDL2/SDL_keyboard.h>

#include "audio/bus/AudioSourceBus.h"
#include "audio/movie/MoviePlayer.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/controls/AudioWaveformComponent.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/DlgWaveformPreview.h"
#include "editor/controls/MoviePreviewBox.h"
#include "editor/controls/ProjectPathChoice.h"
#include "editor/controls/SoundPreview.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/CssContainer.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"

namespace {

wxString PathCtrlFieldName(int32_t fieldId) {
    wxString name;
    return FieldNameById(name, fieldId);
}

wxString PathCtrlRef(const TQelObjRef& object) {
    return GetObjectIdText(object);
}

// Runs a command whose result nobody needs. The mark places it in an undo group: CommitValue
// passes 1 when the write starts a group and 0 otherwise, and CommitLinkedSprite passes 2 for a
// final write that no change callback follows.
void RunPathCommand(const wxString& command, int32_t mark) {
    ExecuteCommandString(command, nullptr, mark, wxString());
}

} // namespace

// The translated pattern takes the field's label first and the object's label second; a
// translation has to keep that order.
wxString LinkedSpriteUndoLabel(const TQelObjRef& object, int32_t fieldId) {
    return wxString::Format(GetLanguageText(wxString(u"CmdSetSprite%s%s")), GetFieldLabelText(fieldId),
                            FormatObjectLabel(object));
}

// Layout 1 puts play and stop in a strip with a waveform below the path row; any other value puts
// them in the row, together with a preview button. The other methods tell the layouts apart by
// whether waveform or previewButton is set.
QelPathCtrl::QelPathCtrl(int32_t layout) : QelPanelCtrlBase("qelpathctrl"), spriteLink(new TQelLink()) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* row = new AlignSizer;
    column->AddSizer(row, 0);
    pathBox = new TextBox;
    pathBox->SetSingleLine();
    // The box shows only the file name, not the whole path, so text typed into it could not be
    // taken as the value.
    pathBox->SetReadOnly();
    browseButton = new Bitmap(GetSkinIconDirectory() + "toolbar/open.png", "");
    clearButton = new Bitmap(ControlIconPath("toolbar/clear"), "");
    playButton = new Bitmap(ControlIconPath("toolbar/play"), "");
    stopButton = new Bitmap(ControlIconPath("toolbar/stop"), "");
    row->Add(pathBox, 2);
    row->Add(browseButton, 3);
    row->Add(clearButton, 4);
    if (layout == 1) {
        auto* strip = new CssContainer("waveform");
        auto* line = new AlignSizer;
        strip->SetSizer(line);
        waveform = new AudioWaveformComponent;
        waveform->SetCompact(true);
        line->Add(playButton, 0);
        line->Add(stopButton, 1);
        line->Add(waveform);
        line->Add(new Label(""));
        column->Add(strip);
        // An empty function stands in until UpdateDisplay has a loaded sound. The waveform holds a
        // pointer to this member, so assigning the member later is enough to change what it calls.
        playFromPosition = [](int32_t) {};
        waveform->playFromPosition = &playFromPosition;
    } else {
        previewButton = new Bitmap(ControlIconPath("toolbar/preview"), "");
        row->Add(playButton, 0);
        row->Add(stopButton, 1);
        row->Add(previewButton, 5);
        // Stays hidden until SetFileType names the sound kind.
        previewButton->Show(false);
        previewButton->clickCallbacks.push_back([this] { OpenPreviewDialog(); });
        previewButton->SetTooltip(GetLanguageText("Preview"));
    }
    playButton->Show(false);
    stopButton->Show(false);
    playButton->clickCallbacks.push_back([this] { StartPreview(); });
    stopButton->clickCallbacks.push_back([this] { StopPreview(); });
    // The conditions are what make play and stop alternate: CanStartPreview fails while a preview
    // is running, CanStopPreview fails while none is.
    playButton->enableCondition = {[this] { return CanStartPreview(); }, true};
    stopButton->enableCondition = {[this] { return CanStopPreview(); }, true};
    playButton->SetTooltip(GetLanguageText("PlaySound"));
    stopButton->SetTooltip(GetLanguageText("StopSound"));
    browseButton->clickCallbacks.push_back([this] { Browse(); });
    clearButton->clickCallbacks.push_back([this] { Clear(); });
    clearButton->enableCondition = {[this] { return CanClear(); }, true};
    browseButton->SetTooltip(GetLanguageText("BrowsePath"));
    clearButton->SetTooltip(GetLanguageText("ClearPath"));
}

// Voices of the waveform layout play on to their end: they play copies of the sound.
QelPathCtrl::~QelPathCtrl() {
    StopSoundPreview();
    TQelLink::Delete(spriteLink);
}

// A kind without a wildcard key keeps the earlier filter. Video gets a play button but no stop
// button, because its preview runs in a modal dialog and ends when that closes.
void QelPathCtrl::SetFileType(int32_t kind) {
    if (const char* key = FileKindWildcardKey(kind)) filter = GetLanguageText(key);
    fileKind = kind;
    playButton->Show(kind == kSound || kind == kVideo);
    stopButton->Show(kind == kSound);
    if (kind == kVideo) playButton->SetTooltip(GetLanguageText("#StartVideoPreview"));
    if (previewButton) previewButton->Show(kind == kSound);
}

void QelPathCtrl::SetPreviewFields(int32_t volumeField, int32_t balanceField) {
    previewVolumeField = volumeField;
    previewBalanceField = balanceField;
}

void QelPathCtrl::StartPreview() {
    if (fileKind == kVideo) {
        StartVideoPreview();
        return;
    }
    // In the waveform layout the voice comes from previewSource, which UpdateDisplay prepared; the
    // shared preview player is used only without a waveform.
    if (waveform) {
        if (fileKind == kSound && previewSource) PlayFromPosition(0);
        return;
    }
    if (fileKind != kSound) return;
    SoundPreviewPlayer* player = GetSoundPreviewPlayer();
    if (!player || pathText.IsEmpty()) return;
    // previewId can name one preview only. Starting another without stopping the first would lose
    // its id, and the stop button could no longer reach it.
    StopSoundPreview();
    const TQelObjRef object = GetObject();
    // A field id of -1 means the control was given no such field, and 0 is passed instead.
    const int32_t volume = previewVolumeField == -1 ? 0 : object.GetInt(previewVolumeField);
    const int32_t balance = previewBalanceField == -1 ? 0 : object.GetInt(previewBalanceField);
    previewId = player->PlayPreview(pathText, volume, balance);
}

void QelPathCtrl::StartVideoPreview() {
    BaseContainer* root = GetRoot();
    MoviePlayer& player = EditorMoviePlayer();
    // Init stands last in the condition, so the player is not touched when there is no root to
    // show the dialog on or no path to play.
    if (!root || pathText.IsEmpty() || !player.Init(true)) return;
    auto* dialog = new Dialog("");
    dialog->SetTitle("Player");
    dialog->SetScaledRect({30, 30, 854, 510});
    auto* column = new AlignSizer;
    column->vertical = 1;
    dialog->SetContentSizer(column);
    column->Add(new MoviePreviewBox(player), 0);
    MovieOpenRequest request;
    request.path = pathText;
    request.renderer = GetMoviePreviewRenderer();
    // A movie that does not open ends at the first draw, which closes the dialog.
    player.Open(request);
    // The player is closed whatever result the dialog ends with. The callback captures the player
    // and not this control, so it does not depend on the control still being there.
    dialog->ShowModal(root, [&player](int32_t) { player.Close(); });
}

void QelPathCtrl::PlayFromPosition(int32_t position) {
    // A sound that did not load has nothing to play.
    if (!previewSource || !previewSource->dataSource) return;
    // The voice is kept in the waveform, where CanStartPreview, CanStopPreview and StopPreview
    // look for it.
    waveform->currentVoice = StartPreviewVoice(*previewSource, position);
}

void QelPathCtrl::StopPreview() {
    if (waveform) waveform->StopCurrentVoice();
    if (fileKind == kSound) StopSoundPreview();
}

// Forgets the id even when there is no player, so a second call, such as the one in the
// destructor, finds nothing left to stop.
void QelPathCtrl::StopSoundPreview() {
    SoundPreviewPlayer* player = GetSoundPreviewPlayer();
    if (player && previewId != -1) player->StopPreview(previewId);
    previewId = -1;
}

bool QelPathCtrl::CanStartPreview() {
    if (waveform) return !pathBox->IsEmpty() && previewSource && !waveform->LiveCurrentVoice();
    return !pathBox->IsEmpty() && !CanStopPreview();
}

// More than a query: a preview that has played to its end is forgotten here. CanStartPreview
// relies on this in the layout without waveform, so play becomes available again without a click
// on stop.
bool QelPathCtrl::CanStopPreview() {
    if (waveform) return waveform->LiveCurrentVoice() != nullptr;
    if (previewId == -1) return false;
    SoundPreviewPlayer* player = GetSoundPreviewPlayer();
    if (!player || !player->IsPreviewPlaying(previewId)) previewId = -1;
    return previewId != -1;
}

void QelPathCtrl::OpenPreviewDialog() {
    if (!pathText.IsEmpty()) OpenWaveformPreview(GetRoot(), WxStringToUtf8(pathText));
}

void QelPathCtrl::SetSpriteChangedCallback(void (*callback)(void*), void* data) {
    spriteChangedCallback = callback;
    spriteChangedData = data;
}

// A field of -1 names no new field, so the kind found earlier stays valid.
void QelPathCtrl::UpdateValueKind(int32_t field) {
    if (field != -1) valueKind = GetFieldValueType(field);
}

// The sprite of a kSpriteLink field is two steps away: the bound object's link field leads to a
// sprite object, and that object holds the picture in its own sprite field. The result is empty
// when either step is missing.
TQelObjRef QelPathCtrl::LinkedSpriteObject() const {
    const TQelObjRef object = GetObject();
    return object.IsEmpty() ? TQelObjRef() : object.GetLink(fieldId);
}

// The picture lies in another object than the bound one, so changes to it do not arrive as changes
// of the bound field. This second link listens to the sprite object, and HandleEvent recognises
// its events by comparing the link pointer. For other value kinds the link is cleared.
void QelPathCtrl::PointSpriteLink() {
    if (valueKind != kSpriteLink) {
        spriteLink->Clear();
        return;
    }
    spriteLink->receivers[2] = this;
    spriteLink->SetActive(true);
    const TQelObjRef linked = LinkedSpriteObject();
    if (linked.IsEmpty())
        spriteLink->Clear();
    else
        spriteLink->SetObject(linked, -1);
}

// The kind is settled first because ReadValue chooses its source by it. The sprite link is pointed
// last because LinkedSpriteObject goes through the object and field bound in between.
void QelPathCtrl::SetObject(const TQelObjRef& object, int32_t field) {
    UpdateValueKind(field);
    QelControl::SetObject(object, field);
    PointSpriteLink();
}

void QelPathCtrl::SetField(int32_t field) {
    QelControl::SetField(field);
    valueKind = GetFieldValueType(field);
    PointSpriteLink();
}

void QelPathCtrl::SetObjectIndex(const TQelObjRef& object, int32_t index, int32_t field) {
    UpdateValueKind(field);
    // Set before the binding, because ReadValue and CommitTextEntry find their entry by this
    // index.
    listIndex = index;
    QelControl::SetObject(object, field);
}

bool QelPathCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    reading = true;
    switch (valueKind) {
    case kPath:
        pathText = object.GetPath(fieldId);
        break;
    case kSprite:
        sprite = object.GetSprite(fieldId);
        pathText = sprite.GetPath();
        break;
    case kSpriteLink: {
        const TQelObjRef linked = LinkedSpriteObject();
        // Aimed again at each read, since the link field may by now lead to a new sprite object or
        // to none.
        spriteLink->SetObject(linked, -1);
        sprite = linked.IsEmpty() ? TSprite() : linked.GetSprite(XmlId::SpriteSprite);
        pathText = sprite.GetPath();
        break;
    }
    case kTextList: {
        TTextList* entries = nullptr;
        object.GetTextListRef(XmlId::TextTextLanguages, entries);
        // Valid indexes run from 0 to one below the size. With two entries, index 1 is read, while
        // 2 and -1 are turned away before the lookup.
        if (entries && listIndex >= 0 && size_t(listIndex) < entries->size())
            pathText = ToNativePath((*entries)[size_t(listIndex)].sound.ToWxString());
        break;
    }
    default:
        break;
    }
    UpdateDisplay();
    reading = false;
    return true;
}

// Changes only what is shown and previewed; nothing is written to the object and the path
// listeners are not told.
void QelPathCtrl::SetPath(const wxString& text) {
    pathText = text;
    UpdateDisplay();
}

// For a path such as sounds\door.ogg the box shows door.ogg and the tooltip the whole path. In the
// waveform layout the sound is loaded again as well, so the preview matches the path shown.
void QelPathCtrl::UpdateDisplay() {
    pathBox->SetText(ExtractFileName(pathText).ToUtf8());
    pathBox->SetTooltip(pathText.ToUtf8());
    if (!waveform) return;
    const std::string path = WxStringToUtf8(pathText);
    waveform->SetFile(path);
    previewSource = std::make_unique<soundengine::AudioSourceBus>();
    previewSource->SetSource(path);
    // Only a loaded sound installs the real function. If a later file fails to load, the function
    // from before stays, and PlayFromPosition itself checks the source and plays nothing.
    if (previewSource->dataSource) playFromPosition = [this](int32_t position) { PlayFromPosition(position); };
}

void QelPathCtrl::NotifyPathListeners() {
    // The loop runs over a copy, so a listener may add or remove listeners while it is being
    // called without upsetting the iteration.
    const auto listeners = pathListeners;
    for (const auto& listener : listeners)
        listener(0);
}

bool QelPathCtrl::AcceptChosenFile(const wxString& chosen) {
    wxString path = chosen;
    // On false nothing is accepted here; the callback passes the path of a copy to AcceptPath
    // should one be made. Both ways end in AcceptPath, so writing and notifying are the same for
    // either.
    if (!TakeProjectPath(path, this, FileKindFolder(fileKind), [this](const wxString& copy) { AcceptPath(copy); }))
        return false;
    AcceptPath(path);
    return true;
}

void QelPathCtrl::AcceptPath(const wxString& path) {
    // Must come before the commit: for the path and text list kinds CommitValue takes the value
    // from pathText and not from its argument. That is why those kinds can pass an empty sprite
    // below.
    pathText = path;
    if (valueKind == kSprite || valueKind == kSpriteLink) {
        TSprite chosen;
        chosen.SetPath(TUtf8String(path));
        chosen.SetPosition(wxPoint(0, 0));
        if (valueKind == kSpriteLink) {
            // The new picture takes the place of the old, also of one whose file was cleared.
            const TQelObjRef linked = LinkedSpriteObject();
            if (!linked.IsEmpty()) chosen.SetPosition(linked.GetSprite(XmlId::SpriteSprite).GetPosition());
        }
        if (flags & WriteOnChange) CommitValue(chosen);
    } else if (flags & WriteOnChange) {
        CommitValue(TSprite());
    }
    // Listeners hear of the new path even when WriteOnChange is off and nothing was written to the
    // object.
    NotifyPathListeners();
    UpdateDisplay();
}

bool QelPathCtrl::MakeBrowseSpec(FileDialogSpec& spec) const {
    if (valueKind != kPath && valueKind != kSprite && valueKind != kSpriteLink && valueKind != kTextList)
        return false;
    spec = FileDialogSpec();
    // Without a kind of its own the control holds pictures: the chooser offers their kinds.
    spec.filter = !filter.empty() ? filter : GetLanguageText(FileKindWildcardKey(kPicture));
    const wxString folder = ProjectPathFolder(pathText);
    // A path that yields no folder leaves the dialog's defaults alone. Otherwise the folder is
    // joined to the current directory: C:\game and images give C:\game\images.
    if (!folder.empty()) {
        spec.defaultFolder = (ToNativePath(GetCurrentDirectory()) + u"\\" + folder).ToUtf8();
        spec.defaultFileName = ExtractFileName(pathText).ToUtf8();
    }
    return true;
}

void QelPathCtrl::Browse() {
    FileDialogSpec spec;
    // A cancelled dialog ends here and leaves the value as it was.
    if (!MakeBrowseSpec(spec) || !ShowFileDialog(spec)) return;
    AcceptChosenFile(Utf8ToWxString(spec.path));
}

void QelPathCtrl::Clear() {
    pathText.clear();
    if (valueKind == kSprite || valueKind == kSpriteLink) sprite.Clear();
    // The empty sprite means removal for both sprite kinds: a sprite field is cleared and a linked
    // sprite object is deleted. The path and text list kinds write pathText, which was emptied
    // above.
    if (flags & WriteOnChange) CommitValue(TSprite());
    NotifyPathListeners();
    UpdateDisplay();
}

bool QelPathCtrl::CanClear() const {
    return QelControl::enabled && !pathBox->GetText().empty();
}

bool QelPathCtrl::OpenInShell(bool folder) const {
    return OpenProjectPath(pathText, folder);
}

void QelPathCtrl::ShowContextMenu() {
    BaseContainer* root = GetRoot();
    // Checked before the menu is created, since without a root nothing could show it.
    if (!root) return;
    auto* menu = new Menu("", "", 0);
    const int32_t openFile = menu->AddItem(GetLanguageText("#OpenFile"), "");
    const int32_t openFolder = menu->AddItem(GetLanguageText("#OpenFolder"), "");
    menu->GetItemCallbacks(openFile).push_back([this] { OpenInShell(false); });
    menu->GetItemCallbacks(openFolder).push_back([this] { OpenInShell(true); });
    root->PopupMenu(menu);
}

// An empty value deletes the linked sprite object, if there is one. A picture for an existing
// object is written into that object. Without one, an object is first created in the link field
// and then given the picture, which takes two commands that should undo as one step.
void QelPathCtrl::CommitLinkedSprite(const TSprite& value, int32_t mark) {
    const TQelObjRef object = GetObject();
    const TQelObjRef linked = LinkedSpriteObject();
    if (value.IsEmpty()) {
        if (!linked.IsEmpty()) RunPathCommand(u"deleteObject('" + PathCtrlRef(linked) + u"')", mark);
        return;
    }
    const wxString spriteText = value.ToLuaString();
    if (!linked.IsEmpty()) {
        RunPathCommand(u"setValue(VSpriteSprite," + spriteText + u",'" + PathCtrlRef(linked) + u"')", mark);
        return;
    }
    TQuelvarineGame* game = GetEditorGame();
    const wxString table = game ? game->GetTableQelName(TableId::Sprites, false).ToWxString() : wxString();
    const wxString field = PathCtrlFieldName(fieldId);
    TScriptValue* result = nullptr;
    TCommand* before = CurrentUndoCommand();
    const bool created =
        ExecuteCommandString(u"createObject(" + table + u",'" + PathCtrlRef(object) + u"',V" + field + u")",
                             &result, 1, LinkedSpriteUndoLabel(object, fieldId));
    // The group the creation opened, when its command was pushed.
    creationGroup = CurrentUndoCommand() != before ? CurrentUndoCommand() : nullptr;
    const TQelObjRef made = created && result ? result->GetObject() : TQelObjRef();
    // A creation that failed or returned no object has nothing to receive the picture, so the
    // group is closed at once and not left open for later commands to fall into.
    if (made.IsEmpty()) {
        QEL_LOG(LOG_ERROR, u"Could not create sprite object. Parent: '%s', Field: V%s", PathCtrlRef(object),
                field);
        CloseGroupOpenedBy(creationGroup);
        creationGroup = nullptr;
        return;
    }
    // Linked before the picture is written, so that the write is already reported through
    // spriteLink and HandleEvent can refresh the display.
    spriteLink->SetObject(made, -1);
    // With a change callback the mark is 0, which keeps the group open for commands the callback
    // runs; CommitValue closes it afterwards. Without one, 2 marks this as the group's last
    // command.
    RunPathCommand(u"setValue(VSpriteSprite," + spriteText + u",'" + PathCtrlRef(made) + u"')",
                   changeCallback ? 0 : 2);
    // A failed sprite write leaves the group open; with a change callback it closes after it.
    if (!changeCallback) {
        CloseGroupOpenedBy(creationGroup);
        creationGroup = nullptr;
    }
}

void QelPathCtrl::CommitTextEntry(int32_t mark) {
    TTextList* entries = nullptr;
    GetObject().GetTextListRef(fieldId, entries);
    if (!entries || listIndex < 0 || size_t(listIndex) >= entries->size()) return;
    // The command writes a whole entry, so the current one is copied and only its sound replaced;
    // an entry built from scratch would lose the rest. The index in the options tells the command
    // which entry of the list to write.
    TextValue entry = (*entries)[size_t(listIndex)];
    entry.sound = TUtf8String(pathText);
    RunPathCommand(u"setValue(V" + PathCtrlFieldName(fieldId) + u"," + TextValueCommandText(entry) + u",'" +
                       PathCtrlRef(GetObject()) + u"',{flags=1,index=" +
                       Utf8ToWxString(std::to_string(listIndex)) + u"})",
                   mark);
}

// Writes by value kind. Only the sprite kinds use the argument; the path and text list kinds write
// pathText, so that has to be set before the call. creationGroup is reset first so that a group
// left from an earlier write cannot be closed by this one.
bool QelPathCtrl::CommitValue(const TSprite& value) {
    creationGroup = nullptr;
    const bool written = RunWrite([&](bool groupStart) {
        const int32_t mark = groupStart ? 1 : 0;
        const TQelObjRef object = GetObject();
        switch (valueKind) {
        case kPath:
            // The plain path goes through the bound link, while the other kinds build a command
            // string.
            link->SetValueString(pathText, mark, wxString());
            break;
        case kSprite:
            if (value.IsEmpty())
                RunPathCommand(
                    u"clearValue(V" + PathCtrlFieldName(fieldId) + u",'" + PathCtrlRef(object) + u"')", mark);
            else
                RunPathCommand(u"setValue(V" + PathCtrlFieldName(fieldId) + u"," + value.ToLuaString() +
                                   u",'" + PathCtrlRef(object) + u"')",
                               mark);
            break;
        case kSpriteLink:
            CommitLinkedSprite(value, mark);
            break;
        case kTextList:
            CommitTextEntry(mark);
            break;
        default:
            break;
        }
    });
    // Runs after RunWrite has returned, so a group kept open for the change callback also holds
    // what the callback did. creationGroup is set here only when a sprite object was created and
    // its group was not closed already.
    CloseGroupOpenedBy(creationGroup);
    creationGroup = nullptr;
    return written;
}

bool QelPathCtrl::HandleEvent(Event* event) {
    switch (event->type) {
    case kEventQelLink: {
        const auto& change = *static_cast<QelLinkEvent*>(event);
        if (change.link == spriteLink) {
            const TQelObjRef linked = LinkedSpriteObject();
            const TSprite now = linked.IsEmpty() ? TSprite() : linked.GetSprite(XmlId::SpriteSprite);
            // Compares paths only, so moving the picture inside its sprite object neither rereads
            // the value nor calls the callback. A deleted sprite object counts as an empty sprite,
            // which differs from one that had a path.
            if (sprite.PathDiffers(now)) {
                ReadValue();
                if (spriteChangedCallback) spriteChangedCallback(spriteChangedData);
            }
        } else if (change.field == fieldId && (change.kind == 4 || change.kind == 5)) {
            // For these two kinds of change to the bound field the path is read again; other
            // changes are left to the binding's own handling.
            ReadValue();
        } else {
            OnLinkEvent(change);
        }
        break;
    }
    case kEventDragOver:
        // Any file is taken; the toolkit has no drop effect to refuse one with.
        return true;
    case kEventDrop:
        // A drop without text is still consumed, but it leaves the value alone.
        if (event->text) AcceptChosenFile(event->text);
        return true;
    case kEventRightUp:
        ShowContextMenu();
        return true;
    default:
        break;
    }
    return Container::HandleEvent(event);
}

void QelPathCtrl::Draw() {
    // Set again at each draw because SetEnabled passes the flag through EffectiveEnabled, whose
    // answer may have changed since the last draw without an event reaching this control.
    SetEnabled(QelControl::enabled);
    Container::Draw();
}

void QelPathCtrl::Layout() {
    Container::Layout();
}
