/*
 * Builds the chooser's widgets and moves between folders until a path is chosen or the dialog is
 * closed. OpenFolder reads a folder into entries, and Fill narrows those to the rows in shown, so
 * a change of file type needs no new read of the disk. Row numbers from the list index shown,
 * which must therefore stay in step with the list's items. Double clicks and OK both end in
 * Choose, which hands over the path and then closes.
 */
#include "gui/editorwidgets/FileChooserDialog.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "gui/core/AlignSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/TextBox.h"

namespace fs = std::filesystem;

namespace {

// A double click on a row chooses it (a folder opens).
class ChooserRows : public StringVecDataProvider {
public:
    explicit ChooserRows(std::function<void(int64_t)> chosen) : onChosen(std::move(chosen)) {
        reorderable = false;
        editable = false;
    }
    bool HandleEvent(Event* event) override {
        // For a double click the event's wheel field carries the row; a negative one means no row
        // was hit.
        if (event->type != kEventDoubleClick || event->wheel < 0) return false;
        onChosen(event->wheel);
        return true;
    }
    std::function<void(int64_t)> onChosen;
};

// Folds case one byte at a time, so it doesn't handle letters that take several bytes in UTF-8.
// The cast is needed because tolower is undefined for negative char values.
std::string Lower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// One set of words shared by all dialogs. Titles and buttons are read when a dialog is built, so
// new labels reach those only in dialogs built later.
FileChooserLabels& Labels() {
    static FileChooserLabels labels;
    return labels;
}

const std::string& DefaultTitle(FileChooserDialog::Mode mode) {
    return mode == FileChooserDialog::kOpen   ? Labels().open
           : mode == FileChooserDialog::kSave ? Labels().saveAs
                                              : Labels().selectFolder;
}

} // namespace

void SetFileChooserLabels(const FileChooserLabels& labels) {
    Labels() = labels;
}

FileChooserDialog::FileChooserDialog(Mode chooserMode, const std::string& title, const FileTypeFilter& types,
                                     const fs::path& start, const std::string& fileName)
    : Dialog(title.empty() ? DefaultTitle(chooserMode) : title), mode(chooserMode), filter(types) {
    SetScaledRect({0, 0, 520, 420});
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);

    // Up, then the open folder's path in the rest of the row: a longer path of a subfolder
    // neither runs under the button nor is cut to the width of the first one.
    auto* pathRow = new AlignSizer;
    column->AddSizer(pathRow);
    auto* up = new Button(Labels().up);
    up->clickCallbacks.push_back([this] { OpenFolder(folder.parent_path()); });
    pathRow->Add(up);
    pathLabel = new Label("");
    pathLabel->Fit();
    // The width stays unset and only the height is fixed, taken while the label is still empty.
    // The measured height is divided by the UI scale: 30 at a scale of 1.5 is passed as 20.
    pathLabel->SetPreferredSize(kUnsetSize, pathLabel->GetPreferredSize().second / GetUiScale());
    pathRow->Add(pathLabel);

    rows = new ChooserRows([this](int64_t row) { RowChosen(row); });
    rows->selectionCallbacks.push_back([this](int64_t row) { RowSelected(row); });
    list = new ListBox(rows);
    auto* pane = new ScrollPane(list);
    column->Add(pane);

    if (mode != kFolder) {
        nameBox = new TextBox;
        nameBox->SetSingleLine();
        column->Add(nameBox);
        typeBox = new ComboBox;
        for (const FileType& type : filter.types)
            typeBox->Append(type.description);
        // The list is filtered again in either mode, but only a save dialog rewrites the name,
        // since an open dialog's name must match an existing file.
        typeBox->OnSelectionChanged.push_back([this](int32_t) {
            Fill();
            if (mode == kSave) NameTheChosenType();
        });
        column->Add(typeBox);
    }
    status = new Label("");
    column->Add(status);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(Labels().ok);
    ok->clickCallbacks.push_back([this] { Accept(); });
    buttons->Add(ok);
    auto* cancel = new Button(Labels().cancel);
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);

    // Comes after all widgets exist: it sets the path label and, through Fill, uses the list, the
    // type box and the status label.
    OpenFolder(start);
    if (nameBox) {
        ShowName(fileName);
        // Looked up after OpenFolder, which has just rebuilt shown and cleared the selection. The
        // match is exact, including case.
        const auto at = std::find(shown.begin(), shown.end(), fileName);
        if (mode == kSave && at != shown.end()) list->SetSelection(at - shown.begin());
    }
}

