// ModelTextureReferences: the texture files an outfit stores for its model, which the build
// packs into the game: only files inside the project folder may come from a model file.
#pragma once

#include "data/model/ValueOperations.h"
#include "platform/wxString.h"

// The model file's folder joined with each texture name that stays inside the project folder
// (a ".." that climbs back out of a subfolder is fine), in the given order. Absolute names,
// names that climb above the project folder, names with a colon and embedded textures ("*0")
// are dropped, each with a log line.
TStringList ProjectTextureReferences(const wxString& modelPath, const TStringList& names);
// The paths as a Lua list of single-quoted, escaped texts ("{'a.png','b\\c.png'}"), "{}" for none.
wxString TextureListText(const TStringList& paths);
