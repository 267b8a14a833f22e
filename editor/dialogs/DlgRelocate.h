// DlgRelocate: replaces the start of every file path stored in the chosen objects and in all
// they own (path fields, sprites, sprite lists, path lists, the sounds of text lists).
#pragma once

#include "editor/dialogs/PrefixReplaceDialog.h"

class DlgRelocate : public PrefixReplaceDialog {
public:
    DlgRelocate();
    ~DlgRelocate() override;

    void SetObjects(const std::vector<TQelObjRef>& given);

private:
    std::vector<wxString> ReplacementCommands(const std::string& search, const std::string& replace) const override;
    wxString UndoLabel() const override;
};
