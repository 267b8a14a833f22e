// The code-style menu of the scripts workspace: the fonts of the style folder ("*.ttf", any
// case) under a disabled "Fonts" header; choosing one reloads the script editors' shared
// font at size 15 and stores its name in "Settings/Font".
#pragma once

#include <string>

class Menu;

// An empty menu when the folder cannot be listed.
Menu* CreateCodeStyleMenu(const std::string& folder);
void ChooseCodeFont(const std::string& folder, const std::string& name);
