// The language text control with voice preview: its layouts and modes, the entry of the used
// language, the edits as textUpdate, the bound voice path and the running text preview.
#include "editor/controls/QelLangTextCtrlEx.h"

#include "audio/sound/TSoundInterface.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/CmdTextUpdate.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/DlgTextPreview.h"
#include "editor/controls/ProjectLanguages.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/TextUpdateEdits.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/KeepProjectModified.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TextLanguages.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"
#include "text/TSText.h"

namespace {

// The list field of a Texts object that holds one entry per language; BindVoicePath names a voice
// file by this field and the entry's index in it.
constexpr int32_t kEntryList = XmlId::TextTextLanguages;
constexpr int32_t kCompactLayout = 1;
// The inline preview's own time per draw, whatever time passed between two draws.
constexpr int32_t kPreviewStepMs = 16;
// A few lines of text, scrolled beyond them, as the scrolled language text control shows: a
// page's column holds several spoken texts and the rows below them.
constexpr float kTextHeight = 50;

// The tooltip argument is a language key, looked up here, not the text shown.
Bitmap* IconButton(const std::string& picture, const char* tooltip) {
    auto* button = new Bitmap(picture, "");
    button->SetTooltip(GetLanguageText(tooltip));
    return button;
}

} // namespace

// The compact layout leaves the flag, the preview box and the three preview buttons null, so code
// that touches them has to test them first. The dialog button and the voice path exist in both
// layouts.
QelLangTextCtrlEx::QelLangTextCtrlEx(int32_t layout)
    : voicePath(new QelPathCtrl(1)) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* pane = new ScrollPane(textBox);
    pane->SetPreferredSize(kUnsetSize, kTextHeight);
    column->Add(pane, 0);

    auto* voiceRow = new AlignSizer;
    column->AddSizer(voiceRow, 1);
    voicePath->SetToolTip(GetLanguageText(u"VoiceOutput"));
    voiceRow->Add(voicePath, 0);
    const bool full = layout != kCompactLayout;
    if (full) {
        flagPicture = "languages/lang_none.png";
        flagBitmap = IconButton(GetSkinIconDirectory() + flagPicture, "SelLanguage");
        voiceRow->Add(flagBitmap, 1);
    }
    dialogButton = IconButton(ControlIconPath("toolbar/play16"), "TextCtrlPreviewDialog");
    voiceRow->Add(dialogButton, 2);

    if (full) {
        previewBox = new TextBox;
        previewBox->SetPreferredSize(-1, 100);
        previewBox->EnableWordWrap();
        column->Add(previewBox, 2);
        auto* previewRow = new AlignSizer;
        column->AddSizer(previewRow, 3);
        previewLabel = new Label(GetLanguageText("TextPreview"));
        previewRow->Add(previewLabel, 0);
        playButton = IconButton(ControlIconPath("toolbar/play16"), "TextPreviewPlay");
        stopButton = IconButton(GetSkinIconDirectory() + "toolbar/stop16.png", "TextPreviewStop");
        skipButton = IconButton(GetSkinIconDirectory() + "toolbar/skip16.png", "TextPreviewSkip");
        previewRow->Add(playButton, 1);
        previewRow->Add(stopButton, 2);
        previewRow->Add(skipButton, 3);
        playButton->clickCallbacks.push_back([this] { PlayPreview(); });
        // No preview exists before the first play, hence the test here and in the skip button.
        stopButton->clickCallbacks.push_back([this] {
            if (preview) preview->Stop();
        });
        // The running text has no skip of its own: its next part is the one it prepares next.
        skipButton->clickCallbacks.push_back([this] {
            if (preview) preview->PrepareText();
        });
    }
    voicePath->SetFileType(QelPathCtrl::kSound);

    // Without a used language there is no entry that typed text could be stored in, so the box
    // stays disabled even when an object is bound.
    textBox->enableCondition = {[this] { return !GetObject().IsEmpty() && !UsedLanguage().IsEmpty(); }, true};
    if (flagBitmap) {
        flagBitmap->clickCallbacks.push_back([this] { ShowLanguageMenu(); });
        flagBitmap->enableCondition = {[this] { return QelControl::enabled && HasProjectLanguages(); }, true};
    }
    dialogButton->clickCallbacks.push_back([this] { OpenPreviewDialog(); });
}

