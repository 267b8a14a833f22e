// AndroidSigning: an exported Android package aligned and signed by the Android and Java tool
// kits' own programs (keytool makes the keystore once, zipalign, apksigner), each run by the GUI
// thread for the build. The keystore password reaches them through their environment, never on
// a command line.
#pragma once

#include <string>

#include "platform/wxString.h"

struct BuildContext;

struct AndroidSigningTools {
    wxString jarsigner; // only its folder and extension: keytool lies beside it
    wxString apksigner;
    wxString zipalign; // empty: the package is not aligned
};

// The keystore is made when missing, the package aligned in place (kept unaligned when zipalign
// fails), then signed. Each program's output goes into the report and the status lines, and a
// failing program is named with its exit status. False, the package left unsigned with a status
// line saying why, when jarsigner or apksigner is not named or a program fails.
bool SignAndroidPackage(BuildContext& context, const wxString& package, const wxString& keystore,
                        const AndroidSigningTools& tools, const std::string& password);
