// ProjectWorkerDialog: a modal dialog whose worker thread reads or changes the open project.
// While it works the main window draws only the dialog and what lies above it, never the views
// that draw from the project.
#pragma once

class ProjectWorkerDialog {
public:
    virtual ~ProjectWorkerDialog() = default;
    virtual bool IsWorkingOnProject() const = 0;
};
