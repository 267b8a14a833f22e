/*
 * Lets the user set up a text export and answers from its controls what was chosen. The
 * constructor fills the boxes from the open game and wires the callbacks; a new format then
 * switches the controls that depend on it and rewrites the output file's extension, and a new
 * character refills the dialog list. No copy of the settings is kept, so the getters read the live
 * controls. OnOK refuses an empty path, may ask about files that exist already and closes with 1,
 * while Cancel closes with 0.
 */
#include "editor/dialogs/DlgExportTexts.h"

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/build/TextExporter.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/PageLabels.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/TextBox.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

// Positions in formatBox, which also index the two arrays below: 3 picks "rtf" and its filter. The
// entries given to formatBox in the constructor must keep the same order, and so must the
// comparisons by position further down, such as the one that takes 1 as CSV.
constexpr int32_t kRtf = 3;
constexpr int32_t kHtml = 2;
const char16_t* const kExtensions[] = {u"po", u"csv", u"html", u"rtf"};
const char* const kFilters[] = {" (*.po)|*.po", " (*.csv)|*.csv", " (*.html)|*.html", " (*.rtf)|*.rtf"};

// Without an open game the list is empty, so the loops over it do nothing.
std::vector<TQelObjRef> TableObjects(int32_t table) {
    std::vector<TQelObjRef> objects;
    if (TQuelvarineGame* game = GetEditorGame()) game->GetObjects(table, objects, false);
    return objects;
}

std::string NameOf(const TQelObjRef& object) {
    return object.GetName().ToStdString();
}

ComboBox* FilledBox(std::initializer_list<const char*> keys) {
    auto* box = new ComboBox;
    for (const char* key : keys)
        box->Append(GetLanguageText(key));
    return box;
}

// The client data is a bare pointer that is cast back unchecked, so the entries of these boxes may
// carry nothing but a TQuelvarineObject. Without a selection the result is an empty reference.
TQelObjRef ObjectOf(const ComboBox* box) {
    const int32_t at = box->GetSelection();
    return at < 0 ? TQelObjRef() : TQelObjRef(static_cast<TQuelvarineObject*>(box->GetClientData(at)));
}

} // namespace

