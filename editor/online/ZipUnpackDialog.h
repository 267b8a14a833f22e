// ZipUnpackDialog: an archive unpacked on the progress dialog's worker thread, so that the
// window goes on drawing; the dialog shows how much is unpacked of what the archive claims,
// "Stop" ends the unpacking, and once it ended what the unpacking hands back runs on the GUI
// thread and the dialog goes. A plug-in's install and an object zip's import unpack through it.
#pragma once

#include <functional>

#include "editor/build/ZipOperations.h"
#include "gui/widgets/ProgressDialog.h"

class Label;

// Runs on the worker thread within the dialog's budget; returns what then runs on the GUI
// thread (the dialog may be gone by then).
using ZipUnpackJob = std::function<std::function<void()>(ZipUnpackBudget& budget)>;

class ZipUnpackDialog : public ProgressDialog {
public:
    ZipUnpackDialog(BaseContainer* root, const wxString& archive, ZipUnpackJob unpack);
    // Stops an unpacking still running and waits for it.
    ~ZipUnpackDialog() override;

    void Draw() override;
    void Stop() { budget.stop = true; }

private:
    ZipUnpackBudget budget;
    Label* sizeLabel;
};
