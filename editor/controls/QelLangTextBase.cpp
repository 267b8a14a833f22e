// The shared edit cycle of the language text controls: the entry's index, each edit written as
// textUpdate, the entry list's changes replayed into the box, the flag and the language menu.
#include "editor/controls/QelLangTextBase.h"

#include "data/game/GameXmlIds.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/CmdTextUpdate.h"
#include "editor/controls/ProjectLanguages.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/TextUpdateEdits.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TextLanguages.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"
#include "script/commands/CommandString.h"

namespace {

constexpr int32_t kLanguageEntries = XmlId::TextTextLanguages;

} // namespace

QelLangTextBase::QelLangTextBase()
    : QelPanelCtrlBase("qellangctrl"), textLink(new TQelLink()), textBox(new TextBox) {
    textBox->EnableWordWrap();
    textBox->editListeners.push_back([this](const TextChange& change) { OnEdit(change); });
    textBox->textChangedCallbacks.push_back([this] { OnEditEnd(); });
    textLink->SetActive(true);
    // The slots have the same numbers as the kinds HandleEvent acts on. textLink is separate from
    // the inherited link, which writes the bound field.
    textLink->receivers[2] = this;
    textLink->receivers[3] = this;
}

QelLangTextBase::~QelLangTextBase() {
    TQelLink::Delete(textLink);
}

TextValue& QelLangTextBase::NoEntry() {
    // One shared object for all callers: it is wiped at the next call, so nothing put into it
    // lasts and a reference to it must not be kept.
    static TextValue entry;
    entry = TextValue();
    return entry;
}

const TQelObjRef& QelLangTextBase::UsedLanguage() const {
    return useSecondLanguage ? SecondTextLanguage() : CurrentTextLanguage();
}

// The list is searched by language id at each call, since entries can come and go; -1 means no
// Texts object, no list or no entry for the language.
int32_t QelLangTextBase::GetEntryIndex() const {
    const TQelObjRef texts = TextsObject();
    if (texts.IsEmpty()) return -1;
    TTextList* entries = nullptr;
    texts.GetTextListRef(kLanguageEntries, entries);
    if (!entries) return -1;
    const int32_t language = UsedLanguage().IsEmpty() ? -1 : UsedLanguage().GetId().id;
    for (size_t i = 0; i < entries->size(); ++i)
        if ((*entries)[i].language == language) return int32_t(i);
    return -1;
}

void QelLangTextBase::ShowLanguageMenu() {
    BaseContainer* root = GetRoot();
    if (!root) return;
    auto* menu = new Menu("", "", 0);
    const std::vector<TQelObjRef> languages = ProjectLanguages();
    for (size_t i = 0; i < languages.size(); ++i) {
        const int32_t id = menu->AddItem(languages[i].GetName().ToStdString(), "");
        menu->GetItemCallbacks(id).push_back([this, i] { SelectLanguage(int32_t(i)); });
    }
    root->PopupMenu(menu);
}

void QelLangTextBase::ShowFlag() {
    if (!flagBitmap) return;
    const TQelObjRef& language = UsedLanguage();
    const std::string picture = LanguageFlagPicture(
        language.IsEmpty() ? wxString() : language.GetName().ToWxString(), GetSkinIconDirectory());
    // Reads come here again and again, so the picture is loaded only when its name differs from
    // the one shown.
    if (picture == flagPicture) return;
    flagPicture = picture;
    flagBitmap->Load(GetSkinIconDirectory() + picture, "");
}

bool QelLangTextBase::WriteValue() {
    if (!HasTextsObject()) return true;
    writing = true;
    // Must come before GetEntryIndex below: it may add the entry, which would otherwise have no
    // index yet. During an edit, text still holds the content from before it, as OnEditEnd takes
    // over the new one later; the edit itself is in pendingChange.
    const TextValue& entry = GetEntry(true);
    const wxString reference = GetObjectIdText(TextsObject());
    const wxString command = LanguageTextEntryCommand(reference, GetEntryIndex(), entry, text, pendingChange);
    const bool succeeded = ExecuteCommandString(command, nullptr, changeCallback ? 1 : 0, wxString());
    // Delivered while writing is still set, so HandleEvent ignores the notices of this command;
    // later they would be replayed into a box that already has the edit.
    FlushLinkNotifications();
    writing = false;
    // A refused edit leaves the stored text as it was: show that, or the next offsets would
    // apply to a text the store does not have. An edit still running in the box is re-read
    // once the box has finished it.
    if (!succeeded) {
        if (pendingChange)
            rereadAfterEdit = true;
        else
            ReadValue();
    }
    if (changeCallback) changeCallback(GetObject());
    return true;
}

void QelLangTextBase::OnEdit(const TextChange& change) {
    if (reading) return;
    pendingChange = &change;
    OnWidgetChanged();
    // The pointer is meant for this one call; null also tells WriteValue that no edit is running,
    // so a refused command may re-read at once.
    pendingChange = nullptr;
}

void QelLangTextBase::OnEditEnd() {
    if (reading) return;
    text = Utf8ToWxString(textBox->GetText());
    if (!rereadAfterEdit) return;
    // Cleared first so that one refused edit causes one re-read.
    rereadAfterEdit = false;
    ReadValue();
}

void QelLangTextBase::ReplayTextUpdate(const CmdTextUpdate& command) {
    ReadBeforeReplay();
    // Set after ReadBeforeReplay, since a read may end by clearing it; while it is set, OnEdit
    // does not write the replayed change as a new command.
    reading = true;
    ReplayTextUpdateInBox(*textBox, command);
    reading = false;
}

bool QelLangTextBase::HandleEvent(Event* event) {
    if (event->type != kEventQelLink) return Container::HandleEvent(event);
    if (writing) return true;
    const auto& change = *static_cast<QelLinkEvent*>(event);
    if (change.kind == 2) {
        ReadValue();
    } else if (change.kind == 3) {
        const auto* update = dynamic_cast<const CmdTextUpdate*>(change.command);
        // An update of another language's entry, or a different command, leads to a full re-read
        // instead of a replay.
        if (change.field == kLanguageEntries && update && update->GetIndex() == GetEntryIndex())
            ReplayTextUpdate(*update);
        else
            ReadValue();
    }
    return true;
}