// Stop comes first, because DiscardPreview destroys the running text it acts on.
QelLangTextCtrlEx::~QelLangTextCtrlEx() {
    if (preview) preview->Stop();
    DiscardPreview();
}

// The upper half of the range picks the second language, the odd values the inline preview: 3
// gives the second language with the preview row, 2 the second language with the dialog button,
// and 7 is treated as 0.
void QelLangTextCtrlEx::SetMode(int32_t mode) {
    if (mode < 0 || mode > 3) mode = 0;
    useSecondLanguage = mode >= 2;
    // Has to follow the assignment of useSecondLanguage: SelectLanguage stores its choice in the
    // current or the second language depending on that flag.
    if (UsedLanguage().IsEmpty() && HasProjectLanguages()) SelectLanguage(0);
    const bool inlinePreview = mode == 1 || mode == 3;
    dialogButton->Show(!inlinePreview);
    ShowPreviewRow(inlinePreview);
}

void QelLangTextCtrlEx::ShowPreviewRow(bool show) {
    // The casts give the list one element type. In the compact layout all five pointers are null
    // and the loop does nothing.
    for (Component* widget : {static_cast<Component*>(previewBox), static_cast<Component*>(previewLabel),
                              static_cast<Component*>(playButton), static_cast<Component*>(stopButton),
                              static_cast<Component*>(skipButton)})
        if (widget) widget->Show(show);
}

void QelLangTextCtrlEx::SelectLanguage(int32_t index) {
    const std::vector<TQelObjRef> languages = ProjectLanguages();
    // An index outside the list leaves the language, the entry and the shown text as they were.
    // With two project languages, 0 and 1 are accepted and 2 is logged.
    if (index < 0 || size_t(index) >= languages.size()) {
        QEL_LOG(LOG_ERROR, u"Language-index out of range: %d", index);
        return;
    }
    if (useSecondLanguage)
        SecondTextLanguage() = languages[size_t(index)];
    else
        SetCurrentTextLanguage(languages[size_t(index)]);
    // The entry is made before the voice path is bound, since the binding needs its index in the
    // list. ReadValue calls back into SelectLanguage only while no language is used, so the choice
    // stored above ends that circle.
    GetEntry(true);
    BindVoicePath();
    ReadValue();
}

TQelObjRef QelLangTextCtrlEx::TextsObject() const {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return TQelObjRef();
    // A negative field id means that the bound object is the Texts object itself.
    if (fieldId < 0) return object;
    return object.GetLink(fieldId);
}

TextValue& QelLangTextCtrlEx::GetEntry(bool create) {
    if (GetObject().IsEmpty()) return NoEntry();
    // What a read makes is no edit of the author's.
    const KeepProjectModified unchanged;
    TQelObjRef texts = TextsObject();
    TQuelvarineGame* game = GetEditorGame();
    // Only a bound field gives a new Texts object a place to live; with a negative field id there
    // is nothing to create.
    if (texts.IsEmpty() && create && game && fieldId >= 0)
        texts = game->CreateObject(TableId::Texts, GetObject(), fieldId, false);
    if (texts.IsEmpty()) return NoEntry();
    // Creation is withheld while no language is used, or the list would gain an entry that belongs
    // to no language.
    return GetTextEntryForLanguage(texts, UsedLanguage(), create && !UsedLanguage().IsEmpty());
}

// The path control addresses the voice file by position in the entry list, so this has to run
// again after a change of object or language.
void QelLangTextCtrlEx::BindVoicePath() {
    voicePath->SetObjectIndex(TextsObject(), GetEntryIndex(), kEntryList);
}

