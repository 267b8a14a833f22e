// CmdGetString: getString(key) gives the editor's language text of the key (the key itself when
// there is none). Not undoable.
#pragma once

#include "editor/commands/EditorCommand.h"

class CmdGetString : public EditorCommand {
public:
    static constexpr char kName[] = "getString";
    bool Execute() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"getString"; }

private:
    wxString key;
};
