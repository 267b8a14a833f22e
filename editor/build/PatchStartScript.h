// PatchStartScript: the transform that writes the company and the game name into the Linux
// player's start script, one double-quoted shell assignment each.
#pragma once

#include <cstddef>
#include <string>

class ExporterSettings;

// Every line holding "COMPANY_NAME=" becomes COMPANY_NAME="<company>", then every line holding
// "GAME_NAME=" becomes GAME_NAME="<gamename>"; the names have '\', '"', '$' and '`' escaped, so
// the shell takes them as text. The text ends at a NUL byte; each line ends with '\n'.
void PatchStartScript(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings);
