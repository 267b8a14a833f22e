// Lookup of the built-in shader containers.
#include "graphics/BuiltinShaderBlobs.h"

#include <zlib.h>

// Searches the generated table for the name and inflates the matching zlib stream into a string
// sized from the stored length.
bool LoadBuiltinShaderBlob(const std::string& name, std::string& container) {
    for (int32_t i = 0; i < kBuiltinShaderBlobCount; ++i) {
        const BuiltinShaderBlob& blob = kBuiltinShaderBlobs[i];
        if (name != blob.name) continue;
        container.resize(size_t(blob.uncompressedLength));
        uLongf length = uLongf(blob.uncompressedLength);
        // Damaged data also gives false, and container has already been resized by then.
        return uncompress(reinterpret_cast<Bytef*>(container.data()), &length, blob.data,
                          uLong(blob.compressedLength)) == Z_OK;
    }
    return false;
}
