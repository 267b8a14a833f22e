// The graphics tool's visibility conditions: evaluation of condition trees and value
// comparisons with the assumed truths and integers, their registry and its upkeep.
#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/XmlProjectReader.h"
#include "editor/canvas/GraphicsToolMemory.h"
#include "editor/canvas/GraphicsToolPanel.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "gui/widgets/CheckListBox.h"
#include "platform/MessageLog.h"

namespace {
// Keeps each object at most once per record. ReevaluateObject and ForgetObject erase only the
// first match, so a duplicate would stay behind and keep the record alive.
void AddAffected(TVisibilityOverride& record, const TQelObjRef& object) {
    if (std::find(record.affected.begin(), record.affected.end(), object) == record.affected.end())
        record.affected.push_back(object);
}

// A new record starts from the stored truth or integer.
TVisibilityOverride& FindOrCreateOverride(const TQelObjRef& object) {
    // An existing record is returned untouched, so a truth or integer assumed earlier in the tool
    // survives when another object registers the same condition.
    if (TVisibilityOverride* found = GraphicsToolMemory::FindOverride(object.GetId())) return *found;
    TVisibilityOverride& record = GraphicsToolMemory::AddOverride(object.GetId());
    record.object = object;
    if (object.GetId().table == TableId::Values)
        record.integer = object.GetInt(XmlId::ValueInt);
    else if (object.GetBool(XmlId::ConditionIsVariable))
        record.truth = object.GetBool(XmlId::ConditionValue);
    return record;
}

// Applies the numbered comparison with the value on the left: value 3, operator 4 and constant 5
// test 3 >= 5 and give false. An operator outside 0 to 5 passes, so it does not hide an object.
bool CompareValue(int32_t value, int32_t op, int32_t constant) {
    switch (op) {
    case 0:
        return value == constant;
    case 1:
        return value != constant;
    case 2:
        return value <= constant;
    case 3:
        return value < constant;
    case 4:
        return value >= constant;
    case 5:
        return value > constant;
    default:
        return true;
    }
}

// Operator digit, one separator, then the constant, read without validation.
void ParseValueSetting(const std::vector<TUtf8String>& settings, size_t i, int32_t& op, int32_t& constant) {
    op = constant = 0;
    // A setting that is absent or shorter than three characters leaves operator 0 and constant 0,
    // which tests for equality with zero.
    if (i >= settings.size()) return;
    const std::string text = settings[i].CStr();
    if (text.size() < 3) return;
    // The character at index 1 is skipped whatever it is. With a comma as separator, 4,12 gives
    // operator 4 and constant 12, so the value must be at least 12.
    op = text[0] - '0';
    constant = ParseDecimalInt(text.data() + 2, text.data() + text.size());
}
} // namespace

// Writes the whole path from the root of the tree to the repeated condition. If A uses B, B uses C
// and C uses B again, the message names A and lists A, B, C, B.
void TGraphicsTool::LogCycle(const std::vector<TQelObjRef>& stack, const TQelObjRef& repeated) {
    if (!LogLevelEnabled(1) || stack.empty()) return;
    wxString path;
    for (const TQelObjRef& entry : stack)
        path += wxString::Format(u"'%s' (id: %d) - ", entry.GetName().ToWxString(), entry.GetId().id);
    path += wxString::Format(u"'%s' (id: %d)", repeated.GetName().ToWxString(), repeated.GetId().id);
    LogPrintf(1, u"Condition '%s' (id: %d) has a cyclic reference: %s", stack.front().GetName().ToWxString(),
              stack.front().GetId().id, path);
}

// A missing value does not restrict visibility. Otherwise the integer assumed in the tool takes
// precedence over the stored one.
bool TGraphicsTool::EvaluateValueCondition(const TQelObjRef& value, int32_t op, int32_t constant) {
    if (value.IsEmpty()) return true;
    const TVisibilityOverride* record = GraphicsToolMemory::FindOverride(value.GetId());
    return CompareValue(record ? record->integer : value.GetInt(XmlId::ValueInt), op, constant);
}

