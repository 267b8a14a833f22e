// DlgBuildProgress: the modal dialog of a running build: overall bar and percentage, the task
// and its step counter and bar, and the timed log of every status. It starts the BuildThread
// and answers the programs the exporter asks the GUI thread to run. Cancel asks first; the
// dialog closes when the worker reports the cancel, or, with auto-close, when the build is
// done. It cannot close while the worker runs, and it waits for the worker when destroyed.
#pragma once

#include <memory>

#include "editor/dialogs/BuildProgressState.h"
#include "gui/widgets/DataProvider.h"
#include "gui/widgets/Dialog.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class BuildThread;
class Button;
class ExporterSettings;
class Label;
class ListBox;
class PlatformExporter;
class ProgressBar;

class DlgBuildProgress : public Dialog, public DataProvider {
public:
    DlgBuildProgress();
    ~DlgBuildProgress() override;

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return DlgBuildProgress::HandleEvent(event); }

    // False when the thread could not be started.
    bool StartBuild(const wxString& projectFile, const wxString& outputFile,
                    std::unique_ptr<PlatformExporter> exporter, const wxPoint& targetSize, bool convertToWebP,
                    bool keepJpeg, std::unique_ptr<ExporterSettings> settings);
    void SetAutoClose(bool on) { autoClose = on; }
    // Shows the cancel question; a yes asks the worker to stop.
    void AskCancel();

    // After the worker ended: whether the packed game was written.
    bool Succeeded() const;
    const BuildProgressState& GetState() const { return state; }
    ListBox& GetLog() const { return *log; }

    uint64_t GetCount(bool) override { return state.lines.size(); }
    const char* GetText(uint64_t row) override {
        return row < state.lines.size() ? state.lines[row].c_str() : "";
    }
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}

protected:
    bool CanClose() const override { return state.done || state.cancelled || !thread; }

private:
    void OnBuildProgress(const class BuildProgressEvent& event);
    void ShowState();

    BuildProgressState state;
    std::unique_ptr<BuildThread> thread;
    bool autoClose = false;
    Label* percent;
    ProgressBar* overall;
    Label* task;
    Label* step;
    Label* slash;
    Label* stepCount;
    ProgressBar* stepBar;
    ListBox* log;
    Button* ok;
    Button* cancel;
};
