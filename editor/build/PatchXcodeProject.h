// PatchXcodeProject: the transform that enters the running build's files into the iOS player
// template's Xcode project file, so that Xcode bundles them: for each file a build-file and a
// file-reference object, listed in the resources build phase and in the project's group, each
// set of lines inserted before the template's own marker lines.
#pragma once

#include <cstddef>
#include <string>

#include "platform/wxString.h"

class ExporterSettings;

// The template's project folder: its project file is this name followed by
// ".xcodeproj/project.pbxproj", its resources lie in the folder of this name.
inline constexpr char kXcodeProjectFolder[] = "com.quelvarine.qelplayer";

// A new object identifier: the first 19 characters of "F483A4E4239C4CBA00543C42" followed by
// a process-wide counter (raised before each) in at least four lower-case hex digits.
wxString NewXcodeObjectId();
// Reads the written files of the current build (config.ini left out). Names and paths are
// written as quoted strings, '/' separating a path's folders. A project file without markers
// comes back unchanged, a missing final line feed added.
void PatchXcodeProject(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings);
