// RenderComponentHooks: the destroy hooks of render components that own what they hold.
#include "graphics/particles/TParticles.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TMoviePlayer.h"
#include "runtime/tilemaps/TMXRenderer.h"

namespace {

// Frees what particle, movie and tile map components own when the registry destroys them. Each
// hook fetches its component by reference, deletes what it points to and leaves the fields null or
// empty, so the registry keeps no pointer to freed memory. InstallRenderComponentHooks ties each
// hook to its component's type number.
void OnParticlesDestroyed(TEntityRegistry& registry, uint32_t entity) {
    RParticles& particles = registry.Get<RParticles>(entity);
    for (TParticles* sub : particles.subSystems) delete sub;
    delete particles.system;
    particles = RParticles{};
}

void OnMovieDestroyed(TEntityRegistry& registry, uint32_t entity) {
    RMovie& movie = registry.Get<RMovie>(entity);
    TMoviePlayer* player = movie.player;
    // Cleared before the calls below, so code they reach that looks up this component finds no
    // player.
    movie.player = nullptr;
    if (!player) return;
    if (TMovieServices* services = TMovieServices::Get()) {
        if (player->scriptCallback) services->ReleaseScriptCallback(player->scriptCallback);
        // -1 marks a player without a Lua reference, so only other values are handed back.
        if (player->luaCallback != -1) services->ReleaseLuaReference(player->luaCallback);
    }
    player->scriptCallback = nullptr;
    player->luaCallback = -1;
    player->Close();
    delete player;
}

void OnTileMapDestroyed(TEntityRegistry& registry, uint32_t entity) {
    // A reference to the stored pointer: the null written below reaches the registry, not a local
    // copy.
    TMXRenderer*& map = registry.Get<TMXRenderer*>(entity);
    delete map;
    map = nullptr;
}

} // namespace

void InstallRenderComponentHooks() {
    TEntityRegistry& registry = GetEntityRegistry();
    registry.SetDestroyHook(ComponentTypeNumber<RParticles>(), OnParticlesDestroyed);
    registry.SetDestroyHook(ComponentTypeNumber<RMovie>(), OnMovieDestroyed);
    registry.SetDestroyHook(ComponentTypeNumber<TMXRenderer*>(), OnTileMapDestroyed);
}
