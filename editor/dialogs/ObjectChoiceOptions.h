// ObjectChoiceOptions: what the advanced object chooser offers for a link field: one option
// per target filter of each valid-link rule whose owner filter matches the owner, the option
// labels and group title, and the walk that tells whether (and how deep) an object lies at
// the end of an option's filter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"

class TQelObjFilter;
class TQuelvarine;
struct ValidLinkRule;

struct ObjectChoiceOption {
    const ValidLinkRule* rule = nullptr;
    size_t filterIndex = 0;
    const TQelObjFilter& Filter() const;
};

// In rule order, then target order; an empty owner takes every rule.
std::vector<ObjectChoiceOption> CollectChoiceOptions(const std::vector<ValidLinkRule>& rules,
                                                     const TQelObjRef& owner);

struct ChoiceLabels {
    std::string title;
    std::vector<std::string> labels;
};
// Labels name the owner kind of each option ("#Items", "#SceneObjects" or the plural of the
// level before the last), with the target table in brackets when the targets differ in table.
ChoiceLabels BuildChoiceLabels(const TQuelvarine& project, const std::vector<ObjectChoiceOption>& options);

struct FilterMatch {
    bool matches = false;
    // Levels walked: the object's owner in the owner list lies depth - 1 parents up.
    int32_t depth = 0;
};
// Walks from the filter's last level and the object up through the object's parents.
FilterMatch MatchFromBelow(const TQelObjFilter& filter, const TQelObjRef& object);

// The number of owner names a target row is prefixed with (negative or 0: none).
int32_t TargetNameDepth(const TQelObjFilter& filter);
// A copy of the filter's first count levels.
std::unique_ptr<TQelObjFilter> CopyFirstLevels(const TQelObjFilter& filter, int32_t count);
// A copy of the filter from its level of that index to the end.
std::unique_ptr<TQelObjFilter> CopyFromLevel(const TQelObjFilter& filter, int32_t index);
// The object's parent that many steps up; empty when the chain ends before.
TQelObjRef AncestorOf(const TQelObjRef& object, int32_t steps);
