// GameObjectSchema: the fields of the game object, the defaults of a new game and the
// run-time state cleared after a project file is read.
#include <initializer_list>
#include <utility>

#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/ProjectRandom.h"
#include "platform/wxPoint.h"

namespace {

// Declares which fields the game object has and in which file versions, and supplies the two hooks
// that fill them. The rows are plain data, which DeclareFields turns into descriptors in this
// order when the group is laid out. CreateGame gives a new game its values and first owned
// objects, while ResetGame puts run-time fields back to a fixed start. Both hooks write through
// typed setters, so the type in a field's row decides which helper it needs. As an example of a
// range, GameModelLinks has 141 and 144, so project versions 141, 142 and 143 carry it.
constexpr FieldRow kGameObjectFields[] = {
    {XmlId::GameId, eDataString, -2, 0, 35, -1, -1, -1},
    {XmlId::GameSaveGameName, eDataString, -2, 1, -1, -1, -1, -1},
    {XmlId::GameSceneLinks, eDataLinkList, TableId::Scenes, 0, 1, -1, -1, -1},
    {XmlId::GameCharacterLinks, eDataLinkList, TableId::Characters, 0, 1, -1, -1, -1},
    {XmlId::GameInterfaces, eDataLinkList, TableId::Interfaces, 0, 99, -1, -1, -1},
    {XmlId::GameFontLinks, eDataLinkList, TableId::Fonts, 0, 1, -1, -1, -1},
    {XmlId::GameLanguages, eDataLinkList, TableId::Languages, 0, 23, -1, -1, -1},
    {XmlId::GameFirstScene, eDataLink, -2, 0, 1, -1, -1, -1},
    {XmlId::GameItems, eDataLinkList, TableId::Objects, 0, 26, -1, -1, -1},
    {XmlId::GameLoading, eDataLink, -2, 0, 26, -1, -1, -1},
    {XmlId::GameDescription, eDataString, -2, 0, 1, -1, -1, -1},
    {XmlId::GameAbout, eDataString, -2, 0, 1, -1, -1, -1},
    {XmlId::GameWindowResolution, eDataPoint, -2, 0, 1, -1, -1, -1},
    {XmlId::GameCursors, eDataLinkList, TableId::Cursors, 0, 8, -1, -1, -1},
    {XmlId::GameIntro, eDataPath, -2, 0, 15, -1, -1, -1},
    {XmlId::GameCommandBehaviour, eDataInt, -2, 2, 21, -1, 100, -1},
    {XmlId::GameFadeDelay, eDataInt, -2, 2, 17, -1, 47, -1},
    {XmlId::GameScrollSpeed, eDataInt, -2, 2, 22, -1, 100, -1},
    {XmlId::GameFullScreenIntro, eDataBool, -2, 0, 22, -1, -1, -1},
    {XmlId::GameFirstCharacter, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::GameRightMouseClick, eDataInt, -2, 2, 23, 171, 100, 171},
    {XmlId::GameDraggableItems, eDataBool, -2, 2, 23, -1, 100, -1},
    {XmlId::GameStandardLanguage, eDataLink, -2, 2, 23, -1, 100, -1},
    {XmlId::GameActions, eDataLinkList, TableId::Actions, 0, 23, -1, -1, -1},
    {XmlId::GameStartAction, eDataLink, -2, 0, 34, -1, -1, -1},
    {XmlId::GameRightClickAction, eDataLink, -2, 0, 24, -1, -1, -1},
    {XmlId::GameReserved, eDataString, -2, 0, 35, -1, -1, -1},
    {XmlId::GameHoldTime, eDataInt, -2, 2, 37, -1, 100, -1},
    {XmlId::GameLeftMouseDblClick, eDataInt, -2, 2, 37, 171, 100, 171},
    {XmlId::GameLeftDblClickAction, eDataLink, -2, 0, 37, -1, -1, -1},
    {XmlId::GameLeftMouseHold, eDataInt, -2, 2, 37, 171, 100, 171},
    {XmlId::GameLeftHoldAction, eDataLink, -2, 0, 37, -1, -1, -1},
    {XmlId::GameLeftMouseHolding, eDataInt, -2, 2, 39, 171, 100, 171},
    {XmlId::GameLeftHoldingAction, eDataLink, -2, 0, 39, -1, -1, -1},
    {XmlId::GameParticleContainerLinks, eDataLinkList, TableId::ParticleContainers, 0, 41, -1, -1, -1},
    {XmlId::GameFadeEffect, eDataInt, -2, 2, 44, -1, 47, -1},
    {XmlId::GameMinificationFilter, eDataInt, -2, 0, 45, -1, -1, -1},
    {XmlId::GameMagnificationFilter, eDataInt, -2, 0, 45, -1, -1, -1},
    {XmlId::GameCurrentCharacter, eDataLink, -2, 1, -1, -1, -1, -1},
    {XmlId::GameCurrentScene, eDataLink, -2, 1, -1, -1, -1, -1},
    {XmlId::GameScrollPosition, eDataPoint, -2, 1, -1, -1, -1, -1},
    {XmlId::GameScrollToPoint, eDataPoint, -2, 1, -1, -1, -1, -1},
    {XmlId::GameScrollTo, eDataBool, -2, 1, -1, -1, -1, -1},
    {XmlId::GameScrollDirectionHorizontal, eDataInt, -2, 1, -1, -1, -1, -1},
    {XmlId::GameScrollDirectionVertical, eDataInt, -2, 1, -1, -1, -1, -1},
    {XmlId::GameWaitForDialogSelection, eDataBool, -2, 1, -1, -1, -1, 99},
    {XmlId::GameDialog, eDataLink, -2, 1, -1, -1, -1, -1},
    {XmlId::GameCurrentText, eDataLink, -2, 1, -1, -1, -1, -1},
    {XmlId::GameBackgroundTexts, eDataLinkList, -2, 1, -1, -1, 1, 99},
    {XmlId::GameAutoHideInterfacesInMenu, eDataBool, -2, 2, 100, -1, 100, -1},
    {XmlId::GameHideInterfaces, eDataBool, -2, 1, -1, -1, -1, -1},
    {XmlId::GameHideCursor, eDataBool, -2, 1, -1, -1, -1, -1},
    {XmlId::GameDialogAction, eDataLink, -2, 1, -1, -1, -1, -1},
    {XmlId::GameCurrentDialogAction, eDataLink, -2, 1, -1, -1, 99, -1},
    {XmlId::GameDestinationCommand, eDataLink, -2, 1, -1, -1, -1, -1},
    {XmlId::GameDestinationItem, eDataLink, -2, 1, -1, -1, -1, -1},
    {XmlId::GameDestinationItemPicked, eDataBool, -2, 1, -1, -1, -1, -1},
    {XmlId::GameDestinationEvent, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::GameSavedObject, eDataLink, -2, 1, -1, -1, -1, -1},
    {XmlId::GameSceneBrightness, eDataInt, -2, 1, -1, -1, 47, 99},
    {XmlId::GameObjectSaved, eDataBool, -2, 1, -1, -1, -1, 47},
    {XmlId::GameScrollCenterCharacter, eDataBool, -2, 1, -1, -1, 50, -1},
    {XmlId::GameScrollCharacter, eDataLink, -2, 1, -1, -1, 100, -1},
    {XmlId::GameLeftMouseClick, eDataInt, -2, 0, 51, 171, -1, -1},
    {XmlId::GameLeftClickAction, eDataLink, -2, 0, 51, -1, -1, -1},
    {XmlId::GameAlwaysAllowSkipText, eDataBool, -2, 2, 52, -1, 100, -1},
    {XmlId::GameExecuteActionsDuringDialog, eDataBool, -2, 2, 55, -1, 100, -1},
    {XmlId::GameHiddenDialog, eDataLink, -2, 1, -1, -1, 56, -1},
    {XmlId::GameAlignCharacterOnImExecution, eDataBool, -2, 0, 58, -1, -1, -1},
    {XmlId::GameTextOutput, eDataInt, -2, 1, -1, -1, 59, -1},
    {XmlId::GameComposedFile, eDataPath, -2, 2, 99, -1, 169, -1},
    {XmlId::GameSceneComposedFiles, eDataInt, -2, 0, 99, -1, -1, -1},
    {XmlId::GameSceneComposedFile, eDataPath, -2, 0, 99, -1, -1, -1},
    {XmlId::GameCharacterComposedFiles, eDataInt, -2, 0, 100, -1, -1, -1},
    {XmlId::GameCharacterComposedFile, eDataPath, -2, 0, 100, -1, -1, -1},
    {XmlId::GameMovieComposedFiles, eDataInt, -2, 0, 100, -1, -1, -1},
    {XmlId::GameMovieComposedFile, eDataPath, -2, 0, 100, -1, -1, -1},
    {XmlId::GameVersion, eDataString, -2, 0, 100, -1, -1, -1},
    {XmlId::GameActiveCommand, eDataLink, -2, 1, -1, -1, 100, -1},
    {XmlId::GameDrawActionText, eDataInt, -2, 2, 99, -1, 116, -1},
    {XmlId::GameActionTextFont, eDataLink, -2, 2, 99, -1, 139, -1},
    {XmlId::GameActionTextRect, eDataRect, -2, 0, 99, -1, -1, -1},
    {XmlId::GameQuake, eDataBool, -2, 0, 99, -1, -1, -1},
    {XmlId::GameQuakeForce, eDataInt, -2, 1, -1, -1, 99, -1},
    {XmlId::GameQuakeSpeed, eDataInt, -2, 1, -1, -1, 99, -1},
    {XmlId::GameSpeakerTextAlignment, eDataInt, -2, 2, 99, -1, 99, -1},
    {XmlId::GameTextAlignment, eDataInt, -2, 2, 99, -1, 99, -1},
    {XmlId::GameCutsceneAction, eDataLink, -2, 1, -1, -1, 99, -1},
    {XmlId::GameKeepCharacterSpritesDuringMenus, eDataBool, -2, 0, 99, -1, -1, -1},
    {XmlId::GameDisableInteractionDuringAnim, eDataInt, -2, 0, 99, -1, -1, -1},
    {XmlId::GameTextSpeed, eDataInt, -2, 1, -1, -1, 99, -1},
    {XmlId::GameScriptLinks, eDataLinkList, TableId::Scripts, 0, 100, -1, -1, -1},
    {XmlId::GameInterfaceClasses, eDataLinkList, TableId::InterfaceClasses, 0, 114, -1, -1, -1},
    {XmlId::GameHorizontalScrollDistance, eDataInt, -2, 1, -1, -1, 119, -1},
    {XmlId::GameVerticalScrollDistance, eDataInt, -2, 1, -1, -1, 119, -1},
    {XmlId::GamePictureCacheSize, eDataInt, -2, 0, 118, -1, -1, -1},
    {XmlId::GameInterfaceComposedFiles, eDataInt, -2, 0, 119, -1, -1, -1},
    {XmlId::GameInterfaceComposedFile, eDataPath, -2, 0, 119, -1, -1, -1},
    {XmlId::GameGameComposedFiles, eDataInt, -2, 0, 121, -1, -1, -1},
    {XmlId::GameGameComposedFile, eDataPath, -2, 0, 121, -1, -1, -1},
    {XmlId::GameObjectFont, eDataLink, -2, 0, 125, -1, -1, -1},
    {XmlId::GameUsedItem, eDataLink, -2, 1, -1, -1, 126, -1},
    {XmlId::GameCurrentObject, eDataLink, -2, 1, -1, -1, 126, -1},
    {XmlId::GameCursorHorizontalScrollDistance, eDataInt, -2, 1, -1, -1, 132, -1},
    {XmlId::GameCursorVerticalScrollDistance, eDataInt, -2, 1, -1, -1, 132, -1},
    {XmlId::GameVideosEncrypted, eDataBool, -2, 0, 134, -1, -1, -1},
    {XmlId::GameCompanyName, eDataString, -2, 0, 136, -1, -1, -1},
    {XmlId::GameGameName, eDataString, -2, 0, 136, -1, -1, -1},
    {XmlId::GameObjectTextOutput, eDataInt, -2, 1, -1, -1, 59, -1},
    {XmlId::GameModelLinks, eDataLinkList, TableId::Models, 0, 141, 144, -1, -1},
    {XmlId::GameUsedItemPicked, eDataBool, -2, 1, -1, -1, 146, -1},
    {XmlId::GamePreloadPicThreads, eDataInt, -2, 0, 147, -1, -1, -1},
    {XmlId::GamePreloadedPicBufferSize, eDataInt, -2, 0, 147, -1, -1, -1},
    {XmlId::GamePicBufferSize, eDataInt, -2, 0, 147, -1, -1, -1},
    {XmlId::GameVideoSubtitleFont, eDataLink, -2, 2, 151, -1, 150, 151},
    {XmlId::GameVideoSubtitlePosition, eDataPoint, -2, 2, 151, -1, 150, 151},
    {XmlId::GameVideoSubtitleLanguage, eDataString, -2, 2, 151, -1, 150, 151},
    {XmlId::GameVideoAudioLanguage, eDataString, -2, 2, 151, -1, 150, 151},
    {XmlId::GamePreallocatedTextures3Bpt, eDataInt, -2, 0, 151, 154, -1, -1},
    {XmlId::GamePreallocatedTextures4Bpt, eDataInt, -2, 0, 151, 154, -1, -1},
    {XmlId::GamePreallocatedTextures, eDataInt, -2, 0, 154, -1, -1, -1},
    {XmlId::GameNearestNeighborInterpolation, eDataBool, -2, 0, 156, -1, -1, -1},
    {XmlId::GameSpeechLanguage, eDataLink, -2, 1, -1, -1, 162, -1},
    {XmlId::SpeakerSoundPanFactor, eDataInt, -2, 2, 173, -1, 164, -1},
    {XmlId::GameRegisteredEventHandlers, eDataString, -2, 1, -1, -1, 166, -1},
    {XmlId::GameShowBlackScreenAfterVideo, eDataBool, -2, 2, 169, -1, 169, -1},
    {XmlId::GameSavegameScreenshot, eDataPath, -2, 0, 170, -1, -1, -1},
    {XmlId::GameMiddleClickAction, eDataLink, -2, 0, 171, -1, -1, -1},
    {XmlId::GameMouseWheelUpAction, eDataLink, -2, 0, 171, -1, -1, -1},
    {XmlId::GameMouseWheelDownAction, eDataLink, -2, 0, 171, -1, -1, -1},
    {XmlId::GameLeftHoldBehaviour, eDataInt, -2, 0, 173, -1, -1, -1},
    {XmlId::GameMiddleClickBehaviour, eDataInt, -2, 0, 173, -1, -1, -1},
    {XmlId::GameRightClickBehaviour, eDataInt, -2, 0, 173, -1, -1, -1},
    {XmlId::GameShaderExclude, eDataInt, -2, 1, -1, -1, 173, -1},
    {XmlId::GameVideoPauseScreen, eDataPath, -2, 0, 175, -1, -1, -1},
    {XmlId::GameExecuteCalledActionImmediately, eDataBool, -2, 0, 177, -1, -1, -1},
    {XmlId::GameContainers, eDataStringList, -2, 0, 180, -1, -1, -1},
    {XmlId::GameBuildRules, eDataStringList, -2, 0, 180, -1, -1, -1},
    {XmlId::GameIconFile, eDataPath, -2, 0, 181, -1, -1, -1},
    {XmlId::GameBuildOptions, eDataString, -2, 0, 181, -1, -1, -1},
    {XmlId::GameShaderLinks, eDataLinkList, TableId::Shaders, 0, 181, -1, -1, -1},
    {XmlId::GameSmoothScrolling, eDataBool, -2, 0, 183, -1, -1, -1},
    {XmlId::GameAudioMixLinks, eDataLinkList, TableId::AudioBusses, 0, 184, -1, -1, -1},
    {XmlId::GameAudioContainerLinks, eDataLinkList, TableId::AudioBusses, 0, 184, -1, -1, -1},
    {XmlId::GameOverlayVisibility, eDataInt, -2, 1, -1, -1, 186, -1},
    {XmlId::GameOverlayColor, eDataInt, -2, 1, -1, -1, 186, -1},
    {XmlId::GameSaveNameOffsetY, eDataInt, -2, 0, 186, -1, -1, -1},
    {XmlId::GameDefaultSpeechBus, eDataLink, -2, 2, 188, -1, 188, -1},
    {XmlId::GameDefaultSoundBus, eDataLink, -2, 2, 188, -1, 188, -1},
    {XmlId::GameWalksoundBus, eDataLink, -2, 2, 188, -1, 188, -1},
    {XmlId::GameDefaultMusicBus, eDataLink, -2, 2, 188, -1, 188, -1},
    {XmlId::GameCursor, eDataLink, -2, 2, 188, -1, 188, -1},
    {XmlId::GameCustomActionParts, eDataStringList, -2, 0, 188, -1, -1, -1},
    {XmlId::GamePlugins, eDataLinkList, TableId::Plugins, 0, 189, -1, -1, -1},
    {XmlId::GameBlockContainers, eDataLinkList, TableId::BlockContainers, 0, 192, -1, -1, -1},
    {XmlId::GameWaitCursor, eDataLink, -2, 2, 193, -1, 193, -1},
    {XmlId::GameBehaviours, eDataLinkList, TableId::Blocks, 0, 195, -1, -1, -1},
    {XmlId::GameLeftClickBehaviour, eDataInt, -2, 0, 196, -1, -1, -1},
    {XmlId::GameQuakeForceX, eDataInt, -2, 1, -1, -1, 199, -1},
    {XmlId::GameQuakeForceY, eDataInt, -2, 1, -1, -1, 199, -1},
    {XmlId::GameFadeCenter, eDataPoint, -2, 1, -1, -1, 199, -1},
    {XmlId::GameFadeInCenter, eDataPoint, -2, 1, -1, -1, 199, -1},
    {XmlId::GameFadeRadius, eDataInt, -2, 1, -1, -1, 199, -1},
    {XmlId::GameAdditionalFolders, eDataPathList, -2, 0, 199, -1, -1, -1},
    {XmlId::GameDefaultMovieBus, eDataLink, -2, 2, 203, -1, 203, -1},
    {XmlId::GameMinimumTurnAngle, eDataInt, -2, 0, 203, -1, -1, -1},
    {XmlId::GameMinimumWalkTurnAngle, eDataInt, -2, 0, 203, -1, -1, -1},
    {XmlId::GameLimitFramerate, eDataInt, -2, 0, 203, -1, -1, -1},
    {XmlId::GameMinDelayBetweenTextSkips, eDataInt, -2, 0, 205, -1, -1, -1},
    {XmlId::GameSkipTextTransitionFirst, eDataBool, -2, 0, 205, -1, -1, -1},
    {XmlId::GameActivateMipmapping, eDataBool, -2, 0, 205, -1, -1, -1},
    {XmlId::GameActivateMultiresolution, eDataBool, -2, 0, 205, -1, -1, -1},
    {XmlId::GameCommentWithStandardCommand, eDataBool, -2, 0, 207, -1, -1, -1},
    {XmlId::GameDialogTextAlignment, eDataInt, -2, 0, 207, -1, -1, -1},
    {XmlId::GameConfigConditions, eDataLinkList, -2, 0, 208, -1, -1, -1},
    {XmlId::GameConfigValues, eDataLinkList, -2, 0, 208, -1, -1, -1},
    {XmlId::GameActionTextOffset, eDataPoint, -2, 0, 209, -1, -1, -1},
};

// Writes the pairs one after another in list order, with the same change mode for the whole list.
// An empty list writes nothing, and if a field appeared twice the later value would stand. The
// braced list lives only until the call ends, so it must not be kept.
void SetInts(TQuelvarineObject* game, std::initializer_list<std::pair<int32_t, int32_t>> values,
             int32_t mode) {
    // Each pair is a separate SetInt call and nothing is batched. With kNotifyChange a listener
    // can therefore run while later pairs of the same list are still unwritten.
    for (const auto& [field, value] : values)
        game->SetInt(field, value, mode);
}

// The bool twin of SetInts, for fields whose row says eDataBool. The compiler does not catch a
// mix-up between the two: a pair such as {GameFadeDelay, 600} would convert here and arrive as
// true, and a bool in SetInts would arrive as 0 or 1 through SetInt.
void SetBools(TQuelvarineObject* game, std::initializer_list<std::pair<int32_t, bool>> values, int32_t mode) {
    for (const auto& [field, value] : values)
        game->SetBool(field, value, mode);
}

// The defaults of a new game.
void CreateGame(TQuelvarineObject* game) {
    using namespace XmlId;
    // GameLoading is a single link whose row names no target table (-2), so the table id has to be
    // given here. The returned reference can be dropped because the game owns the new object
    // through the field.
    CreateOwnedObject(game, TableId::Loadings, GameLoading);
    // Both fields have storage mode 2, so they belong to project files and savegames alike, but
    // savegames carry them only from version 47. A version 46 savegame has neither.
    SetInts(game, {{GameFadeDelay, 600}, {GameFadeEffect, 3}}, kQuietChange);
    // The resolution is one eDataPoint field, with the width 640 in x and the height 480 in y, so
    // it goes through SetPoint and not through two integers.
    game->SetPoint(GameWindowResolution, wxPoint(640, 480), kQuietChange);
    // Zeros are written out too, so that these defaults are explicit. Of the four mouse behaviours
    // only the left click starts at 1. They also differ in age: GameLeftClickBehaviour is declared
    // from project version 196, the other three from 173, so a version 180 layout has three of
    // them. The older GameRightMouseClick and its companions, whose ranges end at 171, get no
    // value here.
    SetInts(game,
            {{GameScrollSpeed, 300},
             {GameHoldTime, 600},
             {GameMinificationFilter, 0},
             {GameMagnificationFilter, 0},
             {GameLeftClickBehaviour, 1},
             {GameLeftHoldBehaviour, 0},
             {GameMiddleClickBehaviour, 0},
             {GameRightClickBehaviour, 0}},
            kQuietChange);

    // A new game starts with one language, owned through the GameLanguages list. The reference is
    // kept because the next statement needs its id.
    const TQelObjRef language = CreateOwnedObject(game, TableId::Languages, GameLanguages);
    // This field only refers to the language that GameLanguages already owns, so no second
    // language comes into being. The object must exist first, since its id is known only after
    // creation.
    game->AddLink(GameStandardLanguage, language.GetId(), false);

    // A field with storage mode 2: project files carry it from version 21, savegames from version
    // 100. Until a file or an edit supplies another value, this one applies.
    SetInts(game, {{GameCommandBehaviour, 2}}, kQuietChange);
    SetBools(game, {{GameAlwaysAllowSkipText, false}}, kQuietChange);
    // Of the five composed file counts only the one for movies starts above zero. The path fields
    // that go with them, such as GameMovieComposedFile, are not written by this hook.
    SetInts(game,
            {{GameDrawActionText, 1},
             {GameSceneComposedFiles, 0},
             {GameCharacterComposedFiles, 0},
             {GameInterfaceComposedFiles, 0},
             {GameGameComposedFiles, 0},
             {GameMovieComposedFiles, 2},
             {GameSpeakerTextAlignment, 0},
             {GameTextAlignment, 2}},
            kQuietChange);
    // Of the four switches this hook writes, three start as true: this one,
    // GameAutoHideInterfacesInMenu and GameExecuteCalledActionImmediately. GameAlwaysAllowSkipText
    // starts as false.
    SetBools(game, {{GameKeepCharacterSpritesDuringMenus, true}}, kQuietChange);
    // Despite a name that reads like a switch, the row declares eDataInt, so the value has to go
    // through SetInts.
    SetInts(game, {{GameDisableInteractionDuringAnim, 0}}, kQuietChange);
    SetBools(game, {{GameAutoHideInterfacesInMenu, true}}, kQuietChange);

    // The five interface classes are created in the order of this list. Adding a name here affects
    // new games only; a project that already exists keeps the classes stored in its own file.
    for (const char16_t* name :
         {u"MainInterface", u"Inventory", u"SecondaryInterface", u"OptionsInterface", u"Miscellaneous"}) {
        // Each pass makes its own object in the GameInterfaceClasses list. It is created without
        // notification, and the game does not depend on the local reference to keep it.
        const TQelObjRef interfaceClass =
            CreateOwnedObject(game, TableId::InterfaceClasses, GameInterfaceClasses);
        // This write notifies, unlike the creation just before it, so listeners that react to the
        // change find an object that already has its owner and its name. The reference is const,
        // but that protects only the handle and not the object it refers to.
        interfaceClass.SetString(InterfaceClassName, wxString(name), kNotifyChange);
    }

    // The two cursor scroll distances have storage mode 1 from version 132, so project files do
    // not carry them. ResetGame leaves them alone as well, which makes this the one place in these
    // hooks that gives them a value. SpeakerSoundPanFactor lacks the usual prefix but is a field
    // of the game object like the rest. The value 120000 does not fit in 16 bits, so these fields
    // need the full int32_t.
    SetInts(game,
            {{GamePictureCacheSize, 40},
             {GameCursorHorizontalScrollDistance, 5},
             {GameCursorVerticalScrollDistance, 5},
             {GamePreloadPicThreads, 3},
             {GamePreloadedPicBufferSize, 16384},
             {GamePicBufferSize, 120000},
             {SpeakerSoundPanFactor, 8}},
            kQuietChange);
    // Declared for project files from version 177 on and not for savegames, so loading a savegame
    // does not bring in another value.
    SetBools(game, {{GameExecuteCalledActionImmediately, true}}, kQuietChange);

    // GameId is a string field, so the random number is stored as decimal text: 4711 becomes
    // "4711". It is drawn when the game is created, and ResetGame does not touch it, so that hook
    // leaves the id of a loaded project as it is.
    game->SetString(GameId, wxString::Format(u"%d", ProjectRandom()), kQuietChange);

    // These are the only values written directly to the game in this hook that notify listeners.
    // They come last, so a listener that reads the game at this point finds the defaults above in
    // place. Moving them up would show listeners a partly filled game. Even here the order counts:
    // when the change of GameMinimumTurnAngle to 30 is announced, the 60 and the 0 are not written
    // yet.
    SetInts(game, {{GameMinimumTurnAngle, 30}, {GameMinimumWalkTurnAngle, 60}, {GameLimitFramerate, 0}},
            kNotifyChange);
}

// Clears the run-time state that a savegame would otherwise supply.
void ResetGame(TQuelvarineObject* game) {
    using namespace XmlId;
    // Both text outputs have storage mode 1 from version 59, so a project file has no value for
    // them and this hook provides the start value.
    SetInts(game, {{GameTextOutput, 0}, {GameObjectTextOutput, 0}}, kQuietChange);
    // The flags go back to false quietly. GameQuake differs from the other two in its row: it has
    // storage mode 0, so it is a project field from version 99 and savegames do not carry it.
    SetBools(game, {{GameHideCursor, false}, {GameHideInterfaces, false}, {GameQuake, false}}, kQuietChange);
    // The neutral text speed is 100 and not zero, so this field cannot join the lists of zeros.
    // Savegames carry it from version 99.
    SetInts(game, {{GameTextSpeed, 100}}, kQuietChange);
    // The point (-1, -1) is used instead of the origin, so that (0, 0) remains a distinct
    // position.
    game->SetPoint(GameVideoSubtitlePosition, wxPoint(-1, -1), kQuietChange);
    // All three are savegame fields, but of different ages: GameShaderExclude comes with version
    // 173, the two overlay fields with 186. A savegame of version 180 can therefore supply the
    // first and not the others.
    SetInts(game, {{GameShaderExclude, 0}, {GameOverlayVisibility, 0}, {GameOverlayColor, 0}}, kQuietChange);
    // The two fade centres are the only writes here that notify, and they follow the quiet ones,
    // so listeners see the other run-time fields already reset. The second centre is still
    // unwritten when the first change is announced.
    game->SetPoint(GameFadeInCenter, wxPoint(-1, -1), kNotifyChange);
    game->SetPoint(GameFadeCenter, wxPoint(-1, -1), kNotifyChange);
}

} // namespace

// The declaration in GameGroupSchemas.h makes this constant visible to other sources; without it,
// a const at namespace scope would stay local. The schema stores a pointer to the rows, which is
// valid because the array is static. CreateGame and ResetGame have the same hook type, so swapping
// them would still compile and would run the wrong one. The name provider stays null.
const GroupSchema kGameObjectSchema = MakeSchema(kGameObjectFields, CreateGame, ResetGame);
