// DlgLoadSaveProgress: the modal overlay of a project load or save. It darkens the window and
// draws the logo with the loading ring; its LoadSaveThread does the work, and the overlay
// closes with 1 when the thread reports Finished, 0 for Failed. It cannot close while the
// worker runs and waits for the worker when destroyed; the worker's events die with it.
#pragma once

#include <memory>
#include <string>

#include "gui/widgets/Dialog.h"
#include "platform/wxString.h"

class Label;
class LoadSaveProgressEvent;
class LoadSaveThread;
class TQuelvarine;

class DlgLoadSaveProgress : public Dialog {
public:
    DlgLoadSaveProgress();
    ~DlgLoadSaveProgress() override;

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return DlgLoadSaveProgress::HandleEvent(event); }
    void Draw() override;

    // A load needs a TQuelvarineGame. False when the worker could not be started; the
    // dialog then is not shown.
    bool Start(TQuelvarine* project, const wxString& path, bool load);
    bool IsWorking() const { return working; }
    // The status the last progress event named (not drawn: the overlay shows only the ring).
    const std::string& GetStatusText() const;

protected:
    bool CanClose() const override { return !working; }

private:
    void OnProgress(const LoadSaveProgressEvent& event);

    std::unique_ptr<LoadSaveThread> thread;
    TQuelvarine* project = nullptr;
    Label* status;
    bool working = false;
};
