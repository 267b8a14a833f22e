// ProjectTemplate: fills a new project from the template folder: its pictures go to the
// "graphics" folder beside the project file, and its script "template.lua", when there is one,
// defines the Lua function "CreateTemplate", which is then called in the editor's Lua state to
// make the project's first objects through the editor's commands.
#pragma once

#include <string>

// Both paths UTF-8 in the system's form. Without the folder nothing happens; failures are
// logged and the project is kept as far as it came.
void FillProjectFromTemplate(const std::string& templateFolder, const std::string& projectFile);
