// Scenes drawn through the device interface alone, one per interface area, so that every
// back end draws the same calls and their pictures can be compared: the OpenGL pictures are
// the golden files, the Direct3D back ends must match them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TGraphicsSubSystem;
class TShader;

constexpr int32_t kSceneSize = 64;

struct ScenePicture {
    int32_t width = 0;
    int32_t height = 0;
    // RGB, bottom row first, as the device's ReadPixels returns it.
    std::vector<uint8_t> rgb;
};

struct SceneContext {
    TGraphicsSubSystem& device;
    // A program by name ("textured", "color", "constants"); null when the back end has none.
    std::function<std::unique_ptr<TShader>(const std::string&)> loadShader;
};

struct DeviceScene {
    const char* name;
    // False when a program or resource the scene needs is missing.
    bool (*draw)(SceneContext& context, ScenePicture& picture);
    // The scene needs the scissor, which the Direct3D 9 device does not offer.
    bool scissor;
};

const std::vector<DeviceScene>& DeviceScenes();

// Binary PPM (top row first in the file).
bool WriteScenePpm(const std::string& path, const ScenePicture& picture);
bool ReadScenePpm(const std::string& path, ScenePicture& picture);
// The count of channels more than tolerance apart; a size mismatch counts every channel.
int32_t CountWrongChannels(const ScenePicture& a, const ScenePicture& b, int32_t tolerance);
