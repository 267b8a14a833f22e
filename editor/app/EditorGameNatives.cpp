#include "editor/app/EditorGameNatives.h"

#include "editor/online/EditorPluginNatives.h"
#include "files/TSprite.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/SpriteMembers.h"

namespace {

// No game runs in the editor: these do nothing and read as empty values.
void Nothing() {}
// The stubs down to the template are shared by signature: one function serves each native with the
// same parameters and result, whatever its purpose.
void NothingOf(const void*) {}
void NothingOfFlag(const void*, bool) {}
void NothingOfInt(const void*, int32_t) {}
// For natives whose result is an id or an index, where 0 could be read as a real entry; -1 says
// there is none.
int32_t MinusOne(const void*) {
    return -1;
}
int32_t Zero(const void*) {
    return 0;
}
void* NoObject(const void*) {
    return nullptr;
}
// Serves both attaching and removing, so a script may pair the two calls without any effect.
void Behaviour(const void*, void*) {}
void ToFloat(const void*, int32_t, float, float, int32_t) {}
void ToInt(const void*, int32_t, int32_t, float, int32_t) {}
void ToPoint(const void*, int32_t, const ScriptPoint*, float, int32_t) {}
b2Body* NoBody(const void*) {
    return nullptr;
}
void StartMovie(const void*, const PathValue*, bool, float, const ScriptPoint*, bool) {}
// Opening yields null, so the other movie stubs must accept a null movie; none of them looks at
// its argument.
oq_Movie* OpenMovie(const ScriptString*) {
    return nullptr;
}
bool MovieFalse(const oq_Movie*) {
    return false;
}
bool MovieDrawAt(const oq_Movie*, float, float, float, float) {
    return false;
}
void MovieNothing(const oq_Movie*) {}
float MovieZero(const oq_Movie*) {
    return 0.0f;
}
void MovieSeek(const oq_Movie*, float) {}
void MovieSetFlag(const oq_Movie*, bool) {}
// Colours, points and rectangles come back through the result pointer. They must be written even
// here, or the caller would read whatever its memory held before.
void MovieColor(const oq_Movie*, ScriptColor* result) {
    *result = {0, 0, 0, 0};
}
void MovieSetColor(const oq_Movie*, const ScriptColor*) {}
void* MovieCallback(const oq_Movie*) {
    return nullptr;
}
void MovieSetCallback(const oq_Movie*, void*) {}
void PointOf(const void*, ScriptPoint* result) {
    *result = {0, 0};
}
void RectOf(const void*, ScriptRect* result) {
    *result = {0, 0, 0, 0};
}
// The result is an untyped slot, so an empty sprite goes in through StoreSprite instead of a plain
// assignment.
void SpriteOf(const void*, void* result) {
    StoreSprite(result, TSprite());
}
// Point and Rect are the forms for natives that take no object, such as the cursor position and
// the display resolution.
void Point(ScriptPoint* result) {
    *result = {0, 0};
}
void SetPoint(const ScriptPoint*) {}
void Rect(ScriptRect* result) {
    *result = {0, 0, 0, 0};
}
void RegisterHook(int32_t, void*) {}
// The callback is dropped without being called, so a script that waits for a tween to finish gets
// no signal. The download stubs treat theirs the same way.
void Tween(float, float, float, int32_t, void*) {}
void AddDrawFunc(void*, int32_t) {}
void RemoveDrawFunc(void*) {}
void Download(const ScriptString*, void*) {}
void DownloadFile(const ScriptString*, const ScriptString*, void*) {}
void* NoFont() {
    return nullptr;
}
void FontDimension(const void*, ScriptPoint* result, const ScriptString*) {
    *result = {0, 0};
}
void FontDraw(const void*, const ScriptString*, const ScriptPoint*, float) {}
void PicturePoint(oq_Picture*, ScriptPoint* result) {
    *result = {0, 0};
}
void CurvePointAt(const void*, ScriptPoint* result, double) {
    *result = {0, 0};
}
void CurveDerivativeAt(const void*, ScriptVector2* result, double) {
    *result = {0, 0};
}

// For the natives without a result written through a pointer: nothing done; 0, false or null.
template <class R, class... A> R Empty(A...) {
    // R() is zero for numbers, false for bool and null for pointers, and the same line also
    // compiles when R is void.
    return R();
}
// Deduces the signature from the table's field, so a changed native needs no new stub. A field of
// type float (*)(int) makes R float and A int, and receives Empty<float, int>, which returns 0.
// The field is taken by reference because it is assigned here.
template <class R, class... A> void SetEmpty(R (*&native)(A...)) {
    native = &Empty<R, A...>;
}

} // namespace

