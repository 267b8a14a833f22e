// The members of the built-in classes that a program above the library serves: the player's
// reach its game control, frame painter, action stepper and movie player; the editor has empty
// bodies for them and its own plug-in members (Editor, Player). Both programs declare them from
// this one table, so a game script checks alike in both; each program fills the table with its
// natives and installs it before the first registration. A member left null is not declared.
#pragma once

#include <cstdint>

#include "script/orvex/library/PathMembers.h"

class b2Body;
struct ScriptString;
struct oq_Movie;

// The value types as natives read and write them.
struct ScriptPoint {
    int32_t x, y;
};
struct ScriptRect {
    int32_t x, y, width, height;
};
struct ScriptColor {
    float r, g, b, a;
};

struct GameNatives {
    // QelObj
    void (*toFloat)(const void*, int32_t field, float target, float seconds, int32_t easing) = nullptr;
    void (*toInt)(const void*, int32_t field, int32_t target, float seconds, int32_t easing) = nullptr;
    void (*toPoint)(const void*, int32_t field, const ScriptPoint* target, float seconds, int32_t easing) = nullptr;
    // QelObj.EntityId and Object.GetEntity
    int32_t (*entityOf)(const void*) = nullptr;
    // Object
    b2Body* (*objectBody)(const void*) = nullptr;
    void* (*objectMovie)(const void*) = nullptr;
    void (*objectStartMovie)(const void*, const PathValue* file, bool additive, float scale,
                             const ScriptPoint* offset, bool loop) = nullptr;
    // Movie
    oq_Movie* (*movieOpen)(const ScriptString* file) = nullptr;
    bool (*movieDraw)(const oq_Movie*) = nullptr;
    bool (*movieDrawAt)(const oq_Movie*, float x, float y, float w, float h) = nullptr;
    void (*moviePause)(const oq_Movie*) = nullptr;
    void (*movieResume)(const oq_Movie*) = nullptr;
    void (*movieFinish)(const oq_Movie*) = nullptr;
    float (*movieTime)(const oq_Movie*) = nullptr;
    void (*movieSeek)(const oq_Movie*, float seconds) = nullptr;
    float (*movieDuration)(const oq_Movie*) = nullptr;
    bool (*movieLoop)(const oq_Movie*) = nullptr;
    void (*movieSetLoop)(const oq_Movie*, bool) = nullptr;
    bool (*movieBlend)(const oq_Movie*) = nullptr;
    void (*movieSetBlend)(const oq_Movie*, bool) = nullptr;
    void (*movieColor)(const oq_Movie*, ScriptColor* result) = nullptr;
    void (*movieSetColor)(const oq_Movie*, const ScriptColor*) = nullptr;
    void* (*movieCallback)(const oq_Movie*) = nullptr;
    void (*movieSetCallback)(const oq_Movie*, void* callback) = nullptr;
    // Animation
    void (*animationStart)(const void*) = nullptr;
    void (*animationStartReversed)(const void*, bool reversed) = nullptr;
    void (*animationStop)(const void*) = nullptr;
    // ActiveAnimation
    void (*activeAnimationSize)(const void*, ScriptPoint* result) = nullptr;
    void (*activeAnimationInnerSize)(const void*, ScriptRect* result) = nullptr;
    void (*activeAnimationSprite)(const void*, void* result) = nullptr;
    // Character
    void (*characterTextPosition)(const void*, ScriptPoint* result) = nullptr;
    void* (*characterCurrentAnimation)(const void*) = nullptr;
    // Scene
    void* (*sceneActiveObjects)(const void*) = nullptr;
    // System and Qel
    void (*cursorPos)(ScriptPoint* result) = nullptr;
    void (*setCursorPos)(const ScriptPoint*) = nullptr;
    void (*displayResolution)(ScriptRect* result) = nullptr;
    // System
    void (*registerActionPartHook)(int32_t command, void* callback) = nullptr;
    // Player
    void (*playerRegisterActionPart)(const ScriptString* name, void* handler) = nullptr;
    // Qel
    void (*tween)(float seconds, float from, float to, int32_t easing, void* callback) = nullptr;
    void (*executeObject)() = nullptr;
    // Graphics
    void (*addDrawFunc)(void* scope, int32_t position) = nullptr;
    void (*removeDrawFunc)(void* scope) = nullptr;
    void (*removeCurrentDrawFunc)() = nullptr;
    // Network
    void (*downloadMemory)(const ScriptString* url, void* callback) = nullptr;
    void (*downloadFile)(const ScriptString* url, const ScriptString* file, void* callback) = nullptr;
    // Editor
    void (*editorMessage)(const ScriptString* title, const ScriptString* message) = nullptr;
    void (*editorRegisterActionPart)(const ScriptString* name, void* config) = nullptr;
    void (*editorTranslation)(int32_t language, const ScriptString* name, const ScriptString* text) = nullptr;
    // Dialog
    void (*dialogSelectOption)(const void*) = nullptr;
    int32_t (*dialogCurrentOption)(const void*) = nullptr;
    void (*dialogSetCurrentOption)(const void*, int32_t) = nullptr;
    int32_t (*dialogScrollPosition)(const void*) = nullptr;
    void (*dialogSetScrollPosition)(const void*, int32_t) = nullptr;
    int32_t (*dialogOptionCount)(const void*) = nullptr;
    // Font
    void* (*currentFont)() = nullptr;
    void (*fontDimension)(const void*, ScriptPoint* result, const ScriptString* text) = nullptr;
    void (*fontDraw)(const void*, const ScriptString* text, const ScriptPoint* position, float alpha) = nullptr;
    int32_t (*fontLineHeight)(const void*) = nullptr;
};

// Before the first RegisterBuiltinLibrary; the first table installed is the one declared (the
// classes are declared once per process), a later call changes nothing and answers false.
bool InstallGameNatives(const GameNatives& natives);
