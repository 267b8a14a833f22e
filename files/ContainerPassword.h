// The password with which the editor's build writes every container of a packed game and
// with which the player opens a packed game when no "-pw" option names another.
#pragma once

#include "platform/wxString.h"

const wxString& DefaultContainerPassword();
