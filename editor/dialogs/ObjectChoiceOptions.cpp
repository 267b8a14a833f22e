/*
 * Turns valid-link rules into a flat list of options, words their labels, and compares objects
 * with the filter behind an option. An option only points into the rule vector it was collected
 * from, so that vector must outlive the options and must not reallocate. Filters are chains of
 * levels running from the outermost owner to the target; the matching walk reads them backwards
 * while it climbs the object's parents.
 */
#include "editor/dialogs/ObjectChoiceOptions.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "platform/wxString.h"

namespace {

std::string PluralText(const TQuelvarine& project, int32_t table) {
    return GetLanguageTextForKey(project.GetTablePluralName(table, false).ToStdString());
}

// Items and scene objects share the Objects table, so the filter level's first constraint decides
// between them: ObjectIsItem with operator 0 and the value true means items. A level without
// constraints, or with another one in first place, is named as scene objects.
std::string OwnerKind(const TQuelvarine& project, const TQelObjFilter& level) {
    if (level.GetSegmentTableID() != TableId::Objects) return PluralText(project, level.GetSegmentTableID());
    const std::vector<ObjFilterConstraint>& constraints = level.GetConstraints();
    const bool items = !constraints.empty() && constraints[0].field == XmlId::ObjectIsItem &&
                       constraints[0].op == 0 && constraints[0].valueType == ObjFilterConstraint::kBool &&
                       constraints[0].boolValue;
    return GetLanguageText(items ? "#Items" : "#SceneObjects");
}

} // namespace

const TQelObjFilter& ObjectChoiceOption::Filter() const {
    return rule->targetFilters[filterIndex];
}

std::vector<ObjectChoiceOption> CollectChoiceOptions(const std::vector<ValidLinkRule>& rules,
                                                     const TQelObjRef& owner) {
    std::vector<ObjectChoiceOption> options;
    for (const ValidLinkRule& rule : rules) {
        // With an owner given, a rule without an owner filter is left out instead of matching
        // everything.
        if (!owner.IsEmpty() && (rule.ownerFilter.IsEmpty() || !rule.ownerFilter.MatchesObject(owner))) continue;
        // The index kept is the position in targetFilters, not among the options: an empty first
        // target and a filled second one give a single option with index 1.
        for (size_t i = 0; i < rule.targetFilters.size(); ++i)
            if (!rule.targetFilters[i].IsEmpty()) options.push_back({&rule, i});
    }
    return options;
}

// The labels run parallel to the options, so label i belongs to option i. A filter with a single
// level has no owner to name and is labelled with its target table alone.
ChoiceLabels BuildChoiceLabels(const TQuelvarine& project, const std::vector<ObjectChoiceOption>& options) {
    bool mixed = false;
    for (const ObjectChoiceOption& option : options)
        mixed = mixed || option.Filter().GetTableID() != options[0].Filter().GetTableID();
    ChoiceLabels result;
    for (const ObjectChoiceOption& option : options) {
        const TQelObjFilter* last = option.Filter().GetLast();
        const TQelObjFilter* before = last->GetPrev();
        const std::string target = PluralText(project, last->GetSegmentTableID());
        if (!before)
            result.labels.push_back(target);
        else if (mixed)
            result.labels.push_back(OwnerKind(project, *before) + " (" + target + ")");
        else
            result.labels.push_back(OwnerKind(project, *before));
    }
    // Targets of several tables have no common name for the title. The test for an empty list also
    // keeps options[0] below from being read when there is none.
    if (mixed || options.empty()) {
        result.title = GetLanguageText("#TargetTables");
    } else {
        const std::string format = GetLanguageText("#TargetTables%s");
        const wxString common = Utf8ToWxString(PluralText(project, options[0].Filter().GetTableID()));
        result.title = WxStringToUtf8(wxString::Format(Utf8ToWxString(format), common));
    }
    return result;
}

