// PresentationSchemas: the fields of fonts, sprites, cursors, outfits, loading screens,
// particle systems, animation frames, models, shaders and interface classes, with the
// defaults of new objects.
#include <initializer_list>

#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/wxPoint.h"

namespace {

// The rows in this file share one layout: field id, kind, then a table id, which every
// eDataLinkList row names and all other rows leave at -2. Where a step in
// ProjectUpgrades125To208.cpp first gives a field its value, the fifth number equals that step's
// threshold: FontTrueTypeFont, FontSize and FontBorderSize carry 171 and are set by Upgrade171,
// FontShadowColor carries 206 and is set by Upgrade206. If such a number changes on one side, the
// other has to be checked too.
constexpr FieldRow kFontsFields[] = {
    {XmlId::FontSprite, eDataSprite, -2, 0, 23, -1, -1, -1},
    {XmlId::FontLetters, eDataRectList, -2, 0, 1, -1, -1, -1},
    {XmlId::FontAlphabet, eDataString, -2, 0, 23, -1, -1, -1},
    {XmlId::FontLetterSpacing, eDataInt, -2, 0, 23, -1, -1, -1},
    {XmlId::VerticalLetterSpacing, eDataInt, -2, 0, 42, -1, -1, -1},
    {XmlId::FontSpaceWidth, eDataInt, -2, 0, 100, -1, -1, -1},
    {XmlId::FontAutoLineBreak, eDataBool, -2, 0, 100, -1, -1, -1},
    {XmlId::FontLineWidth, eDataInt, -2, 0, 100, -1, -1, -1},
    {XmlId::FontKerning, eDataString, -2, 0, 138, -1, -1, -1},
    {XmlId::FontTrueTypeFont, eDataBool, -2, 0, 171, -1, -1, -1},
    {XmlId::FontFont, eDataLink, -2, 0, 171, -1, -1, -1},
    {XmlId::FontTrueTypeFontPath, eDataPath, -2, 0, 171, -1, -1, -1},
    {XmlId::FontSize, eDataFloat, -2, 0, 171, -1, -1, -1},
    {XmlId::FontColor, eDataInt, -2, 0, 171, -1, -1, -1},
    {XmlId::FontBorder, eDataBool, -2, 0, 171, -1, -1, -1},
    {XmlId::FontBorderColor, eDataInt, -2, 0, 171, -1, -1, -1},
    {XmlId::FontBorderSize, eDataFloat, -2, 0, 171, -1, -1, -1},
    {XmlId::FontShadow, eDataBool, -2, 0, 171, -1, -1, -1},
    {XmlId::FontShadowOffset, eDataPoint, -2, 0, 171, -1, -1, -1},
    {XmlId::FontSubtypes, eDataLinkList, TableId::Fonts, 0, 204, -1, -1, -1},
    {XmlId::FontShadowColor, eDataInt, -2, 0, 206, -1, -1, -1},
};

// Upgrade171 follows ObjectSprite links to this field and deletes the linked sprite objects whose
// value here is empty.
constexpr FieldRow kSpritesFields[] = {
    {XmlId::SpriteSprite, eDataSprite, -2, 0, 18, -1, -1, -1},
};

// The two sprite lists carry 99 in the sixth place and the two animation links carry 99 in the
// fifth, so the numbers meet there. CreateCursor fills the links and leaves the lists alone.
constexpr FieldRow kCursorsFields[] = {
    {XmlId::CursorSpritesActive, eDataSpriteList, -2, 0, 18, 99, -1, -1},
    {XmlId::CursorSpritesInActive, eDataSpriteList, -2, 0, 18, 99, -1, -1},
    {XmlId::CursorActiveAnimation, eDataLink, -2, 0, 99, -1, -1, -1},
    {XmlId::CursorInactiveAnimation, eDataLink, -2, 0, 99, -1, -1, -1},
    {XmlId::CursorHotspot, eDataPoint, -2, 0, 18, 100, -1, -1},
};

// The kinds have to agree with the setters used on them: camera height and angle are integers
// while the three light coordinates are floats, and CreateOutfit calls SetInt and SetFloat
// accordingly. OutfitModelShadowTranslucency ends in 160 and OutfitModelShadowVisibility starts
// with it; Upgrade160 still reads the first to compute the second, so the translucency row cannot
// simply be removed.
constexpr FieldRow kOutfitsFields[] = {
    {XmlId::OutfitWalkAnimations, eDataLinkList, TableId::Animations, 0, 1, -1, -1, -1},
    {XmlId::OutfitTalkAnimations, eDataLinkList, TableId::Animations, 0, 1, -1, -1, -1},
    {XmlId::OutfitRandomAnimations, eDataLinkList, TableId::Animations, 0, 1, -1, -1, -1},
    {XmlId::OutfitCharacterAnimations, eDataLinkList, TableId::Animations, 0, 1, -1, -1, -1},
    {XmlId::OutfitStandingAnimations, eDataLinkList, TableId::Animations, 0, 38, -1, -1, -1},
    {XmlId::OutfitCharacterSpeed, eDataInt, -2, 2, 1, -1, -1, -1},
    {XmlId::OutfitModel, eDataPath, -2, 0, 140, -1, -1, -1},
    {XmlId::OutfitCameraDistance, eDataFloat, -2, 0, 140, 142, -1, -1},
    {XmlId::OutfitCameraHeight, eDataInt, -2, 2, 140, -1, 144, -1},
    {XmlId::OutfitCameraAngle, eDataInt, -2, 2, 140, -1, 144, -1},
    {XmlId::OutfitUseLight, eDataBool, -2, 2, 140, -1, 144, -1},
    {XmlId::OutfitLightPosX, eDataFloat, -2, 2, 140, -1, 144, -1},
    {XmlId::OutfitLightPosY, eDataFloat, -2, 2, 140, -1, 144, -1},
    {XmlId::OutfitLightPosZ, eDataFloat, -2, 2, 140, -1, 144, -1},
    {XmlId::OutfitLightColor, eDataInt, -2, 2, 140, -1, 144, -1},
    {XmlId::OutfitModelScaleFactor, eDataInt, -2, 2, 142, -1, 144, -1},
    {XmlId::OutfitModelShowShadow, eDataBool, -2, 2, 142, 160, 144, 160},
    {XmlId::OutfitModelShadowTranslucency, eDataInt, -2, 2, 142, 160, 144, 160},
    {XmlId::OutfitModelUseToonShading, eDataBool, -2, 2, 142, -1, 144, -1},
    {XmlId::OutfitModelToonNuances, eDataInt, -2, 2, 142, -1, 144, -1},
    {XmlId::OutfitModelShowOutline, eDataBool, -2, 2, 142, -1, 144, -1},
    {XmlId::OutfitModelOutlineColor, eDataInt, -2, 2, 142, -1, 144, -1},
    {XmlId::OutfitModelOutlineWidth, eDataInt, -2, 2, 142, -1, 144, -1},
    {XmlId::OutfitModelTextures, eDataPathList, -2, 0, 143, -1, -1, -1},
    {XmlId::OutfitAmbientLightColor, eDataInt, -2, 2, 144, -1, 144, -1},
    {XmlId::OutfitModelShadowVisibility, eDataInt, -2, 2, 160, -1, 160, -1},
    {XmlId::OutfitWalkCycleCurve, eDataFloatList, -2, 0, 161, 162, -1, -1},
    {XmlId::OutfitWalkCyclePoints, eDataIntList, -2, 0, 161, 162, -1, -1},
    {XmlId::OutfitRandomMinTime, eDataInt, -2, 0, 163, -1, -1, -1},
    {XmlId::OutfitRandomMaxTime, eDataInt, -2, 0, 163, -1, -1, -1},
    {XmlId::OutfitModelShadow, eDataInt, -2, 0, 160, -1, -1, -1},
    {XmlId::OutfitModelAmbientOcclusion, eDataInt, -2, 0, 160, -1, -1, -1},
    {XmlId::OutfitSlideWalkAnimation, eDataBool, -2, 0, 168, -1, -1, -1},
    {XmlId::OutfitModelFiles, eDataPathList, -2, 0, 180, -1, -1, -1},
    {XmlId::OutfitTurnAnimations, eDataLinkList, TableId::Animations, 0, 180, -1, -1, -1},
    {XmlId::OutfitModelTurnSpeed, eDataInt, -2, 0, 190, -1, -1, -1},
};

// kLoadingsSchema passes no create function, so nothing in this file sets starting values for
// these four fields.
constexpr FieldRow kLoadingsFields[] = {
    {XmlId::LoadingMusic, eDataPath, -2, 0, 1, -1, -1, -1},
    {XmlId::LoadingSprite, eDataSprite, -2, 0, 1, -1, -1, -1},
    {XmlId::LoadingStatusSprite, eDataSprite, -2, 0, 99, -1, -1, -1},
    {XmlId::LoadingStatusCover, eDataBool, -2, 0, 1, -1, -1, -1},
};

// Positions are declared twice, as floats (ParticleXPos, ParticleYPos, sixth number 152) and as
// integers (ParticlePosX, ParticlePosY, fifth number 152). Upgrade152 truncates the floats into
// the integers for files below 152, so both pairs have to stay declared. The emitter extents are
// paired in the same way around 157. Blend colours, their curves and their control points run in
// parallel under the suffixes 0 to 3.
constexpr FieldRow kParticlesFields[] = {
    {XmlId::ParticleTexture, eDataPath, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleMaterialMode, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleTilesX, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleTilesY, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleType, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleXPos, eDataFloat, -2, 0, 41, 152, -1, -1},
    {XmlId::ParticleYPos, eDataFloat, -2, 0, 41, 152, -1, -1},
    {XmlId::ParticleEmitterType, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleEmitterWidth, eDataFloat, -2, 0, 41, 157, -1, -1},
    {XmlId::ParticleEmitterHeight, eDataFloat, -2, 0, 41, 157, -1, -1},
    {XmlId::ParticleEmitterDepth, eDataFloat, -2, 0, 41, 157, -1, -1},
    {XmlId::ParticleMaxParticles, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticlePerTime, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticlePhiX, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticlePhiY, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleMinSize, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleMaxSize, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleMinVelocity, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleMaxVelocity, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleMinLife, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleMaxLife, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleMinColor, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleMaxColor, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleRotationX, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleRotationZ, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleActiveStages, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendColor0, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendColor1, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendColor2, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendColor3, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendColorCurve0, eDataFloatList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendColorCurve1, eDataFloatList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendColorCurve2, eDataFloatList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendColorCurve3, eDataFloatList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleColorControlPoints0, eDataIntList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleColorControlPoints1, eDataIntList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleColorControlPoints2, eDataIntList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleColorControlPoints3, eDataIntList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleForceType, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleForceStrength, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleForceRotationX, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleForceRotationZ, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleForceXPos, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleForceYPos, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleForceZPos, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleForceBlend, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendSizeCurve, eDataFloatList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleSizeControlPoints, eDataIntList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendMaxTile, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendTilesCurve, eDataFloatList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleBlendTilesControlPoints, eDataIntList, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticlePosX, eDataInt, -2, 0, 152, -1, -1, -1},
    {XmlId::ParticlePosY, eDataInt, -2, 0, 152, -1, -1, -1},
    {XmlId::ParticleEmitterSizeX, eDataInt, -2, 0, 157, -1, -1, -1},
    {XmlId::ParticleEmitterSizeY, eDataInt, -2, 0, 157, -1, -1, -1},
    {XmlId::ParticleEmitterSizeZ, eDataInt, -2, 0, 157, -1, -1, -1},
};

// Containers link to particles and, through ParticleContainerSubParticles, to containers of their
// own table, so code that walks these links has to expect nesting.
constexpr FieldRow kParticleContainersFields[] = {
    {XmlId::ParticleContainerParticles, eDataLinkList, TableId::Particles, 0, 1, -1, -1, -1},
    {XmlId::ParticleContainerCameraZPosition, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleContainerCameraZoom, eDataFloat, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleContainerLeadTime, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::ParticleContainerSettings, eDataString, -2, 0, 180, -1, -1, -1},
    {XmlId::ParticleContainerPreviewScene, eDataLink, -2, 0, 181, -1, -1, -1},
    {XmlId::ParticleContainerSubParticles, eDataLinkList, TableId::ParticleContainers, 0, 1, -1, -1, -1},
};

// AnimationFrameIndex is a position in the sprite list of the animation that links the frame:
// Upgrade135 deletes frames whose index is negative or not below the sprite count. With 4 sprites
// the usable values are 0 to 3.
constexpr FieldRow kAnimationFramesFields[] = {
    {XmlId::AnimationFrameIndex, eDataInt, -2, 0, 1, -1, -1, -1},
    {XmlId::AnimationFrameSound, eDataPath, -2, 0, 1, -1, -1, -1},
    {XmlId::AnimationFrameSoundVolume, eDataInt, -2, 0, 1, -1, -1, -1},
    {XmlId::AnimationFrameSoundBalance, eDataInt, -2, 0, 1, -1, -1, -1},
    {XmlId::AnimationFrameAction, eDataLink, -2, 0, 1, -1, -1, -1},
};

constexpr FieldRow kModelsFields[] = {
    {XmlId::ModelModel, eDataPath, -2, 0, 140, -1, -1, -1},
    {XmlId::ModelTextures, eDataPathList, -2, 0, 140, -1, -1, -1},
};

// ShaderCompiled gets no value from CreateShader, which writes just the two sources.
constexpr FieldRow kShadersFields[] = {
    {XmlId::ShaderFS, eDataString, -2, 0, 181, -1, -1, -1},
    {XmlId::ShaderVS, eDataString, -2, 0, 181, -1, -1, -1},
    {XmlId::ShaderCompiled, eDataString, -2, 0, 181, -1, -1, -1},
};

constexpr FieldRow kInterfaceClassesFields[] = {
    {XmlId::InterfaceClassName, eDataString, -2, 0, 114, -1, -1, -1},
};

// The line breaks inside the literals matter: adjacent literals are joined into one string, and a
// preprocessor directive such as #ifdef has to end with its own line. GLSL ES gives fragment
// shaders no default float precision, hence the precision lines. The output is texel times colour,
// so a colour of (1,1,1,1) leaves the texture unchanged and (1,1,1,0.5) halves its alpha.
constexpr const char16_t* kDefaultFragmentShader =
    u"#ifdef GL_ES\n"
    u"precision lowp float;\n"
    u"precision lowp int;\n"
    u"#endif\n"
    u"uniform vec4 color;\n"
    u"uniform sampler2D texel;\n"
    u"varying vec2 uvVarying;\n"
    u"void main ()\n"
    u"{\n"
    u"  gl_FragColor = (texture2D (texel, uvVarying) * color);\n"
    u"}\n";

// The uvVarying declaration has to match the fragment shader's in name and type, or the two will
// not link. Positions come in as two coordinates; z is filled with 0 and w with 1, because with w
// at 0 the translation part of mvp_mat would drop out.
constexpr const char16_t* kDefaultVertexShader =
    u"#ifdef GL_ES\n"
    u"precision lowp float;\n"
    u"precision lowp int;\n"
    u"#endif\n"
    u"uniform mat4 mvp_mat;\n"
    u"uniform sampler2D texel;\n"
    u"attribute vec2 position;\n"
    u"attribute vec2 uv;\n"
    u"varying vec2 uvVarying;\n"
    u"void main ()\n"
    u"{\n"
    u"  gl_Position = mvp_mat * vec4(position.x,position.y,0.0,1.0);\n"
    u"  uvVarying = uv;\n"
    u"}\n";

// TrueType off, size 12 and border size 2 are the same three values that Upgrade171 writes into
// the fonts of older files. FontSprite and FontLetters are not set here, so a new font has an
// alphabet and spacing but no glyph picture yet.
void CreateFont(TQuelvarineObject* font) {
    font->SetBool(XmlId::FontTrueTypeFont, false, kNotifyChange);
    font->SetFloat(XmlId::FontSize, 12.0f, kNotifyChange);
    font->SetInt(XmlId::FontColor, 0xFFFFFF, kNotifyChange);
    font->SetBool(XmlId::FontBorder, true, kNotifyChange);
    font->SetInt(XmlId::FontBorderColor, 0, kNotifyChange);
    font->SetFloat(XmlId::FontBorderSize, 2.0f, kNotifyChange);
    font->SetBool(XmlId::FontShadow, true, kNotifyChange);
    font->SetPoint(XmlId::FontShadowOffset, wxPoint(1, 1), kNotifyChange);
    // Lower case, upper case, then digits, 62 characters in all. The space is not among them; its
    // width has a field of its own, FontSpaceWidth.
    font->SetString(XmlId::FontAlphabet,
                    wxString(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
                    kNotifyChange);
    font->SetInt(XmlId::FontLetterSpacing, -4, kNotifyChange);
    font->SetInt(XmlId::VerticalLetterSpacing, 3, kNotifyChange);
    font->SetInt(XmlId::FontSpaceWidth, 10, kNotifyChange);
    font->SetBool(XmlId::FontAutoLineBreak, false, kNotifyChange);
    font->SetInt(XmlId::FontLineWidth, 100, kNotifyChange);
    // The literal has its top bit set and does not fit a signed 32-bit integer, so it is written
    // as unsigned and cast; the stored value is -16777216 with the same bits.
    font->SetInt(XmlId::FontShadowColor, static_cast<int32_t>(0xFF000000u), kNotifyChange);
}

// The references that CreateOwnedObject returns are dropped because nothing more is set on either
// animation. Each call gets its own link field, since both are of kind eDataLink and not lists.
void CreateCursor(TQuelvarineObject* cursor) {
    CreateOwnedObject(cursor, TableId::Animations, XmlId::CursorActiveAnimation);
    CreateOwnedObject(cursor, TableId::Animations, XmlId::CursorInactiveAnimation);
}

// Four directed animations, named for the way the character faces.
void CreateDirectedAnimations(TQuelvarineObject* outfit, int32_t fieldId) {
    // The angle has to be a multiple of 90, as the order is computed by integer division: 45 would
    // give 0 and tie with "right".
    struct Direction {
        int32_t angle;
        const char* name;
    };
    // Naming Direction on each element lets the loop deduce an initializer_list; bare inner braces
    // would have no type to deduce. The objects are created front, back, left, right, but the
    // order set at the end of each pass goes by angle: right 0, back 1, left 2, front 3.
    for (const Direction& direction :
         {Direction{270, "front"}, Direction{90, "back"}, Direction{180, "left"}, Direction{0, "right"}}) {
        // Each pass adds another object to the same field, so fieldId has to name a link list, as
        // both callers do.
        const TQelObjRef animation = CreateOwnedObject(outfit, TableId::Animations, fieldId);
        animation.SetInt(XmlId::AnimationDirection, direction.angle, kNotifyChange);
        animation.SetName(TUtf8String(direction.name));
        // Ordered by direction, as every load orders them: lists show them so from the start.
        animation->SetOrder(direction.angle / 90);
    }
}

// Just the walk and standing lists get animations, four each, so a new outfit starts with eight;
// the talk, random, character and turn lists stay empty. Some values repeat what the upgrade steps
// give older outfits (random times 10000 and 30000, turn speed 100, sliding walk on), others
// differ, such as an outline width of 5 here and 20 in Upgrade142. The two places are independent,
// so a default changed here does not reach old files.
void CreateOutfit(TQuelvarineObject* outfit) {
    outfit->SetInt(XmlId::OutfitCharacterSpeed, 350, kNotifyChange);
    outfit->SetBool(XmlId::OutfitSlideWalkAnimation, true, kNotifyChange);
    CreateDirectedAnimations(outfit, XmlId::OutfitWalkAnimations);
    CreateDirectedAnimations(outfit, XmlId::OutfitStandingAnimations);
    outfit->SetInt(XmlId::OutfitCameraHeight, 0, kNotifyChange);
    outfit->SetInt(XmlId::OutfitCameraAngle, 0, kNotifyChange);
    outfit->SetFloat(XmlId::OutfitLightPosX, 1.0f, kNotifyChange);
    outfit->SetFloat(XmlId::OutfitLightPosY, 1.0f, kNotifyChange);
    outfit->SetFloat(XmlId::OutfitLightPosZ, 1.0f, kNotifyChange);
    outfit->SetInt(XmlId::OutfitLightColor, 0x8E9999, kNotifyChange);
    outfit->SetInt(XmlId::OutfitModelScaleFactor, 100, kNotifyChange);
    // Visibility counts the opposite way to OutfitModelShadowTranslucency: Upgrade160 computes it
    // as 100 minus the translucency, so 50 is the middle of the range.
    outfit->SetInt(XmlId::OutfitModelShadowVisibility, 50, kNotifyChange);
    outfit->SetInt(XmlId::OutfitModelShadow, 2, kNotifyChange);
    outfit->SetBool(XmlId::OutfitModelUseToonShading, false, kNotifyChange);
    outfit->SetInt(XmlId::OutfitModelToonNuances, 3, kNotifyChange);
    outfit->SetBool(XmlId::OutfitModelShowOutline, false, kNotifyChange);
    outfit->SetInt(XmlId::OutfitModelOutlineColor, 0, kNotifyChange);
    outfit->SetInt(XmlId::OutfitModelOutlineWidth, 5, kNotifyChange);
    outfit->SetInt(XmlId::OutfitAmbientLightColor, 0x667F7F, kNotifyChange);
    outfit->SetInt(XmlId::OutfitModelAmbientOcclusion, 50, kNotifyChange);
    outfit->SetInt(XmlId::OutfitRandomMinTime, 10000, kNotifyChange);
    outfit->SetInt(XmlId::OutfitRandomMaxTime, 30000, kNotifyChange);
    outfit->SetInt(XmlId::OutfitModelTurnSpeed, 100, kNotifyChange);
}

void CreateParticleContainer(TQuelvarineObject* container) {
    container->SetInt(XmlId::ParticleContainerLeadTime, 0, kNotifyChange);
    container->SetFloat(XmlId::ParticleContainerCameraZPosition, -3.0f, kNotifyChange);
    // Both operands are float literals, which gives about 0.6667; the integer division 2 / 3 would
    // store 0.
    container->SetFloat(XmlId::ParticleContainerCameraZoom, 2.0f / 3.0f, kNotifyChange);
}

void CreateAnimationFrame(TQuelvarineObject* frame) {
    frame->SetInt(XmlId::AnimationFrameSoundVolume, 100, kNotifyChange);
    frame->SetInt(XmlId::AnimationFrameSoundBalance, 0, kNotifyChange);
}

// Both sources go in with kQuietChange, where the other create functions here pass kNotifyChange.
// The defaults belong together, since the fragment source reads the uvVarying that the vertex
// source writes; replacing one means checking the other.
void CreateShader(TQuelvarineObject* shader) {
    shader->SetString(XmlId::ShaderFS, wxString(kDefaultFragmentShader), kQuietChange);
    shader->SetString(XmlId::ShaderVS, wxString(kDefaultVertexShader), kQuietChange);
}

} // namespace

// Each schema pairs a field table with a create function where new objects get starting values:
// six have one, while sprites, loadings, particles, models and interface classes do without. A
// const at namespace scope is private to its file unless it was declared extern before, so a new
// schema that other files use also needs such a declaration in a header included here. The field
// tables are compile-time constants and therefore ready whenever these initialisers run.
const GroupSchema kFontsSchema = MakeSchema(kFontsFields, CreateFont);
const GroupSchema kSpritesSchema = MakeSchema(kSpritesFields);
const GroupSchema kCursorsSchema = MakeSchema(kCursorsFields, CreateCursor);
const GroupSchema kOutfitsSchema = MakeSchema(kOutfitsFields, CreateOutfit);
const GroupSchema kLoadingsSchema = MakeSchema(kLoadingsFields);
const GroupSchema kParticlesSchema = MakeSchema(kParticlesFields);
const GroupSchema kParticleContainersSchema = MakeSchema(kParticleContainersFields, CreateParticleContainer);
const GroupSchema kAnimationFramesSchema = MakeSchema(kAnimationFramesFields, CreateAnimationFrame);
const GroupSchema kModelsSchema = MakeSchema(kModelsFields);
const GroupSchema kShadersSchema = MakeSchema(kShadersFields, CreateShader);
const GroupSchema kInterfaceClassesSchema = MakeSchema(kInterfaceClassesFields);
