// TConditionRef: the handle to a Conditions object through which conditions are evaluated and
// their variables set; EvaluateCondition is the recursive evaluation with cycle detection.
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"

class TConditionRef : public TQelObjRef {
public:
    TConditionRef() = default;
    TConditionRef(const TQelObjRef& condition) : TQelObjRef(condition) {}

    // True for an empty handle; see EvaluateCondition.
    bool Evaluate() const;
    // Writes a variable's differing value, notifying; false when nothing was written.
    bool SetValue(bool value) const;
};

// Evaluates the condition; visited holds the conditions being evaluated, outermost first, and
// is shared by the whole recursion.
bool EvaluateCondition(const TQelObjRef& condition, std::vector<TQelObjRef>& visited);
