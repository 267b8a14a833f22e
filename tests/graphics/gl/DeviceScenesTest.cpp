// The device scenes on the OpenGL back end: their pictures are the golden files that the
// Direct3D back ends are compared with (tools/cross-d3d.sh); QEL_UPDATE_GOLDEN=1 rewrites them.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "GLTestContext.h"
#include "tests/graphics/scenes/DeviceScenes.h"

namespace {

// Gives the path of a scene's file in the test data, for shader sources and golden pictures alike.
// The test below draws each shared scene with programs from LoadGLProgram and then either writes
// the picture to such a path or compares it with the one stored there.
std::string SceneFile(const std::string& name) {
    return std::string(QEL_TEST_DATA) + "/graphics/scenes/" + name;
}

std::string ReadSceneSource(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened yields an empty string here, with no error of its own.
    text << file.rdbuf();
    return text.str();
}

// Only "constants" is compiled from source, fragment text first; other names load a container. A
// failed load is recorded without stopping, and the shader is returned all the same.
std::unique_ptr<TShader> LoadGLProgram(const std::string& name) {
    std::unique_ptr<TShader> shader(Device().CreateShader());
    const bool loaded =
        name == "constants"
            ? shader->Compile(ReadSceneSource(SceneFile(name + ".frag")).c_str(),
                              ReadSceneSource(SceneFile(name + ".vert")).c_str(), nullptr, nullptr)
            : shader->LoadFile(name + ".bin");
    EXPECT_TRUE(loaded) << name;
    return shader;
}

class DeviceScenes_ : public GLTest {};

TEST_F(DeviceScenes_, EverySceneMatchesItsGoldenPicture) {
    const char* update = std::getenv("QEL_UPDATE_GOLDEN");
    for (const DeviceScene& scene : DeviceScenes()) {
        SceneContext context{Device(), LoadGLProgram};
        ScenePicture picture;
        // A failed assertion ends the whole test, so later scenes are not drawn.
        ASSERT_TRUE(scene.draw(context, picture)) << scene.name;
        const std::string path = SceneFile(std::string(scene.name) + ".ppm");
        // Only the exact value 1 rewrites the files. Such a run skips the comparison and proves
        // only that the scenes draw and can be saved.
        if (update && std::string(update) == "1") {
            ASSERT_TRUE(WriteScenePpm(path, picture)) << path;
            continue;
        }
        ScenePicture golden;
        ASSERT_TRUE(ReadScenePpm(path, golden)) << "missing golden picture " << path;
        EXPECT_EQ(CountWrongChannels(picture, golden, 2), 0) << scene.name;
    }
}

} // namespace
