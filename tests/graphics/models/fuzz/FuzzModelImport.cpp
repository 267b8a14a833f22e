// The fuzz step of the model import: the input is a model file of any format, offered under
// every extension that is read, so that its content decides which importer, if any, takes it.
#include "tests/graphics/models/fuzz/FuzzModelImport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/models/TModel3D.h"
#include "tests/graphics/render/RecordingDevice.h"

void FuzzModelImport(const uint8_t* data, size_t size) {
    for (const std::string extension : {".gltf", ".glb", ".fbx", ".dae", ".x", ".obj"}) {
        std::string name = "/tmp/qel-model-fuzz-XXXXXX" + extension;
        const int fd = mkstemps(name.data(), int(extension.size()));
        if (fd < 0) std::abort();
        if (size > 0 && write(fd, data, size) != ssize_t(size)) std::abort();
        close(fd);
        TGraphicsSubSystem* previous = GetGraphicsSubSystem();
        RecordingDevice device;
        {
            TModel3D model;
            if (model.Load(Utf8ToWxString(name), TQelObjRef()) && model.SetUp()) {
                for (const auto& mesh : model.GetMeshes())
                    if (mesh && mesh->positions.size() != size_t(mesh->vertexCount) * 4) std::abort();
                model.GetAnimation(0);
                model.Draw(500, 0, nullptr);
            }
        }
        SetGraphicsSubSystem(previous);
        std::remove(name.c_str());
    }
}
