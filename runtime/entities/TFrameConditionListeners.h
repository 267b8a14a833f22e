// The game control's list of listeners told once per frame to re-evaluate conditions that a
// script decides (they cannot be watched through fields). The game control installs it.
#pragma once

class TEventHandlerInterface;

class TFrameConditionListeners {
public:
    // Appends the listener unless it is listed already.
    virtual void AddFrameConditionListener(TEventHandlerInterface* listener) = 0;
    virtual void RemoveFrameConditionListener(TEventHandlerInterface* listener) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TFrameConditionListeners* listeners);
    static TFrameConditionListeners* Get();

protected:
    ~TFrameConditionListeners() = default;
};
