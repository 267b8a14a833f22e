// Rewrites "qelpath:<path>" references inside a script or settings text into member names,
// packing each referenced file into the given container.
#pragma once

#include "platform/wxString.h"

class BuildContainers;
class TComposedFile;

// True when at least one reference was replaced. A file that cannot be packed is reported
// missing and its reference becomes an empty name.
bool ReplaceQelPaths(wxString& text, TComposedFile& container, BuildContainers& containers);
