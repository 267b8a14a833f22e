// HelpAddresses: what the Help menu opens. The addresses are settings of the build (QEL_HELP_URL,
// QEL_WEBSITE_URL, QEL_FORUM_URL); without a help address, Help opens the user guide that the
// build puts beside the editor.
#pragma once

#include <string>

#include "platform/wxString.h"

struct HelpAddresses {
    const char* help;
    const char* website;
    const char* forum;
};
// The build's settings; an empty text is an address that was not set.
const HelpAddresses& GetHelpAddresses();

// The help address, else the user guide below the program folder (UTF-8, ending with '/') in the
// system's form.
wxString HelpTarget(const std::string& programFolder);
