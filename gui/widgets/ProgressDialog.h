// ProgressDialog: a progress bar while a job runs on the dialog's worker thread. When the
// job is done the root removes the dialog after its next drawing; until then the dialog
// cannot be closed, so the worker never outlives it.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "gui/widgets/Dialog.h"
#include "platform/wxThread.h"

class ProgressBar;

class ProgressDialog : public Dialog, public wxThread {
public:
    // The job must reach GUI objects only through posted events.
    ProgressDialog(const std::string& title, std::function<void()> job);
    // Waits for a worker that is still running.
    ~ProgressDialog() override;

    // 400 by 200, starts the worker, then shows the dialog as a modal layer.
    bool ShowModal(BaseContainer* root, std::function<void(int32_t)> callback);
    void Entry() override;

    ProgressBar* GetProgressBar() const { return bar; }
    bool IsJobRunning() const { return running; }

protected:
    bool CanClose() const override { return !running; }

private:
    ProgressBar* bar;
    std::function<void()> job;
    std::atomic<bool> running{false};
    BaseContainer* root = nullptr;
};
