// DlgIntegrityCheck: the modal dialog of the integrity check: progress, the timed list of
// findings (Control+C copies the selected lines, Control+A selects all), and the two repair
// runs. The check runs on its own thread; the repairs it found are written here, on the main
// thread, when it reports its end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/dialogs/ProjectWorkerDialog.h"
#include "gui/widgets/DataProvider.h"
#include "gui/widgets/Dialog.h"

class Button;
class IntegrityCheck;
class IntegrityCheckThread;
class Label;
class ListBox;
class ProgressBar;

class DlgIntegrityCheck : public Dialog, public DataProvider, public ProjectWorkerDialog {
public:
    DlgIntegrityCheck();
    ~DlgIntegrityCheck() override;

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return DlgIntegrityCheck::HandleEvent(event); }

    void Start(bool clearMissingFiles, bool deleteOrphans);
    void AskCancel();
    // While a check walks the project.
    bool IsRunning() const { return running; }
    bool IsWorkingOnProject() const override { return running; }
    const std::vector<std::string>& GetLines() const { return lines; }
    ListBox* GetList() const { return list; }

    uint64_t GetCount(bool) override { return lines.size(); }
    const char* GetText(uint64_t row) override { return row < lines.size() ? lines[row].c_str() : ""; }
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}

    Button* ok;
    Button* cancel;
    Button* clearMissing;
    Button* deleteOrphans;

protected:
    bool CanClose() const override { return !running; }

private:
    void OnProgress(const class BuildProgressEvent& event);
    bool OnKeyUp(const Event& event);
    void Repair(bool clear);
    void WaitForCheck();

    std::vector<std::string> lines;
    uint64_t startTicks = 0;
    std::unique_ptr<IntegrityCheck> check;
    std::unique_ptr<IntegrityCheckThread> thread;
    bool running = false;
    Label* status;
    Label* step;
    Label* slash;
    Label* stepCount;
    ListBox* list;
};
