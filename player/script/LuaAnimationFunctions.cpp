// LuaAnimationFunctions: every object argument is checked and removed first, so the remaining
// arguments count from 1. A character stands for its current run; an active animation object
// names its own run; an animation object names the run that plays it, never an instance.
#include "player/script/LuaAnimationFunctions.h"

#include <lua.hpp>
#include <string>

#include "data/game/GameTableIds.h"
#include "graphics/Matrix3.h"
#include "graphics/TSpriteHandle.h"
#include "graphics/bones/BonesSystem.h"
#include "graphics/pictures/TSpritePartHandle.h"
#include "lua/LuaObjectClass.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "player/script/ScriptAnimationRuns.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/objects/TBonesSkeleton.h"

namespace {

// Takes the object from stack index 1 and keeps it in its own reference, since its stack slot is
// gone afterwards. Call it once and before reading other arguments, because the removal shifts
// them down by one.
TQelObjRef TakeObjectArgument(lua_State* state) {
    return TQelObjRef(*CheckLuaObject(state, 1, true));
}

// An unset reference is answered with false before its id is read.
bool IsOfGameTable(const TQelObjRef& object, int32_t table) {
    return object.IsSet() && object.GetId().table == table;
}

AnimationPicture* CurrentPictureOf(lua_State* state) {
    return CurrentPictureOfObject(TakeObjectArgument(state));
}

// The run an active animation object names, without the character and animation lookups.
TGAnimation* ActiveRunArgument(lua_State* state) {
    const TQelObjRef active = TakeObjectArgument(state);
    return RunOfActiveAnimation(active);
}

// Expects the target table on top of the stack. The pushed value moves it to -2, and lua_setfield
// pops the value again, so calls can follow each other.
void SetAnimationField(lua_State* state, const char* name, lua_Integer value) {
    lua_pushinteger(state, value);
    lua_setfield(state, -2, name);
}

// Leaves the new table on top, ready to be returned or stored as a field of the table below it.
void PushAnimationPoint(lua_State* state, int32_t x, int32_t y) {
    lua_createtable(state, 0, 2);
    SetAnimationField(state, "x", x);
    SetAnimationField(state, "y", y);
}

} // namespace

int LuaGetCurrentAnimation(lua_State* state) {
    const TQelObjRef named = CurrentAnimationObject(TakeObjectArgument(state));
    PushLuaObject(state, named.Get());
    return 1;
}

int LuaGetCurrentSprite(lua_State* state) {
    AnimationPicture* picture = CurrentPictureOf(state);
    // Returning 0 gives the script no value, which reads as nil in an assignment; the other
    // picture queries answer a missing picture the same way.
    if (!picture) return 0;
    const std::string path = picture->GetSprite().GetPath().ToUtf8();
    lua_pushlstring(state, path.data(), path.size());
    return 1;
}

int LuaGetSprite(lua_State* state) {
    AnimationPicture* picture = CurrentPictureOf(state);
    if (!picture) return 0;
    const TSprite& sprite = picture->GetSprite();
    // A copy, so that turning backslashes into slashes does not alter the sprite's own path.
    // LuaGetCurrentSprite returns the path without this change.
    std::string path = sprite.GetPath().ToUtf8();
    for (char& c : path)
        if (c == '\\') c = '/';
    lua_createtable(state, 0, 3);
    lua_pushlstring(state, path.data(), path.size());
    lua_setfield(state, -2, "path");
    PushAnimationPoint(state, sprite.GetPosition().x, sprite.GetPosition().y);
    // The point table is on top here and the result table below it, hence -2.
    lua_setfield(state, -2, "position");
    SetAnimationField(state, "pause", sprite.GetPause());
    return 1;
}

int LuaGetAnimationSize(lua_State* state) {
    AnimationPicture* picture = CurrentPictureOf(state);
    if (!picture) return 0;
    PushAnimationPoint(state, picture->GetSprite().GetWidth(), picture->GetSprite().GetHeight());
    return 1;
}

