// DlgImportTeamFile: the merge of a team member's project file into the open master: the team
// file loads beside it, an overview lists the new, deleted and changed objects, the new ones
// are imported, every object changed on both sides is shown field by field in the conflict
// grid to keep or import, what the team member deleted is deleted, and the master is saved.
// The heavy steps run on a worker thread, one at a time; the undo history is cleared when the
// merge first changes the master, since its commands would replay against merged objects. A
// team file that cannot be read, or whose revision or ids do not fit the split, is refused with
// a message; one whose work names files outside the project stops at the overview, which lists
// them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/game/TeamProject.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/dialogs/ProjectWorkerDialog.h"
#include "gui/widgets/Dialog.h"

class Button;
class Component;
class Container;
class Grid;
class Label;
class ProgressBar;
class StringVecDataProvider;
class wxThread;

class DlgImportTeamFile : public Dialog, public ProjectWorkerDialog {
public:
    DlgImportTeamFile();
    ~DlgImportTeamFile() override;

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return DlgImportTeamFile::HandleEvent(event); }
    bool IsWorkingOnProject() const override { return worker != nullptr; }

    // The open project, its own file (where the merge is saved) and the team file.
    void Start(TQuelvarine& project, const wxString& projectFile, const wxString& teamFile);

    void OnKeepCurrent() { Choose(false, true); }
    void OnImportCurrent() { Choose(true, true); }
    void OnKeepAll() { Choose(false, false); }
    void OnImportAll() { Choose(true, false); }
    void OnCancel();
    void OnNext();

    const std::vector<std::string>& GetNewObjects() const;
    const std::vector<std::string>& GetDeletedObjects() const;
    const std::vector<std::string>& GetChangedObjects() const;
    const std::vector<std::string>& GetOutsidePaths() const;
    bool IsFinished() const { return finished; }

    Grid* grid;
    Label* status;
    Label* objectLabel;
    Button* keepCurrent;
    Button* importCurrent;
    Button* keepAll;
    Button* importAll;
    Button* cancel;
    Button* next;

protected:
    bool CanClose() const override { return !worker; }

private:
    void OnTeamFileProgress(int32_t kind);
    void OnLoadSaveProgress(int32_t kind);
    // The message under the failure title, then the dialog closes with 0.
    void Refuse(const std::string& message);
    void ShowOverview(bool go);
    void ShowConflict();
    void Choose(bool import, bool selectedOnly);
    void RunStep(std::unique_ptr<wxThread> thread);
    void EndWorker();
    void Advance();
    void SetProgress(int32_t maximum, int32_t value);
    void SetChoiceButtons(bool on);
    void ForgetHistory();

    TQuelvarine* project = nullptr;
    wxString projectFile;
    wxString teamFile;
    TQuelvarineGame team;
    MergeState state;
    std::vector<TQelObjRef> deleteList;
    std::vector<bool> rowChoices;
    std::unique_ptr<wxThread> worker;
    int32_t progressValue = 0;
    bool finished = false;
    bool firstStep = true;
    bool historyCleared = false;
    ProgressBar* progress;
    Container* overview;
    Container* conflictPanel;
    StringVecDataProvider* newRows;
    StringVecDataProvider* deletedRows;
    StringVecDataProvider* changedRows;
    // Paths of the team's work that lead out of the project, which stop the merge.
    StringVecDataProvider* outsideRows;
    Label* outsideHeading;
    Component* outsideList;
};

// A value text of the conflict grid: booleans and link markers in the user's language.
std::string FormatTeamFileValue(const wxString& text, int32_t fieldType);
// The name an object shows in the merge's lists; objects without a name of their own get one
// for the lists only, never stored.
wxString TeamFileDisplayName(const TQelObjRef& object);
