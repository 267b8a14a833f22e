/*
 * Collects the settings for assigning a folder of speech files to one language's texts, shows what
 * path they give an example file, and runs the import. Changes to the path settings lead to
 * UpdatePreview, which reads the controls through GetOptions; OnOk reads them the same way, so
 * preview and import follow the same settings. OnOk checks the options, RunImport hands copies of
 * them to a progress dialog's job, and the job sends its result to FinishImport through the root
 * container. The constructor has to choose previewText before it draws the first preview.
 */
#include "editor/dialogs/DlgImportSpeechFiles.h"

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/canvas/LanguageFormat.h"
#include "editor/controls/ProjectPathChoice.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/PageLabels.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ProgressDialog.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/TextBox.h"
#include "platform/FolderFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"

namespace {

// The constructor reads this setting and OnOk writes it.
constexpr char16_t kLastSourceFolder[] = u"LastOpened/SpeechFilesImportDir";

// The language whose name the combo shows; empty when none matches.
TQelObjRef LanguageOf(const ComboBox* box) {
    // The rows hold only the language's name, so the name is matched against the game's languages
    // again; of two languages with one name the first is returned.
    const int32_t at = box->GetSelection();
    if (at < 0) return TQelObjRef();
    for (const TQelObjRef& language : GetEditorGameLanguages())
        if (language.GetName().ToStdString() == box->GetItem(at).text) return language;
    return TQelObjRef();
}

// Gives an empty string when nothing is selected, so captions and example paths can still be put
// together in a game without languages.
std::string LanguageName(const ComboBox* box) {
    const int32_t at = box->GetSelection();
    return at < 0 ? std::string() : box->GetItem(at).text;
}

// Accepts an action owned by a scene directly, or by an object whose own parent is a scene.
// Action, object, scene passes; an action of an object that has some other parent does not. Each
// parent is tested for being empty before its id is read.
bool IsSceneAction(const TQelObjRef& action) {
    if (action.IsEmpty() || action.GetId().table != TableId::Actions) return false;
    const TQelObjRef owner = action.GetParent();
    if (owner.IsEmpty()) return false;
    if (owner.GetId().table == TableId::Scenes) return true;
    const TQelObjRef scene = owner.GetParent();
    return owner.GetId().table == TableId::Objects && !scene.IsEmpty() && scene.GetId().table == TableId::Scenes;
}

// One language with a sound path is enough. Only the stored path is looked at, not whether the
// file exists on disk.
bool HasSpeechFile(const TQelObjRef& text) {
    TTextList entries;
    text.GetTextList(XmlId::TextTextLanguages, entries);
    for (const TextValue& entry : entries)
        if (!entry.sound.ToWxString().empty()) return true;
    return false;
}

// The first text, or better the first spoken text of a scene's action.
TQelObjRef ChoosePreviewText() {
    // Without an open game the list stays empty and an empty reference is returned, which
    // UpdatePreview answers with a path of its own.
    std::vector<TQelObjRef> texts;
    if (TQuelvarineGame* game = GetEditorGame()) game->GetObjects(TableId::Texts, texts, false);
    for (const TQelObjRef& text : texts) {
        const TQelObjRef parent = text.GetParent();
        // There is one level between a text and its action, so the action is the parent of the
        // text's parent. IsSceneAction copes with that being empty.
        if (!parent.IsEmpty() && IsSceneAction(parent.GetParent()) && HasSpeechFile(text)) return text;
    }
    return texts.empty() ? TQelObjRef() : texts.front();
}

TextBox* LineBox() {
    auto* box = new TextBox;
    box->SetSingleLine();
    return box;
}

Button* BrowseButton() {
    auto* button = new Button("...");
    button->SetPreferredSize(30, 30);
    button->SetTooltip(GetLanguageText("BrowsePath"));
    return button;
}

// Each radio of the group deselects the others and runs the change.
void Group(std::initializer_list<RadioButton*> radios, const std::function<void()>& changed) {
    // The callbacks outlive this call, while the array behind an initializer_list does not, so the
    // pointers are copied into a vector that each callback captures.
    const std::vector<RadioButton*> group(radios);
    for (RadioButton* radio : group)
        radio->callbacks.push_back([radio, group, changed](bool on) {
            // A radio that goes off does nothing; the one that goes on clears the others and
            // reports the change.
            if (!on) return;
            for (RadioButton* other : group)
                other->SetSelected(other == radio);
            // Runs only after the others are cleared, because the change reads the radios. On a
            // switch from toDirectory to useDirectoryOf, a toDirectory still selected would make
            // GetOptions answer ToDirectory.
            changed();
        });
}

// Opens at the folder in the box, or at the current directory when the box is empty. Returns an
// empty string when the user cancels, which both callers take as no change.
std::string ChooseFolder(const TextBox* box, const char* caption) {
    FolderDialogSpec spec;
    spec.title = GetLanguageText(caption);
    spec.defaultFolder = box->IsEmpty() ? GetCurrentDirectory().ToUtf8() : box->GetText();
    return ShowFolderDialog(spec) ? spec.path : std::string();
}

} // namespace

