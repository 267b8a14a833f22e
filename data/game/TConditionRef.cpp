// TConditionRef: evaluation of conditions (variables, sub-conditions, value comparisons and
// Lua entries) and setting of condition variables.
#include "data/game/TConditionRef.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TScriptResultRunner.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"

namespace {

// The comparison of a value entry: digit '0' to '5' first, a separator that is skipped, then
// a decimal number read without checks. Shorter texts compare for equality with 0.
bool CompareValue(int32_t value, const TUtf8String& settings) {
    const char* text = settings.CStr();
    const size_t length = std::strlen(text);
    if (length < 2) return value == 0;
    // For the text "4;10" the operator is '4' and the number 10, so a value of 12 passes and 9
    // does not. A text of exactly two characters has no digits and compares with 0.
    const char* digits = text + 2;
    const bool negative = *digits == '-';
    if (negative) ++digits;
    // Unsigned arithmetic keeps a long or malformed number from overflowing.
    uint32_t magnitude = 0;
    for (; *digits; ++digits)
        magnitude = magnitude * 10u + static_cast<uint32_t>(*digits - '0');
    // Negating before the conversion lets "-2147483648" come out as INT_MIN without signed
    // overflow.
    const int32_t number = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
    switch (text[0]) {
    case '0':
        return value == number;
    case '1':
        return value != number;
    case '2':
        return value <= number;
    case '3':
        return value < number;
    case '4':
        return value >= number;
    case '5':
        return value > number;
    default:
        // An operator character outside '0' to '5' makes the entry true whatever the value is.
        return true;
    }
}

// No result means that the entry is left out of the evaluation, which differs from counting it as
// false. A runner that is not available is handled and logged like a text that gave no boolean.
std::optional<bool> RunLuaEntry(const TUtf8String& text) {
    bool value = false;
    TScriptResultRunner* runner = TScriptResultRunner::Get();
    const TScriptResultRunner::Outcome outcome =
        runner ? runner->RunForResult(text.CStr(), "condition", value) : TScriptResultRunner::kNoValue;
    if (outcome == TScriptResultRunner::kBoolean) return value;
    QEL_LOG(LOG_ERROR, u"Action part '%s' must return a boolean", text.ToWxString());
    return std::nullopt;
}

void WarnCycle(const TQelObjRef& condition, const std::vector<TQelObjRef>& visited) {
    // Checked first so that the chain of names is not built when nobody would see it.
    if (!LogLevelEnabled(LOG_WARNING)) return;
    wxString chain;
    for (const TQelObjRef& entry : visited)
        chain += wxString::Format(u"'%s' (id: %d) - ", entry.GetName().ToWxString(), entry.GetId().id);
    chain += wxString::Format(u"'%s' (id: %d)", condition.GetName().ToWxString(), condition.GetId().id);
    // The caller has just found the condition in visited, so the list has a first entry here.
    const TQelObjRef& outermost = visited.front();
    LogPrintf(LOG_WARNING, u"Tried to evaluate condition '%s' (id: %d) which has a cyclic reference: %s",
              outermost.GetName().ToWxString(), outermost.GetId().id, chain);
}

} // namespace

bool EvaluateCondition(const TQelObjRef& condition, std::vector<TQelObjRef>& visited) {
    if (condition.IsEmpty()) return true;
    // Variables answer before the cycle check and are not put on the visited list, so they can be
    // used at several depths without being reported.
    if (condition.GetBool(XmlId::ConditionIsVariable)) return condition.GetBool(XmlId::ConditionValue);
    if (std::any_of(visited.begin(), visited.end(),
                    [&](const TQelObjRef& entry) { return entry.Get() == condition.Get(); })) {
        WarnCycle(condition, visited);
        // The cyclic condition counts as false and skips its own ConditionReturnNegate, but the
        // negate flag of the entry that led here can still turn the result into true.
        return false;
    }
    // Paired with the pop_back after the loop, so visited holds just the path from the outermost
    // condition to this one. Two sibling entries may therefore name the same condition without
    // forming a cycle.
    visited.push_back(condition);

    std::vector<TQelObjRef> entries;
    std::vector<bool> negate;
    TStringList settings;
    // The three lists belong together by index. The negate and settings lists may be shorter than
    // the entries: a missing flag means no negation, a missing setting an empty text.
    condition.GetLinks(XmlId::ConditionConditions, 0, entries);
    condition.GetBoolList(XmlId::ConditionConditionsNegate, negate);
    condition.GetStringList(XmlId::ConditionSettings, settings);

    // Every entry runs: Lua texts have effects and nested cycles are reported either way.
    std::vector<bool> results;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TQelObjRef& entry = entries[i];
        const TUtf8String empty;
        const TUtf8String& setting = i < settings.size() ? settings[i] : empty;
        // An entry whose handle is not set is a Lua text kept in the settings; with no text it
        // contributes no result.
        if (!entry.IsSet()) {
            if (!setting.HasText() || !*setting.CStr()) continue;
            if (const std::optional<bool> value = RunLuaEntry(setting)) results.push_back(*value);
        } else if (entry.IsEmpty()) {
            continue;
        } else if (entry.GetId().table == TableId::Conditions) {
            const bool value = EvaluateCondition(entry, visited);
            // The negate flag applies to sub-conditions; results of value comparisons and Lua
            // texts are taken as they are.
            results.push_back(i < negate.size() && negate[i] ? !value : value);
        } else if (entry.GetId().table == TableId::Values) {
            results.push_back(CompareValue(entry.GetInt(XmlId::ValueInt), setting));
        }
    }
    visited.pop_back();

    // Without results the outcome stays false, so a condition with no usable entry is false, or
    // true with ConditionReturnNegate. A single result is taken without looking at the operator.
    // With several, operator 0 needs all and 1 needs one: true and false give false under 0 and
    // true under 1. Other operators leave false.
    bool outcome = false;
    if (results.size() == 1) {
        outcome = results.front();
    } else if (results.size() > 1) {
        const int32_t op = condition.GetInt(XmlId::ConditionOperator);
        if (op == 0)
            outcome = std::all_of(results.begin(), results.end(), [](bool r) { return r; });
        else if (op == 1)
            outcome = std::any_of(results.begin(), results.end(), [](bool r) { return r; });
    }
    return condition.GetBool(XmlId::ConditionReturnNegate) ? !outcome : outcome;
}

bool TConditionRef::Evaluate() const {
    std::vector<TQelObjRef> visited;
    return EvaluateCondition(*this, visited);
}

bool TConditionRef::SetValue(bool value) const {
    // The false return covers three cases: an empty handle, a condition that is not a variable,
    // and a value that is already stored.
    if (IsEmpty() || !GetBool(XmlId::ConditionIsVariable) || GetBool(XmlId::ConditionValue) == value)
        return false;
    TQelObjRef::SetBool(XmlId::ConditionValue, value, TQuelvarineObject::kNotifyIfDifferent);
    return true;
}
