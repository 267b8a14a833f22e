// ModelImport: how a model file is imported: the post-processing and import properties every
// reader of a model uses, so that all of them see the same meshes and materials.
#pragma once

#include "platform/wxString.h"

struct aiPropertyStore;
struct aiScene;

// The import properties; the caller releases them with aiReleasePropertyStore.
aiPropertyStore* CreateModelImportProperties();
// The file (engine path) imported from memory by the importer of the format its extension
// names, or null with the reason logged. Only glTF, FBX, Collada, DirectX and Wavefront files
// are read, and only when their first bytes are of that format; a file without meshes is
// refused like an unreadable one, and so is a file whose import crashes or hangs (each content is
// tried in a child process first). The caller releases the scene with aiReleaseImport.
const aiScene* ImportModelFile(const wxString& path, const aiPropertyStore* properties);
