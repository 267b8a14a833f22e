// GameSchema: the lookup of a group's declaration and the routine that lays it out.
#include "data/game/GameSchema.h"

#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Indexed by table id.
const GroupSchema* const kTableSchemas[TableId::kGameTableCount] = {
    &kCharactersSchema,
    &kInterfacesSchema,
    &kButtonsSchema,
    &kFontsSchema,
    &kScenesSchema,
    &kPointsSchema,
    &kObjectsSchema,
    &kActionsSchema,
    &kActionPartsSchema,
    &kAnimationsSchema,
    &kConditionsSchema,
    &kDialogsSchema,
    &kDialogPartsSchema,
    &kSpritesSchema,
    &kTextsSchema,
    &kCursorsSchema,
    &kCommentSetsSchema,
    &kOutfitsSchema,
    &kLanguagesSchema,
    &kTextLanguagesSchema,
    &kValuesSchema,
    &kLoadingsSchema,
    &kParticlesSchema,
    &kParticleContainersSchema,
    &kActiveTextsSchema,
    &kActiveActionsSchema,
    &kActiveAnimationsSchema,
    &kCommentSetEntriesSchema,
    &kAnimationFramesSchema,
    &kWaySystemsSchema,
    &kScriptsSchema,
    &kInterfaceClassesSchema,
    &kActionAreasSchema,
    &kAreaActionsSchema,
    &kScriptVariablesSchema,
    &kModelsSchema,
    &kShadersSchema,
    &kAudioBussesSchema,
    &kEventsSchema,
    &kPluginsSchema,
    &kBlockContainersSchema,
    &kBlocksSchema,
    &kCurvesSchema,
    &kComponentsSchema,
};

// Stands in for a missing hook, so that a group holds something callable even when its schema
// names none.
void NoObjectHook(TQuelvarineObject*) {}

} // namespace

const GroupSchema* GetGroupSchema(int32_t tableId) {
    // This test has to come before the range check, because the game object's id is -1 and would
    // otherwise be turned away as negative.
    if (tableId == TableId::Game) return &kGameObjectSchema;
    // Id 43 still yields a schema, while 44 and -2 yield null.
    if (tableId < 0 || tableId >= TableId::kGameTableCount) return nullptr;
    return kTableSchemas[tableId];
}

void DeclareFields(TDataGroup& group, const GroupSchema& schema, int32_t fileVersion,
                   int32_t currentVersion) {
    // The reset comes first, so the same group can be laid out again for another version without
    // keeping its earlier fields.
    group.Reset(fileVersion, currentVersion);
    for (size_t i = 0; i < schema.fieldCount; ++i) {
        const FieldRow& row = schema.fields[i];
        // The order differs from FieldRow: the target table is third in the row but last here.
        group.AddField(FieldDescriptor(row.id, row.type, row.storageMode, row.projectFrom, row.projectTo,
                                       row.saveFrom, row.saveTo, row.targetTable));
    }
    // A null hook is replaced, whereas a null name provider is passed on as it is.
    group.SetCreateHook(schema.createHook ? schema.createHook : NoObjectHook);
    group.SetDefaultsHook(schema.defaultsHook ? schema.defaultsHook : NoObjectHook);
    group.SetNameProvider(schema.nameProvider);
}

TQelObjRef CreateOwnedObject(TQuelvarineObject* parent, int32_t tableId, int32_t fieldId) {
    // The parent must not be null and must belong to a project, as both are used unchecked. The
    // final false turns notification off.
    return parent->GetProject()->CreateObject(tableId, TQelObjRef(parent), fieldId, false);
}