// Evaluates a condition tree depth first. The stack holds the conditions on the current path, and
// the excluded object is treated as if it were not among the operands, which lets a deletion be
// evaluated before the link is gone.
bool TGraphicsTool::EvaluateCondition(const TQelObjRef& condition, std::vector<TQelObjRef>& stack,
                                      const TQelObjRef& excluded) {
    if (condition.IsEmpty()) return true;
    // A variable condition is a leaf: its assumed truth, or the stored one when it has no record,
    // is the result. Operands and the return negation play no part.
    if (condition.GetBool(XmlId::ConditionIsVariable)) {
        const TVisibilityOverride* record = GraphicsToolMemory::FindOverride(condition.GetId());
        return record ? record->truth : condition.GetBool(XmlId::ConditionValue);
    }
    // Only conditions still being evaluated are on the stack, so a hit means the tree leads back
    // to itself. Returning false ends the recursion, and the caller may still negate that result.
    if (std::find(stack.begin(), stack.end(), condition) != stack.end()) {
        LogCycle(stack, condition);
        return false;
    }
    stack.push_back(condition);
    std::vector<TQelObjRef> operands;
    std::vector<bool> negations;
    TStringList settings;
    condition.GetLinks(XmlId::ConditionConditions, 0, operands);
    condition.GetBoolList(XmlId::ConditionConditionsNegate, negations);
    condition.GetStringList(XmlId::ConditionSettings, settings);
    std::vector<bool> results;
    for (size_t i = 0; i < operands.size(); ++i) {
        const TQelObjRef& operand = operands[i];
        // Skipped operands add no result, but i still advances, because the negations and settings
        // are matched to operands by their original position.
        if (operand.IsEmpty() || (!excluded.IsEmpty() && operand == excluded)) continue;
        const int32_t table = operand.GetId().table;
        if (table == TableId::Conditions) {
            const bool r = EvaluateCondition(operand, stack, excluded);
            // The negations list may be shorter than the operand list; operands beyond its end are
            // not negated.
            results.push_back(i < negations.size() && negations[i] ? !r : r);
        } else if (table == TableId::Values) {
            int32_t op = 0, constant = 0;
            ParseValueSetting(settings, i, op, constant);
            results.push_back(EvaluateValueCondition(operand, op, constant));
        }
    }
    // Leaving the path again allows one condition to be used by two branches of a tree without
    // being reported as a cycle.
    stack.pop_back();
    // With no usable operands the combination stays false, so such a condition is true only when
    // its return negation is set. A single result is taken as it is, without reading the operator.
    bool combined = false;
    if (results.size() == 1) {
        combined = results[0];
    } else if (results.size() >= 2) {
        const int32_t op = condition.GetInt(XmlId::ConditionOperator);
        if (op == 0)
            combined = std::all_of(results.begin(), results.end(), [](bool r) { return r; });
        else if (op == 1)
            combined = std::any_of(results.begin(), results.end(), [](bool r) { return r; });
    }
    // The return negation comes after the operands are combined: results true and false under
    // operator 0 give false, which becomes true here.
    return condition.GetBool(XmlId::ConditionReturnNegate) ? !combined : combined;
}

// Walks the tree by the same rules as EvaluateCondition, with the same exclusion and cycle checks,
// but records which object depends on each node instead of computing a truth.
void TGraphicsTool::CollectConditions(const TQelObjRef& object, const TQelObjRef& condition,
                                      std::vector<TQelObjRef>& stack, const TQelObjRef& excluded) {
    if (condition.IsEmpty()) return;
    if (condition.GetBool(XmlId::ConditionIsVariable)) {
        RegisterVariableCondition(object, condition);
        return;
    }
    if (std::find(stack.begin(), stack.end(), condition) != stack.end()) {
        LogCycle(stack, condition);
        return;
    }
    stack.push_back(condition);
    std::vector<TQelObjRef> operands;
    condition.GetLinks(XmlId::ConditionConditions, 0, operands);
    for (const TQelObjRef& operand : operands) {
        if (operand.IsEmpty() || (!excluded.IsEmpty() && operand == excluded)) continue;
        if (operand.GetId().table == TableId::Conditions)
            CollectConditions(object, operand, stack, excluded);
        else if (operand.GetId().table == TableId::Values)
            RegisterValue(object, operand);
    }
    stack.pop_back();
    // A combined condition gets a record but no row in the list. OnConditionLinkEvent needs the
    // record to find the objects to update when this condition is edited.
    AddAffected(FindOrCreateOverride(condition), object);
}

