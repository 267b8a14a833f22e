// Where Help leads: the build's help address, or the user guide the build copies beside the
// editor.
#include "editor/app/HelpAddresses.h"

wxString HelpTarget(const std::string& programFolder) {
    const char* help = GetHelpAddresses().help;
    return Utf8ToWxString(*help ? std::string(help) : programFolder + "help/index.html");
}
