// LuaParticleHandles: the handle does not own the component's system; it finds the system
// through the entity on every call, so it stays safe after the entity is gone.
#include "player/script/LuaParticleHandles.h"

#include <lua.hpp>

#include "data/game/GameTableIds.h"
#include "lua/LuaObjectClass.h"
#include "lua/graphics/LuaParticlesClass.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/TPlayerParticleSystem.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"

int LuaGetParticles(lua_State* state) {
    const TQelObjRef object(*CheckLuaObject(state, 1, true));
    TGameControl* control = GetPlayerGameControl();
    if (!control || !object.IsSet() || object.GetId().table != TableId::Objects) return 0;
    const int32_t entity = control->FindEntityOfObject(object);
    if (entity <= 0) return 0;
    TEntityRegistry& registry = GetEntityRegistry();
    if (!registry.Has<RParticlesLuaIndex>(uint32_t(entity))) {
        if (!registry.Has<RParticles>(uint32_t(entity))) return 0;
        PushLuaParticleSystem(state, new TPlayerParticleSystem(uint32_t(entity)));
        registry.Emplace<RParticlesLuaIndex>(uint32_t(entity), {luaL_ref(state, LUA_REGISTRYINDEX)});
    }
    const int32_t reference = registry.Get<RParticlesLuaIndex>(uint32_t(entity)).reference;
    if (reference == -1) return 0;
    lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
    return 1;
}
