// FileChooserDialog: the toolkit's own file and folder chooser: the folder's path with an Up
// button, its folders and matching files, a name box and a file-type choice for files, and OK
// and Cancel. Folders are read with std::filesystem; paths here are the OS's (UTF-8).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/editorwidgets/FileTypeFilter.h"
#include "gui/widgets/Dialog.h"

class ComboBox;
class Label;
class ListBox;
class StringVecDataProvider;
class TextBox;

// The chooser's own words: its titles when the caller gives none, its buttons, and the
// message for a missing file ("%s" stands for the name). The editor sets them from its
// language file; empty until then.
struct FileChooserLabels {
    std::string open, saveAs, selectFolder, up, ok, cancel, noFile;
};
void SetFileChooserLabels(const FileChooserLabels& labels);

class FileChooserDialog : public Dialog {
public:
    enum Mode { kOpen, kSave, kFolder };

    // fileName goes into the name box; a save dialog preselects it when it names an existing
    // file of the folder.
    FileChooserDialog(Mode mode, const std::string& title, const FileTypeFilter& filter,
                      const std::filesystem::path& folder, const std::string& fileName);

    bool HandleEvent(Event* event) override;

    // Typing goes to the name box, or to the list of a folder chooser; once shown.
    void FocusFirst();
    // Lists the folder; one that cannot be read lists nothing.
    void OpenFolder(const std::filesystem::path& folder);
    // OK: chooses the name or the selected entry, or enters the folder they name.
    void Accept();
    const std::filesystem::path& GetFolder() const { return folder; }
    const std::vector<std::string>& GetShownNames() const { return shown; }
    ListBox* GetList() const { return list; }
    Label* GetPathLabel() const { return pathLabel; }
    Label* GetStatusLabel() const { return status; }
    TextBox* GetNameBox() const { return nameBox; }
    ComboBox* GetTypeBox() const { return typeBox; }

    // Called with the chosen path when the user chose one.
    std::function<void(const std::filesystem::path&)> onChosen;

private:
    struct Entry {
        std::string name;
        bool isFolder;
    };
    void Fill();
    void Choose(const std::filesystem::path& path);
    void RowChosen(int64_t row);
    void RowSelected(int64_t row);
    std::string FindEntryName(const std::string& typed) const;
    // The name box holds the name, the caret after it.
    void ShowName(const std::string& name);
    void NameTheChosenType();
    // The type chosen in the type box; null without a box.
    const FileType* SelectedType() const;
    // The extension the chosen type names; empty without a box or for a type naming none.
    std::string SelectedExtension() const;
    // What a saved name without one gets: the chosen type's extension, else the default one.
    std::string ChosenExtension() const;

    Mode mode;
    FileTypeFilter filter;
    std::filesystem::path folder;
    std::vector<Entry> entries;
    std::vector<std::string> shown;
    Label* pathLabel;
    Label* status;
    ListBox* list;
    StringVecDataProvider* rows;
    TextBox* nameBox = nullptr;
    ComboBox* typeBox = nullptr;
};
