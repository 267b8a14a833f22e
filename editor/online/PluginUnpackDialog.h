// PluginUnpackDialog: a plug-in's archive unpacked into its folder on the progress dialog's
// worker thread, so that the window goes on drawing; the dialog shows how much is unpacked of
// what the archive claims, "Stop" ends the unpacking, and once it ended the outcome goes to the
// caller on the GUI thread and the dialog goes.
#pragma once

#include <functional>

#include "editor/build/ZipOperations.h"
#include "editor/online/PluginArchiveUnpack.h"
#include "gui/widgets/ProgressDialog.h"

class Label;

class PluginUnpackDialog : public ProgressDialog {
public:
    PluginUnpackDialog(BaseContainer* root, const wxString& archive, const wxString& folder,
                       std::function<void(const PluginUnpack&)> done);
    // Stops an unpacking still running and waits for it.
    ~PluginUnpackDialog() override;

    void Draw() override;
    void Stop() { budget.stop = true; }

private:
    ZipUnpackBudget budget;
    Label* sizeLabel;
};
