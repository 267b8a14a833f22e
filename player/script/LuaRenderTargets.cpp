// LuaRenderTargets: handle metatables, creation, uploads and the indexed draw.
#include "player/script/LuaRenderTargets.h"

#include <cstring>
#include <lua.hpp>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/LuaIntegerChecks.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "player/script/ScriptDeviceCalls.h"
#include "player/script/ScriptRenderer.h"

namespace {

// The back end applies attribute indices 0 to 6.
constexpr lua_Integer kVertexAttributeSlots = 7;

// The index buffer that the last bind of a script index buffer made current, for the range check
// of drawIndexed; cleared when that handle is collected.
const LuaBufferHandle* boundIndexBuffer = nullptr;
// The frame's render target while a script framebuffer is bound; bindFramebuffer returns to it.
TFramebuffer* frameTarget = nullptr;
// Kept apart from frameTarget because a null frameTarget is a valid saved value: it stands for the
// default framebuffer, which LuaBindFramebuffer then binds.
bool scriptTargetBound = false;

// Raises a Lua error for a value of another type, so callers use the result without a null test.
// The buffer inside the handle may still be null and needs its own test.
LuaBufferHandle* CheckLuaBuffer(lua_State* state, int index) {
    return static_cast<LuaBufferHandle*>(luaL_checkudata(state, index, kLuaBufferClassName));
}

// Redirects drawing into the script's framebuffer until LuaBindFramebuffer returns to the frame's
// target. A handle whose framebuffer is gone is ignored.
int LuaFramebufferBind(lua_State* state) {
    TFramebuffer* framebuffer = CheckLuaFramebuffer(state, 1)->framebuffer;
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (!framebuffer || !device) return 0;
    // Quads batched so far belong to the target that is still bound; flushed after the switch,
    // they would land in the script's framebuffer.
    if (GraphicsInterface* renderer = GetScriptRenderer()) renderer->FlushBatch();
    // Only the first bind saves the target. When a script binds A and then B, the saved one is
    // still the frame's and not A, so a single return is enough.
    if (!scriptTargetBound) frameTarget = device->GetCurrentFramebuffer();
    scriptTargetBound = true;
    framebuffer->Bind();
    return 0;
}

// Scripts can also reach this as a method, since the metatable is its own __index. Nulling the
// pointer makes a second run delete null, and bind then does nothing.
int LuaFramebufferGc(lua_State* state) {
    LuaFramebufferHandle* handle = CheckLuaFramebuffer(state, 1);
    // A deleted framebuffer must not stay the return target; with null, LuaBindFramebuffer falls
    // back to the default framebuffer.
    if (frameTarget == handle->framebuffer) frameTarget = nullptr;
    delete handle->framebuffer;
    handle->framebuffer = nullptr;
    return 0;
}

int LuaBufferBind(lua_State* state) {
    LuaBufferHandle* handle = CheckLuaBuffer(state, 1);
    if (!handle->buffer) return 0;
    handle->buffer->Bind();
    // Binding a vertex buffer leaves the recorded index buffer alone. The pointer goes into Lua's
    // userdata and does not keep it alive, which is why LuaBufferGc has to clear it.
    if (handle->index) boundIndexBuffer = handle;
    return 0;
}

// Index buffers take the numbers truncated to 32-bit integers, vertex buffers as floats. An
// index without a 32-bit value raises before anything is uploaded.
int LuaBufferUpdate(lua_State* state) {
    LuaBufferHandle* handle = CheckLuaBuffer(state, 1);
    luaL_checktype(state, 2, LUA_TTABLE);
    // Runs before the vector below exists: a Lua error may leave by longjmp, which would skip its
    // destructor.
    if (handle->index) CheckLuaInt32Elements(state, 2);
    std::vector<uint32_t> words;
    // The list ends at the first element that is not a number, and numeric strings count as such:
    // {1, 2, "3", 4} yields two words.
    for (lua_Integer i = 1;; ++i) {
        const bool number = lua_rawgeti(state, 2, i) == LUA_TNUMBER;
        if (number) {
            const lua_Number value = lua_tonumber(state, -1);
            if (handle->index) {
                // Negative values keep their bit pattern: -1 becomes 4294967295.
                words.push_back(uint32_t(ClampToInt32(value))); // in range: checked above
            } else {
                const float f = float(value);
                uint32_t bits;
                // Copies the float's bits instead of converting its value, so 1.0 is stored as
                // 0x3F800000 and both kinds of buffer share one word list.
                std::memcpy(&bits, &f, 4);
                words.push_back(bits);
            }
        }
        lua_pop(state, 1);
        if (!number) break;
    }
    // Counted in 64 bits so that the comparison sees the true length. With a buffer of 10 bytes,
    // two numbers (8 bytes) fit and three (12 bytes) are refused as a whole.
    const int64_t bytes = int64_t(words.size()) * 4;
    if (bytes > handle->size) {
        QEL_LOG(LOG_ERROR, u"update: %d bytes do not fit into a buffer of %d bytes", int32_t(bytes),
                handle->size);
        return 0;
    }
    // The narrowing loses nothing, as bytes is at most handle->size here.
    if (handle->buffer) handle->buffer->SetData(int32_t(bytes), words.data());
    return 0;
}

int LuaBufferGc(lua_State* state) {
    LuaBufferHandle* handle = CheckLuaBuffer(state, 1);
    if (boundIndexBuffer == handle) boundIndexBuffer = nullptr;
    delete handle->buffer;
    handle->buffer = nullptr;
    return 0;
}

// Fills the metatable that luaL_checkudata and luaL_setmetatable look up by name. Being its own
// __index, it also serves method calls such as handle:bind().
void NewClass(lua_State* state, const char* name, const luaL_Reg* functions) {
    luaL_newmetatable(state, name);
    luaL_setfuncs(state, functions, 0);
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    lua_pop(state, 1);
}

int CreateScriptBuffer(lua_State* state, bool index) {
    const bool dynamic = lua_toboolean(state, 1) != 0;
    const lua_Integer size = luaL_checkinteger(state, 2);
    // Keeps the casts to int32_t below exact; 2147483648 raises instead of turning negative.
    luaL_argcheck(state, size >= 0 && size <= INT32_MAX, 2, "size out of range");
    auto* handle = static_cast<LuaBufferHandle*>(lua_newuserdatauv(state, sizeof(LuaBufferHandle), 0));
    // Lua's memory comes uninitialised. The fields must be null before the metatable brings __gc
    // into play, or a collection would delete a garbage pointer.
    new (handle) LuaBufferHandle();
    luaL_setmetatable(state, kLuaBufferClassName);
    handle->size = int32_t(size);
    handle->index = index;
    // Made last, once the handle can own it: an error raised by the allocation above then leaves
    // no buffer behind.
    handle->buffer = MakeScriptBuffer(index, dynamic, int32_t(size));
    return 1;
}

} // namespace

