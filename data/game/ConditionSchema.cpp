// ConditionSchema: the fields of conditions; a new condition is a variable combining with "and".
#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Old files (before 187) combine two conditions; later ones hold a list of entries.
constexpr FieldRow kConditionsFields[] = {
    {XmlId::ConditionIsVariable, eDataBool, -2, 0, -1, -1, -1, -1},
    {XmlId::ConditionValue, eDataBool, -2, 2, -1, -1, -1, -1},
    {XmlId::ConditionReturnNegate, eDataBool, -2, 0, -1, -1, -1, -1},
    {XmlId::ConditionOperator, eDataInt, -2, 0, -1, -1, -1, -1},
    {XmlId::ConditionConditions, eDataLinkList, TableId::Conditions, 0, 187, -1, -1, -1},
    {XmlId::ConditionConditionsNegate, eDataBoolList, -2, 0, 187, -1, -1, -1},
    {XmlId::ConditionSettings, eDataStringList, -2, 0, 205, -1, -1, -1},
    {XmlId::ConditionCondition1Negate, eDataBool, -2, 0, -1, 187, -1, -1},
    {XmlId::ConditionCondition2Negate, eDataBool, -2, 0, -1, 187, -1, -1},
    {XmlId::ConditionCondition1, eDataLink, -2, 0, -1, 187, -1, -1},
    {XmlId::ConditionCondition2, eDataLink, -2, 0, -1, 187, -1, -1},
};

void CreateCondition(TQuelvarineObject* condition) {
    condition->SetBool(XmlId::ConditionIsVariable, true, kNotifyChange);
    condition->SetInt(XmlId::ConditionOperator, 0, kNotifyChange);
}

} // namespace

const GroupSchema kConditionsSchema = MakeSchema(kConditionsFields, CreateCondition);
