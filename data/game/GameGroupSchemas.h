// GameGroupSchemas: the declarations of the game project's groups, one per table and one for
// the game object. Each is defined in the schema file of its topic.
#pragma once

#include "data/game/GameSchema.h"

extern const GroupSchema kGameObjectSchema;
// Scene objects.
extern const GroupSchema kCharactersSchema;
extern const GroupSchema kInterfacesSchema;
extern const GroupSchema kButtonsSchema;
extern const GroupSchema kPointsSchema;
extern const GroupSchema kObjectsSchema;
// Actions, animations, dialogs, values and their run-time companions.
extern const GroupSchema kActionsSchema;
extern const GroupSchema kActionPartsSchema;
extern const GroupSchema kAnimationsSchema;
extern const GroupSchema kDialogsSchema;
extern const GroupSchema kValuesSchema;
extern const GroupSchema kActiveActionsSchema;
extern const GroupSchema kActiveAnimationsSchema;
extern const GroupSchema kConditionsSchema;
// Scenes and texts.
extern const GroupSchema kScenesSchema;
extern const GroupSchema kTextsSchema;
extern const GroupSchema kActiveTextsSchema;
// Presentation.
extern const GroupSchema kFontsSchema;
extern const GroupSchema kSpritesSchema;
extern const GroupSchema kCursorsSchema;
extern const GroupSchema kOutfitsSchema;
extern const GroupSchema kLoadingsSchema;
extern const GroupSchema kParticlesSchema;
extern const GroupSchema kParticleContainersSchema;
extern const GroupSchema kAnimationFramesSchema;
extern const GroupSchema kModelsSchema;
extern const GroupSchema kShadersSchema;
extern const GroupSchema kInterfaceClassesSchema;
// Dialog parts, languages, comments, way systems, scripts, audio, plug-ins, blocks, curves
// and components.
extern const GroupSchema kDialogPartsSchema;
extern const GroupSchema kLanguagesSchema;
extern const GroupSchema kTextLanguagesSchema;
extern const GroupSchema kCommentSetsSchema;
extern const GroupSchema kCommentSetEntriesSchema;
extern const GroupSchema kWaySystemsSchema;
extern const GroupSchema kScriptsSchema;
extern const GroupSchema kScriptVariablesSchema;
extern const GroupSchema kActionAreasSchema;
extern const GroupSchema kAreaActionsSchema;
extern const GroupSchema kAudioBussesSchema;
extern const GroupSchema kEventsSchema;
extern const GroupSchema kPluginsSchema;
extern const GroupSchema kBlockContainersSchema;
extern const GroupSchema kBlocksSchema;
extern const GroupSchema kCurvesSchema;
extern const GroupSchema kComponentsSchema;

// A schema from a row array and hooks.
template <size_t N>
constexpr GroupSchema MakeSchema(const FieldRow (&rows)[N], TDataGroup::ObjectHook createHook = nullptr,
                                 TDataGroup::ObjectHook defaultsHook = nullptr,
                                 TDataGroup::NameProvider nameProvider = nullptr) {
    return GroupSchema{rows, N, createHook, defaultsHook, nameProvider};
}

class TQelObjRef;
class TQuelvarineObject;

// Change modes that hooks write with: notify listeners of a changed value, or change quietly.
constexpr int32_t kNotifyChange = 1;
constexpr int32_t kQuietChange = 2;

// Creates an object of the table owned by the parent in the field, without notification: its
// create hook runs, its defaults hook does not.
TQelObjRef CreateOwnedObject(TQuelvarineObject* parent, int32_t tableId, int32_t fieldId);
