// The installed fonts of the system, through fontconfig.
#pragma once

#include "platform/wxString.h"

// The font file of a family: among the installed fonts whose family name starts with the
// given name (letter case ignored) the exact family in its regular style comes first. When
// none starts with it, DejaVu Sans Mono stands in for a monospaced family and DejaVu Sans
// for any other; an empty path when even those are missing.
wxString GetSystemFontPath(const wxString& family);
// The same search without the stand-ins: empty when no installed family starts with the name.
wxString FindInstalledFontPath(const wxString& family);
