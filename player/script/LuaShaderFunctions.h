// LuaShaderFunctions: the graphics table's shader functions (use, attributes, uniforms, texture
// addressing, the two callback names, blending, projections), the draw callback that the
// renderer calls for each textured quad of a shader with a draw callback name and the object
// callback of particle drawing.
#pragma once

#include <string>

struct lua_State;
class TShader;
class TTexture;

int LuaShaderUse(lua_State* state);
int LuaShaderAttrib(lua_State* state);
int LuaShaderUniform(lua_State* state);
int LuaShaderAddressHandling(lua_State* state);
int LuaShaderDrawCallback(lua_State* state);
int LuaShaderCallback(lua_State* state);
int LuaTransferMode(lua_State* state);
int LuaOrthogonal(lua_State* state);
int LuaBindCurrentTexture(lua_State* state);
int LuaGetMatrix1Properties(lua_State* state);

// The renderer's draw hook: calls the shader's draw callback with a table of the quad's 16
// numbers (x, y, u, v per vertex) and the page size; the texture is what bindCurrentTexture binds
// during the call. A failing callback is logged and drawing goes on.
void RunShaderDrawCallback(TShader& shader, const float* quad, float width, float height, TTexture* texture);
// The renderer's object callback hook for particle drawing: the shader's callback with the data
// object (a TQuelvarineObject, or null) of the system's owner.
void RunShaderObjectCallback(const std::string& function, void* argument);
// Forgets the table kept for the callbacks; called when a fresh Lua state is set up.
void ResetShaderDrawCallbacks();
