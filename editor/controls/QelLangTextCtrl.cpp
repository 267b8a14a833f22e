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
#include "editor/objects/KeepProjectModified.h"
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
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "platform/wxFile.h"
#include "script/commands/CommandString.h"

namespace {

constexpr int32_t kLanguageTextList = XmlId::TextTextLanguages;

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
        // A name without a picture of its own is matched by the codes it contains, the first hit
        // in table order winning: "en_de" becomes "deutsch", as de is tested before en. Without a
        // hit the name is unchanged, and the result is the lang_none picture.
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

QelLangTextCtrl::QelLangTextCtrl(bool scrolled) {
    auto* row = new AlignSizer;
    SetSizer(row);
    if (scrolled) {
        auto* pane = new ScrollPane(textBox);
        pane->SetPreferredSize(kUnsetSize, 50);
        row->Add(pane, 0);
    } else {
        row->Add(textBox, 0);
    }
    // Must name the picture the bitmap is made with, because ShowFlag skips loading when the name
    // is unchanged.
    flagPicture = "languages/lang_none.png";
    flagBitmap = new Bitmap(GetSkinIconDirectory() + flagPicture, "");
    flagBitmap->SetTooltip(GetLanguageText("SelLanguage"));
    row->Add(flagBitmap, 1);

    textBox->enableCondition = {
        [this] { return (directMode || !GetObject().IsEmpty()) && !UsedLanguage().IsEmpty(); }, true};
    flagBitmap->clickCallbacks.push_back([this] { ShowLanguageMenu(); });
    flagBitmap->enableCondition = {[this] { return QelControl::enabled && HasProjectLanguages(); }, true};
    // HasProjectLanguages is tested first so that SelectLanguage(0) has a language to pick and
    // does not log an error.
    if (UsedLanguage().IsEmpty() && HasProjectLanguages()) SelectLanguage(0);
}

// textLink is the source in direct mode; otherwise the Texts object is found through the bound
// object. An empty reference means there is none to use yet.
TQelObjRef QelLangTextCtrl::TextsObject() const {
    if (directMode) return textLink->GetObject();
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return TQelObjRef();
    // Bound to no field, a Texts object stands for itself.
    if (fieldId < 0) return object.GetId().table == TableId::Texts ? object : TQelObjRef();
    return object.GetLink(fieldId);
}

bool QelLangTextCtrl::HasTextsObject() const {
    // A bound object is enough even if its field links no Texts object yet, since GetEntry tries
    // to make one.
    return directMode ? !textLink->GetObject().IsEmpty() : !GetObject().IsEmpty();
}

TQelObjRef QelLangTextCtrl::GetTextObject() const {
    return textLink->GetObject();
}

TextValue& QelLangTextCtrl::GetEntry(bool create) {
    if (!directMode && GetObject().IsEmpty()) return NoEntry();
    // What a read makes is no edit of the author's.
    const KeepProjectModified unchanged;
    TQelObjRef texts = TextsObject();
    TQuelvarineGame* game = GetEditorGame();
    // This happens whatever create says; create decides just about the entry. Outside direct mode
    // the new object is made for the bound object and its field.
    if (texts.IsEmpty() && game)
        texts = directMode ? game->CreateObject(TableId::Texts, TQelObjRef(), -1, false)
                           : game->CreateObject(TableId::Texts, GetObject(), fieldId, false);
    if (texts.IsEmpty()) return NoEntry();
    // Has to precede GetEntryIndex: in direct mode that finds the Texts object through textLink,
    // so a new one must be set there first.
    textLink->SetObject(texts, kLanguageTextList);
    const TQelObjRef& language = UsedLanguage();
    const int32_t languageId = language.IsEmpty() ? -1 : language.GetId().id;
    const TTextRef textRef(texts);
    if (GetEntryIndex() >= 0) return const_cast<TextValue&>(textRef.GetLanguageEntry(languageId));
    if (create && !language.IsEmpty()) return textRef.GetOrAddLanguageEntry(languageId);
    return NoEntry();
}

TextValue& QelLangTextCtrl::SetTextObject(const TQelObjRef& textObject) {
    textLink->SetObject(textObject, kLanguageTextList);
    // Set before GetEntry, which would otherwise look at the bound object instead of textLink. The
    // box is not filled here; that takes a ReadValue.
    directMode = true;
    return GetEntry(true);
}

void QelLangTextCtrl::SelectLanguage(int32_t index) {
    const std::vector<TQelObjRef> languages = ProjectLanguages();
    // The menu hands over a place in the list as it was when the menu was opened, so it is checked
    // against the list as it is now.
    if (index < 0 || size_t(index) >= languages.size()) {
        QEL_LOG(LOG_ERROR, u"Language-index out of range: %d", index);
        return;
    }
    SetCurrentTextLanguage(languages[size_t(index)]);
    ReadValue();
}

bool QelLangTextCtrl::ReadValue() {
    if (ReadStoredText()) ShowFlag();
    return true;
}

bool QelLangTextCtrl::ReadStoredText() {
    if (!HasTextsObject()) return false;
    if (UsedLanguage().IsEmpty() && HasProjectLanguages()) {
        // SelectLanguage itself reads again with the language set, so this outer read stops and
        // reports false; the inner one takes care of the flag.
        SelectLanguage(0);
        return false;
    }
    reading = true;
    // GetEntry(true) adds a missing entry, so a mere read can extend the list. The stored break
    // marks become newlines, so the box shows real lines.
    text = Utf8ToWxString(ReplaceEveryText(GetEntry(true).text.ToStdString(), "<br/>", "\n"));
    ShowText();
    reading = false;
    return true;
}

void QelLangTextCtrl::ShowText() {
    // The caller keeps reading set around this, so that a change reported by the box is not taken
    // for an edit and written back.
    textBox->SetText(text.ToUtf8());
    const TQelObjRef& language = UsedLanguage();
    textBox->SetTooltip(language.IsEmpty() ? std::string() : language.GetName().ToStdString());
}
