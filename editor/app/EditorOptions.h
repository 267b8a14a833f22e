// EditorOptions: the editor's command line. Only the short names are matched; the first
// argument that is neither an option nor an option's value is the project to open, further
// ones are ignored. An option without a value after it counts as absent.
#pragma once

#include <string>

#include "platform/wxString.h"

struct EditorOptions {
    bool version = false;
    // "-h", or the "--help" that every program here answers.
    bool help = false;
    bool build = false;
    wxString inputFile;
    // Empty when absent.
    wxString platform;
    wxString target;
    bool deviceGiven = false;
    wxString device;
};

EditorOptions ParseEditorOptions(int argc, const char* const* argv);
// What the help switch prints: the options, the platform names of a build, the exit status.
std::string EditorUsage();
