// The two fonts of the blocks canvas, shared by every canvas: the block font (the canvas
// skin's face at 20 x zoom, for titles, pin names, values, comments and errors) and the
// symbol font ("FiraCode-Regular.ttf" of the editor's skins folder at 60 x zoom, for compact
// labels and the "+" button). Both are white and null while no font factory is installed.
#pragma once

#include "platform/wxString.h"

class GuiFont;

GuiFont* BlockTextFont();
GuiFont* BlockSymbolFont();
// "skins/FiraCode-Regular.ttf" in the editor's base folder.
wxString BlockSymbolFontPath();
// Loads the symbol font at 60 unless it is loaded already (a failed load is tried again).
void LoadBlockSymbolFontOnce();
// Both fonts again at the zoom, their common glyphs prepared and their line height frozen.
void LoadBlockFonts(const wxString& blockFontPath, float zoom);
// Frees both fonts with their glyphs, which live on the graphics device: called before the device
// goes, as the fonts would otherwise be freed at the process's end, after the driver they call.
void ReleaseBlockFonts();
