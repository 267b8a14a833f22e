// PatchInfoPlist: the transforms of an application bundle's property list: the game's identity
// (the bundle identifier from the setting the exporter names, the bundle name from "gamename"
// and "Copyright (c) <this year>") and the icon files the bundle carries.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ExporterSettings;

// The document is parsed (a UTF-8 byte order mark skipped, declarations and comments dropped)
// and printed back with the values of CFBundleIdentifier, CFBundleName and
// NSHumanReadableCopyright replaced. A property list that does not parse stays as it is, with a
// log and a status line.
void PatchInfoPlist(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings,
                    const std::string& identifierKey);
// Lists the bundle's icon files by their base names (iOS adds "@2x" and ".png" itself) under
// CFBundleIcons -> CFBundlePrimaryIcon -> CFBundleIconFiles, and the iPad's under
// CFBundleIcons~ipad, in place of what the list said of either before; every other entry is
// kept. A binary property list, which the editor does not rewrite, or one that does not parse
// stays as it is, with a report and a status line: the icons are then in the bundle, unlisted.
void ListBundleIcons(std::string& output, const char* bytes, size_t size, const std::vector<std::string>& iPhoneIcons,
                     const std::vector<std::string>& iPadIcons);
