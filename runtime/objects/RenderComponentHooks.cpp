// RenderComponentHooks: the destroy hooks of render components that own what they hold.
#include "graphics/particles/TParticles.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"

namespace {

void OnParticlesDestroyed(TEntityRegistry& registry, uint32_t entity) {
    RParticles& particles = registry.Get<RParticles>(entity);
    for (TParticles* sub : particles.subSystems) delete sub;
    delete particles.system;
    particles = RParticles{};
}

} // namespace

void InstallRenderComponentHooks() {
    GetEntityRegistry().SetDestroyHook(ComponentTypeNumber<RParticles>(), OnParticlesDestroyed);
}
