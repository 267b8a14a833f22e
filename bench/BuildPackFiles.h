// The pictures and sounds of the build benchmark's synthetic game: 60 scenes with a
// wallpaper-sized background and nine small pictures each, and 150 sounds (cwebp alone takes
// 18 s over them on one core).
#pragma once

#include <string>

constexpr int kBuildPackScenes = 60;
constexpr int kBuildPackSmallPerScene = 9;
constexpr int kBuildPackSounds = 150;

// Project-relative names of the files.
std::string BuildPackBackground(int scene);
std::string BuildPackSmallPicture(int scene, int index);
std::string BuildPackSound(int index);

// The folder that holds the files, made on the first call of a generator and kept in the
// temporary folder for later runs; folders of other generators are removed.
const std::string& BuildPackFilesFolder();
