// One fuzz input for a plug-in folder as the editor's plug-in loader reads it: the config.ini
// and the editor.lua, separated by a zero byte.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzPluginFolder(const uint8_t* data, size_t size);
