// The choice of a picture reader: by the file's first bytes (RIFF is WebP, "PNG" at bytes 1
// to 3 is PNG), then by the first three letters of the extension.
#pragma once

#include <memory>

#include "graphics/pictures/TPictureFormat.h"

class TFile;

// False, with no reader, when nothing matches or the matching reader is not built.
bool CreatePictureFormat(TFile& file, std::unique_ptr<TPictureFormat>& reader, const wxString& extension);
