// CmdDuplicateObject: duplicateObject(object, name[, {flags=1, flush=b}]) copies an object with
// everything it owns into the same parent field under a name unique there, selects the copy
// and returns it; false when the object does not exist.
#pragma once

#include "editor/commands/ObjectCreationCommand.h"

class CmdDuplicateObject : public ObjectCreationCommand {
public:
    static constexpr char kName[] = "duplicateObject";
    bool Execute() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"duplicateObject"; }

private:
    TObjectId source;
    wxString name;
};