void FileChooserDialog::FocusFirst() {
    if (nameBox)
        nameBox->SetFocus();
    else
        list->SetFocus();
}

void FileChooserDialog::OpenFolder(const fs::path& target) {
    // The parent of a relative path with a single part is empty, and Up then does nothing. At "/"
    // the parent is "/" itself, so Up stays there.
    if (target.empty()) return;
    folder = target;
    pathLabel->SetText(folder.string());
    std::error_code error;
    entries.clear();
    // If the folder can't be opened the loop doesn't run; if reading fails midway, the entries
    // found so far are kept.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Kept apart from error, which would end the loop: an entry whose kind can't be told, such
        // as a broken link, is listed as a file.
        std::error_code kindError;
        entries.push_back({name, it->is_directory(kindError)});
    }
    // Folders come first, then names ignoring case. The exact comparison settles names that differ
    // only in case, so their order doesn't depend on the order of reading.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isFolder != b.isFolder) return a.isFolder;
        const std::string la = Lower(a.name), lb = Lower(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    Fill();
}

void FileChooserDialog::Fill() {
    const FileType* type = SelectedType();
    const std::string pattern = type ? type->pattern : "";
    std::vector<std::string> texts;
    shown.clear();
    for (const Entry& entry : entries) {
        if (!entry.isFolder && (mode == kFolder || !FileTypeFilter::Matches(pattern, entry.name))) continue;
        shown.push_back(entry.name);
        // The slash marks folders on screen only; shown keeps the bare name, which is joined to
        // the folder's path later.
        texts.push_back(entry.isFolder ? entry.name + "/" : entry.name);
    }
    // An old selection would point at a different entry once the rows change.
    list->ClearSelection();
    rows->SetItems(texts);
    if (ScrollPane* pane = list->GetScrollPane()) pane->ScrollTo(-1, 0);
    status->SetText("");
}

void FileChooserDialog::ShowName(const std::string& name) {
    nameBox->SetText(name);
    // The caret position is the name's length in bytes, not in characters.
    const uint64_t end = name.size();
    nameBox->carets.assign(1, {end, end, end, 0});
}

void FileChooserDialog::RowSelected(int64_t row) {
    if (row < 0 || size_t(row) >= shown.size() || !nameBox) return;
    // Selecting a folder leaves the name alone, so a name typed for saving survives browsing.
    if (fs::is_directory(folder / shown[size_t(row)])) return;
    ShowName(shown[size_t(row)]);
}

void FileChooserDialog::RowChosen(int64_t row) {
    if (row < 0 || size_t(row) >= shown.size()) return;
    // Built as a path of its own, because OpenFolder replaces both folder and shown.
    const fs::path target = folder / shown[size_t(row)];
    std::error_code error;
    if (fs::is_directory(target, error)) {
        if (mode == kFolder) list->SetSelection(row);
        OpenFolder(target);
    } else if (mode != kFolder) {
        Choose(target);
    }
}

// Names are compared exactly first, then ignoring case.
std::string FileChooserDialog::FindEntryName(const std::string& typed) const {
    // Searches entries rather than shown, so a file hidden by the current type is found too.
    // Typing "readme.txt" where only "README.txt" exists yields the existing spelling; an unknown
    // name comes back as typed.
    for (const Entry& entry : entries)
        if (entry.name == typed) return entry.name;
    const std::string lower = Lower(typed);
    for (const Entry& entry : entries)
        if (Lower(entry.name) == lower) return entry.name;
    return typed;
}

