// QelPathsCtrl: a list of file or folder paths under an add and a delete button. Paths come
// from the file dialog or folder picker (opened beside the last path), from drops or from
// the owner; like the path control's they are stored relative to the project and refused
// outside it. Bound to a path-list field, every change writes the whole list in one setValue.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/controls/QelPanelCtrlBase.h"
#include "gui/widgets/DataProvider.h"

class ListBox;
class Toolbar;
struct FileDialogSpec;
struct FolderDialogSpec;

class QelPathsCtrl : public QelPanelCtrlBase, public DataProvider {
public:
    static constexpr int32_t kPathList = 11;
    static constexpr int32_t kFolders = 5;

    QelPathsCtrl();
    ~QelPathsCtrl() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;

    void SetObject(const TQelObjRef& object, int32_t fieldId) override;
    void SetField(int32_t fieldId) override;
    virtual void SetObjectIndex(const TQelObjRef& object, int32_t index, int32_t fieldId);
    bool ReadValue() override;
    bool WriteValue() override;

    void SetFileType(int32_t kind);
    void SetPaths(const std::vector<std::string>& newPaths);
    const std::vector<std::string>& GetPaths() const { return paths; }
    void AddPath();
    void DeletePath();
    // Where AddPath starts: false for the folder picker (folder filled), true for the file
    // dialog (file filled).
    bool MakeAddSpecs(FileDialogSpec& file, FolderDialogSpec& folder) const;
    // A chosen or dropped file: appended when it lies inside the project.
    bool AcceptChosenFile(const wxString& chosen);
    ListBox* GetListBox() const { return listBox; }

    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}

    // Called with 0 after each change of the list the user made.
    std::vector<std::function<void(int32_t)>> pathListeners;

private:
    void Changed();
    void ShowContextMenu();

    int32_t valueKind = 3;
    int32_t fileKind = 0;
    std::vector<std::string> paths;
    std::string filter;
    Toolbar* toolbar;
    ListBox* listBox;
};
