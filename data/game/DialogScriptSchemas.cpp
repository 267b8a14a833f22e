// DialogScriptSchemas: the fields of dialog parts, languages, comment sets, way systems,
// scripts, action areas, the audio bus graph, plug-ins, blocks, curves and components, with
// the defaults of new objects.
#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Describes the fields of many kinds of game object as constant tables and gives some kinds their
// starting values. Each table goes through MakeSchema into one of the schema constants at the end,
// together with an optional callback for new objects and, for dialog parts, a second one for
// resetting. Rows of fields that later file versions dropped stay in the tables beside their
// successors, and the two meet at one version, as ConditionValue and ConditionNegate do at 100 in
// the first table.
constexpr FieldRow kDialogPartsFields[] = {
    {XmlId::DialogPartCondition, eDataLink, -2, 0, 1, -1, -1, -1},
    {XmlId::DialogPartConditionValue, eDataBool, -2, 0, 10, 100, -1, -1},
    {XmlId::DialogPartConditionNegate, eDataBool, -2, 0, 100, -1, -1, -1},
    {XmlId::DialogPartText, eDataLink, -2, 0, 1, -1, -1, -1},
    {XmlId::DialogPartAction, eDataLink, TableId::Actions, 0, 1, -1, -1, -1},
    {XmlId::DialogPartLinkedAction, eDataLink, TableId::Actions, 0, 104, -1, -1, -1},
    {XmlId::DialogPartAnswerText, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::DialogPartReturn, eDataInt, -2, 0, 23, -1, -1, -1},
    {XmlId::DialogPartRemove, eDataBool, -2, 0, 23, -1, -1, -1},
    {XmlId::DialogPartNextDialog, eDataLink, TableId::Dialogs, 0, 23, -1, -1, -1},
    {XmlId::DialogPartAltText, eDataLink, -2, 0, 41, -1, -1, -1},
    {XmlId::DialogPartUseAltText, eDataBool, -2, 0, 41, -1, -1, -1},
    {XmlId::DialogPartAvailable, eDataBool, -2, 1, -1, -1, 23, -1},
    {XmlId::DialogPartValue, eDataLink, TableId::Values, 0, 194, -1, -1, -1},
    {XmlId::DialogPartValueOperator, eDataInt, -2, 0, 194, -1, -1, -1},
    {XmlId::DialogPartValueInt, eDataInt, -2, 0, 194, -1, -1, -1},
    {XmlId::DialogPartUsed, eDataBool, -2, 1, -1, -1, 201, -1},
};

constexpr FieldRow kTextLanguagesFields[] = {
    {XmlId::TextLanguageText, eDataString, -2, 0, 1, -1, -1, -1},
    {XmlId::TextLanguageSound, eDataPath, -2, 0, 1, -1, -1, -1},
    {XmlId::TextLanguageLanguage, eDataLink, -2, 0, 1, -1, -1, -1},
};

// Elements links the texts directly and ends at version 48, where Entries begins. An entry wraps a
// text and can add a command, which the plain list of texts had no room for.
constexpr FieldRow kCommentSetsFields[] = {
    {XmlId::CommentSetElements, eDataLinkList, TableId::Texts, 0, -1, 48, -1, -1},
    {XmlId::CommentSetEntries, eDataLinkList, TableId::CommentSetEntries, 0, 48, -1, -1, -1},
};

constexpr FieldRow kCommentSetEntriesFields[] = {
    {XmlId::CommentSetEntryText, eDataLink, -2, 0, 1, -1, -1, -1},
    {XmlId::CommentSetEntryCommand, eDataLink, -2, 0, 1, -1, -1, -1},
};

// The order of Points matters: on every load, PlaceUnplacedObjects in FinalizeLoadedGame puts
// objects without a position on the first point of the scene's current way system.
constexpr FieldRow kWaySystemsFields[] = {
    {XmlId::WaySystemBorder, eDataPointList, -2, 0, 1, -1, -1, -1},
    {XmlId::WaySystemPoints, eDataLinkList, TableId::Points, 0, 1, -1, -1, -1},
    {XmlId::WaySystemScaleInterpolation, eDataInt, -2, 0, 208, -1, -1, -1},
};

constexpr FieldRow kScriptsFields[] = {
    {XmlId::ScriptScript, eDataString, -2, 0, 1, -1, -1, -1},
    {XmlId::ScriptType, eDataInt, -2, 0, 1, -1, -1, -1},
};

// Items links into this same table, so a variable can contain further variables and nest. Like
// Available and Used of a dialog part, these rows have 1 in the fourth column and their version in
// the seventh instead of the fifth; in these tables the two go together.
constexpr FieldRow kScriptVariablesFields[] = {
    {XmlId::ScriptVariableValueType, eDataInt, -2, 1, -1, -1, 133, -1},
    {XmlId::ScriptVariableKeyType, eDataInt, -2, 1, -1, -1, 133, -1},
    {XmlId::ScriptVariableValue, eDataString, -2, 1, -1, -1, 133, -1},
    {XmlId::ScriptVariableIsGlobalVar, eDataBool, -2, 1, -1, -1, 133, -1},
    {XmlId::ScriptVariableItems, eDataLinkList, TableId::ScriptVariables, 1, -1, -1, 133, -1},
};

