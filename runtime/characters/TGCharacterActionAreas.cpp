// TGCharacter: action areas entered and left, and the area actions they start.
#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/game/TConditionRef.h"
#include "runtime/characters/TCharacterServices.h"
#include "runtime/characters/TGCharacter.h"

namespace {

constexpr int32_t kLeft = 0, kEntered = 1;
constexpr int32_t kRunsOnEntering = 29, kRunsOnLeaving = 30;

bool Contains(const std::vector<TQelObjRef>& list, const TQelObjRef& object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

} // namespace

// Compares the areas at the present position with those kept from the last call and turns the
// differences into events. An area found in both lists causes nothing, so moving about inside it
// does not start its actions again.
void TGCharacter::UpdateActionAreas() {
    TCharacterServices* services = TCharacterServices::Get();
    if (!services) return;
    std::vector<TQelObjRef> now = services->GetActionAreasAt(data, position);
    // Gathered before a handler runs, areas left ahead of areas entered, so going from one area
    // into the next starts the leaving actions first.
    std::vector<std::pair<int32_t, TQelObjRef>> events;
    for (const TQelObjRef& area : actionAreas)
        if (!Contains(now, area)) events.push_back({kLeft, area});
    for (const TQelObjRef& area : now)
        if (!Contains(actionAreas, area)) events.push_back({kEntered, area});
    for (const auto& [kind, area] : events) {
        services->RaiseActionAreaEvent(kind, area, data);
        std::vector<TQelObjRef> entries;
        area.GetLinks(XmlId::ActionAreaActions, 0, entries);
        for (const TQelObjRef& entry : entries) {
            const bool condition = TConditionRef(entry.GetLink(XmlId::AreaActionCondition)).Evaluate();
            // Negate flips the test: a true condition passes with the flag off, a false one with
            // the flag on.
            if (condition == entry.GetBool(XmlId::AreaActionConditionNegate)) continue;
            const TQelObjRef who = entry.GetLink(XmlId::AreaActionCharacter);
            // An unset link or the any-object value lets every character through; otherwise the
            // entry is for the linked one.
            if (who.IsSet() && !who.IsAnyObject() && who != data) continue;
            const TQelObjRef action = entry.GetLink(XmlId::AreaActionAction);
            const int32_t type = action.GetInt(XmlId::ActionExecutionType);
            if (type == (kind == kEntered ? kRunsOnEntering : kRunsOnLeaving)) services->StartAction(action);
        }
    }
    actionAreas = std::move(now);
}