// Keeps each entry once. Callers add the affected object to the record first, so a known entry
// needs only its affects text refreshed, while a new one has the list filled again.
void TGraphicsTool::ListCondition(const TQelObjRef& entry) {
    auto it = std::find(conditionList.begin(), conditionList.end(), entry);
    if (it != conditionList.end()) {
        UpdateAffectsText(size_t(it - conditionList.begin()));
        return;
    }
    conditionList.push_back(entry);
    FillConditionList();
}

void TGraphicsTool::RegisterVariableCondition(const TQelObjRef& object, const TQelObjRef& condition) {
    AddAffected(FindOrCreateOverride(condition), object);
    ListCondition(condition);
}

void TGraphicsTool::RegisterValue(const TQelObjRef& object, const TQelObjRef& value) {
    AddAffected(FindOrCreateOverride(value), object);
    ListCondition(value);
}

// Takes the object out of every listed entry. An entry that loses its last affected object goes
// together with its record, and so does an entry that has no record.
void TGraphicsTool::ForgetObject(const TQelObjRef& object) {
    bool changed = false;
    for (size_t i = 0; i < conditionList.size();) {
        const TObjectId id = conditionList[i].GetId();
        TVisibilityOverride* record = GraphicsToolMemory::FindOverride(id);
        if (record) {
            auto it = std::find(record->affected.begin(), record->affected.end(), object);
            if (it == record->affected.end()) {
                ++i;
                continue;
            }
            record->affected.erase(it);
            changed = true;
            if (!record->affected.empty()) {
                ++i;
                continue;
            }
            GraphicsToolMemory::RemoveOverride(id);
        }
        // The index is not advanced after an erase, since the next entry has moved into this
        // position.
        conditionList.erase(conditionList.begin() + std::ptrdiff_t(i));
        changed = true;
    }
    // Rows and their affects texts are made again only when they changed.
    if (changed) FillConditionList();
}

// Combines the object's condition with its value comparison; an object with neither is visible.
// The collect flag covers only the condition tree, as a value is registered either way.
bool TGraphicsTool::ComputeVisibility(const TQelObjRef& object, const TQelObjRef& excluded, bool collect) {
    bool visible = true;
    if (conditionFieldId >= 1) {
        const TQelObjRef condition = object.GetLink(conditionFieldId);
        if (!condition.IsEmpty() && !(!excluded.IsEmpty() && condition == excluded)) {
            std::vector<TQelObjRef> stack;
            if (collect) CollectConditions(object, condition, stack, excluded);
            visible = EvaluateCondition(condition, stack, excluded);
            // The object's own negation applies to the condition alone. The value comparison below
            // is joined afterwards and is not negated.
            if (negateFieldId > 0 && object.GetBool(negateFieldId)) visible = !visible;
        }
    }
    // The value comparison belongs to objects whose condition sits in this particular field; tools
    // set up with another condition field skip it.
    if (conditionFieldId == XmlId::ObjectCondition) {
        const TQelObjRef value = object.GetLink(XmlId::ObjectValue);
        if (!value.IsEmpty() && !(!excluded.IsEmpty() && value == excluded)) {
            RegisterValue(object, value);
            // Both parts must hold: a true condition with value 3, operator 4 and constant 5 still
            // leaves the object hidden.
            visible = visible && EvaluateValueCondition(value, object.GetInt(XmlId::ObjectValueOperator),
                                                        object.GetInt(XmlId::ObjectValueInt));
        }
    }
    return visible;
}