// An area is a polygon with a list of area actions. Character, condition and action sit in the
// list's entries, so one polygon can react differently to different characters.
constexpr FieldRow kActionAreasFields[] = {
    {XmlId::ActionAreaPolygon, eDataPointList, -2, 0, 120, -1, -1, -1},
    {XmlId::ActionAreaActions, eDataLinkList, TableId::AreaActions, 0, 120, -1, -1, -1},
    {XmlId::ActionAreaDisabled, eDataBool, -2, 0, 206, -1, -1, -1},
};

constexpr FieldRow kAreaActionsFields[] = {
    {XmlId::AreaActionCharacter, eDataLink, TableId::Characters, 0, 120, -1, -1, -1},
    {XmlId::AreaActionExecuteAlways, eDataBool, -2, 0, 120, -1, -1, -1},
    {XmlId::AreaActionAction, eDataLink, TableId::Actions, 0, 120, -1, -1, -1},
    {XmlId::AreaActionCondition, eDataLink, -2, 0, 208, -1, -1, -1},
    {XmlId::AreaActionConditionNegate, eDataBool, -2, 0, 208, -1, -1, -1},
};

// Links and OutputBus both point back into the bus table, which makes the busses a graph.
// FinalizeLoadedGame looks busses up by name on every load and adds the volume busses that are
// missing, so renaming one of those leads to a new bus beside it.
constexpr FieldRow kAudioBussesFields[] = {
    {XmlId::AudioBusLinks, eDataLinkList, TableId::AudioBusses, 0, 184, -1, -1, -1},
    {XmlId::AudioBusType, eDataInt, -2, 0, 184, -1, -1, -1},
    {XmlId::AudioBusSettings, eDataString, -2, 0, 184, -1, -1, -1},
    {XmlId::AudioBusValues, eDataLinkList, TableId::Values, 0, 184, -1, -1, -1},
    {XmlId::AudioBusEvents, eDataLinkList, TableId::Events, 0, 184, -1, -1, -1},
    {XmlId::AudioBusOutputBus, eDataLink, TableId::AudioBusses, 0, 187, -1, -1, -1},
    {XmlId::AudioBusLinkedObjects, eDataLinkList, -2, 0, 194, -1, -1, -1},
    {XmlId::AudioBusLocked, eDataBool, -2, 0, 208, -1, -1, -1},
};

// Listed by the Events field of an audio bus. The links to an action and to the busses carry no
// table id in their rows.
constexpr FieldRow kEventsFields[] = {
    {XmlId::EventAction, eDataLink, -2, 0, 189, -1, -1, -1},
    {XmlId::EventStartBus, eDataLink, -2, 0, 189, -1, -1, -1},
    {XmlId::EventStopBus, eDataLink, -2, 0, 189, -1, -1, -1},
};

constexpr FieldRow kPluginsFields[] = {
    {XmlId::PluginActive, eDataBool, -2, 0, 189, -1, -1, -1},
    {XmlId::PluginDirectory, eDataString, -2, 0, 189, -1, -1, -1},
    {XmlId::PluginData, eDataString, -2, 0, 189, -1, -1, -1},
    {XmlId::PluginComponent, eDataLink, -2, 0, 199, -1, -1, -1},
};

constexpr FieldRow kBlockContainersFields[] = {
    {XmlId::BlockContainerBlocks, eDataLinkList, TableId::Blocks, 0, 192, -1, -1, -1},
    {XmlId::BlockContainerCode, eDataString, -2, 0, 197, -1, -1, -1},
    {XmlId::BlockContainerSource, eDataString, -2, 0, 197, -1, -1, -1},
    {XmlId::VBlockContainerPos, eDataPoint, -2, 0, 202, -1, -1, -1},
    {XmlId::VBlockContainerZoom, eDataFloat, -2, 0, 202, -1, -1, -1},
};

// Type joined at 195, three versions after the other rows, so files from 192 to 194 hold blocks
// without it.
constexpr FieldRow kBlocksFields[] = {
    {XmlId::BlockTypeName, eDataString, -2, 0, 192, -1, -1, -1},
    {XmlId::BlockConfig, eDataString, -2, 0, 192, -1, -1, -1},
    {XmlId::BlockLinks, eDataLinkList, -2, 0, 192, -1, -1, -1},
    {XmlId::BlockPosition, eDataPoint, -2, 0, 192, -1, -1, -1},
    {XmlId::BlockActive, eDataBool, -2, 0, 192, -1, -1, -1},
    {XmlId::BlockType, eDataInt, -2, 0, 195, -1, -1, -1},
};

constexpr FieldRow kCurvesFields[] = {
    {XmlId::CurvePoints, eDataPointList, -2, 0, 196, -1, -1, -1},
    {XmlId::CurveType, eDataInt, -2, 0, 196, -1, -1, -1},
};