void InstallEditorGameNatives() {
    GameNatives n;
    n.toFloat = &ToFloat;
    n.toInt = &ToInt;
    n.toPoint = &ToPoint;
    // The stub must match the field's type exactly; a native whose signature changes stops
    // compiling here instead of being called wrongly.
    n.entityOf = &MinusOne;
    n.attachBehaviour = &Behaviour;
    n.removeBehaviour = &Behaviour;
    n.objectBody = &NoBody;
    n.objectMovie = &NoObject;
    n.objectStartMovie = &StartMovie;
    n.movieOpen = &OpenMovie;
    n.movieDraw = &MovieFalse;
    n.movieDrawAt = &MovieDrawAt;
    n.moviePause = &MovieNothing;
    n.movieResume = &MovieNothing;
    n.movieFinish = &MovieNothing;
    n.movieTime = &MovieZero;
    n.movieSeek = &MovieSeek;
    n.movieDuration = &MovieZero;
    n.movieLoop = &MovieFalse;
    n.movieSetLoop = &MovieSetFlag;
    n.movieBlend = &MovieFalse;
    n.movieSetBlend = &MovieSetFlag;
    n.movieColor = &MovieColor;
    n.movieSetColor = &MovieSetColor;
    n.movieCallback = &MovieCallback;
    n.movieSetCallback = &MovieSetCallback;
    n.animationStart = &NothingOf;
    n.animationStartReversed = &NothingOfFlag;
    n.animationStop = &NothingOf;
    n.activeAnimationSize = &PointOf;
    n.activeAnimationInnerSize = &RectOf;
    n.activeAnimationSprite = &SpriteOf;
    n.characterTextPosition = &PointOf;
    n.characterCurrentAnimation = &NoObject;
    n.sceneActiveObjects = &NoObject;
    n.cursorPos = &Point;
    n.setCursorPos = &SetPoint;
    n.displayResolution = &Rect;
    n.registerActionPartHook = &RegisterHook;
    n.tween = &Tween;
    n.executeObject = &Nothing;
    n.addDrawFunc = &AddDrawFunc;
    n.removeDrawFunc = &RemoveDrawFunc;
    n.removeCurrentDrawFunc = &Nothing;
    // Use SetEmpty only for natives that return their result directly. One with a result pointer
    // would compile too, but leave the caller's value unwritten.
    SetEmpty(n.loadPicture);
    SetEmpty(n.drawLine);
    SetEmpty(n.setBlendMode);
    SetEmpty(n.noise1);
    SetEmpty(n.noise2);
    SetEmpty(n.culling);
    SetEmpty(n.setCulling);
    SetEmpty(n.createFramebuffer);
    SetEmpty(n.createBuffer);
    SetEmpty(n.createIndexBuffer);
    SetEmpty(n.uniformInt);
    SetEmpty(n.uniformFloat);
    SetEmpty(n.uniformVec2);
    SetEmpty(n.uniformVec3);
    SetEmpty(n.uniformVec4);
    SetEmpty(n.uniformMat3);
    SetEmpty(n.uniformMat4);
    SetEmpty(n.uniformTextureFile);
    SetEmpty(n.uniformFramebuffer);
    SetEmpty(n.shaderAttrib);
    SetEmpty(n.shaderUse);
    SetEmpty(n.setupOffsets);
    SetEmpty(n.drawIndexed);
    SetEmpty(n.fontShader);
    SetEmpty(n.setFontShader);
    SetEmpty(n.fontIndizes);
    SetEmpty(n.setFontIndizes);
    SetEmpty(n.pictureDraw);
    SetEmpty(n.pictureDrawPlane);
    SetEmpty(n.pictureDrawSpace);
    // Assigned by name between the SetEmpty calls because size, position and rotation centre are
    // written through a pointer.
    n.pictureSize = &PicturePoint;
    n.picturePosition = &PicturePoint;
    SetEmpty(n.setPicturePosition);
    SetEmpty(n.pictureScaleX);
    SetEmpty(n.setPictureScaleX);
    SetEmpty(n.pictureScaleY);
    SetEmpty(n.setPictureScaleY);
    SetEmpty(n.setPictureScale);
    SetEmpty(n.pictureRotation);
    SetEmpty(n.setPictureRotation);
    n.pictureRotationCenter = &PicturePoint;
    SetEmpty(n.setPictureRotationCenter);
    SetEmpty(n.pictureShaderSet);
    SetEmpty(n.setPictureShaderSet);
    n.downloadMemory = &Download;
    n.downloadFile = &DownloadFile;
    n.curveAt = &CurvePointAt;
    SetEmpty(n.curveDirection);
    n.curveDerivate = &CurveDerivativeAt;
    n.dialogSelectOption = &NothingOf;
    // No option is current: -1, whereas the option count and scroll position read 0.
    n.dialogCurrentOption = &MinusOne;
    n.dialogSetCurrentOption = &NothingOfInt;
    n.dialogScrollPosition = &Zero;
    n.dialogSetScrollPosition = &NothingOfInt;
    n.dialogOptionCount = &Zero;
    n.currentFont = &NoFont;
    n.fontDimension = &FontDimension;
    n.fontDraw = &FontDraw;
    n.fontLineHeight = &Zero;
    // Runs after the stubs are in place, so an entry it sets is not overwritten by them, and
    // before the install, so that the table handed over includes it.
    FillEditorPluginNatives(n);
    InstallGameNatives(n);
}