// The first part's rectangle in the picture: what is left of it after trimming.
int LuaGetAnimationInnerSize(lua_State* state) {
    // The cast gives null both for no picture and for a picture of another kind, so the two cases
    // share the exit below.
    auto* frame = dynamic_cast<TAnimationFramePicture*>(CurrentPictureOf(state));
    const TSpriteHandle* handle = frame ? frame->picture.GetSpriteHandle().get() : nullptr;
    if (!handle || handle->parts.empty() || !handle->parts.front()) return 0;
    const TSpritePartHandle& part = *handle->parts.front();
    lua_createtable(state, 0, 4);
    SetAnimationField(state, "x", part.sourceX1);
    SetAnimationField(state, "y", part.sourceY1);
    // The part stores two corners, so the size is their difference: sourceX1 10 and sourceX2 50
    // give a width of 40.
    SetAnimationField(state, "width", part.sourceX2 - part.sourceX1);
    SetAnimationField(state, "height", part.sourceY2 - part.sourceY1);
    return 1;
}

int LuaGetCharacterTextPosition(lua_State* state) {
    const TQelObjRef object = TakeObjectArgument(state);
    // Objects of other tables are not looked up as characters; they end like a character that is
    // not found, with no value.
    TGCharacter* character = IsOfGameTable(object, TableId::Characters) ? TGCharacter::Find(object) : nullptr;
    if (!character) return 0;
    const TRect place = character->GetTextPosition();
    // The point is the middle of the rectangle's top edge, in whole pixels: x 100 and width 51
    // give 100 + 25 = 125.
    PushAnimationPoint(state, place.x + place.width / 2, place.y);
    return 1;
}

int LuaInstantiateAnimation(lua_State* state) {
    const TQelObjRef animation = TakeObjectArgument(state);
    // Only the integer 1 reverses the run; 0, 2 or a missing argument plays it forwards. A Lua
    // boolean is no integer and raises an argument error.
    const bool reversed = luaL_optinteger(state, 1, 0) == 1;
    const lua_Integer size = luaL_optinteger(state, 2, 100);
    TGAnimation* run = IsOfGameTable(animation, TableId::Animations)
                           ? InstantiateAnimation(animation, reversed, float(size))
                           : nullptr;
    // An object from another table and a failed start both end here, with the same log line and no
    // value for the script.
    if (!run) {
        QEL_LOG(LOG_ERROR, u"Can't start animation %s", GetObjectIdText(animation));
        return 0;
    }
    // Answers the state object of the new run instead of the animation passed in, so that a script
    // can address this one instance.
    PushLuaObject(state, run->state.Get());
    return 1;
}

int LuaDrawAnimation(lua_State* state) {
    const TQelObjRef active = TakeObjectArgument(state);
    const float alpha = float(luaL_optnumber(state, 1, 1.0));
    // White is the default. The mask below keeps the low 24 bits, so 0xFF112233 is drawn as
    // 0x112233; opacity comes from alpha alone.
    const lua_Integer colour = luaL_optinteger(state, 2, 0xFFFFFF);
    TGAnimation* run = RunOfActiveAnimation(active);
    if (!run) {
        QEL_LOG(LOG_ERROR, u"graphics_drawAnimation: Animation %s not found", GetObjectIdText(active));
        return 0;
    }
    run->Draw(Matrix3(), alpha, uint32_t(colour) & 0xFFFFFFu, nullptr);
    return 0;
}

int LuaSetSpineTime(lua_State* state) {
    TGAnimation* run = ActiveRunArgument(state);
    // Read before the run is tested, so a wrong argument raises an error even when the run no
    // longer exists; a valid call without a run is silently ignored.
    const float seconds = float(luaL_checknumber(state, 1));
    if (run) run->SetElapsedSeconds(seconds);
    return 0;
}

int LuaSetSpineSlot(lua_State* state) {
    TGAnimation* run = ActiveRunArgument(state);
    const char* slot = luaL_checkstring(state, 1);
    const char* attachment = luaL_checkstring(state, 2);
    // Three cases change nothing: no run, a run without a skeleton, and a skeleton that is not a
    // TBonesSkeleton. The script gets no sign of it.
    if (auto* skeleton = run ? dynamic_cast<TBonesSkeleton*>(run->GetSkeleton()) : nullptr)
        skeleton->GetSystem().SetAttachment(slot, attachment);
    return 0;
}

int LuaRegisterRenderHook(lua_State* state) {
    // The object is left on the stack here, so the next argument is still at index 2, unlike in
    // the functions above.
    CheckLuaObject(state, 1, false);
    luaL_checkstring(state, 2);
    // luaL_error does not return; the return statement only gives the function its formal result.
    return luaL_error(state, "registerRenderHook: object type not supported, supports button, object");
}
