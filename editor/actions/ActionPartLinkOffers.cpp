// The drop offers: every rule whose owner filter names a command (its VActionPartCommand
// constraint) and one of whose target filters ends in a segment matching the object.
#include "editor/actions/ActionPartLinkOffers.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TActionPartRef.h"
#include "editor/objects/ValidLinkRules.h"

namespace {

// The command a rule is for, or -1.
int32_t RuleCommand(const ValidLinkRule& rule) {
    const TQelObjFilter* last = rule.ownerFilter.GetLast();
    if (!last) return -1;
    for (const ObjFilterConstraint& constraint : last->GetConstraints())
        if (constraint.field == XmlId::ActionPartCommand && constraint.valueType == ObjFilterConstraint::kInt &&
            constraint.op == 0)
            return constraint.intValue;
    return -1;
}

} // namespace

std::vector<ActionPartLinkOffer> GetActionPartLinkOffers(const TQelObjRef& object, int32_t customCount) {
    // -1: not offered; else the alternative-link flag of the first rule that offered it.
    std::vector<int32_t> builtIn(kBuiltInActionPartCount, -1);
    std::vector<int32_t> custom(size_t(std::max(customCount, 0)), -1);
    const int32_t fields[2] = {XmlId::ActionPartLink, XmlId::ActionPartAltLink};
    for (int32_t f = 0; f < 2; ++f)
        for (const ValidLinkRule& rule : GetValidLinkRules(TableId::ActionParts, fields[f])) {
            const int32_t command = RuleCommand(rule);
            bool accepts = false;
            for (const TQelObjFilter& target : rule.targetFilters)
                if (const TQelObjFilter* last = target.GetLast(); last && last->SegmentMatches(object)) accepts = true;
            if (!accepts || command < 0) continue;
            // Rules naming a command outside both ranges offer nothing.
            int32_t* slot = nullptr;
            if (command >= kFirstCustomPart && size_t(command - kFirstCustomPart) < custom.size())
                slot = &custom[size_t(command - kFirstCustomPart)];
            else if (command < kBuiltInActionPartCount)
                slot = &builtIn[size_t(command)];
            if (slot && *slot == -1) *slot = f;
        }
    std::vector<ActionPartLinkOffer> offers;
    for (size_t id = 0; id < builtIn.size(); ++id)
        if (builtIn[id] != -1) offers.push_back({int32_t(id), builtIn[id] == 1});
    for (size_t index = 0; index < custom.size(); ++index)
        if (custom[index] != -1) offers.push_back({kFirstCustomPart + int32_t(index), custom[index] == 1});
    return offers;
}
