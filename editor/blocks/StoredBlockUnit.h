// The compiled unit that a block container stores in BlockContainerCode: "#" and Base64 of
// [inflated length as unsigned 32-bit little-endian, zlib stream]; inflated, the byte 0xFF, the
// version 6 and the definitions. The stored text is outside input: it must begin with "#", its
// length field is capped and must match what the stream inflates to, and every record is read
// bounds-checked; a text that fails logs "decompressing code failed" (or the record at fault)
// and adds nothing.
#pragma once

#include <string>

#include "data/model/TQelObjRef.h"
#include "script/orvex/creator/CompileResult.h"

// Appends the container's stored definitions (classes, enums, top-level functions) to result;
// false when it has none that read.
bool ReadStoredBlockUnit(const TQelObjRef& container, CompileResult& result);
// The same for a unit text.
bool ReadBlockUnitText(const std::string& text, CompileResult& result);
// Whether the unit text was compiled from source (it carries the source's token table after
// the header), as the script editor and the unit tool write it; a block compile writes none.
bool IsSourceUnitText(const std::string& text);
// The unit text of the inflated bytes; empty (logged) when they cannot be packed.
std::string PackBlockUnit(const std::string& inflated);
