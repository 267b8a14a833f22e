// TOrvexActionParts: the compiled "__ap<id>" functions of Orvex action parts, as the Orvex
// runtime offers them. Every call runs inside the runtime's error guard. The Orvex runtime
// installs its implementation; without one, Orvex parts have no function.
#pragma once

#include <cstdint>
#include <optional>

class TOrvexActionParts {
public:
    enum class Kind { None, Function, TaskFunction };

    // What "__ap" followed by the part id names in the compiled action-part class.
    virtual Kind FindPartFunction(int32_t partId) = 0;
    // The function's integer result; nothing after an error.
    virtual std::optional<int64_t> CallCondition(int32_t partId) = 0;
    virtual void CallFunction(int32_t partId) = 0;
    // The task a task function returns (not 0); 0 after an error.
    virtual int32_t StartTask(int32_t partId) = 0;
    // One step of a task: true while it is not done; an error counts as done.
    virtual bool StepTask(int32_t task) = 0;
    virtual void ReleaseTask(int32_t task) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TOrvexActionParts* parts);
    static TOrvexActionParts* Get();

protected:
    ~TOrvexActionParts() = default;
};