// The controls are created in the initializer list, so they exist before a sizer or callback
// refers to them. The body sets the starting choices, lays out the rows, connects the callbacks
// and last fills in the source folder and the preview.
DlgImportSpeechFiles::DlgImportSpeechFiles()
    : Dialog(GetLanguageText("ImportSpeechFilesTitle")), sourceBox(LineBox()), sourceBrowse(BrowseButton()),
      searchSubfolders(new CheckBox(GetLanguageText("ImportSpeechSearchSubDirs"))), targetLanguageBox(new ComboBox),
      idAtBeginning(new RadioButton(GetLanguageText("ImportSpeechIdAtBeginning"))),
      idAtEnd(new RadioButton(GetLanguageText("ImportSpeechIdAtEnd"))),
      keepFileName(new RadioButton(GetLanguageText("ImportSpeechKeepFilename"))),
      useFileNameOf(new RadioButton(GetLanguageText("ImportSpeechUseFilenameOf"))), fileNameLanguageBox(new ComboBox),
      prefixBox(LineBox()), suffixBox(LineBox()),
      keepDirectory(new RadioButton(GetLanguageText("ImportSpeechKeepDirectory"))),
      toDirectory(new RadioButton(GetLanguageText("ImportSpeechToDirectory"))),
      useDirectoryOf(new RadioButton(GetLanguageText("ImportSpeechUseDirectoryOf"))), targetDirectoryBox(LineBox()),
      targetBrowse(BrowseButton()), directoryLanguageBox(new ComboBox), replaceDirectoryBox(LineBox()),
      replaceWithBox(LineBox()), importedExample(PageValueLabel("comment_117.mp3")),
      existingCaption(PageValueLabel(std::string())), existingExample(PageValueLabel("speech/deutsch/comment03.mp3")),
      createdCaption(PageValueLabel(std::string())), createdExample(PageValueLabel("speech/english/comment03.mp3")) {
    SetScaledRect({0, 0, 700, 800});
    // The starting choices are made before Group adds its callbacks, so they do not run the
    // preview while previewText is still unset.
    idAtEnd->SetSelected(true);
    keepFileName->SetSelected(true);
    keepDirectory->SetSelected(true);
    // All three combos get the same names in the same order; the callbacks that keep the two
    // reference combos together rely on equal row numbers.
    for (const TQelObjRef& language : GetEditorGameLanguages())
        for (ComboBox* box : {targetLanguageBox, fileNameLanguageBox, directoryLanguageBox})
            box->Append(language.GetName().ToStdString());
    // In a game without languages nothing is selected, and GetOptions then gives 0 for both
    // language ids.
    for (ComboBox* box : {targetLanguageBox, fileNameLanguageBox, directoryLanguageBox})
        if (box->GetCount() > 0) box->SetSelection(0);

    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    // Sizers join their parent before their controls join them.
    const auto fill = [](AlignSizer* row, const std::vector<Component*>& controls) {
        for (Component* control : controls)
            row->Add(control);
    };
    const auto line = [&](const std::vector<Component*>& controls) {
        auto* row = new AlignSizer;
        column->AddSizer(row);
        fill(row, controls);
    };
    struct Row {
        Component* label;
        std::vector<Component*> controls;
    };
    const auto grid = [&](const std::vector<Row>& rows) {
        auto* cells = new GridSizer;
        column->AddSizer(cells);
        int32_t at = 0;
        for (const Row& row : rows) {
            cells->AddCell(row.label, at, 0, 2);
            auto* controls = new AlignSizer;
            // Both cells of a row share one index, so it moves on only after the second cell is
            // placed.
            cells->AddSizer(controls, at++, 1, 2);
            fill(controls, row.controls);
        }
    };
    // A heading stands apart from the row above it: the rows it heads begin below it.
    const auto heading = [&](const char* key) {
        column->Add(new Label(GetLanguageText(key), std::string(), "h2"));
    };
    grid({{MakePageLabel("ImportSpeechFrom"), {sourceBox, sourceBrowse}},
          {PageValueLabel(std::string()), {searchSubfolders}},
          {MakePageLabel("ImportSpeechToLanguage"), {targetLanguageBox}},
          {MakePageLabel("ImportSpeechTextId"), {idAtBeginning, idAtEnd}}});
    heading("ImportSpeechFilename");
    line({keepFileName});
    line({useFileNameOf, fileNameLanguageBox});
    grid({{MakePageLabel("ImportSpeechAddFilenamePrefix"), {prefixBox}},
          {MakePageLabel("ImportSpeechAddFilenameSuffix"), {suffixBox}}});
    heading("ImportSpeechDirectory");
    // The radios stand in the label column, so each choice lines up with the controls it enables;
    // the first choice has none.
    grid({{keepDirectory, {}}, {toDirectory, {targetDirectoryBox, targetBrowse}}, {useDirectoryOf, {directoryLanguageBox}}});
    grid({{MakePageLabel("ImportSpeechDirectory"), {replaceDirectoryBox}},
          {MakePageLabel("ImportSpeechReplaceWith"), {replaceWithBox}}});
    heading("ImportSpeechPreview");
    grid({{MakePageLabel("ImportSpeechImportedFile"), {importedExample}},
          {existingCaption, {existingExample}},
          {createdCaption, {createdExample}}});
    auto* ok = new Button(GetLanguageText("OK"));
    ok->clickCallbacks.push_back([this] { OnOk(); });
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    line({ok, cancel});

    const auto update = [this] { UpdatePreview(); };
    // Each call makes a group of its own: a choice of folder leaves the choices of id position and
    // file name alone.
    Group({idAtBeginning, idAtEnd}, update);
    Group({keepFileName, useFileNameOf}, update);
    Group({keepDirectory, toDirectory, useDirectoryOf}, update);
    // The two reference combos show one language.
    for (auto [from, to] : {std::pair{fileNameLanguageBox, directoryLanguageBox},
                            std::pair{directoryLanguageBox, fileNameLanguageBox}})
        from->OnSelectionChanged.push_back([this, other = to](int32_t at) {
            // The same row means the same language in both combos. GetOptions reads only the file
            // name combo, so without this a choice in the directory combo would have no effect.
            other->SetSelection(at);
            UpdatePreview();
        });
    targetLanguageBox->OnSelectionChanged.push_back([this](int32_t) { UpdatePreview(); });
    // The source box is left out because the preview uses fixed example names and does not read
    // the source folder.
    for (TextBox* box : {prefixBox, suffixBox, replaceDirectoryBox, replaceWithBox, targetDirectoryBox})
        box->editListeners.push_back([this](const TextChange&) { UpdatePreview(); });
    sourceBrowse->clickCallbacks.push_back([this] { BrowseSource(); });
    targetBrowse->clickCallbacks.push_back([this] { BrowseTargetDirectory(); });
    sourceBox->Bind(kEventDrop, [this](Event* event) { return OnSourceDropped(event); });

    wxString last;
    if (TIniFile* settings = GetEditorSettings();
        settings && settings->Read(kLastSourceFolder, last) && !last.empty() && IsDirectory(last))
        sourceBox->SetText(ToOsPath(last));
    // Chosen once for the life of the dialog; UpdatePreview then only looks up this text's entry
    // for the reference language.
    previewText = ChoosePreviewText();
    UpdatePreview();
}

