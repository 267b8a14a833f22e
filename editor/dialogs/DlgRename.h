// DlgRename: renames the chosen objects by replacing the start of their names.
#pragma once

#include "editor/dialogs/PrefixReplaceDialog.h"

class DlgRename : public PrefixReplaceDialog {
public:
    DlgRename();
    ~DlgRename() override;

    void SetObjects(const std::vector<TQelObjRef>& given);

private:
    std::vector<wxString> ReplacementCommands(const std::string& search, const std::string& replace) const override;
    wxString UndoLabel() const override;
};