// Must run before a script creates a handle, as the creators attach these metatables by name.
void RegisterLuaRenderTargetClasses(lua_State* state) {
    const luaL_Reg framebuffer[] = {
        {"bind", LuaFramebufferBind}, {"__gc", LuaFramebufferGc}, {nullptr, nullptr}};
    NewClass(state, kLuaFramebufferClassName, framebuffer);
    const luaL_Reg buffer[] = {
        {"bind", LuaBufferBind}, {"update", LuaBufferUpdate}, {"__gc", LuaBufferGc}, {nullptr, nullptr}};
    NewClass(state, kLuaBufferClassName, buffer);
    // These variables outlive a Lua state, so nothing bound under an earlier one may carry over.
    boundIndexBuffer = nullptr;
    frameTarget = nullptr;
    scriptTargetBound = false;
}

LuaFramebufferHandle* CheckLuaFramebuffer(lua_State* state, int index) {
    return static_cast<LuaFramebufferHandle*>(luaL_checkudata(state, index, kLuaFramebufferClassName));
}

int LuaCreateFramebuffer(lua_State* state) {
    const lua_Integer width = luaL_checkinteger(state, 1);
    const lua_Integer height = luaL_checkinteger(state, 2);
    auto* handle =
        static_cast<LuaFramebufferHandle*>(lua_newuserdatauv(state, sizeof(LuaFramebufferHandle), 0));
    // Same order as in CreateScriptBuffer: null fields, then the metatable, then the framebuffer
    // that the handle owns.
    new (handle) LuaFramebufferHandle();
    luaL_setmetatable(state, kLuaFramebufferClassName);
    handle->framebuffer = MakeScriptFramebuffer(width, height, u"createFramebuffer");
    return 1;
}

int LuaBindFramebuffer(lua_State*) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    // Without a script framebuffer bound there is nothing to return from, so repeated calls are
    // harmless.
    if (!scriptTargetBound || !device) return 0;
    // The pending quads were meant for the script's framebuffer and have to be drawn before it is
    // left.
    if (GraphicsInterface* renderer = GetScriptRenderer()) renderer->FlushBatch();
    if (frameTarget)
        frameTarget->Bind();
    else
        device->BindDefaultFramebuffer();
    // Cleared so that the next LuaFramebufferBind saves the target current at that time.
    frameTarget = nullptr;
    scriptTargetBound = false;
    return 0;
}

int LuaCreateBuffer(lua_State* state) {
    return CreateScriptBuffer(state, false);
}

int LuaCreateIndexBuffer(lua_State* state) {
    return CreateScriptBuffer(state, true);
}

// setupOffsets(attribute, components, stride, offset [, element size]): size 4 is 32-bit floats,
// anything else unsigned bytes.
int LuaSetupOffsets(lua_State* state) {
    const lua_Integer attribute = luaL_checkinteger(state, 1);
    const lua_Integer components = luaL_checkinteger(state, 2);
    const lua_Integer stride = luaL_checkinteger(state, 3);
    const lua_Integer offset = luaL_checkinteger(state, 4);
    const lua_Integer elementSize = luaL_optinteger(state, 5, 4);
    // Tested on the 64-bit value: after the cast, 4294967296 would pass as attribute 0.
    if (attribute < 0 || attribute >= kVertexAttributeSlots)
        return luaL_error(state, "setupOffsets: invalid id");
    if (TGraphicsSubSystem* device = GetGraphicsSubSystem())
        device->SetVertexAttribute(int32_t(attribute), int32_t(components), int32_t(stride), int32_t(offset),
                                   elementSize == 4 ? COMPONENT_FLOAT : COMPONENT_UBYTE);
    return 0;
}

int LuaDrawIndexed(lua_State* state) {
    const lua_Integer first = luaL_checkinteger(state, 1);
    const lua_Integer count = luaL_checkinteger(state, 2);
    // The limit is counted in 32-bit indices: a buffer of 24 bytes allows 6. With no index buffer
    // recorded it is 0.
    DrawScriptIndexed(first, count, boundIndexBuffer ? boundIndexBuffer->size / 4 : 0, u"drawIndexed");
    return 0;
}