DlgImportSpeechFiles::~DlgImportSpeechFiles() = default;

// Takes a snapshot of the controls without checking it; OnOk does the checks. UpdatePreview calls
// this on each change, so half-typed values have to be expected here.
SpeechImportOptions DlgImportSpeechFiles::GetOptions() const {
    SpeechImportOptions options;
    options.idAtBeginning = idAtBeginning->IsSelected();
    options.searchSubfolders = searchSubfolders->IsChecked();
    options.useFileNameOf = useFileNameOf->IsSelected();
    options.directory = toDirectory->IsSelected()      ? SpeechImportOptions::ToDirectory
                        : useDirectoryOf->IsSelected() ? SpeechImportOptions::UseDirectoryOf
                                                       : SpeechImportOptions::KeepDirectory;
    options.targetDirectory = Utf8ToWxString(targetDirectoryBox->GetText());
    options.prefix = Utf8ToWxString(prefixBox->GetText());
    options.suffix = Utf8ToWxString(suffixBox->GetText());
    options.replaceDirectory = Utf8ToWxString(replaceDirectoryBox->GetText());
    options.replaceWith = Utf8ToWxString(replaceWithBox->GetText());
    // The reference comes from the file name combo even when only the folder is taken from the
    // reference language, since the directory combo is kept on the same row.
    const TQelObjRef reference = LanguageOf(fileNameLanguageBox), target = LanguageOf(targetLanguageBox);
    // 0 stands for no language, when the combo has no selection or its name matches none.
    options.referenceLanguage = reference.IsEmpty() ? 0 : reference.GetId().id;
    options.targetLanguage = target.IsEmpty() ? 0 : target.GetId().id;
    options.referenceLanguageName = Utf8ToWxString(LanguageName(fileNameLanguageBox));
    return options;
}

