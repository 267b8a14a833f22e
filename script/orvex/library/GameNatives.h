// The members of the built-in classes that a program above the library serves: the player's
// reach its game control, frame painter, renderer, action stepper and movie player; the editor
// has empty bodies for them and its own plug-in members (Editor, Player). Both programs declare them from
// this one table, so a game script checks alike in both; each program fills the table with its
// natives and installs it before the first registration. A member left null is not declared.
#pragma once

#include <cstdint>

#include "script/orvex/library/PathMembers.h"

class b2Body;
struct ScriptString;
struct oq_Buffer;
struct oq_Framebuffer;
struct oq_Movie;
struct oq_Picture;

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
struct ScriptVector2 {
    float x, y;
};
struct ScriptMat3 {
    float m[9];
};
struct ScriptMat4 {
    float m[16];
};

struct GameNatives {
    // QelObj
    void (*toFloat)(const void*, int32_t field, float target, float seconds, int32_t easing) = nullptr;
    void (*toInt)(const void*, int32_t field, int32_t target, float seconds, int32_t easing) = nullptr;
    void (*toPoint)(const void*, int32_t field, const ScriptPoint* target, float seconds, int32_t easing) = nullptr;
    // QelObj.EntityId and Object.GetEntity
    int32_t (*entityOf)(const void*) = nullptr;
    // AttachBehaviour and RemoveBehaviour of Game, Object, Scene, Character, Button and Interface:
    // the owner's wrapper and the behaviour object
    void (*attachBehaviour)(const void* owner, void* behaviour) = nullptr;
    void (*removeBehaviour)(const void* owner, void* behaviour) = nullptr;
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
    // Graphics: draw scopes
    void (*addDrawFunc)(void* scope, int32_t position) = nullptr;
    void (*removeDrawFunc)(void* scope) = nullptr;
    void (*removeCurrentDrawFunc)() = nullptr;
    // Graphics: pictures, lines, blending, noise, framebuffers, buffers, shaders, the font shader
    oq_Picture* (*loadPicture)(const ScriptString* file) = nullptr;
    void (*drawLine)(const ScriptPoint* a, const ScriptPoint* b, int32_t color, float alpha) = nullptr;
    void (*setBlendMode)(int32_t src, int32_t tgt, int32_t srcAlpha, int32_t tgtAlpha) = nullptr;
    float (*noise1)(float x) = nullptr;
    float (*noise2)(float x, float y) = nullptr;
    bool (*culling)() = nullptr;
    void (*setCulling)(bool) = nullptr;
    oq_Framebuffer* (*createFramebuffer)(int32_t width, int32_t height) = nullptr;
    oq_Buffer* (*createBuffer)(bool dynamic, int32_t size) = nullptr;
    oq_Buffer* (*createIndexBuffer)(bool dynamic, int32_t size) = nullptr;
    void (*uniformInt)(int32_t shader, const ScriptString* name, int32_t) = nullptr;
    void (*uniformFloat)(int32_t shader, const ScriptString* name, float) = nullptr;
    void (*uniformVec2)(int32_t shader, const ScriptString* name, float, float) = nullptr;
    void (*uniformVec3)(int32_t shader, const ScriptString* name, float, float, float) = nullptr;
    void (*uniformVec4)(int32_t shader, const ScriptString* name, float, float, float, float) = nullptr;
    void (*uniformMat3)(int32_t shader, const ScriptString* name, const ScriptMat3*) = nullptr;
    void (*uniformMat4)(int32_t shader, const ScriptString* name, const ScriptMat4*) = nullptr;
    void (*uniformTextureFile)(int32_t shader, const ScriptString* name, const ScriptString* file) = nullptr;
    void (*uniformFramebuffer)(int32_t shader, const ScriptString* name, const oq_Framebuffer*) = nullptr;
    int32_t (*shaderAttrib)(int32_t shader, const ScriptString* name) = nullptr;
    void (*shaderUse)(int32_t shader) = nullptr;
    void (*setupOffsets)(int32_t attrib, int32_t count, int32_t stride, int32_t offset) = nullptr;
    void (*drawIndexed)(int32_t offset, int32_t count) = nullptr;
    int32_t (*fontShader)() = nullptr;
    void (*setFontShader)(int32_t shader) = nullptr;
    void* (*fontIndizes)() = nullptr; // an int[]
    void (*setFontIndizes)(const void* indices) = nullptr;
    // Picture
    void (*pictureDraw)(oq_Picture*, float alpha, int32_t color) = nullptr;
    void (*pictureDrawPlane)(oq_Picture*, const ScriptMat3*, float alpha, int32_t color) = nullptr;
    void (*pictureDrawSpace)(oq_Picture*, const ScriptMat4*, float alpha, int32_t color) = nullptr;
    void (*pictureSize)(oq_Picture*, ScriptPoint* result) = nullptr;
    void (*picturePosition)(oq_Picture*, ScriptPoint* result) = nullptr;
    void (*setPicturePosition)(oq_Picture*, const ScriptPoint*) = nullptr;
    float (*pictureScaleX)(oq_Picture*) = nullptr;
    void (*setPictureScaleX)(oq_Picture*, float) = nullptr;
    float (*pictureScaleY)(oq_Picture*) = nullptr;
    void (*setPictureScaleY)(oq_Picture*, float) = nullptr;
    // Scale reads the horizontal scale and sets both.
    void (*setPictureScale)(oq_Picture*, float) = nullptr;
    float (*pictureRotation)(oq_Picture*) = nullptr;
    void (*setPictureRotation)(oq_Picture*, float radians) = nullptr;
    void (*pictureRotationCenter)(oq_Picture*, ScriptPoint* result) = nullptr;
    void (*setPictureRotationCenter)(oq_Picture*, const ScriptPoint*) = nullptr;
    int32_t (*pictureShaderSet)(oq_Picture*) = nullptr;
    void (*setPictureShaderSet)(oq_Picture*, int32_t shader) = nullptr;
    // Network
    void (*downloadMemory)(const ScriptString* url, void* callback) = nullptr;
    void (*downloadFile)(const ScriptString* url, const ScriptString* file, void* callback) = nullptr;
    // Editor
    void (*editorMessage)(const ScriptString* title, const ScriptString* message) = nullptr;
    void (*editorRegisterActionPart)(const ScriptString* name, void* config) = nullptr;
    void (*editorTranslation)(int32_t language, const ScriptString* name, const ScriptString* text) = nullptr;
    // Curve: sampled at a share of its length
    void (*curveAt)(const void*, ScriptPoint* result, double t) = nullptr;
    double (*curveDirection)(const void*, double t) = nullptr;
    void (*curveDerivate)(const void*, ScriptVector2* result, double t) = nullptr;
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

class ClassDef;

// Before the first RegisterBuiltinLibrary; the first table installed is the one declared (the
// classes are declared once per process), a later call changes nothing and answers false, with a
// log line once the classes are declared.
bool InstallGameNatives(const GameNatives& natives);
// By the registration, as it declares the class of the name (a descriptor row, or "QelObj"): the
// members the installed table serves; true when the table has members for the class.
bool DeclareGameNatives(const char* className, ClassDef& cls);
// By the registration, as it declares the class of a project table: AttachBehaviour and
// RemoveBehaviour for the classes whose objects take behaviours.
void DeclareBehaviourNatives(const char* className, ClassDef& cls);
