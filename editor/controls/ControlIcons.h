// ControlIcons: where the field controls find their icons in the current skin.
#pragma once

#include <string>

// The skin's icon folder, the name, then ".svg" at any interface scale but 1, else ".png".
std::string ControlIconPath(const std::string& name);