void FileChooserDialog::Choose(const fs::path& path) {
    // The path must be handed over before Close, because closing is what tells the waiting caller
    // that the outcome is final. Callers return straight after Choose.
    if (onChosen) onChosen(path);
    Close(1);
}

void FileChooserDialog::Accept() {
    const int64_t row = list->GetSelection();
    const bool rowIsFolder =
        row >= 0 && size_t(row) < shown.size() && fs::is_directory(folder / shown[size_t(row)]);
    if (mode == kFolder) {
        // A selected subfolder wins over the folder that is open; with no selection, the open
        // folder itself is chosen.
        Choose(rowIsFolder ? folder / shown[size_t(row)] : folder);
        return;
    }
    const std::string typed = nameBox->GetText();
    if (typed.empty()) {
        if (rowIsFolder) OpenFolder(folder / shown[size_t(row)]);
        return;
    }
    // A name starting with "/" is taken as a full path; anything else is looked up in, or joined
    // to, the open folder.
    fs::path target = typed.front() == '/' ? fs::path(typed) : folder / FindEntryName(typed);
    std::error_code error;
    // Tested before the save and open cases, so typing a folder's name enters it in both. The name
    // box is then cleared, ready for a name inside that folder.
    if (fs::is_directory(target, error)) {
        OpenFolder(target);
        nameBox->SetText("");
        return;
    }
    if (mode == kSave) {
        const std::string extension = ChosenExtension();
        // Added only to a name without an extension: with "xml" chosen, "level" becomes
        // "level.xml" while "level.v2" stays as it is.
        if (!target.has_extension() && !extension.empty()) target += "." + extension;
        Choose(target);
        return;
    }
    if (!fs::is_regular_file(target, error)) {
        std::string message = Labels().noFile;
        if (const size_t at = message.find("%s"); at != std::string::npos)
            message.replace(at, 2, target.filename().string());
        status->SetText(message);
        return;
    }
    Choose(target);
}

const FileType* FileChooserDialog::SelectedType() const {
    const int32_t type = typeBox ? typeBox->GetSelection() : -1;
    // Type box rows were appended in the order of filter.types, so the selection indexes it
    // directly. The pointer refers into the dialog's own filter.
    return type >= 0 && size_t(type) < filter.types.size() ? &filter.types[size_t(type)] : nullptr;
}

std::string FileChooserDialog::SelectedExtension() const {
    const FileType* type = SelectedType();
    return type ? FileTypeFilter::ExtensionOf(type->pattern) : std::string();
}

std::string FileChooserDialog::ChosenExtension() const {
    const std::string chosen = SelectedExtension();
    return chosen.empty() ? filter.defaultExtension : chosen;
}

// A name that ends in one of the offered extensions takes the newly chosen type's, so that
// the name box shows the file that OK writes.
void FileChooserDialog::NameTheChosenType() {
    const std::string extension = SelectedExtension();
    fs::path name(nameBox->GetText());
    // A name without an extension is left alone, as Accept adds one; the test also makes sure
    // there is a dot for substr(1) to skip.
    if (extension.empty() || !name.has_extension()) return;
    const std::string current = Lower(name.extension().string().substr(1));
    const bool offered = std::any_of(filter.types.begin(), filter.types.end(), [&](const FileType& other) {
        return Lower(FileTypeFilter::ExtensionOf(other.pattern)) == current;
    });
    // With txt and xml on offer, choosing xml turns "Level.TXT" into "Level.xml", but "notes.v2"
    // is kept because v2 is part of the user's name.
    if (!offered) return;
    name.replace_extension(extension);
    ShowName(name.string());
}

bool FileChooserDialog::HandleEvent(Event* event) {
    // Both Enter keys act as OK and are taken before the base dialog sees them.
    if (event->type == kEventKeyDown && (event->key == kKeyReturn || event->key == kKeyPadEnter)) {
        Accept();
        return true;
    }
    return Dialog::HandleEvent(event);
}
