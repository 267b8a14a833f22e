// ShowLuaFileDialog: a Lua file of the project shown at one line in a script editor of its
// own, opened from the project search's hits in required files. The editor is bound to no
// object, so nothing typed into it is stored.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class Component;
class Dialog;

// The file (native path of the ".lua" file) in a non-modal dialog of 0.8 times the
// component's size, centred on its root, with the 1-based line in the middle of the view. An
// unreadable file shows an empty text. Null when the component has no root.
Dialog* ShowLuaFileDialog(const wxString& luaFile, Component& parent, int32_t line);
