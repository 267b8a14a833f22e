// Writers put a picture into a sibling file first and move it into place only when the
// whole picture is written, so a failed save never costs the file already there.
#pragma once

#include "platform/wxFile.h"
#include "platform/wxString.h"

// Opens path + ".part" for writing.
bool OpenPartFile(wxFile& file, const wxString& path);
// Closes the part file; renames it over path when ok, else deletes it. True when the
// picture is in place.
bool FinishPartFile(wxFile& file, const wxString& path, bool ok);
