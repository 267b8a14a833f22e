// TGAction: one running action. TSAction is the handle of the run's active object (table
// ActiveActions), where everything that must survive a savegame lives; the flags here are
// rebuilt on load.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class TSAction : public TQelObjRef {
public:
    TSAction() = default;
    explicit TSAction(const TQelObjRef& active) : TQelObjRef(active) {}
};

class TGAction : public TSAction {
public:
    // The active object takes the source's name.
    TGAction(const TQelObjRef& active, const TQelObjRef& source);
    // Releases a script task still in progress (the run was stopped, reset or unloaded).
    virtual ~TGAction();

    const TQelObjRef& GetSourceAction() const { return sourceAction; }
    const TQelObjRef& GetActiveObject() const { return *this; }
    void SetPaused(bool flag) { paused = flag; }
    // Clears the suspension of a menu, with its trace line.
    void ContinueAfterMenu();

    bool dialogStopped = false;
    bool paused = false;
    bool suspended = false;
    bool finished = false;
    bool executing = false; // inside StepAction's part loop: never deleted then
    bool waitsForSceneChange = false;
    int32_t elapsedPause = 0; // milliseconds of the MakePause part in progress
    int32_t scriptTask = 0;   // the Orvex task of the ExecOrvex part in progress; 0: none

    // Who releases script tasks; the script runtime sets it with its action parts.
    static void SetScriptTaskRelease(void (*release)(int32_t task));

private:
    TQelObjRef sourceAction;
};
