// The code-style menu of the scripts workspace: the fonts of the style folder ("*.ttf", any
// case) under a disabled "Fonts" header, then its colour themes ("*.tmTheme") under a disabled
// "Colors" header. Choosing a font reloads the script editors' shared font at size 15 and
// stores its name in "Settings/Font"; choosing a theme recolours the script editors and
// stores its name in "Settings/Colors".
#pragma once

#include <string>

class Menu;
class ScriptEditor;

// An empty menu when the folder cannot be listed. The editor, when given, is coloured anew
// after a theme is chosen.
Menu* CreateCodeStyleMenu(const std::string& folder, ScriptEditor* editor = nullptr);
void ChooseCodeFont(const std::string& folder, const std::string& name);
void ChooseColorTheme(const std::string& folder, const std::string& name, ScriptEditor* editor);
