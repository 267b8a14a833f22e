// PackPicture: stores one picture into a container, converted to WebP in the project's
// "tmp" folder when the build asks for it, when it must be resized, or when it is neither
// PNG nor WebP (nor a JPEG the build keeps).
#pragma once

#include "platform/wxString.h"

class BuildContainers;
class TComposedFile;

// The converted file of a picture path: "tmp\graphics\bg_png.webp" for "graphics\bg.png".
wxString ConvertedPicturePath(const wxString& nativePath);
// True when a path's extension names a picture that the build packs as one.
bool IsPicturePath(const wxString& path);

// On return path is the member name of the stored picture, or unchanged (and reported
// missing) when it could not be stored.
void PackPicture(wxString& path, TComposedFile& container, BuildContainers& containers, float horizontal,
                 float vertical, bool convertToWebP, bool keepJpeg);
