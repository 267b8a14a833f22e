// Texture paths of model materials.
#include "graphics/models/ModelTexturePaths.h"

#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/scene.h>

#include "graphics/models/ModelImport.h"
#include "platform/PathFunctions.h"

// Builds the texture paths of a model's materials, joins them into one quoted list, and reads the
// diffuse names straight from a model file. ReadDiffuseTextureNames imports the file for itself
// and frees the scene and properties before it returns.
wxString BuildTexturePath(const wxString& modelPath, const char* name) {
    wxString native = modelPath;
    MakeNativePath(native);
    wxString result = ExtractDirectory(native);
    if (name) result += Utf8ToWxString(name);
    return result;
}

wxString JoinTexturePaths(TStringList& paths) {
    wxString joined;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) joined += u",";
        joined += u"'" + paths[i].ToWxString() + u"'";
    }
    paths.clear();
    // Doubled after joining, which is harmless since the quotes and commas added above contain no
    // backslash.
    joined.Replace(u"\\", u"\\\\", true);
    return joined;
}

bool ReadDiffuseTextureNames(const wxString& modelPath, TStringList& names) {
    names.clear();
    aiPropertyStore* properties = CreateModelImportProperties();
    const aiScene* scene = ImportModelFile(modelPath, properties);
    // A failed import skips the loop and leaves names empty. Materials without a diffuse texture
    // add nothing, so a position in names need not be the material's index.
    for (unsigned m = 0; scene && m < scene->mNumMaterials; ++m) {
        aiString name;
        if (aiGetMaterialTexture(scene->mMaterials[m], aiTextureType_DIFFUSE, 0, &name) == aiReturn_SUCCESS)
            names.push_back(TUtf8String(name.C_Str()));
    }
    if (scene) aiReleaseImport(scene);
    aiReleasePropertyStore(properties);
    return scene != nullptr;
}
