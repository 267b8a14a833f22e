// ActionCommand: the command ids of action parts (ActionCommand::Goto is 78). Ids without a
// name here, and ids of 1000 and above, belong to plug-ins.
#pragma once

#include <cstdint>

namespace ActionCommand {

// Numbers the commands an action part can hold. The interpreter reads the number from the part and
// uses it directly as an index into its handler table, so the values are part of the game data:
// renumbering one would make existing parts run a different command. The gaps are intended to stay
// empty, because a number without a handler is offered to the plug-ins.
enum Id : int32_t {
    // Else and Endif only mark the structure of a branch, and executing them does nothing. The
    // handler table is consulted from Else (5) upwards.
    Empty = 0, Else = 5, Endif = 6, ChangeScene = 10, ChangeMusic = 11, ChangeCharacter = 12,
    StartDialog = 13, StopDialog = 14, ExitAction = 16, ShowHideAnimation = 19, WaitonAnimation = 22,
    ShowText = 23, PlaySound = 24, MakePause = 30, CharacterGoto = 31, WaitonCharacter = 32,
    SetCommand = 45, ShowScene = 46, CharacterGotoXy = 47, ScrollScene = 48, ScrollSceneXy = 49,
    SetCharacterToObject = 50, ChangeOutfit = 51, ChangeCommentset = 52, ChangeLanguage = 53,
    ShowCharacter = 54, QuitGame = 55, ShowHideInterface = 56, AlignCharacter = 58, SetMusic = 59,
    SetScrollcharacter = 60, ShowCharacteranimation = 61, PlayVideo = 66, IfValue = 69, SetValue = 70,
    ShowTextXy = 71, PlayLoopedSound = 72, StopSound = 73, ChangeSoundSettings = 77, Goto = 78,
    IfCharacter = 79, RemoveAllItemsFromCharacter = 80, GiveAllItemsToCharacter = 81,
    SetCharacterspeed = 82, SetRandomValue = 83, IfCharacterOnScene = 84, FollowCharacter = 85,
    StopFollow = 86, StopCharacter = 87, ChangeWalkingsound = 88, ChangeFont = 89,
    ChangeInterface = 90, ChangeInventory = 91, IfLanguage = 92, SetCursor = 94, IfCommand = 95,
    CharacterGotoXyp = 96, CharacterGotoP = 97, HideCharacter = 98, SaveObject = 99,
    ExecSavedobject = 100, IfCurrentObject = 103, SetActiveSprite = 105, ClearSavedobject = 106,
    SkipCurrentText = 107, SetFadeEffect = 110, FadeObject = 111, FadeInterface = 112,
    SetLightmap = 114, SetBrightness = 115, FadeCharacter = 116, SetPickupItem = 117,
    DeleteSavegame = 121, IfBookmarkExists = 122, IfSavegameExists = 123, SetCharacteranimIndex = 124,
    WaitonSound = 125, SetHorizontalScrollableArea = 126, SetVerticalScrollableArea = 127,
    SetTextOutput = 131, SetCharacterToPosition = 132, ChangeWaysystem = 133,
    SetFirstAnimationFrame = 134, SetLastAnimationFrame = 135, SetTextSpeed = 136, CallScript = 137,
    ExecuteScript = 138, SetCondition = 139, IfCondition = 140, ShowHideCursor = 141,
    ShowHideInterfaces = 142, StartStopEarthquake = 143, BeginEndCutscene = 144,
    LoadSaveBookmark = 145, LoadSaveGame = 146, SetVolume = 147, CallExitAction = 148,
    PreloadUnloadAnimation = 149, AddRemoveItem = 150, ScrollSavegames = 151,
    SetAnimationPosition = 152, ShowHideSnoopAnimations = 153, PreloadUnloadCharacter = 154,
    ShowObjectText = 155, HideObjectText = 156, WaitonCharacterText = 157, MoveObject = 158,
    // For IfCharacterIsAlignedTo, a 1 in AltInt2 does not make the part an ELSE-IF as it does for
    // other IF commands.
    MoveObjectTo = 159, IfCharacterIsAlignedTo = 160, IfCharacterHasItem = 161, FadeToColor = 162,
    IfLua = 163, WaitonValueChanged = 164, WaitonConditionChanged = 165, FadeSound = 166,
    TweenValue = 167, SetOutputBus = 168, FadeBus = 169, CommentAp = 170, IfOrvex = 171,
    ExecOrvex = 172, WaitonNarrationText = 173, ResetGame = 174, RunActionPart = 175,
    ChangeCharacterInteractionPosition = 176, IfStringEq = 177, IfCharacterIsCurrentOutfit = 178,
    // One past the highest command, 178, and the size of the handler table. A command added after
    // 178 has to raise it, or RegisterActionCommand ignores its handler.
    MaxActionpartCommand = 179
};

} // namespace ActionCommand