// First enables the controls that belong to the selected radios, then works out the example paths.
// Disabled boxes keep their contents, so going back to a choice brings its earlier value back.
void DlgImportSpeechFiles::UpdatePreview() {
    fileNameLanguageBox->SetEnabled(useFileNameOf->IsSelected());
    directoryLanguageBox->SetEnabled(useDirectoryOf->IsSelected());
    targetDirectoryBox->SetEnabled(toDirectory->IsSelected());
    targetBrowse->SetEnabled(toDirectory->IsSelected());
    const SpeechImportOptions options = GetOptions();
    // 117 plays the part of the text id, placed before or after the name as the radios say.
    const wxString imported = options.idAtBeginning ? u"117_comment.mp3" : u"comment_117.mp3";
    const std::string referenceName = LanguageName(fileNameLanguageBox);
    wxString existing;
    if (!previewText.IsEmpty())
        existing = ToNativePath(TTextRef(previewText).GetLanguageEntry(options.referenceLanguage).sound.ToWxString());
    // Used when there is no preview text or it has no sound in the reference language. A reference
    // named english gives speech/english/comment_door.mp3, and with useFileNameOf on, the created
    // example starts from comment_door.mp3.
    if (existing.empty()) existing = ToNativePath(u"speech/" + Utf8ToWxString(referenceName) + u"/comment_door.mp3");
    // The reference's whole name, extension included, when its name is used.
    const wxString created =
        SpeechTargetPath(options, u"", options.useFileNameOf ? ExtractFileName(existing) : imported, existing);
    importedExample->SetText(imported.ToUtf8());
    existingCaption->SetText(GetLanguageTextWith("ImportSpeechExistingFile%s", referenceName));
    // The examples are engine paths; a person reads them as the system writes them.
    existingExample->SetText(ToOsPath(existing));
    createdCaption->SetText(GetLanguageTextWith("ImportSpeechCreatedFile%s", LanguageName(targetLanguageBox)));
    createdExample->SetText(ToOsPath(created));
    // The captions and paths change in length, so the rows are laid out again.
    Layout();
}

void DlgImportSpeechFiles::BrowseSource() {
    // Cancelling leaves the box as it was. No preview update follows, as the source folder plays
    // no part in it.
    const std::string chosen = ChooseFolder(sourceBox, "ImportSpeechChooseFrom");
    if (!chosen.empty()) sourceBox->SetText(chosen);
}

void DlgImportSpeechFiles::BrowseTargetDirectory() {
    wxString chosen = Utf8ToWxString(ChooseFolder(targetDirectoryBox, "ImportSpeechToDirectory"));
    // The target must also be accepted by TakeProjectPath; otherwise the box keeps its old folder.
    // The source folder has no such condition.
    if (chosen.empty() || !TakeProjectPath(chosen, this)) return;
    targetDirectoryBox->SetText(ToOsPath(chosen));
    UpdatePreview();
}

