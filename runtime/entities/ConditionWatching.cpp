// ConditionWatching: evaluation and subscription of conditions and values.
#include "runtime/entities/ConditionWatching.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TConditionRef.h"
#include "data/game/ValueOperators.h"
#include "platform/MessageLog.h"
#include "runtime/entities/TFrameConditionListeners.h"

namespace {

// The path must not be empty, as its front names the condition reported. With A and B on the path
// and A met again, the chain reads A - B - A.
void WarnCycle(const TQelObjRef& condition, const std::vector<TQelObjRef>& path) {
    if (!LogLevelEnabled(LOG_WARNING)) return;
    wxString chain;
    for (const TQelObjRef& entry : path)
        chain += wxString::Format(u"'%s' (id: %d) - ", entry.GetName().ToWxString(), entry.GetId().id);
    chain += wxString::Format(u"'%s' (id: %d)", condition.GetName().ToWxString(), condition.GetId().id);
    LogPrintf(LOG_WARNING, u"Condition '%s' (id: %d) has a cyclic reference: %s",
              path.front().GetName().ToWxString(), path.front().GetId().id, chain);
}

} // namespace

bool EvaluateConditionAndValue(const TQelObjRef& object, int32_t conditionField, int32_t negateField,
                               int32_t valueField, int32_t constantField, int32_t operatorField) {
    const TQelObjRef value = object.GetLink(valueField);
    const TConditionRef condition(object.GetLink(conditionField));
    bool result = false;
    // The condition counts when it is linked or when there is no value link either. With a value
    // link alone it is skipped, so the comparison decides the result. The inequality applies the
    // negation: true with the negate flag set gives false.
    if (!condition.IsEmpty() || value.IsEmpty()) result = condition.Evaluate() != object.GetBool(negateField);
    if (!value.IsEmpty()) {
        const int32_t x = value.GetInt(XmlId::ValueInt);
        result = result ||
                 CompareByValueOperator(x, object.GetInt(operatorField), object.GetInt(constantField), false);
    }
    return result;
}

void WatchConditionAndValue(const TQelObjRef& object, TEventHandlerInterface* listener,
                            int32_t conditionField, int32_t valueField, std::vector<TQelObjRef>& watched) {
    // The old subscriptions are left through the list, not through the object's links, which may
    // already point elsewhere.
    ClearWatches(listener, watched);
    // The value object goes on the list too: when the value link changes, the rebuild must
    // also leave the previous value object, or it would keep a listener that may be deleted.
    const TQelObjRef value = object.GetLink(valueField);
    if (!value.IsEmpty()) {
        value.AddListener(listener, false);
        watched.push_back(value);
    }
    const TQelObjRef condition = object.GetLink(conditionField);
    if (condition.IsEmpty()) return;
    std::vector<TQelObjRef> path;
    WatchCondition(listener, condition, watched, path);
}

// Walks the condition tree depth first and puts listeners on its leaves. The path holds only the
// ancestors of the current condition, so one reached through two separate branches is no cycle: it
// is followed both times and its leaves are listed twice.
void WatchCondition(TEventHandlerInterface* listener, const TQelObjRef& condition,
                    std::vector<TQelObjRef>& watched, std::vector<TQelObjRef>& path) {
    if (condition.GetBool(XmlId::ConditionIsVariable)) {
        condition.AddListener(listener, false);
        watched.push_back(condition);
        return;
    }
    // If A contains B and B contains A, the third call finds A on the path, warns and returns,
    // which ends the recursion.
    if (std::any_of(path.begin(), path.end(), [&](const TQelObjRef& entry) { return entry == condition; })) {
        WarnCycle(condition, path);
        return;
    }
    path.push_back(condition);
    std::vector<TQelObjRef> entries;
    TStringList settings;
    condition.GetLinks(XmlId::ConditionConditions, 0, entries);
    condition.GetStringList(XmlId::ConditionSettings, settings);
    for (size_t i = 0; i < entries.size(); ++i) {
        const TQelObjRef& entry = entries[i];
        if (entry.IsEmpty()) {
            // An empty link with text at the same index in the settings has no object to listen
            // to, so the listener is registered for frame conditions instead. The settings may be
            // shorter than the links, hence the index check.
            const bool scripted = i < settings.size() && settings[i].HasText();
            if (scripted)
                if (TFrameConditionListeners* frame = TFrameConditionListeners::Get())
                    frame->AddFrameConditionListener(listener);
        } else if (entry.GetId().table == TableId::Conditions) {
            WatchCondition(listener, entry, watched, path);
        } else {
            entry.AddListener(listener, false);
            watched.push_back(entry);
        }
    }
    // Without this, a sibling branch that uses the same condition would be taken for a cycle.
    path.pop_back();
}

void ClearWatches(TEventHandlerInterface* listener, std::vector<TQelObjRef>& watched) {
    for (const TQelObjRef& object : watched)
        object.RemoveListener(listener);
    // Emptying the list makes a repeated call do nothing.
    watched.clear();
}

void UnwatchConditionAndValue(const TQelObjRef& object, TEventHandlerInterface* listener,
                              int32_t /*conditionField*/, int32_t valueField,
                              std::vector<TQelObjRef>& watched) {
    const TQelObjRef value = object.GetLink(valueField);
    if (!value.IsEmpty()) value.RemoveListener(listener);
    ClearWatches(listener, watched);
    // The frame registration is not on the watched list, so ClearWatches cannot end it.
    if (TFrameConditionListeners* frame = TFrameConditionListeners::Get())
        frame->RemoveFrameConditionListener(listener);
}