DlgExportTexts::DlgExportTexts()
    : Dialog(GetLanguageText("ExportTextsTitle")),
      formatBox(FilledBox({"ExportTextsToPO", "ExportTextsToCSV", "ExportTextsToHtml", "ExportTextsToRtf"})),
      outputLabel(MakePageLabel("ExportOutputFile")), outputBox(new TextBox), browseButton(new Button("...")),
      singleFile(new RadioButton(GetLanguageText("ExportSingleFile"))),
      filePerCharacter(new RadioButton(GetLanguageText("ExportFilePerCharacter"))),
      filePerScene(new RadioButton(GetLanguageText("ExportFilePerScene"))), originalLanguageBox(new ComboBox),
      translationLanguageBox(new ComboBox),
      modeBox(FilledBox({"ExportTextsExportAll", "ExportTextsExportWithoutSpeech", "ExportTextsExportWithSpeech",
                         "ExportTextsEmpty"})),
      characterDialogLabel(MakePageLabel("ExportCharacterDialog")), characterBox(new ComboBox),
      dialogBox(new ComboBox), separatorBox(new ComboBox) {
    SetScaledRect({0, 0, 700, 420});
    outputBox->SetSingleLine();
    browseButton->SetTooltip(GetLanguageText("BrowsePath"));
    singleFile->SetSelected(true);
    for (const char* separator : {";", ",", ":"})
        separatorBox->Append(separator);
    // Only CSV uses the separator, and until a format is chosen GetFormat answers 0, which is PO.
    separatorBox->SetEnabled(false);
    characterBox->Append(GetLanguageText("All"));
    for (const TQelObjRef& character : TableObjects(TableId::Characters))
        characterBox->Append(NameOf(character), character.Get());
    dialogBox->Append(GetLanguageText("All"));
    const std::vector<TQelObjRef> languages = GetEditorGameLanguages();
    // A position in the list, not a language id: with the ids 4, 7 and 9 and the current language
    // 7 it becomes 1. It stays 0, the first language, when none matches.
    int32_t active = 0;
    for (size_t i = 0; i < languages.size(); ++i) {
        originalLanguageBox->Append(NameOf(languages[i]), languages[i].Get());
        translationLanguageBox->Append(NameOf(languages[i]), languages[i].Get());
        if (languages[i].GetId().id == GetCurrentLanguage()) active = int32_t(i);
    }
    if (!languages.empty()) {
        originalLanguageBox->SetSelection(active);
        translationLanguageBox->SetSelection(0);
    }

    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    const auto row = [&](int32_t at, Component* label, std::initializer_list<Component*> controls) {
        grid->AddCell(label, at, 0, 2);
        auto* line = new AlignSizer;
        grid->AddSizer(line, at, 1, 2);
        for (Component* control : controls)
            line->Add(control);
    };
    row(0, MakePageLabel("Export"), {formatBox});
    row(1, outputLabel, {outputBox, browseButton});
    row(2, MakePageLabel("ExportTo"), {singleFile, filePerCharacter, filePerScene});
    row(3, characterDialogLabel, {characterBox, dialogBox});
    row(4, MakePageLabel("ExportActiveLanguage"), {originalLanguageBox});
    row(5, MakePageLabel("ExportTranslationLanguage"), {translationLanguageBox});
    row(6, MakePageLabel("ExportTextsExport"), {modeBox});
    row(7, MakePageLabel("ExportTextsSeparator"), {separatorBox});
    // Hidden at the start because PO counts as the format until another is chosen; OnFormatChanged
    // shows them for RTF.
    for (Component* hidden : {static_cast<Component*>(characterDialogLabel), static_cast<Component*>(characterBox),
                              static_cast<Component*>(dialogBox)})
        hidden->Hide();
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    ok->clickCallbacks.push_back([this] { OnOK(); });
    buttons->Add(ok);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);

    formatBox->OnSelectionChanged.push_back([this](int32_t at) { OnFormatChanged(at); });
    characterBox->OnSelectionChanged.push_back([this](int32_t at) { OnCharacterChanged(at); });
    browseButton->clickCallbacks.push_back([this] { OnBrowse(); });
    // Each callback captures its own copy of this array, as the local one is gone by the time a
    // button is clicked.
    RadioButton* radios[] = {singleFile, filePerCharacter, filePerScene};
    for (RadioButton* radio : radios)
        radio->callbacks.push_back([radio, radios](bool on) {
            // A button that is being switched off does nothing here, so clearing the other two in
            // the loop below cannot start a round that switches one of them on again.
            if (!on) return;
            for (RadioButton* other : radios)
                other->SetSelected(other == radio);
        });
}

DlgExportTexts::~DlgExportTexts() = default;

// Both radio buttons are set by hand, so the choice is right whether or not SetSelected runs the
// callbacks. A character or dialog that is not in its box leaves that box's selection alone.
void DlgExportTexts::Preset(const TQelObjRef& character, const TQelObjRef& dialog) {
    formatBox->Select(kRtf);
    singleFile->SetSelected(false);
    filePerCharacter->SetSelected(true);
    // The character has to come before the dialog: OnCharacterChanged empties dialogBox and fills
    // it with that character's dialogs, and before that the box holds only "All", where no dialog
    // would be found.
    if (const int32_t at = characterBox->FindClientData(character.Get()); at >= 0) characterBox->Select(at);
    if (dialog.IsSet())
        if (const int32_t at = dialogBox->FindClientData(dialog.Get()); at >= 0) dialogBox->SetSelection(at);
}

// With CSV shown, a stored "texts.po" appears as "texts.csv", while a plain "texts" stays without
// an extension.
void DlgExportTexts::SetOutputFile(const std::string& path) {
    wxString native = ToNativePath(Utf8ToWxString(path));
    // The last export's file may be of another format: the name follows the format shown, or
    // choosing that format again, which changes nothing, would keep the other's extension.
    if (!ExtractExtension(native).empty()) SetFileExtension(native, kExtensions[GetFormat()]);
    outputBox->SetText(ToOsPath(native));
}

// An unknown name keeps the present selection. The loop does not stop at a match, so of two
// languages with the same name the later one is selected.
void DlgExportTexts::SelectTranslationLanguage(const std::string& name) {
    for (int32_t at = 0; at < translationLanguageBox->GetCount(); ++at)
        if (translationLanguageBox->GetItem(at).text == name) translationLanguageBox->SetSelection(at);
}

