// The paths control: the list, its dialogs and drops, and the one setValue of the whole list.
#include "editor/controls/QelPathsCtrl.h"

#include "editor/controls/ControlIcons.h"
#include "editor/controls/ProjectPathChoice.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/PathFunctions.h"

namespace {
// Marker kept in filter rather than a real wildcard: SetFileType stores it for kFolders, and
// MakeAddSpecs compares against it to choose the folder picker.
constexpr char kFolderFilter[] = "<>";
} // namespace

QelPathsCtrl::QelPathsCtrl()
    : QelPanelCtrlBase("qelpathsctrl"), toolbar(new Toolbar(0, "toolbar")), listBox(new ListBox(this)) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    toolbar->SetPreferredSize(kUnsetSize, 25);
    column->Add(toolbar);
    // AddButton returns an id, which is then needed to reach that button's callback list.
    const int32_t add = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/add"), "",
                                           GetLanguageText("AddObject"), 1, false);
    const int32_t remove = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/delete"), "",
                                              GetLanguageText("DeleteObject"), 1, false);
    toolbar->GetButtonCallbacks(add).push_back([this] { AddPath(); });
    toolbar->GetButtonCallbacks(remove).push_back([this] { DeletePath(); });
    column->Add(new ScrollPane(listBox));
}

// The list box was built with this control as its data provider. Detaching it here, while paths
// still exists, keeps it from calling GetCount or GetText on a partly destroyed object.
QelPathsCtrl::~QelPathsCtrl() {
    listBox->SetDataProvider(nullptr);
}

uint64_t QelPathsCtrl::GetCount(bool) {
    return paths.size();
}

// The pointer refers to the stored string itself, so it holds only until paths changes. A row past
// the end gives an empty text.
const char* QelPathsCtrl::GetText(uint64_t row) {
    return row < paths.size() ? paths[row].c_str() : "";
}

void QelPathsCtrl::SetObject(const TQelObjRef& object, int32_t field) {
    // A field of -1 keeps the value kind already set. ReadValue and WriteValue both test that
    // kind, so it is updated before the base class binds the object.
    if (field != -1) valueKind = GetFieldValueType(field);
    QelControl::SetObject(object, field);
}

void QelPathsCtrl::SetField(int32_t field) {
    QelControl::SetField(field);
    valueKind = GetFieldValueType(field);
}

// The index is ignored: the field holds the whole list, so this binds exactly as SetObject does.
void QelPathsCtrl::SetObjectIndex(const TQelObjRef& object, int32_t, int32_t field) {
    if (field != -1) valueKind = GetFieldValueType(field);
    QelControl::SetObject(object, field);
}

void QelPathsCtrl::SetFileType(int32_t kind) {
    if (const char* key = FileKindWildcardKey(kind)) filter = GetLanguageText(key);
    // Runs after the wildcard lookup so that the folder marker wins. A kind with neither a
    // wildcard key nor this marker leaves the previous filter in place.
    if (kind == kFolders) filter = kFolderFilter;
    fileKind = kind;
}

// Replaces the list without calling the listeners or writing to the object, unlike Changed.
void QelPathsCtrl::SetPaths(const std::vector<std::string>& newPaths) {
    listBox->InvalidateItem(-1);
    paths = newPaths;
}

bool QelPathsCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    // With no object bound, the list the owner supplied stays as it is.
    if (object.IsEmpty()) return true;
    reading = true;
    if (valueKind == kPathList) {
        TStringList stored;
        object.GetPathList(fieldId, stored);
        paths.clear();
        for (const TUtf8String& path : stored)
            paths.push_back(path.ToStdString());
        listBox->InvalidateItem(-1);
    }
    reading = false;
    return true;
}

// Sends the complete list each time: adding one path to a list of three writes four strings. A
// field of another kind than kPathList writes nothing.
bool QelPathsCtrl::WriteValue() {
    return RunWrite([&](bool groupStart) {
        if (valueKind != kPathList) return;
        TStringList written;
        for (const std::string& path : paths)
            written.emplace_back(path.c_str());
        link->SetValueStringList(written, groupStart, wxString());
    });
}

void QelPathsCtrl::Changed() {
    listBox->InvalidateItem(-1);
    // Iterates over a copy, so a listener may add or remove listeners without invalidating the
    // loop. Listeners run before the write, so they see the new paths while the bound object still
    // holds the old ones.
    const auto listeners = pathListeners;
    for (const auto& listener : listeners)
        listener(0);
    if (flags & WriteOnChange) WriteValue();
}