// Drops listed entries that no longer affect an object, along with their records. Only removals
// happen here, so comparing the sizes is enough to tell whether the list must be filled again.
void TGraphicsTool::PruneConditionList() {
    const size_t listed = conditionList.size();
    for (size_t i = 0; i < conditionList.size();) {
        const TObjectId id = conditionList[i].GetId();
        TVisibilityOverride* record = GraphicsToolMemory::FindOverride(id);
        if (record && !record->affected.empty()) {
            ++i;
            continue;
        }
        if (record) GraphicsToolMemory::RemoveOverride(id);
        conditionList.erase(conditionList.begin() + std::ptrdiff_t(i));
    }
    if (conditionList.size() != listed) FillConditionList();
}

// Rebuilds an object's dependencies from scratch: it is taken out of all records, then computing
// its visibility adds it back to those it still uses. An object without an item in the tool
// returns before any record is touched.
void TGraphicsTool::ReevaluateObject(const TQelObjRef& object, const TQelObjRef& excluded) {
    const int32_t index = FindItem(object);
    if (index < 0) return;
    for (auto& [key, record] : GraphicsToolMemory::Overrides()) {
        auto it = std::find(record.affected.begin(), record.affected.end(), object);
        if (it != record.affected.end()) record.affected.erase(it);
    }
    items[size_t(index)]->visible = ComputeVisibility(object, excluded, true);
    // Pruning has to wait until the object is registered again. Done earlier, it would remove
    // records that are only briefly empty and lose their assumed truths and integers.
    PruneConditionList();
}

// Stores the assumed truth for a row and recomputes every item, not just the affected ones. A row
// out of range or without a record is ignored.
void TGraphicsTool::SetConditionOverride(int32_t row, bool truth) {
    if (row < 0 || size_t(row) >= conditionList.size()) return;
    TVisibilityOverride* record = GraphicsToolMemory::FindOverride(conditionList[size_t(row)].GetId());
    if (!record) return;
    record->truth = truth;
    for (TGraphicsItem* item : items) {
        const TQelObjRef& object = item->object;
        std::vector<TQelObjRef> stack;
        bool d = EvaluateCondition(conditionFieldId >= 1 ? object.GetLink(conditionFieldId) : TQelObjRef(),
                                   stack, TQelObjRef());
        if (negateFieldId > 0 && object.GetBool(negateFieldId)) d = !d;
        if (conditionFieldId == XmlId::ObjectCondition) {
            const TQelObjRef value = object.GetLink(XmlId::ObjectValue);
            if (!value.IsEmpty()) {
                RegisterValue(object, value);
                d = d && EvaluateValueCondition(value, object.GetInt(XmlId::ObjectValueOperator),
                                                object.GetInt(XmlId::ObjectValueInt));
            }
        }
        // Animations are started only when an item turns from hidden to visible, and only those
        // that are ticked and not already active. Reading the old visible state must therefore
        // come before the assignment below.
        if (!item->visible && d)
            for (size_t i = 0; i < item->animations.size(); ++i)
                if (item->animationFlags[i] && !item->animations[i].IsStateActive())
                    StartAnimation(item->animations[i]);
        item->visible = d;
    }
}

// Mode 0 assumes true for all listed conditions, mode 1 goes back to the stored truths and any
// other mode assumes false. Values are skipped because they hold an integer rather than a truth.
void TGraphicsTool::SetAllConditions(int32_t mode) {
    for (size_t i = 0; i < conditionList.size(); ++i) {
        const TQelObjRef& entry = conditionList[i];
        if (entry.GetId().table == TableId::Values || !GraphicsToolMemory::FindOverride(entry.GetId()))
            continue;
        // The entry is a reference into conditionList, which SetConditionOverride can extend by
        // registering a value, so it must not be used after that call.
        const bool truth = mode == 0 ? true : (mode == 1 ? entry.GetBool(XmlId::ConditionValue) : false);
        if (panel) panel->GetConditions()->SetChecked(i, truth);
        SetConditionOverride(int32_t(i), truth);
    }
}

