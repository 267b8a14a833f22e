// The language text control: finding (or making) the entry, writing each edit as textUpdate
// and replaying the list's changes into the text box.
#include "editor/controls/QelLangTextCtrl.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/CmdTextUpdate.h"
#include "editor/controls/ProjectLanguages.h"
#include "editor/controls/TextUpdateEdits.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TextLanguages.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "platform/MessageLog.h"
#include "platform/wxFile.h"
#include "script/commands/CommandString.h"
#include "script/lua/ObjectPaths.h"

namespace {

constexpr int32_t kLanguageTextList = XmlId::TextTextLanguages;

TextValue& SharedEmptyEntry() {
    static TextValue entry;
    entry = TextValue();
    return entry;
}

bool FlagExists(const std::string& iconFolder, const std::string& picture) {
    return FileExists(Utf8ToWxString(iconFolder + picture));
}

} // namespace

std::string LanguageFlagPicture(const wxString& languageName, const std::string& iconFolder) {
    static const char* const kFallbacks[][2] = {
        {"de", "deutsch"}, {"en", "english"}, {"fr", "french"}, {"es", "spanish"}, {"pt", "portuguese"}};
    std::string name = languageName.ToUtf8();
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    // The name comes from the project: it may name a flag, never a path.
    const bool plain = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                       name.find("..") == std::string::npos;
    if (plain && !name.empty()) {
        if (FlagExists(iconFolder, "languages/lang_" + name + ".png"))
            return "languages/lang_" + name + ".png";
        for (const auto& fallback : kFallbacks)
            if (name.find(fallback[0]) != std::string::npos) {
                name = fallback[1];
                break;
            }
        if (FlagExists(iconFolder, "languages/lang_" + name + ".png"))
            return "languages/lang_" + name + ".png";
    }
    return "languages/lang_none.png";
}

QelLangTextCtrl::QelLangTextCtrl(bool scrolled)
    : QelPanelCtrlBase("qellangctrl"), textLink(new TQelLink()), textBox(new TextBox) {
    auto* row = new AlignSizer;
    SetSizer(row);
    textBox->EnableWordWrap();
    if (scrolled) {
        auto* pane = new ScrollPane(textBox);
        pane->SetPreferredSize(kUnsetSize, 50);
        row->Add(pane, 0);
    } else {
        row->Add(textBox, 0);
    }
    flagPicture = "languages/lang_none.png";
    flagBitmap = new Bitmap(GetSkinIconDirectory() + flagPicture, "");
    flagBitmap->SetTooltip(GetLanguageText("SelLanguage"));
    row->Add(flagBitmap, 1);

    textBox->editListeners.push_back([this](const TextChange& change) { OnEdit(change); });
    textBox->textChangedCallbacks.push_back([this] { OnEditEnd(); });
    textBox->enableCondition = {
        [this] { return (directMode || !GetObject().IsEmpty()) && !ShownLanguage().IsEmpty(); }, true};
    flagBitmap->clickCallbacks.push_back([this] { ShowLanguageMenu(); });
    flagBitmap->enableCondition = {[this] { return QelControl::enabled && HasProjectLanguages(); }, true};

    textLink->SetActive(true);
    textLink->receivers[2] = this;
    textLink->receivers[3] = this;
    if (ShownLanguage().IsEmpty() && HasProjectLanguages()) SelectLanguage(0);
}

const TQelObjRef& QelLangTextCtrl::ShownLanguage() const {
    return displayMode == kSecondLanguage ? SecondTextLanguage() : CurrentTextLanguage();
}

void QelLangTextCtrl::SetDisplayMode(int32_t mode) {
    displayMode = mode;
    ReadValue();
}

QelLangTextCtrl::~QelLangTextCtrl() {
    TQelLink::Delete(textLink);
}

TQelObjRef QelLangTextCtrl::TextsObject() const {
    if (directMode) return textLink->GetObject();
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return TQelObjRef();
    // Bound to no field, a Texts object stands for itself.
    if (fieldId < 0) return object.GetId().table == TableId::Texts ? object : TQelObjRef();
    return object.GetLink(fieldId);
}

bool QelLangTextCtrl::HasTextsObject() const {
    return directMode ? !textLink->GetObject().IsEmpty() : !GetObject().IsEmpty();
}

TQelObjRef QelLangTextCtrl::GetTextObject() const {
    return textLink->GetObject();
}

int32_t QelLangTextCtrl::GetEntryIndex() const {
    const TQelObjRef texts = TextsObject();
    if (texts.IsEmpty()) return -1;
    TTextList* entries = nullptr;
    texts.GetTextListRef(kLanguageTextList, entries);
    if (!entries) return -1;
    const int32_t language = ShownLanguage().IsEmpty() ? -1 : ShownLanguage().GetId().id;
    for (size_t i = 0; i < entries->size(); ++i)
        if ((*entries)[i].language == language) return int32_t(i);
    return -1;
}

