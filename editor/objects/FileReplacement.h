// FileReplacement: how the editor's own definition and rule files are written: the new text
// goes into a temporary file beside the target, the old file becomes the ".bak", and the
// temporary file takes its name. Any failure leaves the old file where it was.
#pragma once

#include "platform/wxString.h"

class TMemoryBuffer;

bool ReplaceFileWith(const wxString& path, const TMemoryBuffer& text);