void TGraphicsTool::SetValueOverride(int32_t row, int32_t integer) {
    if (row < 0 || size_t(row) >= conditionList.size()) return;
    TVisibilityOverride* record = GraphicsToolMemory::FindOverride(conditionList[size_t(row)].GetId());
    if (!record) return;
    record->integer = integer;
    // The loop needs a copy: ReevaluateObject erases from and appends to the same affected list,
    // and pruning may remove the record itself.
    const std::vector<TQelObjRef> affected = record->affected;
    for (const TQelObjRef& object : affected)
        ReevaluateObject(object, TQelObjRef());
}

void TGraphicsTool::OnConditionLinkEvent(QelLinkEvent* event) {
    const TQelObjRef& object = event->object;
    if (object.IsEmpty()) return;
    TVisibilityOverride* record = GraphicsToolMemory::FindOverride(object.GetId());
    if (!record) return;
    if (event->kind == ON_CHANGEFIELD) {
        // A condition that stops being a variable loses its row, since its truth now comes from
        // its operands. The record stays, as its affected objects are still needed below.
        if (event->field == XmlId::ConditionIsVariable && !object.GetBool(XmlId::ConditionIsVariable)) {
            auto it = std::find(conditionList.begin(), conditionList.end(), object);
            if (it != conditionList.end()) conditionList.erase(it);
        } else if (event->field == XmlId::ConditionValue) {
            // An edit to the stored truth replaces the assumed one; the same holds for integers in
            // the next branch.
            record->truth = object.GetBool(XmlId::ConditionValue);
        } else if (event->field == XmlId::ValueInt) {
            record->integer = object.GetInt(XmlId::ValueInt);
        }
        const std::vector<TQelObjRef> affected = record->affected;
        for (const TQelObjRef& shown : affected)
            ReevaluateObject(shown, TQelObjRef());
        FillConditionList();
    } else if (event->kind == ON_RENAME) {
        FillConditionList();
    } else if (event->kind == ON_DELETE) {
        const std::vector<TQelObjRef> affected = record->affected;
        // The deleted object is passed as excluded, so links that still point to it are neither
        // evaluated nor registered again.
        for (const TQelObjRef& shown : affected)
            ReevaluateObject(shown, object);
        // The deleted object's own record goes with its last affected object.
        PruneConditionList();
    }
}

// Updates only which conditions and values the object depends on; visibility is not recomputed
// here. The value branch tests a range of ids and so relies on the value, operator and integer
// fields lying between ObjectValue and ObjectValueInt.
void TGraphicsTool::OnFieldChanged(const TQelObjRef& object, int32_t fieldId) {
    if (fieldId == conditionFieldId && conditionFieldId > 0) {
        const TQelObjRef condition = object.GetLink(conditionFieldId);
        std::vector<TQelObjRef> stack;
        if (condition.IsEmpty())
            ForgetObject(object);
        else
            CollectConditions(object, condition, stack, TQelObjRef());
    } else if (fieldId >= XmlId::ObjectValue && fieldId <= XmlId::ObjectValueInt) {
        const TQelObjRef value = object.GetLink(XmlId::ObjectValue);
        if (value.IsEmpty())
            ForgetObject(object);
        else
            RegisterValue(object, value);
    }
}

void TGraphicsTool::OnObjectRenamed(const TQelObjRef& object) {
    if (conditionFieldId <= 0) return;
    const TQelObjRef condition = object.GetLink(conditionFieldId);
    std::vector<TQelObjRef> stack;
    // Collecting again adds no duplicates, but it passes each variable condition and value through
    // ListCondition, which refreshes the affects text of rows already present.
    if (!condition.IsEmpty()) CollectConditions(object, condition, stack, TQelObjRef());
}