TextValue& QelLangTextCtrl::GetEntry(bool create) {
    if (!directMode && GetObject().IsEmpty()) return SharedEmptyEntry();
    TQelObjRef texts = TextsObject();
    TQuelvarineGame* game = GetEditorGame();
    if (texts.IsEmpty() && game)
        texts = directMode ? game->CreateObject(TableId::Texts, TQelObjRef(), -1, false)
                           : game->CreateObject(TableId::Texts, GetObject(), fieldId, false);
    if (texts.IsEmpty()) return SharedEmptyEntry();
    textLink->SetObject(texts, kLanguageTextList);
    const TQelObjRef& language = ShownLanguage();
    const int32_t languageId = language.IsEmpty() ? -1 : language.GetId().id;
    const TTextRef textRef(texts);
    if (GetEntryIndex() >= 0) return const_cast<TextValue&>(textRef.GetLanguageEntry(languageId));
    if (create && !language.IsEmpty()) return textRef.GetOrAddLanguageEntry(languageId);
    return SharedEmptyEntry();
}

TextValue& QelLangTextCtrl::SetTextObject(const TQelObjRef& textObject) {
    textLink->SetObject(textObject, kLanguageTextList);
    directMode = true;
    return GetEntry(true);
}

void QelLangTextCtrl::SelectLanguage(int32_t index) {
    const std::vector<TQelObjRef> languages = ProjectLanguages();
    if (index < 0 || size_t(index) >= languages.size()) {
        QEL_LOG(LOG_ERROR, u"Language-index out of range: %d", index);
        return;
    }
    if (displayMode == kSecondLanguage)
        SecondTextLanguage() = languages[size_t(index)];
    else
        SetCurrentTextLanguage(languages[size_t(index)]);
    ReadValue();
}

void QelLangTextCtrl::ShowLanguageMenu() {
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

bool QelLangTextCtrl::ReadValue() {
    if (ReadStoredText()) ShowFlag();
    return true;
}

bool QelLangTextCtrl::ReadStoredText() {
    if (!HasTextsObject()) return false;
    if (ShownLanguage().IsEmpty() && HasProjectLanguages()) {
        SelectLanguage(0);
        return false;
    }
    reading = true;
    text = Utf8ToWxString(ReplaceEveryText(GetEntry(true).text.ToStdString(), "<br/>", "\n"));
    ShowText();
    reading = false;
    return true;
}

void QelLangTextCtrl::ShowText() {
    textBox->SetText(text.ToUtf8());
    const TQelObjRef& language = ShownLanguage();
    textBox->SetTooltip(language.IsEmpty() ? std::string() : language.GetName().ToStdString());
}

void QelLangTextCtrl::ShowFlag() {
    const TQelObjRef& language = ShownLanguage();
    const std::string picture = LanguageFlagPicture(
        language.IsEmpty() ? wxString() : language.GetName().ToWxString(), GetSkinIconDirectory());
    if (picture == flagPicture) return;
    flagPicture = picture;
    flagBitmap->Load(GetSkinIconDirectory() + picture, "");
}

bool QelLangTextCtrl::WriteValue() {
    if (!HasTextsObject()) return true;
    writing = true;
    const TextValue& entry = GetEntry(true);
    const wxString reference = GetObjectIdText(TextsObject());
    const wxString command = LanguageTextEntryCommand(reference, GetEntryIndex(), entry, text, pendingChange);
    const bool succeeded = ExecuteCommandString(command, nullptr, changeCallback ? 1 : 0, wxString());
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

void QelLangTextCtrl::OnEdit(const TextChange& change) {
    if (reading) return;
    pendingChange = &change;
    OnWidgetChanged();
    pendingChange = nullptr;
}

void QelLangTextCtrl::OnEditEnd() {
    if (reading) return;
    text = Utf8ToWxString(textBox->GetText());
    if (!rereadAfterEdit) return;
    rereadAfterEdit = false;
    ReadValue();
}

void QelLangTextCtrl::ReplayTextUpdate(const CmdTextUpdate& command) {
    // A text edit leaves the shown language, and with it the flag, as it was.
    ReadStoredText();
    reading = true;
    ReplayTextUpdateInBox(*textBox, command);
    reading = false;
}

bool QelLangTextCtrl::HandleEvent(Event* event) {
    if (event->type != kEventQelLink) return Container::HandleEvent(event);
    if (writing) return true;
    const auto& change = *static_cast<QelLinkEvent*>(event);
    if (change.kind == 2) {
        ReadValue();
    } else if (change.kind == 3 && change.field == kLanguageTextList) {
        const auto* update = dynamic_cast<const CmdTextUpdate*>(change.command);
        if (update && update->GetIndex() == GetEntryIndex())
            ReplayTextUpdate(*update);
        else
            ReadValue();
    }
    return true;
}