// Positions outside 0 to 3, such as -1 for no selection, are ignored, since the position indexes
// kExtensions. Splitting by scene is offered for RTF only, the translation language for PO and CSV
// only (0 and 1, below kHtml).
void DlgExportTexts::OnFormatChanged(int32_t position) {
    if (position < 0 || position > kRtf) return;
    filePerScene->SetEnabled(position == kRtf);
    translationLanguageBox->SetEnabled(position < kHtml);
    separatorBox->SetEnabled(position == 1);
    wxString path = ToNativePath(Utf8ToWxString(outputBox->GetText()));
    // A path without an extension, and so an empty box too, is left as it is.
    if (!ExtractExtension(path).empty()) {
        SetFileExtension(path, kExtensions[position]);
        outputBox->SetText(ToOsPath(path));
    }
    for (Component* row : {static_cast<Component*>(characterDialogLabel), static_cast<Component*>(characterBox),
                           static_cast<Component*>(dialogBox)})
        row->Show(position == kRtf);
    // Showing or hiding the character row changes the space the rows need, so they are arranged
    // again.
    Layout();
}

void DlgExportTexts::OnBrowse() {
    const int32_t format = GetFormat();
    const wxString current = ToNativePath(Utf8ToWxString(outputBox->GetText()));
    FileDialogSpec spec;
    spec.title = GetLanguageText("ExportTextsSelectOutputFile");
    spec.filter = GetLanguageText("ExportTextsExportFiles") + kFilters[format];
    spec.save = true;
    if (format != 0) {
        spec.defaultFolder = ToOsPath(ExtractDirectory(current));
        spec.defaultFileName = ExtractFileName(current).ToUtf8();
    }
    if (!ShowFileDialog(spec)) return;
    wxString chosen = ToNativePath(FromOsPath(spec.path));
    // The extension is forced before the test for the index name. With HTML shown, a chosen
    // "index.txt" has become "index.html" by then and is refused as well.
    SetFileExtension(chosen, kExtensions[format]);
    // An HTML export has an index.html beside its output file, as WouldOverwrite also assumes, so
    // the output itself must not take that name. The box keeps its former path after the error.
    if (format == kHtml && ExtractFileName(chosen) == u"index.html") {
        ShowError("ExportTextsOutputFileIsIndex");
        return;
    }
    outputBox->SetText(ToOsPath(chosen));
}

bool DlgExportTexts::WouldOverwrite(const wxString& path) const {
    const auto exists = [](const wxString& file) { return FileExists(file); };
    if (exists(path)) return true;
    const int32_t format = GetFormat();
    if (format == kHtml) {
        wxString index = path;
        ReplaceFileName(index, u"index.html");
        if (exists(index)) return true;
    }
    // The names that the export writes beside the output file.
    const wxString extension = kExtensions[format];
    // Builds the name of a file beside the output from a copy of the path: "out/texts.csv" with
    // the suffix "_objects" and the extension "csv" gives "out/texts_objects.csv".
    const auto withSuffix = [&](const wxString& suffix, const wxString& ext) {
        wxString named = path;
        SetFileBaseName(named, ExtractFileBaseName(path) + suffix);
        SetFileExtension(named, ext);
        return named;
    };
    // The RTF scripts are named after the file and what each holds.
    if (format == kRtf) {
        // RTF names carry only the object's name: for "texts.rtf" and a character Anna the file
        // looked for is "texts_Anna.rtf", without the "_character_" that the other formats put in
        // between.
        const auto named = [&](int32_t table) {
            for (const TQelObjRef& object : TableObjects(table))
                if (exists(withSuffix(u"_" + FileNamePart(object.GetName().ToWxString()), extension))) return true;
            return false;
        };
        return exists(path) || (IsFilePerCharacter() && named(TableId::Characters)) ||
               (IsFilePerScene() && named(TableId::Scenes));
    }
    if (IsFilePerCharacter()) {
        // The narrator and objects files keep the extension that was typed, the character files
        // take the format's. For CSV and "texts.txt" the names are "texts_narrator.txt" and
        // "texts_character_Anna.csv".
        const wxString own = ExtractExtension(path);
        if (exists(withSuffix(u"_narrator", own)) || exists(withSuffix(u"_objects", own)) ||
            exists(withSuffix(u"_current_character", extension)))
            return true;
        for (const TQelObjRef& character : TableObjects(TableId::Characters))
            if (exists(withSuffix(u"_character_" + FileNamePart(character.GetName().ToWxString()), extension))) return true;
    }
    if (IsFilePerScene())
        for (const TQelObjRef& scene : TableObjects(TableId::Scenes)) {
            // Here the scene's name replaces the whole base name instead of following it:
            // "out/texts.po" and a scene Cellar give "out/Cellar.po".
            wxString named = path;
            SetFileBaseName(named, FileNamePart(scene.GetName().ToWxString()));
            if (exists(named)) return true;
        }
    return false;
}

