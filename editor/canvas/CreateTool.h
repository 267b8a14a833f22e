// CreateTool: the tool factory. Makes a tool of the kind its name gives, on the paint box.
#pragma once

#include "platform/wxString.h"

class IPaintBox;
class TTool;

// Null, with the warning "Unknown tool", for a name that is not known (names are compared
// exactly); null without a warning for "ParticleSystemTool", which has no canvas tool.
TTool* CreateTool(const wxString& name, IPaintBox* box);
