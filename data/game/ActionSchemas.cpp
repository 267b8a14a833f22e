// ActionSchemas: the fields of actions, action parts, animations, dialogs and values and of
// the run-time companions of actions and animations, with the defaults of new objects.
#include "data/game/ActionPartNames.h"
#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/wxPoint.h"

namespace {

// Describes the groups as constant field tables and pairs each with the hook that fills in a new
// object's starting values. MakeSchema joins a table, an optional creation hook and, for action
// parts, the display-name function into the schema that the rest of the data model uses. Fields a
// hook does not set get no value here, so a new default belongs in the hook and not in the table.
constexpr FieldRow kActionsFields[] = {
    {XmlId::ActionExecutionType, eDataInt, -2, 0, 1, -1, -1, -1},
    {XmlId::ActionFixture, eDataLink, -2, 0, 1, -1, -1, -1},
    {XmlId::ActionCommand, eDataLink, -2, 0, 1, -1, -1, -1},
    {XmlId::ActionActionParts, eDataLinkList, TableId::ActionParts, 0, 1, -1, -1, -1},
    {XmlId::ActionDisabled, eDataBool, -2, 0, 206, -1, -1, -1},
};

// Two link fields and three integer fields serve all commands. GetActionPartName shows the two
// links and the path, but not the integers or the string.
constexpr FieldRow kActionPartsFields[] = {
    {XmlId::ActionPartCommand, eDataInt, -2, 0, 1, -1, -1, -1},
    {XmlId::ActionPartLink, eDataLink, -2, 0, 1, -1, -1, -1},
    {XmlId::ActionPartPath, eDataPath, -2, 0, 1, -1, -1, -1},
    {XmlId::ActionPartInt, eDataInt, -2, 0, 19, -1, -1, -1},
    {XmlId::ActionPartAltLink, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::ActionPartAltInt, eDataInt, -2, 0, 23, -1, -1, -1},
    {XmlId::ActionPartAltInt2, eDataInt, -2, 0, 99, -1, -1, -1},
    {XmlId::ActionPartString, eDataString, -2, 0, 100, -1, -1, -1},
    {XmlId::ActionPartDisabled, eDataBool, -2, 0, 197, -1, -1, -1},
};

// Only the link-list row names a table, the one its entries belong to; the sprite, float and
// integer lists hold plain values and carry -2 there, like the single-value rows.
constexpr FieldRow kAnimationsFields[] = {
    {XmlId::AnimationLoopRandom, eDataBool, -2, 0, 1, -1, -1, -1},
    {XmlId::AnimationOppositeDirection, eDataBool, -2, 0, -1, 112, -1, -1},
    {XmlId::AnimationRandomOrder, eDataBool, -2, 0, -1, 112, -1, -1},
    {XmlId::AnimationNumberOfLoops, eDataInt, -2, 0, 1, -1, -1, -1},
    {XmlId::AnimationPause, eDataInt, -2, 0, 1, -1, -1, -1},
    {XmlId::AnimationPosition, eDataPoint, -2, 0, 1, -1, -1, -1},
    {XmlId::AnimationAction, eDataLink, -2, 0, 1, -1, -1, -1},
    {XmlId::AnimationSprites, eDataSpriteList, -2, 0, 18, -1, -1, -1},
    {XmlId::AnimationMirror, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::AnimationDirection, eDataInt, -2, 0, 23, -1, -1, -1},
    {XmlId::AnimationMove, eDataBool, -2, 0, 24, -1, -1, -1},
    {XmlId::AnimationUseIndividualPause, eDataBool, -2, 0, 25, -1, -1, -1},
    {XmlId::AnimationStandingSprite, eDataSprite, -2, 0, 27, 111, -1, -1},
    {XmlId::AnimationResetPosition, eDataBool, -2, 0, 30, 111, -1, -1},
    {XmlId::AnimationCenter, eDataPoint, -2, 0, 30, -1, -1, -1},
    {XmlId::AnimationPropertyFrames, eDataLinkList, TableId::AnimationFrames, 0, 54, -1, -1, -1},
    {XmlId::AnimationReplay, eDataInt, -2, 0, 112, -1, -1, -1},
    {XmlId::AnimationModelAnimIndex, eDataInt, -2, 0, 142, -1, -1, -1},
    {XmlId::AnimationModelAnimSpeed, eDataInt, -2, 0, 142, -1, -1, -1},
    {XmlId::AnimationWalkSteps, eDataFloatList, -2, 0, 166, -1, -1, -1},
    {XmlId::AnimationModelFile, eDataPath, -2, 0, 180, -1, -1, -1},
    {XmlId::AnimationModelName, eDataString, -2, 0, 180, -1, -1, -1},
    {XmlId::AnimationEndDirection, eDataInt, -2, 0, 180, -1, -1, -1},
    {XmlId::AnimationPauses, eDataIntList, -2, 0, 187, -1, -1, -1},
    {XmlId::AnimationMirrorCopied, eDataBool, -2, 0, 206, -1, -1, -1},
};

constexpr FieldRow kDialogsFields[] = {
    {XmlId::DialogDialogParts, eDataLinkList, TableId::DialogParts, 0, 1, -1, -1, -1},
    {XmlId::DialogCharacter, eDataLink, -2, 0, 182, -1, -1, -1},
};

// Unlike the other tables here, this one mixes 0, 1 and 2 in the fourth column, so a new row
// cannot simply copy its neighbour.
constexpr FieldRow kValuesFields[] = {
    {XmlId::ValueInt, eDataInt, -2, 2, 1, -1, 43, -1},
    {XmlId::ValueRandom, eDataBool, -2, 0, 25, -1, -1, -1},
    {XmlId::ValueRandomMin, eDataInt, -2, 0, 25, -1, -1, -1},
    {XmlId::ValueRandomMax, eDataInt, -2, 0, 25, -1, -1, -1},
    {XmlId::ValueString, eDataString, -2, 2, 100, -1, 100, -1},
    {XmlId::ValueCurrent, eDataInt, -2, 1, -1, -1, 37, 43},
    {XmlId::ValueFloat, eDataFloat, -2, 2, 184, -1, 184, -1},
};

// Holds the progress of a running action apart from the action's own fields in kActionsFields.
// Every row has 1 in the fourth column, where the action's own rows have 0.
constexpr FieldRow kActiveActionsFields[] = {
    {XmlId::ActionSavedObject, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::ActionActionPartStarted, eDataBool, -2, 1, 1, -1, -1, -1},
    {XmlId::ActionActionPartIndex, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::ActionContinueWaitForEndIfElse, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::ActionTimerStarted, eDataBool, -2, 1, 1, -1, -1, -1},
    {XmlId::ActionPauseTime, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::ActionSavedValue, eDataInt, -2, 1, 1, -1, -1, -1},
};

// Running state of an animation, kept apart from kAnimationsFields in the same way, with 1 in the
// fourth column of every row.
constexpr FieldRow kActiveAnimationsFields[] = {
    {XmlId::AnimationSavedObject, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::AnimationLoops, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::PlayOppositeDirection, eDataBool, -2, 1, -1, -1, 42, -1},
    {XmlId::AnimationCurrentSpriteIndex, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::AnimationCurrentSpritePos, eDataPoint, -2, 1, 1, -1, -1, -1},
    {XmlId::AnimationCurrentPosition, eDataPoint, -2, 1, 1, -1, -1, -1},
    {XmlId::AnimationCalledTime, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::AnimationSize, eDataFloat, -2, 1, 1, -1, -1, -1},
    {XmlId::AnimationWaiting, eDataBool, -2, 1, 1, -1, -1, -1},
    {XmlId::AnimationWaitingTime, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::FrameCount, eDataInt, -2, 1, -1, -1, 42, -1},
    {XmlId::AnimationPreloaded, eDataBool, -2, 1, -1, -1, 54, -1},
    {XmlId::AnimationActive, eDataBool, -2, 1, -1, -1, 56, -1},
    {XmlId::AnimationFirstFrame, eDataInt, -2, 1, -1, -1, 99, -1},
    {XmlId::AnimationLastFrame, eDataInt, -2, 1, -1, -1, 99, -1},
    {XmlId::AnimationStartedByUser, eDataBool, -2, 1, -1, -1, 133, -1},
};

// The hook reads the action's place: its parent and the parent's field that holds it.
void CreateAction(TQuelvarineObject* action) {
    // The parent must already be set when this hook runs. Without one, the action gets neither a
    // name nor an execution type.
    TQuelvarineObject* parent = action->GetParent();
    if (!parent) return;
    const int32_t parentField = action->GetParentField();
    // The name depends on the parent's table or on the holding field: any action under a character
    // is named, while under other parents only the right-click and start actions are.
    if (parent->GetId().table == TableId::Characters || parentField == XmlId::GameRightClickAction ||
        parentField == XmlId::GameStartAction)
        action->SetName(TUtf8String("Action"));
    // Checked separately from the naming above, so an action under an object gets its execution
    // type whether or not it was named.
    if (parent->GetId().table == TableId::Objects)
        action->SetInt(XmlId::ActionExecutionType, 6, kQuietChange);
}

// Command 0 makes a new part show the first registered command name. The links, path, string and
// disabled flag are left unset, so the display name is that command name alone.
void CreateActionPart(TQuelvarineObject* part) {
    part->SetInt(XmlId::ActionPartCommand, 0, kQuietChange);
    part->SetInt(XmlId::ActionPartAltInt, 0, kQuietChange);
    part->SetInt(XmlId::ActionPartAltInt2, 0, kQuietChange);
    part->SetInt(XmlId::ActionPartInt, 0, kQuietChange);
}

// A new animation plays one loop with a pause of 20 at the origin. Sprites, direction and the
// individual pauses are not touched.
void CreateAnimation(TQuelvarineObject* animation) {
    animation->SetPoint(XmlId::AnimationPosition, wxPoint(0, 0), kQuietChange);
    animation->SetInt(XmlId::AnimationPause, 20, kQuietChange);
    animation->SetInt(XmlId::AnimationNumberOfLoops, 1, kQuietChange);
    animation->SetInt(XmlId::AnimationReplay, 0, kQuietChange);
}

void CreateActiveAction(TQuelvarineObject* active) {
    // Part indexes start at 0, so -1 means that no part has been reached yet; starting at 0 would
    // look the same as standing at the first part.
    active->SetInt(XmlId::ActionActionPartIndex, -1, kQuietChange);
    active->SetInt(XmlId::ActionContinueWaitForEndIfElse, 0, kQuietChange);
    active->SetBool(XmlId::ActionTimerStarted, false, kQuietChange);
    active->SetBool(XmlId::ActionActionPartStarted, false, kQuietChange);
}

// Sets the starting state before any playing: not active, not preloaded, not started by the user
// and no frames counted. The loop count, positions, called time and first and last frame are left
// unset here.
void CreateActiveAnimation(TQuelvarineObject* active) {
    active->SetBool(XmlId::PlayOppositeDirection, false, kQuietChange);
    // As with the part index of an action, -1 keeps "no sprite yet" apart from sprite 0.
    active->SetInt(XmlId::AnimationCurrentSpriteIndex, -1, kQuietChange);
    active->SetBool(XmlId::AnimationPreloaded, false, kQuietChange);
    active->SetBool(XmlId::AnimationActive, false, kQuietChange);
    active->SetInt(XmlId::FrameCount, 0, kQuietChange);
    // A negative start value cannot be mistaken for a real size, including zero.
    active->SetFloat(XmlId::AnimationSize, -1.0f, kQuietChange);
    active->SetInt(XmlId::AnimationWaitingTime, 0, kQuietChange);
    active->SetBool(XmlId::AnimationStartedByUser, false, kQuietChange);
}

} // namespace

// The field tables are constexpr and so are ready before any schema is built. A const at namespace
// scope is local to its file unless an extern declaration comes first, so a new schema needs one
// to be usable elsewhere.
const GroupSchema kActionsSchema = MakeSchema(kActionsFields, CreateAction);
// The null third argument only holds its place, so that the name function lands in the fourth.
const GroupSchema kActionPartsSchema =
    MakeSchema(kActionPartsFields, CreateActionPart, nullptr, GetActionPartName);
const GroupSchema kAnimationsSchema = MakeSchema(kAnimationsFields, CreateAnimation);
const GroupSchema kDialogsSchema = MakeSchema(kDialogsFields);
const GroupSchema kValuesSchema = MakeSchema(kValuesFields);
const GroupSchema kActiveActionsSchema = MakeSchema(kActiveActionsFields, CreateActiveAction);
const GroupSchema kActiveAnimationsSchema = MakeSchema(kActiveAnimationsFields, CreateActiveAnimation);
