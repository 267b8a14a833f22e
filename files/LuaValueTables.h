// LuaValueTables: the Lua table forms of composite values (points, rectangles, sprites, texts
// and lists). Readers never raise: each runs protected and answers false when the table does
// not convert; the stack is left as found.
#pragma once

#include <cstdint>
#include <vector>

#include "files/TSprite.h"
#include "files/TextValue.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"

struct lua_State;

bool ReadPointTable(lua_State* state, int index, wxPoint& out);
bool ReadRectTable(lua_State* state, int index, TRect& out);
bool ReadSpriteTable(lua_State* state, int index, TSprite& out);
bool ReadTextTable(lua_State* state, int index, TextValue& out);
// Lists run from element 1 to the first nil; elements read so far stay in the target.
bool ReadIntListTable(lua_State* state, int index, std::vector<int32_t>& out);
bool ReadFloatListTable(lua_State* state, int index, std::vector<float>& out);
bool ReadStringListTable(lua_State* state, int index, std::vector<TUtf8String>& out);
bool ReadBoolListTable(lua_State* state, int index, std::vector<bool>& out);
bool ReadPointListTable(lua_State* state, int index, std::vector<wxPoint>& out);
bool ReadRectListTable(lua_State* state, int index, std::vector<TRect>& out);
bool ReadSpriteListTable(lua_State* state, int index, std::vector<TSprite>& out);
bool ReadTextListTable(lua_State* state, int index, std::vector<TextValue>& out);

void PushPointTable(lua_State* state, const wxPoint& value);
void PushRectTable(lua_State* state, const TRect& value);
// {path = with "/" separators, position = {x, y}, pause}
void PushSpriteTable(lua_State* state, const TSprite& value);
void PushTextTable(lua_State* state, const TextValue& value);
void PushIntListTable(lua_State* state, const std::vector<int32_t>& values);
void PushFloatListTable(lua_State* state, const std::vector<float>& values);
void PushStringListTable(lua_State* state, const std::vector<TUtf8String>& values);
void PushBoolListTable(lua_State* state, const std::vector<bool>& values);
void PushPointListTable(lua_State* state, const std::vector<wxPoint>& values);
void PushRectListTable(lua_State* state, const std::vector<TRect>& values);
void PushSpriteListTable(lua_State* state, const std::vector<TSprite>& values);
void PushTextListTable(lua_State* state, const std::vector<TextValue>& values);
