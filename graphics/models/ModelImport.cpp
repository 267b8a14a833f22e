// The common import of model files.
#include "graphics/models/ModelImport.h"

#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "files/TMemoryFile.h"
#include "platform/ChildProcess.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {
// Join identical vertices, triangulate, smooth normals, split large meshes, limit bone weights,
// validate, cache locality, redundant materials, sort by type, degenerates, invalid data, UVs,
// UV transforms, instances, optimise meshes.
constexpr unsigned kModelImportFlags = 0x3F9ECA;

// How much of a file its format is told by.
constexpr size_t kHeadBytes = 4096;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

bool IsJsonObject(std::string_view head) {
    if (StartsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
    const size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && head[first] == '{';
}
bool IsBinaryGltf(std::string_view head) {
    return StartsWith(head, "glTF");
}
bool IsFbx(std::string_view head) {
    return StartsWith(head, "Kaydara FBX Binary") ||
           head.find("FBXHeaderExtension") != std::string_view::npos;
}
bool IsCollada(std::string_view head) {
    return ContainsNoCase(head, "<COLLADA");
}
bool IsDirectX(std::string_view head) {
    return StartsWith(head, "xof ");
}
// Wavefront files have no signature: any text.
bool IsText(std::string_view head) {
    return head.find('\0') == std::string_view::npos;
}

// The model formats that are read, by file extension (lower case, which is also the importer's
// format hint), each with the test that a file's first bytes are of that format. A file of any
// other extension, or whose content is of another kind than its extension says, never reaches
// the importers of other formats.
const struct ModelFormat {
    const char* extension;
    bool (*holds)(std::string_view head);
} kModelFormats[] = {{"gltf", IsJsonObject}, {"glb", IsBinaryGltf}, {"fbx", IsFbx},
                     {"dae", IsCollada},     {"x", IsDirectX},      {"obj", IsText}};

const ModelFormat* FormatOfExtension(const wxString& path) {
    wxString extension = ExtractExtension(ExtractFileName(path));
    extension.MakeLower();
    for (const ModelFormat& format : kModelFormats)
        if (extension == Utf8CStringToWxString(format.extension)) return &format;
    return nullptr;
}

// Why a file is not imported, or an empty text when it may be.
wxString RefusalOf(const wxString& path, const uint8_t* data, size_t length) {
    if (!data) return u"The file is empty.";
    const ModelFormat* format = FormatOfExtension(path);
    if (!format)
        return u"Model files are read only as glTF (.gltf, .glb), FBX (.fbx), Collada (.dae), DirectX (.x) "
               u"or Wavefront (.obj).";
    const std::string_view head(reinterpret_cast<const char*>(data), std::min(length, kHeadBytes));
    if (!format->holds(head)) return u"The file's content is not of the format its extension names.";
    return {};
}

// The importers are a library of their own that a crafted file can crash or hang. Each content
// is therefore imported once in a child process first: only what the child survived is imported
// here. The verdict on each content (by hash, length and format) is kept for the rest of the run,
// so that a file read again is not tried again unless it changed.
constexpr int kImportSeconds = 120;
constexpr size_t kKeptVerdicts = 4096;

struct ModelContent {
    size_t hash, length;
    const char* extension;
    bool operator==(const ModelContent& other) const {
        return hash == other.hash && length == other.length && extension == other.extension;
    }
};
struct ModelContentHash {
    size_t operator()(const ModelContent& content) const { return content.hash ^ content.length; }
};

wxString RefusalOfImporter(const uint8_t* data, size_t length, const char* extension,
                           const aiPropertyStore* properties) {
    static std::mutex lock;
    static std::unordered_map<ModelContent, wxString, ModelContentHash> verdicts;
    const std::string_view bytes(reinterpret_cast<const char*>(data), length);
    const ModelContent content{std::hash<std::string_view>()(bytes), length, extension};
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (const auto found = verdicts.find(content); found != verdicts.end()) return found->second;
    }
    const int32_t status = RunInChildProcess(
        [&] {
            aiReleaseImport(aiImportFileFromMemoryWithProperties(bytes.data(), unsigned(length), kModelImportFlags,
                                                                 extension, properties));
            return 0;
        },
        kImportSeconds);
    if (status == kChildNotStarted) return {}; // no copy to try it in: imported as it is
    const wxString refusal = status == kChildTimedOut ? u"The file's importer did not finish within two minutes."
                             : status != 0            ? u"The file makes its importer fail."
                                                      : wxString();
    const std::lock_guard<std::mutex> hold(lock);
    if (verdicts.size() >= kKeptVerdicts) verdicts.clear();
    verdicts.emplace(content, refusal);
    return refusal;
}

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
    wxString refusal = RefusalOf(path, data, size_t(file.GetLength()));
    if (refusal.empty())
        refusal = RefusalOfImporter(data, size_t(file.GetLength()), FormatOfExtension(path)->extension, properties);
    const aiScene* scene = nullptr;
    if (refusal.empty())
        scene = aiImportFileFromMemoryWithProperties(reinterpret_cast<const char*>(data),
                                                     unsigned(file.GetLength()), kModelImportFlags,
                                                     FormatOfExtension(path)->extension, properties);
    file.Free();
    if (!scene) {
        QEL_LOG(LOG_WARNING, u"Error loading model \"%s\" \"%s\".", path,
                refusal.empty() ? Utf8ToWxString(aiGetErrorString()) : refusal);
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
