// THScene: the light-map colour that tints the characters and objects affected by it.
#include "runtime/scenes/THScene.h"

#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"

namespace {

// Grey from the scene's brightness: what an entity gets without a light map.
uint32_t GreyFromBrightness(float brightness) {
    const uint32_t v = uint32_t(int32_t(brightness * 255.0f)) & 0xFF;
    return 0xFF000000u | v * 0x010101u;
}

} // namespace

uint32_t THScene::GetLightmapColor(TQuelvarineObject*, const wxPoint&) {
    TEntityRegistry& registry = GetEntityRegistry();
    const float brightness =
        registry.Has<RBrightness>(entity) ? registry.Get<RBrightness>(entity).factor : 1.0f;
    return GreyFromBrightness(brightness);
}