// Compares tables level by level: an object and its parent that fit a two-level filter give depth
// 2, so the owner lies one parent up. A negative result distance lets a level repeat. Suppose the
// level before the last has distance -1 and no Characters are involved: if the object's first two
// parents fit that level and the third does not, the walk stops at depth 4 and returns a match
// with depth 3.
FilterMatch MatchFromBelow(const TQelObjFilter& filter, const TQelObjRef& object) {
    FilterMatch result;
    bool parentStep = false;
    TQelObjRef current = object;
    const TQelObjFilter* level = filter.GetLast();
    // Each step climbs one parent, so a walk longer than any owner chain has left the project.
    for (int32_t guard = 0; level && guard < 256; ++guard) {
        ++result.depth;
        // Without a parent step an object that does not fit fails the filter. After one, it merely
        // ends the repetition, and this last, unfitting level is taken off the depth again.
        if (current.IsEmpty() || level->GetSegmentTableID() != current.GetId().table) {
            result.matches = parentStep;
            if (parentStep) --result.depth;
            return result;
        }
        current = current.GetParent();
        const int32_t steps = -level->GetResultDistance();
        if (steps > 0) {
            parentStep = true;
            const TQelObjFilter* found = level;
            for (int32_t i = 0; found && i < steps; ++i)
                found = found->GetNext();
            // A count that runs past the chain's end names no level: the walk goes on here.
            const bool parentIsCharacter = !current.IsEmpty() && current.GetId().table == TableId::Characters;
            const bool beforeIsCharacter =
                found && found->GetPrev() && found->GetPrev()->GetSegmentTableID() == TableId::Characters;
            // Jumping to the found level and then taking its predecessor below is what repeats a
            // level: with one step, the next level's predecessor is the current level. Characters
            // on either side prevent the jump, so the walk moves on towards the filter's start.
            if (found && !parentIsCharacter && !beforeIsCharacter) level = found;
        }
        level = level->GetPrev();
    }
    // The match needs the levels used up; a walk stopped by the guard still has one left and
    // fails.
    result.matches = level == nullptr;
    if (parentStep) --result.depth;
    return result;
}

// Counts the unbroken run of forward links just before the last level. For Actions, 3 links give 2
// names; for other tables, no link gives 1, one link gives 0 and two give -1, which means none.
int32_t TargetNameDepth(const TQelObjFilter& filter) {
    const TQelObjFilter* last = filter.GetLast();
    if (last->GetResultDistance() > 0) return 0;
    int32_t forwardLinks = 0;
    for (const TQelObjFilter* level = last->GetPrev(); level && level->IsForwardLink(); level = level->GetPrev())
        ++forwardLinks;
    return last->GetSegmentTableID() == TableId::Actions ? forwardLinks - 1 : 1 - forwardLinks;
}

// Copies the chain from its first level and cuts it behind the kept part: a count of 2 moves keep
// once and removes what follows. A count beyond the chain leaves the copy whole, and one below 1
// still keeps the first level.
std::unique_ptr<TQelObjFilter> CopyFirstLevels(const TQelObjFilter& filter, int32_t count) {
    auto copy = std::make_unique<TQelObjFilter>(*filter.GetFirst());
    TQelObjFilter* keep = copy.get();
    for (int32_t i = 1; keep && i < count; ++i)
        keep = keep->GetNext();
    if (keep) keep->RemoveFollowing();
    return copy;
}

// An index past the end stops at the last level, so the result has at least one level: index 5 in
// a chain of three copies just the third.
std::unique_ptr<TQelObjFilter> CopyFromLevel(const TQelObjFilter& filter, int32_t index) {
    const TQelObjFilter* level = filter.GetFirst();
    for (int32_t i = 0; i < index && level->GetNext(); ++i)
        level = level->GetNext();
    return std::make_unique<TQelObjFilter>(*level);
}

TQelObjRef AncestorOf(const TQelObjRef& object, int32_t steps) {
    TQelObjRef current = object;
    for (int32_t i = 0; i < steps && !current.IsEmpty(); ++i)
        current = current.GetParent();
    return current;
}
