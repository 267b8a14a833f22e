// Precompiled units: a syntax tree stored as "#" and Base64 of [inflated size as unsigned 32-bit
// little-endian, zlib stream]; inflated, the byte 0xFF, the version and the node records. The
// packed bytes come from games and their block containers: the size field is capped (64 MiB, and
// no more than zlib can make of the packed bytes), the stream must inflate into exactly that many
// bytes, and the records are read by the checking UnitReader. A unit that fails any of this is
// dropped whole, with "decompressing code failed" or a message naming the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/orvex/creator/CompileResult.h"

constexpr uint32_t MaxInflatedUnitSize = 64u << 20;

// The Base64 text (no "#") of the packed unit of the result's extensions and declared classes;
// the classes the compiler made (closures, state machines, scopes, template instances, arrays)
// are left out. False, with the error logged, for a tree the format cannot hold.
bool WritePrecompiledUnit(const CompileResult& result, std::string& output);

// The compiled form of an edited script: after the header its token table (line, column and stop
// minus start index of each token, three numbers per token), then the extensions, the declared
// classes as above, the top-level functions, the enums and the top-level block. Same packing and failures as above.
bool WriteScriptUnit(const CompileResult& result, const std::vector<int32_t>& tokenTable, std::string& output);

// The packed bytes of a unit's text, with or without the leading "#"; false for text that is not
// Base64 or too short to hold the size field.
bool DecodePrecompiledText(const std::string& text, std::string& packed);

// The inflated bytes of packed bytes; false when the size field lies or is out of bounds.
bool InflatePrecompiledUnit(const std::string& packed, std::string& inflated);

// The unit's classes, enums, extensions, token tables, top-level functions and a top-level block,
// appended to the result. False (the result untouched) with the reason in error.
bool ReadPrecompiledUnit(const std::string& packed, CompileResult& result, std::string& error);

// Reads a library unit, enters its classes among the built-in classes (replacing entries of the
// same name), declares and checks them in library mode, keeps its extensions, then generates and
// links its code. Check errors are logged at debug level and leave the unit without code; a
// malformed unit is logged and registers nothing.
void LoadPrecompiledUnit(const std::string& packed);