bool QelPathsCtrl::MakeAddSpecs(FileDialogSpec& file, FolderDialogSpec& folder) const {
    wxString startFolder, startName;
    // The last path decides where the dialog opens. With "sprites/hero.png" it starts in the
    // "sprites" folder below the current directory with "hero.png" preset; a bare "hero.png" has
    // no directory, so the current directory is used and no name is preset.
    if (!paths.empty()) {
        wxString last = Utf8ToWxString(paths.back());
        MakeNativePath(last);
        const wxString directory = ExtractDirectory(last);
        if (!directory.empty()) {
            startFolder = ToNativePath(GetCurrentDirectory()) + u"\\" + directory;
            startName = ExtractFileName(last);
        }
    }
    if (startFolder.empty()) startFolder = ToNativePath(GetCurrentDirectory());
    // Only the spec that matches the return value is filled; the other is left untouched.
    if (filter == kFolderFilter) {
        folder = FolderDialogSpec();
        folder.defaultFolder = startFolder.ToUtf8();
        return false;
    }
    file = FileDialogSpec();
    // Without a kind of its own the list holds pictures: the chooser offers their kinds.
    file.filter = !filter.empty() ? filter : GetLanguageText(FileKindWildcardKey(0));
    file.defaultFolder = startFolder.ToUtf8();
    file.defaultFileName = startName.ToUtf8();
    return true;
}

void QelPathsCtrl::AddPath() {
    FileDialogSpec file;
    FolderDialogSpec folder;
    std::string chosen;
    if (MakeAddSpecs(file, folder)) {
        if (!ShowFileDialog(file)) return;
        chosen = file.path;
    } else {
        if (!ShowFolderDialog(folder)) return;
        chosen = folder.path;
    }
    AcceptChosenFile(Utf8ToWxString(chosen));
}

bool QelPathsCtrl::AcceptChosenFile(const wxString& chosen) {
    wxString path = chosen;
    // Captures just the control, no locals, because it is also handed to TakeProjectPath. When
    // that returns false nothing is appended here. Duplicates are not filtered, so taking the same
    // file twice lists it twice.
    const auto add = [this](const wxString& taken) {
        paths.push_back(taken.ToUtf8());
        Changed();
    };
    if (!TakeProjectPath(path, this, FileKindFolder(fileKind), add)) return false;
    add(path);
    return true;
}

void QelPathsCtrl::DeletePath() {
    const int64_t row = listBox->GetSelection();
    // The sign is tested before the cast, since a negative row would turn into a huge unsigned
    // number.
    if (row < 0 || uint64_t(row) >= paths.size()) return;
    paths.erase(paths.begin() + row);
    // After an erase the next path moves up into this row. Without clearing the selection, a
    // second press of Delete would remove that one too.
    listBox->ClearSelection();
    Changed();
}

void QelPathsCtrl::ShowContextMenu() {
    const int64_t row = listBox->GetSelection();
    BaseContainer* root = GetRoot();
    // Tested before the menu is allocated, so an early return leaves nothing behind.
    if (row < 0 || uint64_t(row) >= paths.size() || !root) return;
    const wxString path = Utf8ToWxString(paths[size_t(row)]);
    auto* menu = new Menu("", "", 0);
    const int32_t openFile = menu->AddItem(GetLanguageText("#OpenFile"), "");
    const int32_t openFolder = menu->AddItem(GetLanguageText("#OpenFolder"), "");
    // Both entries hold their own copy of the path, so they stay valid if the list changes while
    // the menu is open.
    menu->GetItemCallbacks(openFile).push_back([path] { OpenProjectPath(path, false); });
    menu->GetItemCallbacks(openFolder).push_back([path] { OpenProjectPath(ToNativePath(path), true); });
    root->PopupMenu(menu);
}

bool QelPathsCtrl::HandleEvent(Event* event) {
    switch (event->type) {
    case kEventKeyUp:
        if (event->key == kKeyDelete) DeletePath();
        break;
    case kEventRightUp:
        ShowContextMenu();
        return true;
    case kEventDrop:
        if (event->text) AcceptChosenFile(event->text);
        break;
    case kEventQelLink: {
        const auto& change = *static_cast<QelLinkEvent*>(event);
        // These two change kinds on the bound field reload the list from the object; every other
        // link event goes to the base handler.
        if (change.field == fieldId && (change.kind == 4 || change.kind == 5))
            ReadValue();
        else
            OnLinkEvent(change);
        break;
    }
    default:
        break;
    }
    return Container::HandleEvent(event);
}

void QelPathsCtrl::Draw() {
    // Usable without an object: the owner may edit a list of its own.
    Container::SetEnabled(true);
    Container::Draw();
}
