// PatchInfoPlist: the transform that writes a game's identity into an application bundle's
// property list: the bundle identifier from the setting the exporter names, the bundle name
// from "gamename" and "Copyright (c) <this year>".
#pragma once

#include <cstddef>
#include <string>

class ExporterSettings;

// The document is parsed (a UTF-8 byte order mark skipped, declarations and comments dropped)
// and printed back with the values of CFBundleIdentifier, CFBundleName and
// NSHumanReadableCopyright replaced. A property list that does not parse stays as it is, with a
// log and a status line.
void PatchInfoPlist(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings,
                    const std::string& identifierKey);