// Takes a text key, not a text. The focus goes to the output box because the errors reported
// through here concern the path in it.
void DlgExportTexts::ShowError(const char* key) {
    (new MessageDialog(GetLanguageText(key), GetLanguageText("ExportTextsSettingsError"), false))
        ->ShowModalDefaultSize(GetRoot(), nullptr);
    outputBox->SetFocus();
}

void DlgExportTexts::OnOK() {
    if (outputBox->IsEmpty()) {
        ShowError("ExportTextsOutputFileEmpty");
        return;
    }
    const wxString path = ToNativePath(Utf8ToWxString(outputBox->GetText()));
    if (GetFormat() == kRtf || !WouldOverwrite(path)) {
        Close(1);
        return;
    }
    (new MessageDialog(GetLanguageText("ExportOutputFileAlreadyExists"), GetLanguageText("ExportTextsSettingsError"),
                       true))
        ->ShowModalDefaultSize(GetRoot(), [this](int32_t yes) {
            // Any other answer leaves the dialog open with its settings, so another path can be
            // chosen.
            if (yes) Close(1);
        });
}

// The position only tells whether something is selected; the character itself comes from the box.
// With "All" or no character the list ends up with the single entry "All".
void DlgExportTexts::OnCharacterChanged(int32_t position) {
    dialogBox->Clear();
    dialogBox->Append(GetLanguageText("All"));
    const TQelObjRef character = position < 0 ? TQelObjRef() : ObjectOf(characterBox);
    if (character.IsEmpty()) return;
    // The lambda is called on the spot and its vector lives until the loop ends, so the references
    // into it stay valid.
    for (const TQelObjRef& dialog : [&] {
             std::vector<TQelObjRef> dialogs;
             character.GetLinksSorted(XmlId::CharacterDialogs, dialogs);
             return dialogs;
         }())
        dialogBox->Append(NameOf(dialog), dialog.Get());
}

// Falling back to 0 keeps the result a valid index for kExtensions and kFilters.
int32_t DlgExportTexts::GetFormat() const {
    const int32_t at = formatBox->GetSelection();
    return at < 0 ? 0 : at;
}
std::string DlgExportTexts::GetOutputFile() const { return outputBox->GetText(); }
bool DlgExportTexts::IsSingleFile() const { return singleFile->IsSelected(); }
bool DlgExportTexts::IsFilePerCharacter() const { return filePerCharacter->IsSelected(); }
bool DlgExportTexts::IsFilePerScene() const { return filePerScene->IsSelected(); }
// This and the translation language are positions in the list from GetEditorGameLanguages, not
// language ids, and are passed on without a fallback.
int32_t DlgExportTexts::GetOriginalLanguage() const { return originalLanguageBox->GetSelection(); }
int32_t DlgExportTexts::GetTranslationLanguage() const { return translationLanguageBox->GetSelection(); }
int32_t DlgExportTexts::GetMode() const { return modeBox->GetSelection() < 0 ? 0 : modeBox->GetSelection(); }
// Takes the first character of the entry, which is enough as the constructor adds entries of one
// character each. Without a selection it is the semicolon, the first entry.
char16_t DlgExportTexts::GetSeparator() const {
    const int32_t at = separatorBox->GetSelection();
    return at < 0 ? u';' : Utf8ToWxString(separatorBox->GetItem(at).text)[0];
}
TQelObjRef DlgExportTexts::GetCharacter() const { return ObjectOf(characterBox); }
TQelObjRef DlgExportTexts::GetDialog() const { return ObjectOf(dialogBox); }
