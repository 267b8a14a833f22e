// The transforms of the Android package's compiled files: the game's package name, version and
// orientation into the binary manifest, and the game's name into the resource table in place of
// the player's. Both rewrite the string pool, whose strings change their lengths; every other
// byte is copied. A file outside the forms they know is copied unchanged, with a log and a
// status line.
#pragma once

#include <cstddef>
#include <string>

class ExporterSettings;

// Reads "android/package", "android/versionCode", "android/versionName" and
// "android/orientation" (portrait when "true").
void PatchAndroidManifest(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings);
// Every global string holding "Quelvarine Player" becomes the setting "gamename".
void PatchResourceTable(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings);
