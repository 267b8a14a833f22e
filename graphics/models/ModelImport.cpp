// The common import of model files.
#include "graphics/models/ModelImport.h"

#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "files/TMemoryFile.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {
// Join identical vertices, triangulate, smooth normals, split large meshes, limit bone weights,
// validate, cache locality, redundant materials, sort by type, degenerates, invalid data, UVs,
// UV transforms, instances, optimise meshes.
constexpr unsigned kModelImportFlags = 0x3F9ECA;
} // namespace

aiPropertyStore* CreateModelImportProperties() {
    aiPropertyStore* properties = aiCreatePropertyStore();
    aiSetImportPropertyInteger(properties, "IMPORT_TER_MAKE_UVS", 1);
    aiSetImportPropertyFloat(properties, "PP_GSN_MAX_SMOOTHING_ANGLE", 80.0f);
    aiSetImportPropertyInteger(properties, "PP_SBP_REMOVE", aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    aiSetImportPropertyInteger(properties, "GLOB_MEASURE_TIME", 1);
    return properties;
}

const aiScene* ImportModelFile(const wxString& path, const aiPropertyStore* properties) {
    wxString native = path;
    MakeNativePath(native);
    TMemoryFile file;
    if (!TMemoryFile::Load(file, native)) return nullptr;
    const uint8_t* data = file.GetLength() > 0 ? file.GetData() : nullptr;
    const aiScene* scene = nullptr;
    if (data)
        scene = aiImportFileFromMemoryWithProperties(reinterpret_cast<const char*>(data),
                                                     unsigned(file.GetLength()), kModelImportFlags, "",
                                                     properties);
    file.Free();
    if (!scene) {
        QEL_LOG(LOG_WARNING, u"Error loading model \"%s\" \"%s\".", path,
                Utf8ToWxString(data ? aiGetErrorString() : "The file is empty."));
        return nullptr;
    }
    // Nothing of such a file could ever be drawn; refuse it like an unreadable one.
    if (scene->mNumMeshes == 0) {
        QEL_LOG(LOG_WARNING, u"Error loading model \"%s\" \"%s\".", path, wxString(u"The file has no meshes."));
        aiReleaseImport(scene);
        return nullptr;
    }
    return scene;
}
