// TGameScripts: what the game control asks of the script layers: calling handler functions
// by name, setting variables and calling or releasing the references that callback tweens
// and delays hold. The Lua and Orvex layers implement it; without one, script steps are skipped.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

struct TKeyEvent {
    int32_t type = 1; // eEvtKeyDown 1 ... 9
    wxString text;
    int32_t key = 0;
    int32_t modifiers = 0;
    bool repeat = false;
};

class TGameScripts {
public:
    // Each handler call starts on an empty Lua stack.
    virtual void CallMainLoopHandler(const wxString& name) = 0;
    virtual void CallMouseHandler(const wxString& name, int32_t code, const wxPoint& position) = 0;
    // True when the handler consumed the key.
    virtual bool CallKeyHandler(const wxString& name, const TKeyEvent& event) = 0;
    virtual void CallEngineEventHandler(const wxString& name, const wxString& event, const wxString& data) = 0;
    // what: "ENTER" or "LEAVE".
    virtual void CallActionAreaHandler(const wxString& name, const wxString& what, const TQelObjRef& area,
                                       const TQelObjRef& character) = 0;

    // A handler with one object, called under the hook name (animation started and stopped).
    virtual void CallObjectHandler(const wxString& name, const char* hookName, const TQelObjRef& object) = 0;

    // A global number, or (for a dotted name) the chunk "name = value".
    virtual void SetGlobalNumber(const wxString& name, double value) = 0;
    virtual void RunChunk(const wxString& chunk) = 0;
    // A callback tween's function with its value; false (or an error) ends the tween.
    virtual bool CallTweenCallback(int32_t reference, double value) = 0;
    // A delayed call: the referenced function, or (reference < 0) the chunk.
    virtual void CallDelayed(int32_t reference, const wxString& chunk) = 0;
    virtual void ReleaseReference(int32_t reference) = 0;

protected:
    ~TGameScripts() = default;
};
