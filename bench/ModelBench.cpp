// 3D models: the import of three skinned, animated models of different formats through the model
// registry's import against the assimp tool importing the same files in the same run; and one
// frame of a skinned model of 10,000 triangles with every pass (projected shadow, ambient
// occlusion, a wide outline) against the same mesh drawn once with the default shader, with the
// number of full-screen passes. Run under xvfb-run (Mesa llvmpipe).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelAnimation.h"
#include "graphics/models/TModelRegistry.h"
#include "platform/wxString.h"

namespace {

const char* const kImported[] = {"/usr/share/assimp/models/glTF2/simple_skin/simple_skin.gltf",
                                 "/usr/share/assimp/models/FBX/animation_with_skeleton.fbx",
                                 "/usr/share/assimp/models/Collada/box_nested_animation.dae"};

struct ModelStage {
    SDL_Window* window = nullptr;
    TGraphicsSubSystemGL* device = nullptr;
    std::string dense = "/tmp/qel-model-bench-dense.gltf";

    ModelStage() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("model-bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
        if (!window || !SDL_GL_CreateContext(window)) std::abort();
        SetApplicationWindow(window);
        device = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(device);
        if (!device->Init(64, 64, 64, 64)) std::abort();
        const std::string make = std::string("python3 '") + QEL_MODEL_FIXTURES + "' --dense " + dense;
        if (std::system(make.c_str()) != 0) std::abort();
    }
};

ModelStage& Stage() {
    static ModelStage stage;
    return stage;
}

void BM_RegistryImport(benchmark::State& state) {
    Stage();
    const wxString path = Utf8ToWxString(kImported[state.range(0)]);
    for (auto _ : state) {
        TModel3D* model = TModelRegistry::Get()->Load(path, TQelObjRef(), true);
        if (!model) std::abort();
        benchmark::DoNotOptimize(model);
    }
    TModelRegistry::DestroyAll();
    state.SetLabel(kImported[state.range(0)]);
}
BENCHMARK(BM_RegistryImport)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tool's run includes its process start, as a player that imported through it would.
void BM_AssimpToolImport(benchmark::State& state) {
    const std::string command =
        std::string("assimp info '") + kImported[state.range(0)] + "' > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) std::abort();
    state.SetLabel(kImported[state.range(0)]);
}
BENCHMARK(BM_AssimpToolImport)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame at a growing time; allPasses switches the outfit's effects on.
void ModelFrame(benchmark::State& state, bool allPasses) {
    ModelStage& stage = Stage();
    TQuelvarineGame game;
    TQelObjRef outfit = game.CreateObject(TableId::Outfits, TQelObjRef(), -1, false);
    outfit.SetInt(XmlId::OutfitModelScaleFactor, 100, 0);
    outfit.SetInt(XmlId::OutfitLightColor, 0xFFFFFF, 0);
    outfit.SetInt(XmlId::OutfitModelShadow, allPasses ? 2 : 0, 0);
    outfit.SetInt(XmlId::OutfitModelShadowVisibility, 60, 0);
    outfit.SetBool(XmlId::OutfitModelShowOutline, allPasses, 0);
    outfit.SetInt(XmlId::OutfitModelOutlineWidth, 20, 0);
    outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, allPasses ? 50 : 0, 0);
    const wxString path = Utf8ToWxString(stage.dense);
    TModel3D* model = TModelRegistry::Get()->Load(path, outfit, true);
    if (!model || !TModelRegistry::Get()->EnsureSetUp(path)) std::abort();
    model->Update(30);
    TModelAnimation* animation = model->GetAnimation(0);
    int32_t time = 0;
    for (auto _ : state) {
        animation->Render(time, 0, nullptr);
        glFinish();
        time += 16;
    }
    // Passes over the whole 1024 x 1024 target besides the mesh passes: the resolve, three for
    // ambient occlusion, and the edge detection, dilations and composite of the outline.
    int32_t passes = 1;
    if (model->HasAmbientOcclusion()) passes += 3;
    if (allPasses) passes += 2 + model->GetOutlinePasses() - 5;
    state.counters["fullscreen_passes"] = passes;
    model->ReleaseAnimation(animation);
    TModelRegistry::DestroyAll();
}

void BM_SkinnedFrameAllPasses(benchmark::State& state) {
    ModelFrame(state, true);
}
BENCHMARK(BM_SkinnedFrameAllPasses)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_SkinnedMeshDrawnOnce(benchmark::State& state) {
    ModelFrame(state, false);
}
BENCHMARK(BM_SkinnedMeshDrawnOnce)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
