// The base behaviour of picture formats: reading from memory and writing are optional.
#include "graphics/pictures/TPictureFormat.h"

bool TPictureFormat::ReadHeaderFromMemory(const uint8_t*, int32_t, int32_t&, int32_t&) { return false; }
bool TPictureFormat::ReadImageFromMemory(TPictureMEM&) { return false; }
bool TPictureFormat::Write(const wxString&, TPictureMEM&, int32_t, int32_t, int32_t, bool) { return false; }
