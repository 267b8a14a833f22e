// Condition and value watching: buttons and scene objects are shown or enabled by a condition
// and a value comparison of their data object, and re-evaluate whenever a data object that
// these depend on changes. Conditions are followed down to their leaves; a cycle is reported
// once and not entered.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"

class TEventHandlerInterface;

// The condition (after negation) or the value comparison; with neither link, true.
bool EvaluateConditionAndValue(const TQelObjRef& object, int32_t conditionField, int32_t negateField,
                               int32_t valueField, int32_t constantField, int32_t operatorField);
// Rebuilds the subscriptions of the listener: the value object and every object the condition
// depends on, each kept on the watched list.
void WatchConditionAndValue(const TQelObjRef& object, TEventHandlerInterface* listener,
                            int32_t conditionField, int32_t valueField, std::vector<TQelObjRef>& watched);
// The recursive part; path holds the conditions being followed.
void WatchCondition(TEventHandlerInterface* listener, const TQelObjRef& condition,
                    std::vector<TQelObjRef>& watched, std::vector<TQelObjRef>& path);
void ClearWatches(TEventHandlerInterface* listener, std::vector<TQelObjRef>& watched);
void UnwatchConditionAndValue(const TQelObjRef& object, TEventHandlerInterface* listener,
                              int32_t conditionField, int32_t valueField, std::vector<TQelObjRef>& watched);