// A drop without text changes nothing; a dropped path replaces what the box held.
bool DlgImportSpeechFiles::OnSourceDropped(Event* event) {
    if (event->text) sourceBox->SetText(ToOsPath(wxString(event->text)));
    return false;
}

// There is nothing to answer, so no result callback is given; the callers move the focus to the
// control that needs attention.
void DlgImportSpeechFiles::ShowSettingsError(const char* key, const char* title) {
    (new MessageDialog(GetLanguageText(key), GetLanguageText(title), false))->ShowModalDefaultSize(GetRoot(), nullptr);
}

void DlgImportSpeechFiles::OnOk() {
    // Returning here also skips the settings below, so an empty box does not replace the
    // remembered folder.
    if (sourceBox->IsEmpty()) {
        ShowSettingsError("ImportSpeechNoImportDirectory", "ImportSpeechSettingsError");
        sourceBox->SetFocus();
        return;
    }
    const SpeechImportOptions options = GetOptions();
    // A folder name to replace needs its replacement. The reverse, a replacement without a name to
    // replace, passes.
    if (!options.replaceDirectory.empty() && options.replaceWith.empty()) {
        ShowSettingsError("ImportSpeechNoReplaceDirWith", "ImportSpeechSettingsError");
        replaceWithBox->SetFocus();
    } else if (options.useFileNameOf && options.directory == SpeechImportOptions::UseDirectoryOf &&
               options.prefix.empty() && options.suffix.empty() && options.replaceDirectory.empty()) {
        // With name and folder both taken from the reference file, and no prefix, suffix or
        // replaced folder, nothing would tell the new file's path from the reference's own.
        ShowSettingsError("ImportSpeechInvalidImportName", "ImportSpeechSettingsError");
        prefixBox->SetFocus();
    } else {
        RunImport(options, Utf8ToWxString(sourceBox->GetText()));
    }
    // Reached after a refused combination of options too, so the source folder is remembered even
    // when no import ran.
    if (TIniFile* settings = GetEditorSettings()) {
        settings->Write(kLastSourceFolder, Utf8ToWxString(sourceBox->GetText()));
        settings->Save();
    }
}

// The options are read here, on the main thread; the worker gets its own copy.
void DlgImportSpeechFiles::RunImport(const SpeechImportOptions& options, const wxString& folder) {
    TQuelvarineGame* game = GetEditorGame();
    BaseContainer* root = GetRoot();
    if (!game || !root) return;
    // Options and folder are captured by value because the parameters are references into the
    // caller's variables.
    auto* progress = new ProgressDialog("Loading", [this, game, root, options, folder] {
        SpeechImportResult result = ImportSpeechFiles(*game, options, folder);
        // FinishImport opens dialogs and moves the focus, so it is handed to the root container
        // instead of being called from the job. The result is moved into the callback, as the
        // local ends with the job.
        root->CallAfterDraw([this, result = std::move(result)] { FinishImport(result); });
    });
    progress->ShowModal(root, nullptr);
}

void DlgImportSpeechFiles::FinishImport(const SpeechImportResult& result) {
    // A refused source ends here with the focus on the browse button: no import is announced and
    // no counts are shown.
    if (result.refusedSource) {
        ShowSettingsError("#ImportSpeechKeepDirectoryError", "#ImportSpeechSettingsError");
        sourceBrowse->SetFocus();
        return;
    }
    if (TQuelvarineGame* game = GetEditorGame()) AnnounceSpeechImport(*game, result);
    // The text depends on the failures: 12 imported and 0 failed uses the form with one number, 12
    // and 3 the form with two. The numbers are passed in the order imported, failed.
    const std::string summary = result.failed == 0
                                    ? FormatLanguageInts("ImportSpeechSummary%d", {result.imported})
                                    : FormatLanguageInts("ImportSpeechSummary%d%d", {result.imported, result.failed});
    (new MessageDialog(summary, GetLanguageText("ImportSpeechFilesTitle"), false))->ShowModalDefaultSize(GetRoot(), nullptr);
}
