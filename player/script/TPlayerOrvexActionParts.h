// TPlayerOrvexActionParts: the game's compiled action-part bodies as the action-part interpreter
// calls them. A body that suspends (Delay, NextFrame) is a task: its coroutine runs to its first
// wait, and the part waits while the coroutine is on the waiting list; a task released early (its
// run was stopped or reset) is taken off the list.
#pragma once

#include <cstdint>
#include <map>

#include "runtime/actionparts/TOrvexActionParts.h"

class TPlayerOrvexActionParts final : public TOrvexActionParts {
public:
    ~TPlayerOrvexActionParts();
    Kind FindPartFunction(int32_t partId) override;
    std::optional<int64_t> CallCondition(int32_t partId) override;
    void CallFunction(int32_t partId) override;
    int32_t StartTask(int32_t partId) override;
    bool StepTask(int32_t task) override;
    void ReleaseTask(int32_t task) override;

    int32_t LiveTasks() const { return static_cast<int32_t>(tasks.size()); }

private:
    std::map<int32_t, void*> tasks; // each holds a reference to its coroutine
    int32_t nextTask = 1;
};
