// The texture paths of a model's materials as the editor stores them in an outfit.
#pragma once

#include "data/model/ValueOperations.h"
#include "platform/wxString.h"

// The model file's folder (native separators) followed by the texture name; the folder alone
// for a null name.
wxString BuildTexturePath(const wxString& modelPath, const char* name);
// 'a\\b.png','c.png': each entry quoted, backslashes doubled. Empties the list.
wxString JoinTexturePaths(TStringList& paths);
// The diffuse texture name of each material that has one, in material order, as the model
// file stores them; false (with the reason logged) when the file cannot be imported.
bool ReadDiffuseTextureNames(const wxString& modelPath, TStringList& names);
