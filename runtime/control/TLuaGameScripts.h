// TLuaGameScripts: the game control's script calls made in the engine's Lua state: handlers
// are global functions called by name (under the name of the call for the debugger), tween
// callbacks and delays registry references.
#pragma once

#include "runtime/control/TGameScripts.h"

class TLuaGameScripts final : public TGameScripts {
public:
    void CallMainLoopHandler(const wxString& name) override;
    void CallMouseHandler(const wxString& name, int32_t code, const wxPoint& position) override;
    bool CallKeyHandler(const wxString& name, const TKeyEvent& event) override;
    void CallEngineEventHandler(const wxString& name, const wxString& event, const wxString& data) override;
    void CallActionAreaHandler(const wxString& name, const wxString& what, const TQelObjRef& area,
                               const TQelObjRef& character) override;
    void CallObjectHandler(const wxString& name, const char* hookName, const TQelObjRef& object) override;
    void SetGlobalNumber(const wxString& name, double value) override;
    void RunChunk(const wxString& chunk) override;
    bool CallTweenCallback(int32_t reference, double value) override;
    void CallDelayed(int32_t reference, const wxString& chunk) override;
    void ReleaseReference(int32_t reference) override;
};
