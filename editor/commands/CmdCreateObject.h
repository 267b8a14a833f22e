// CmdCreateObject: createObject(table[, parent][, field][, {flags=1, name=n, flush=b}]) makes a
// new object of the table in the parent's field (the game object and the first field that
// takes the table when left off), names it, selects it and returns it.
#pragma once

#include <cstdint>

#include "editor/commands/ObjectCreationCommand.h"

class CmdCreateObject : public ObjectCreationCommand {
public:
    static constexpr char kName[] = "createObject";
    bool Execute() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"createObject"; }

private:
    int32_t tableId = -1;
    TObjectId parent;
    int32_t fieldId = -1;
    wxString name;
};
