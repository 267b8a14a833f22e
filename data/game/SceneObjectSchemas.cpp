// SceneObjectSchemas: the fields of characters, interfaces, buttons, points and scene objects,
// with the defaults of new objects and the run-time state set after a project file is read.
#include <vector>

#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/wxPoint.h"

namespace {

// The data type in each row has to agree with the typed setters further down: CharacterSize is
// eDataFloat and is written with SetFloat, CharacterScaleFactor is eDataInt and is written with
// SetInt. Changing a type here means changing the setter in CreateCharacter or ResetCharacter as
// well. Mind the similar names: CharacterScale is a bool switch, while the amounts are held in
// CharacterScaleFactor, CharacterScaleX and CharacterScaleY. The fields that ResetCharacter writes
// have 1 in the fourth column, and those that CreateCharacter writes have 0 or 2 there.
constexpr FieldRow kCharactersFields[] = {
    {XmlId::CharacterName, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::CharacterWalkingSound, eDataPath, -2, 2, 23, -1, -1, -1},
    {XmlId::CharacterInterfaces, eDataLinkList, TableId::Interfaces, 0, 2, -1, -1, -1},
    {XmlId::CharacterFont, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::CharacterCurrentOutfit, eDataLink, -2, 2, 23, -1, -1, -1},
    {XmlId::CharacterCurrentCommentSet, eDataLink, -2, 2, 23, -1, -1, -1},
    {XmlId::CharacterDialogCursor, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::CharacterDialogs, eDataLinkList, TableId::Dialogs, 0, 23, -1, -1, -1},
    {XmlId::CharacterTexts, eDataLinkList, TableId::Texts, 0, 23, 32, -1, -1},
    {XmlId::CharacterActions, eDataLinkList, TableId::Actions, 0, 23, -1, -1, -1},
    {XmlId::CharacterOutfits, eDataLinkList, TableId::Outfits, 0, 23, -1, -1, -1},
    {XmlId::CharacterCommentSets, eDataLinkList, TableId::CommentSets, 0, 23, -1, -1, -1},
    {XmlId::CharacterStartObject, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::CharacterValues, eDataLinkList, TableId::Values, 0, 24, -1, -1, -1},
    {XmlId::CharacterConditions, eDataLinkList, TableId::Conditions, 0, 24, -1, -1, -1},
    {XmlId::CharacterScale, eDataBool, -2, 0, 41, -1, -1, -1},
    {XmlId::CharacterActiveDialogFont, eDataLink, -2, 0, 41, -1, -1, -1},
    {XmlId::CharacterInactiveDialogFont, eDataLink, -2, 0, 57, -1, -1, -1},
    {XmlId::CharacterDialogArea, eDataRect, -2, 0, 41, -1, -1, -1},
    {XmlId::CharacterDialogActiveScrollUp, eDataSprite, -2, 0, 41, -1, -1, -1},
    {XmlId::CharacterDialogInactiveScrollUp, eDataSprite, -2, 0, 41, -1, -1, -1},
    {XmlId::CharacterDialogActiveScrollDown, eDataSprite, -2, 0, 41, -1, -1, -1},
    {XmlId::CharacterDialogInactiveScrollDown, eDataSprite, -2, 0, 41, -1, -1, -1},
    {XmlId::CharacterDialogSprite, eDataSprite, -2, 0, 41, -1, -1, -1},
    {XmlId::CharacterDialogVerticalSpace, eDataInt, -2, 0, 41, -1, -1, -1},
    {XmlId::CharacterActionDestDirection, eDataInt, -2, 0, 208, -1, -1, -1},
    {XmlId::CharacterActive, eDataBool, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterScene, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterFollowCharacter, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterActionCharacter, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterFollowAction, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterFollowReachDistance, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterAnimState, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterDirection, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterState, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterPosition, eDataPoint, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterDestination, eDataPoint, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterDestinationObject, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterActiveCommand, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::CharacterInterfaceWithItems, eDataLink, -2, 1, -1, -1, 100, 114},
    {XmlId::CharacterAlpha, eDataInt, -2, 1, -1, -1, 47, 100},
    {XmlId::CharacterDestAlpha, eDataInt, -2, 1, -1, -1, 47, 100},
    {XmlId::CharacterTimeToDestAlpha, eDataInt, -2, 1, -1, -1, 47, 100},
    {XmlId::CharacterAnimIndex, eDataInt, -2, 1, -1, -1, 51, -1},
    {XmlId::CharacterScaleFactor, eDataInt, -2, 2, 52, -1, 52, -1},
    {XmlId::CharacterVisibility, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::CharacterDestVisibility, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::CharacterTimeToDestVisibility, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::CharacterItems, eDataLinkList, TableId::Objects, 1, -1, -1, 114, -1},
    {XmlId::CharacterTint, eDataInt, -2, 1, -1, -1, 115, -1},
    {XmlId::CharacterActionDestPosition, eDataPoint, -2, 2, 149, -1, 148, -1},
    {XmlId::CharacterSize, eDataFloat, -2, 1, -1, -1, 158, -1},
    {XmlId::CharacterMatrixId, eDataInt, -2, 1, -1, -1, 178, -1},
    {XmlId::CharacterShaderSet, eDataInt, -2, 1, -1, -1, 179, -1},
    {XmlId::CharacterLightmapActive, eDataBool, -2, 1, -1, -1, 180, -1},
    {XmlId::CharacterHarmonizeWalkAnimations, eDataBool, -2, 0, 186, -1, -1, -1},
    {XmlId::CharacterAudioBus, eDataLink, -2, 2, -1, -1, 188, -1},
    {XmlId::CharacterComponents, eDataLinkList, TableId::Components, 0, 197, -1, -1, -1},
    {XmlId::CharacterActiveUsedDialogFont, eDataLink, -2, 0, 201, -1, -1, -1},
    {XmlId::CharacterInactiveUsedDialogFont, eDataLink, -2, 0, 201, -1, -1, -1},
    {XmlId::CharacterStartScene, eDataLink, -2, 0, 204, -1, -1, -1},
    {XmlId::CharacterStartPos, eDataPoint, -2, 0, 204, -1, -1, -1},
    {XmlId::CharacterWaySystem, eDataLink, TableId::WaySystems, 1, -1, -1, -1, 206},
    {XmlId::CharacterScaleX, eDataFloat, -2, 1, -1, -1, 206, -1},
    {XmlId::CharacterScaleY, eDataFloat, -2, 1, -1, -1, 206, -1},
    {XmlId::CharacterSnoopAnimation, eDataLink, TableId::Animations, 0, 206, -1, -1, -1},
    {XmlId::CharacterSnoopAnimationOffsetPos, eDataPoint, -2, 0, 206, -1, -1, -1},
    {XmlId::CharacterRandomAnimationDisabled, eDataBool, -2, 2, 206, -1, 206, -1},
    {XmlId::CharacterSelectable, eDataBool, -2, 1, -1, -1, 209, -1},
};

// InterfaceVisible is a bool and InterfaceVisibility an int, and they are set separately, so
// changing one does not change the other. Link lists here name the table they lead to, except
// InterfaceItems, which has -2; its row alone does not tell where the links go. InterfaceVisible
// is also the one field with 1 in the fourth column that both a create function and a reset
// function write.
constexpr FieldRow kInterfacesFields[] = {
    {XmlId::InterfaceScrollStepSize, eDataInt, -2, 2, -1, -1, 100, -1},
    {XmlId::InterfaceSprite, eDataSprite, -2, 0, 18, -1, -1, -1},
    {XmlId::InterfaceButtons, eDataLinkList, TableId::Buttons, 0, 1, -1, -1, -1},
    {XmlId::InterfaceStandardCommand, eDataLink, -2, 2, 23, -1, 100, -1},
    {XmlId::InterfaceOffset, eDataPoint, -2, 2, 23, -1, 100, -1},
    {XmlId::InterfaceDisplacement, eDataInt, -2, 2, 23, -1, 100, -1},
    {XmlId::InterfaceActionTextFont, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::InterfaceActionTextRect, eDataRect, -2, 0, 23, -1, -1, -1},
    {XmlId::InterfaceTextOnScreen, eDataBool, -2, 0, 40, 99, -1, -1},
    {XmlId::InterfaceSize, eDataInt, -2, 2, 23, -1, 100, -1},
    {XmlId::InterfaceBorder, eDataPointList, -2, 0, 23, -1, -1, -1},
    {XmlId::InterfaceLeaveAction, eDataLink, -2, 0, 40, -1, -1, -1},
    {XmlId::InterfaceConditions, eDataLinkList, TableId::Conditions, 0, 41, -1, -1, -1},
    {XmlId::InterfaceValues, eDataLinkList, TableId::Values, 0, 41, -1, -1, -1},
    {XmlId::InterfaceItems, eDataLinkList, -2, 1, -1, -1, 100, 114},
    {XmlId::InterfaceItemsScrollPosition, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::InterfaceActive, eDataBool, -2, 2, 99, 114, 100, 114},
    {XmlId::InterfaceVisible, eDataBool, -2, 1, -1, -1, 100, -1},
    {XmlId::InterfaceVisibility, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::InterfaceDestVisibility, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::InterfaceTimeToDestVisibility, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::InterfaceActiveCommand, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::InterfaceDrawActionText, eDataBool, -2, 0, 99, -1, -1, -1},
    {XmlId::InterfaceInterfaceClass, eDataLink, -2, 0, 114, -1, -1, -1},
    {XmlId::InterfacePosition, eDataPoint, -2, 1, -1, -1, 128, -1},
    {XmlId::InterfaceShowAlways, eDataBool, -2, 0, 176, -1, -1, -1},
    {XmlId::InterfaceMatrixId, eDataInt, -2, 1, -1, -1, 180, -1},
    {XmlId::InterfaceComponents, eDataLinkList, TableId::Components, 0, 197, -1, -1, -1},
};

// Several names differ by a single letter but not in meaning alone: ButtonAction is a plain int
// while ButtonActions is a list of links to Actions, and ButtonAnimation is one link while
// ButtonAnimations is a list. The two sprite rows are links with -2 in the table column, so
// CreateButton has to name TableId::Sprites itself. ButtonGroup leads back into the Buttons table,
// so code that follows it from button to button must be ready to meet the same button again.
constexpr FieldRow kButtonsFields[] = {
    {XmlId::ButtonAction, eDataInt, -2, 0, -1, 100, -1, -1},
    {XmlId::ButtonActiveSprite, eDataLink, -2, 0, 25, -1, -1, -1},
    {XmlId::ButtonInactiveSprite, eDataLink, -2, 0, 25, -1, -1, -1},
    {XmlId::ButtonCursor, eDataLink, -2, 0, 15, -1, -1, -1},
    {XmlId::ButtonName, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::ButtonConjunction, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::ButtonType, eDataInt, -2, 0, 23, -1, -1, -1},
    {XmlId::ButtonCommandType, eDataInt, -2, 0, 100, -1, -1, -1},
    {XmlId::ButtonUse, eDataInt, -2, 0, 24, -1, -1, -1},
    {XmlId::ButtonUseOnOwnCharacter, eDataBool, -2, 0, 40, 100, -1, -1},
    {XmlId::ButtonUseOnCurrentCharacter, eDataBool, -2, 0, 100, -1, -1, -1},
    {XmlId::ButtonPolygon, eDataPointList, -2, 0, 41, -1, -1, -1},
    {XmlId::ButtonActions, eDataLinkList, TableId::Actions, 0, 41, -1, -1, -1},
    {XmlId::ButtonCondition, eDataLink, -2, 0, 43, -1, -1, -1},
    {XmlId::ButtonConditionNegate, eDataBool, -2, 0, 43, -1, -1, -1},
    {XmlId::ButtonAnimation, eDataLink, -2, 0, 43, -1, -1, -1},
    {XmlId::ButtonAnimations, eDataLinkList, TableId::Animations, 0, 43, -1, -1, -1},
    {XmlId::ButtonDraggable, eDataBool, -2, 0, 53, -1, -1, -1},
    {XmlId::ButtonGroup, eDataLinkList, TableId::Buttons, 0, 60, -1, -1, -1},
    {XmlId::ButtonRotation, eDataFloat, -2, 1, -1, -1, 180, -1},
    {XmlId::ButtonRotationCenter, eDataPoint, -2, 1, -1, -1, 180, -1},
    {XmlId::ButtonShaderSet, eDataInt, -2, 1, -1, -1, 180, -1},
    {XmlId::ButtonScale, eDataFloat, -2, 1, -1, -1, 180, -1},
    {XmlId::ButtonMatrixId, eDataInt, -2, 1, -1, -1, 180, -1},
    {XmlId::ButtonScaleX, eDataFloat, -2, 1, -1, -1, 180, -1},
    {XmlId::ButtonScaleY, eDataFloat, -2, 1, -1, -1, 180, -1},
    {XmlId::ButtonValue, eDataLink, TableId::Values, 0, 194, -1, -1, -1},
    {XmlId::ButtonValueOperator, eDataInt, -2, 0, 194, -1, -1, -1},
    {XmlId::ButtonValueInt, eDataInt, -2, 0, 194, -1, -1, -1},
    {XmlId::ButtonVisibility, eDataInt, -2, 1, -1, -1, 195, -1},
    {XmlId::ButtonComponents, eDataLinkList, TableId::Components, 0, 197, -1, -1, -1},
    {XmlId::ButtonOffset, eDataPoint, -2, 1, -1, -1, 200, -1},
};

// PointRelations links points to other points, which makes the group a graph. Nothing in the row
// rules out a loop such as A to B to A, so a walk over the relations has to remember where it has
// been. No field here has 1 in the fourth column, and the group has neither a create nor a reset
// function.
constexpr FieldRow kPointsFields[] = {
    {XmlId::PointSize, eDataInt, -2, 0, 1, -1, -1, -1},
    {XmlId::PointPosition, eDataPoint, -2, 0, 1, -1, -1, -1},
    {XmlId::PointRelations, eDataLinkList, TableId::Points, 0, 1, -1, -1, -1},
};

// Items use this group too: CharacterItems leads to TableId::Objects, and ObjectIsItem marks the
// difference. A change to a shared field such as ObjectName or ObjectActions therefore affects
// both scene objects and items. ObjectScale, ObjectScaleX and ObjectScaleY are floats, unlike the
// bool CharacterScale, while the scroll factors and visibilities are ints. ObjectSprites is the
// one link list here without a table of its own.
constexpr FieldRow kObjectsFields[] = {
    {XmlId::ObjectName, eDataLink, TableId::Texts, 0, 23, -1, -1, -1},
    {XmlId::ObjectPolygon, eDataPointList, -2, 0, 25, -1, -1, -1},
    {XmlId::ObjectDirection, eDataInt, -2, 0, 13, -1, -1, -1},
    {XmlId::ObjectCondition, eDataLink, TableId::Conditions, 0, 1, -1, -1, -1},
    {XmlId::ObjectSprite, eDataLink, TableId::Sprites, 0, 1, -1, -1, -1},
    {XmlId::ObjectAnimation, eDataLink, TableId::Animations, 0, 1, -1, -1, -1},
    {XmlId::ObjectActions, eDataLinkList, TableId::Actions, 0, 1, -1, -1, -1},
    {XmlId::ObjectSprites, eDataLinkList, -2, 0, -1, 23, -1, -1},
    {XmlId::ObjectConditions, eDataLinkList, TableId::Conditions, 0, 1, -1, -1, -1},
    {XmlId::ObjectAnimations, eDataLinkList, TableId::Animations, 0, 1, -1, -1, -1},
    {XmlId::ObjectCenter, eDataInt, -2, 0, 24, -1, -1, -1},
    {XmlId::ObjectValues, eDataLinkList, TableId::Values, 0, 24, -1, -1, -1},
    {XmlId::ObjectPosition, eDataPoint, -2, 0, 24, -1, -1, -1},
    {XmlId::ObjectIsItem, eDataBool, -2, 0, 25, -1, -1, -1},
    {XmlId::ObjectConditionNegate, eDataBool, -2, 0, 26, -1, -1, -1},
    {XmlId::ObjectIsWalkable, eDataBool, -2, 0, 38, -1, -1, -1},
    {XmlId::ObjectParticleSystem, eDataLink, TableId::ParticleContainers, 0, 41, 198, -1, -1},
    {XmlId::ObjectScrollFactorX, eDataInt, -2, 0, 42, -1, -1, -1},
    {XmlId::ObjectScrollFactorY, eDataInt, -2, 0, 42, -1, -1, -1},
    {XmlId::ObjectVisibility, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::ObjectDestVisibility, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::ObjectTimeToDestVisibility, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::ObjectSnoopAnimation, eDataLink, TableId::Animations, 0, 117, -1, -1, -1},
    {XmlId::ObjectSnoopAnimationPos, eDataPoint, -2, 0, 117, -1, -1, -1},
    {XmlId::ObjectOffset, eDataPoint, -2, 1, -1, -1, 172, -1},
    {XmlId::ObjectRotation, eDataFloat, -2, 1, -1, -1, 174, -1},
    {XmlId::ObjectRotationCenter, eDataPoint, -2, 1, -1, -1, 174, -1},
    {XmlId::ObjectShaderSet, eDataInt, -2, 1, -1, -1, 174, -1},
    {XmlId::ObjectScale, eDataFloat, -2, 1, -1, -1, 174, -1},
    {XmlId::ObjectModel, eDataPath, -2, 0, 178, -1, -1, -1},
    {XmlId::ObjectMatrixId, eDataInt, -2, 1, -1, -1, 178, -1},
    {XmlId::ObjectScaleX, eDataFloat, -2, 1, -1, -1, 180, -1},
    {XmlId::ObjectScaleY, eDataFloat, -2, 1, -1, -1, 180, -1},
    {XmlId::ObjectValue, eDataLink, TableId::Values, 0, 187, -1, -1, -1},
    {XmlId::ObjectValueOperator, eDataInt, -2, 0, 187, -1, -1, -1},
    {XmlId::ObjectValueInt, eDataInt, -2, 0, 187, -1, -1, -1},
    {XmlId::ObjectComponents, eDataLinkList, TableId::Components, 0, 197, -1, -1, -1},
    {XmlId::ObjectLightmapAffected, eDataBool, -2, 0, 199, -1, -1, -1},
};

// Gives a new character the objects it cannot do without, a name text and a first outfit, and then
// its plain defaults. Visibility, tint, matrix and the like are not written here; they belong to
// ResetCharacter.
void CreateCharacter(TQuelvarineObject* character) {
    CreateOwnedObject(character, TableId::Texts, XmlId::CharacterName);
    // The returned reference is kept because the next line needs the id of the new outfit. The
    // outfit must therefore be created before the current outfit can be linked.
    const TQelObjRef outfit = CreateOwnedObject(character, TableId::Outfits, XmlId::CharacterOutfits);
    // The same outfit is now linked twice, once in the CharacterOutfits list and once as the
    // current one. Code that removes or replaces it has to take care of both links.
    character->AddLink(XmlId::CharacterCurrentOutfit, outfit.GetId(), false);
    character->SetBool(XmlId::CharacterScale, true, kQuietChange);
    // This factor is an int with 100 as its default, whereas ResetCharacter starts CharacterScaleX
    // and CharacterScaleY at 1.0. The two kinds of value must not be mixed without converting.
    character->SetInt(XmlId::CharacterScaleFactor, 100, kQuietChange);
    character->SetInt(XmlId::CharacterDialogVerticalSpace, 10, kQuietChange);
    // The default is (-1, -1) and not (0, 0), so a position that was never chosen stays distinct
    // from the origin.
    character->SetPoint(XmlId::CharacterActionDestPosition, wxPoint(-1, -1), kQuietChange);
}

// Puts the run-time fields of a character into their starting state. Because this happens after
// the project file is read, the values here replace whatever those fields held before. Authored
// data such as the outfits, the dialogs or CharacterScaleFactor is left as it was read.
void ResetCharacter(TQuelvarineObject* character) {
    character->SetBool(XmlId::CharacterActive, true, kQuietChange);
    character->SetInt(XmlId::CharacterAnimIndex, 0, kQuietChange);
    // Current and target visibility start equal at 100 and the remaining time is 0, so there is no
    // difference left to work off. Changing just one of the three would start the character in the
    // middle of a transition.
    character->SetInt(XmlId::CharacterVisibility, 100, kQuietChange);
    character->SetInt(XmlId::CharacterDestVisibility, 100, kQuietChange);
    character->SetInt(XmlId::CharacterTimeToDestVisibility, 0, kQuietChange);
    character->SetInt(XmlId::CharacterDirection, 0, kQuietChange);
    // A distance of 0 is a possible value, so the starting value lies below it at -1.
    character->SetInt(XmlId::CharacterFollowReachDistance, -1, kQuietChange);
    character->SetInt(XmlId::CharacterTint, -1, kQuietChange);
    // Size is a float that starts at 100.0, while the X and Y scales below start at 1.0, although
    // all three are floats.
    character->SetFloat(XmlId::CharacterSize, 100.0f, kQuietChange);
    // From here on the setters pass kNotifyChange, while the ones above pass kQuietChange. Keep
    // the flag with its field when lines are moved or copied.
    character->SetInt(XmlId::CharacterMatrixId, 1, kNotifyChange);
    character->SetInt(XmlId::CharacterShaderSet, -1, kNotifyChange);
    character->SetBool(XmlId::CharacterLightmapActive, true, kNotifyChange);
    character->SetFloat(XmlId::CharacterScaleX, 1.0f, kNotifyChange);
    character->SetFloat(XmlId::CharacterScaleY, 1.0f, kNotifyChange);
    character->SetBool(XmlId::CharacterSelectable, true, kNotifyChange);
}

// Sets the defaults of a new interface and links it to an interface class if the game has one. The
// project is reached through the panel, so the panel must already belong to a project when this
// runs.
void CreateInterface(TQuelvarineObject* panel) {
    panel->SetInt(XmlId::InterfaceDisplacement, 1, kQuietChange);
    panel->SetInt(XmlId::InterfaceScrollStepSize, 1, kQuietChange);
    // ResetInterface sets the same field after a file is read; setting it here covers an interface
    // that is created and not loaded.
    panel->SetBool(XmlId::InterfaceVisible, true, kQuietChange);
    std::vector<TQelObjRef> classes;
    // The classes belong to the game object, not to the panel, and arrive in sorted order, so the
    // choice below does not depend on the order in which they were created.
    panel->GetProject()->GetGameObject().GetLinksSorted(XmlId::GameInterfaceClasses, classes);
    // With classes A and B in sorted order the new interface is linked to A. A game without
    // classes leaves the link unset; the check is also needed because front() on an empty vector
    // is undefined.
    if (!classes.empty()) panel->AddLink(XmlId::InterfaceInterfaceClass, classes.front().GetId(), false);
}

// Restores the starting state of an interface after loading. InterfaceActive, the scroll step size
// and the displacement are not touched, so they keep the values they were read with.
void ResetInterface(TQuelvarineObject* panel) {
    panel->SetBool(XmlId::InterfaceVisible, true, kQuietChange);
    // As with characters, visibility and its target must match while the time is 0, so that no
    // transition is pending at the start.
    panel->SetInt(XmlId::InterfaceVisibility, 100, kQuietChange);
    panel->SetInt(XmlId::InterfaceDestVisibility, 100, kQuietChange);
    panel->SetInt(XmlId::InterfaceTimeToDestVisibility, 0, kQuietChange);
    // The scroll position does not survive loading: an interface left at position 3 starts again
    // at 0.
    panel->SetInt(XmlId::InterfaceItemsScrollPosition, 0, kQuietChange);
    panel->SetInt(XmlId::InterfaceMatrixId, 1, kNotifyChange);
}

// Builds a button together with four objects of its own: two texts, for the name and the
// conjunction, and two sprites, for the active and the inactive look. Each call creates new
// objects, so buttons made here do not share texts or sprites.
void CreateButton(TQuelvarineObject* button) {
    CreateOwnedObject(button, TableId::Texts, XmlId::ButtonName);
    CreateOwnedObject(button, TableId::Texts, XmlId::ButtonConjunction);
    CreateOwnedObject(button, TableId::Sprites, XmlId::ButtonActiveSprite);
    CreateOwnedObject(button, TableId::Sprites, XmlId::ButtonInactiveSprite);
    // Type, command type and use are stored as bare numbers. If the numbering used by their
    // readers changes, these three defaults have to change with it, or new buttons will turn into
    // another kind.
    button->SetInt(XmlId::ButtonType, 4, kNotifyChange);
    button->SetInt(XmlId::ButtonCommandType, 0, kNotifyChange);
    button->SetInt(XmlId::ButtonUse, 2, kNotifyChange);
    button->SetBool(XmlId::ButtonDraggable, false, kNotifyChange);
}

// Sets the drawing state of a button to neutral values after loading: no rotation, no offset and
// scale factors of 1.0. Type, command and sprites come from the project and stay untouched.
void ResetButton(TQuelvarineObject* button) {
    button->SetInt(XmlId::ButtonVisibility, 100, kNotifyChange);
    button->SetFloat(XmlId::ButtonRotation, 0.0f, kNotifyChange);
    // The centre starts at (-1, -1) while the offset below starts at (0, 0). An offset of zero
    // simply moves nothing, but a centre of (0, 0) would be a real point to turn around.
    button->SetPoint(XmlId::ButtonRotationCenter, wxPoint(-1, -1), kNotifyChange);
    button->SetInt(XmlId::ButtonShaderSet, -1, kNotifyChange);
    // All three factors have to start at 1.0, not 0: a factor of 0 would shrink the button to
    // nothing, and 100 would be the int convention used by the visibility field.
    button->SetFloat(XmlId::ButtonScale, 1.0f, kNotifyChange);
    button->SetFloat(XmlId::ButtonScaleX, 1.0f, kNotifyChange);
    button->SetFloat(XmlId::ButtonScaleY, 1.0f, kNotifyChange);
    button->SetInt(XmlId::ButtonMatrixId, 1, kNotifyChange);
    button->SetPoint(XmlId::ButtonOffset, wxPoint(0, 0), kNotifyChange);
}

// Prepares a new scene object with its own name text and its authored defaults. Sprite, animation,
// condition and polygon are left unset for the editor of the object to fill in.
void CreateSceneObject(TQuelvarineObject* object) {
    CreateOwnedObject(object, TableId::Texts, XmlId::ObjectName);
    // The scroll factors are ints with 100 as the default on both axes, unlike the float scales in
    // ResetObject. They are part of the project data, so ResetObject does not overwrite them.
    object->SetInt(XmlId::ObjectScrollFactorX, 100, kNotifyChange);
    object->SetInt(XmlId::ObjectScrollFactorY, 100, kNotifyChange);
    // Operator and operand get a defined value, but ObjectValue itself is not linked here, so a
    // new object refers to no value yet.
    object->SetInt(XmlId::ObjectValueOperator, 0, kNotifyChange);
    object->SetInt(XmlId::ObjectValueInt, 0, kNotifyChange);
}

// Gives an object its neutral run-time state after loading. It follows ResetButton closely, with a
// target visibility in addition, so a new drawing field shared by both groups usually needs a line
// in each function.
void ResetObject(TQuelvarineObject* object) {
    object->SetInt(XmlId::ObjectVisibility, 100, kNotifyChange);
    // The target must equal the visibility set just above, otherwise the object would start with a
    // change still to be made.
    object->SetInt(XmlId::ObjectDestVisibility, 100, kNotifyChange);
    object->SetPoint(XmlId::ObjectOffset, wxPoint(0, 0), kNotifyChange);
    object->SetFloat(XmlId::ObjectRotation, 0.0f, kNotifyChange);
    object->SetPoint(XmlId::ObjectRotationCenter, wxPoint(-1, -1), kNotifyChange);
    object->SetInt(XmlId::ObjectShaderSet, -1, kNotifyChange);
    object->SetFloat(XmlId::ObjectScale, 1.0f, kNotifyChange);
    object->SetFloat(XmlId::ObjectScaleX, 1.0f, kNotifyChange);
    object->SetFloat(XmlId::ObjectScaleY, 1.0f, kNotifyChange);
    object->SetInt(XmlId::ObjectMatrixId, 1, kNotifyChange);
}

} // namespace

// The create function comes before the reset function. Both have the same signature, so the
// compiler cannot be relied on to notice if they are swapped. At namespace scope a const object is
// private to its source file unless an earlier declaration says extern, so the header's
// declaration matters for each of these five schemas.
const GroupSchema kCharactersSchema = MakeSchema(kCharactersFields, CreateCharacter, ResetCharacter);
const GroupSchema kInterfacesSchema = MakeSchema(kInterfacesFields, CreateInterface, ResetInterface);
const GroupSchema kButtonsSchema = MakeSchema(kButtonsFields, CreateButton, ResetButton);
// Points pass their rows alone, so a new point gets no defaults from here and loading resets
// nothing in it.
const GroupSchema kPointsSchema = MakeSchema(kPointsFields);
const GroupSchema kObjectsSchema = MakeSchema(kObjectsFields, CreateSceneObject, ResetObject);