constexpr FieldRow kComponentsFields[] = {
    {XmlId::ComponentType, eDataInt, -2, 0, 197, -1, -1, -1},
    {XmlId::ComponentData, eDataString, -2, 0, 197, -1, -1, -1},
    {XmlId::ComponentLinks, eDataLinkList, -2, 0, 197, -1, -1, -1},
    {XmlId::ComponentSubObject, eDataLink, -2, 0, 203, -1, -1, -1},
};

// A new part gets its three texts at once, each created as an owned object under its own field, so
// the links for the line, the answer and the alternative text are filled from the start.
// Condition, actions, value and next dialog are left alone until someone assigns them.
void CreateDialogPart(TQuelvarineObject* part) {
    part->SetInt(XmlId::DialogPartReturn, 0, kNotifyChange);
    part->SetInt(XmlId::DialogPartValueOperator, 0, kNotifyChange);
    CreateOwnedObject(part, TableId::Texts, XmlId::DialogPartText);
    CreateOwnedObject(part, TableId::Texts, XmlId::DialogPartAnswerText);
    CreateOwnedObject(part, TableId::Texts, XmlId::DialogPartAltText);
}

// Every part of a freshly read project is available until a savegame says otherwise.
void ResetDialogPart(TQuelvarineObject* part) {
    // Available is the one field touched here; Used is left as it is.
    part->SetBool(XmlId::DialogPartAvailable, true, kQuietChange);
}

void CreateCommentSetEntry(TQuelvarineObject* entry) {
    // The entry owns its text from the start, while the command link stays as it was.
    CreateOwnedObject(entry, TableId::Texts, XmlId::CommentSetEntryText);
}

void CreateScript(TQuelvarineObject* script) {
    // Scripts start with type 1, unlike blocks, curves and components, whose type starts at 0.
    script->SetInt(XmlId::ScriptType, 1, kNotifyChange);
}

void CreateAreaAction(TQuelvarineObject* areaAction) {
    // The action is made first because its execution type is set through the handle that
    // CreateOwnedObject returns. Each area action thus has an action of its own, not one shared
    // with other entries.
    const TQelObjRef action = CreateOwnedObject(areaAction, TableId::Actions, XmlId::AreaActionAction);
    action.SetInt(XmlId::ActionExecutionType, 29, kQuietChange);
    // A new entry is not tied to one particular character; the link is set through SetLinkAny
    // instead of naming an object.
    areaAction->SetLinkAny(XmlId::AreaActionCharacter, false);
}

void CreateBlock(TQuelvarineObject* block) {
    // Written explicitly so that a block takes part as soon as it is created.
    block->SetBool(XmlId::BlockActive, true, kNotifyChange);
    block->SetInt(XmlId::BlockType, 0, kNotifyChange);
}

void CreateCurve(TQuelvarineObject* curve) {
    curve->SetInt(XmlId::CurveType, 0, kNotifyChange);
}

void CreateComponent(TQuelvarineObject* component) {
    component->SetInt(XmlId::ComponentType, 0, kNotifyChange);
}

} // namespace

// The only schema here with a reset callback, passed as the third argument after the one for new
// objects.
const GroupSchema kDialogPartsSchema = MakeSchema(kDialogPartsFields, CreateDialogPart, ResetDialogPart);
// A language is known by its name and order alone.
const GroupSchema kLanguagesSchema = GroupSchema{nullptr, 0, nullptr, nullptr, nullptr};
// Without a callback nothing from here is written into a new object, so a new text language has no
// language link until its creator sets one.
const GroupSchema kTextLanguagesSchema = MakeSchema(kTextLanguagesFields);
const GroupSchema kCommentSetsSchema = MakeSchema(kCommentSetsFields);
const GroupSchema kCommentSetEntriesSchema = MakeSchema(kCommentSetEntriesFields, CreateCommentSetEntry);
const GroupSchema kWaySystemsSchema = MakeSchema(kWaySystemsFields);
const GroupSchema kScriptsSchema = MakeSchema(kScriptsFields, CreateScript);
const GroupSchema kScriptVariablesSchema = MakeSchema(kScriptVariablesFields);
// Creating an area makes no entries; each area action added later gets its own action through
// CreateAreaAction.
const GroupSchema kActionAreasSchema = MakeSchema(kActionAreasFields);
const GroupSchema kAreaActionsSchema = MakeSchema(kAreaActionsFields, CreateAreaAction);
// No starting type is set for a bus here, so code that creates one has to choose it, as
// FinalizeLoadedGame does with type 1 for the volume busses.
const GroupSchema kAudioBussesSchema = MakeSchema(kAudioBussesFields);
const GroupSchema kEventsSchema = MakeSchema(kEventsFields);
const GroupSchema kPluginsSchema = MakeSchema(kPluginsFields);
const GroupSchema kBlockContainersSchema = MakeSchema(kBlockContainersFields);
const GroupSchema kBlocksSchema = MakeSchema(kBlocksFields, CreateBlock);
const GroupSchema kCurvesSchema = MakeSchema(kCurvesFields, CreateCurve);
const GroupSchema kComponentsSchema = MakeSchema(kComponentsFields, CreateComponent);
