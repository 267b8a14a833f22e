/*
 * Supplies Lua with an allocator that keeps a running byte total in the cap and refuses growth
 * past its limit.
 */
#include "files/LuaMemoryCap.h"

#include <lua.hpp>

#include <cstdlib>

namespace {

void* CappedAlloc(void* capPointer, void* block, size_t oldSize, size_t newSize) {
    LuaMemoryCap& cap = *static_cast<LuaMemoryCap*>(capPointer);
    // For a new block Lua passes a type tag as oldSize, not a size.
    const size_t previous = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        cap.used -= previous;
        return nullptr;
    }
    // Compares differences, since adding to used could overflow. With limit 100 and used 90,
    // growing 8 to 16 passes and 8 to 24 returns null.
    if (newSize > previous && newSize - previous > cap.limit - cap.used) return nullptr;
    void* moved = std::realloc(block, newSize);
    if (moved) cap.used = cap.used - previous + newSize;
    return moved;
}

} // namespace

lua_State* NewCappedLuaState(LuaMemoryCap& cap) {
    return lua_newstate(CappedAlloc, &cap);
}
