/*
 * Writes the bytes to a file in a temporary folder and imports it as a theme while a SkinManager
 * exists.
 */
#include "FuzzTmThemeInput.h"

#include <string>

#include "gui/core/ImportTmTheme.h"
#include "gui/core/SkinManager.h"
#include "tests/platform/TempFolder.h"

void FuzzTmThemeInput(const uint8_t* data, size_t size) {
    SkinManager skins;
    TempFolder folder;
    WriteBytes(folder.Os("theme"), std::string(reinterpret_cast<const char*>(data), size));
    ImportTmTheme(folder.Os("theme"));
}
