// ScriptFieldEditor: a code editor bound to one string field of a project object. The field
// is loaded whole (again after every change made elsewhere, an undo among them); every edit is sent as one
// textUpdate command, so undo and redo walk the edits.
#pragma once

#include "editor/controls/QelFieldWidget.h"
#include "gui/widgets/ScriptEditor.h"

class ScriptFieldEditor : public QelFieldWidget<ScriptEditor> {
public:
    ScriptFieldEditor();

    bool ReadValue() override;

    // Run after the field was loaded again, as the text-changed callbacks are after a typed edit.
    std::vector<ClickCallback> reloadedCallbacks;
};