void QelLangTextCtrlEx::SetObject(const TQelObjRef& object, int32_t fieldId) {
    // The base stores the object and field first, because GetEntry and TextsObject read them from
    // there. An empty object still reaches BindVoicePath, which then hands the path control an
    // empty Texts object.
    QelPanelCtrlBase::SetObject(object, fieldId);
    if (!object.IsEmpty()) GetEntry(true);
    BindVoicePath();
}

bool QelLangTextCtrlEx::ReadValue() {
    // The link is released before anything is read, so an unbound control returns without one. It
    // is set again at the end, from TextsObject(), because GetEntry(true) may just have created
    // the object to listen to.
    textLink->Reset();
    if (GetObject().IsEmpty()) return true;
    if (UsedLanguage().IsEmpty() && HasProjectLanguages()) {
        SelectLanguage(0);
        return true;
    }
    reading = true;
    // Line breaks are stored as a tag and shown as real ones: "Yes<br/>No" appears as two lines.
    text = Utf8ToWxString(ReplaceEveryText(GetEntry(true).text.ToStdString(), "<br/>", "\n"));
    textBox->SetText(text.ToUtf8());
    reading = false;
    ShowFlag();
    textLink->SetObject(TextsObject(), -1);
    Fit();
    return true;
}

// DeleteObject has to run while the TSText still exists; reset alone would drop it without that
// call.
void QelLangTextCtrlEx::DiscardPreview() {
    if (!preview) return;
    preview->DeleteObject();
    preview.reset();
}

void QelLangTextCtrlEx::PlayPreview() {
    // The language is switched before the text starts, so the preview runs in the language this
    // control edits.
    SetCurrentLanguage(UsedLanguage());
    if (preview) preview->Stop();
    DiscardPreview();
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef texts = TextsObject();
    if (!game || texts.IsEmpty()) return;
    // Each play gets a fresh state object for the running text, and the previous one is discarded
    // above. Without an editor game or a Texts object the method ends with no preview, and Draw
    // then shows an empty string.
    const TQelObjRef state = game->CreateActiveObject(TableId::ActiveTexts, texts);
    if (state.IsEmpty()) return;
    preview = std::make_unique<TSText>(state, TTextRef(texts), GetEditableAnimationSound(), false);
    preview->Start(0, 0, TQelObjRef());
}

// The dialog holds another control of this class, set to the current text language. Its own dialog
// button is hidden, so no second dialog can be opened from it.
void QelLangTextCtrlEx::OpenPreviewDialog() {
    BaseContainer* root = GetRoot();
    if (!root) return;
    auto* dialog = new DlgTextPreview;
    QelLangTextCtrlEx* shown = dialog->GetTextControl();
    shown->useSecondLanguage = false;
    // No object is bound to the dialog's control yet, so this only stores the language; the
    // SetObject call below makes the entry and binds the voice path. PlayPreview comes last
    // because it needs the bound Texts object.
    if (CurrentTextLanguage().IsEmpty() && HasProjectLanguages()) shown->SelectLanguage(0);
    shown->dialogButton->Show(false);
    shown->ShowPreviewRow(true);
    shown->SetObject(GetObject(), fieldId);
    shown->PlayPreview();
    dialog->ShowModal(root, [](int32_t) {});
}

void QelLangTextCtrlEx::Draw() {
    Container::Draw();
    wxString shown;
    if (preview) {
        // Drawing is what drives the preview: ten draws advance it by 160 ms, and it stands still
        // while the control is not drawn.
        preview->Update(kPreviewStepMs);
        shown = preview->GetString(XmlId::TextCurrentText);
    }
    // The compact layout has nothing to show the text in, but its preview has been advanced above
    // all the same.
    if (!previewBox) return;
    if (previewBox->IsVisible()) previewBox->SetText(shown.ToUtf8());
    // The shown string decides the buttons: while it holds text, play is off and stop and skip are
    // on; once it is empty, the reverse holds.
    playButton->SetEnabled(QelControl::enabled && shown.empty());
    stopButton->SetEnabled(QelControl::enabled && !shown.empty());
    skipButton->SetEnabled(QelControl::enabled && !shown.empty());
}
