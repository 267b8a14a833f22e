// The calls the data model makes into the script layers (Lua references, cached link-list
// views, script-object reference counts, the script error trap). The script layers install
// their functions at start-up; until then each call does nothing, as when no script state
// exists, and a script listener is called directly.
#pragma once

#include <cstdint>

#include "files/TObjectId.h"

class TEventHandlerInterface;
class TQuelvarineObject;

class TDataScriptHooks {
public:
    struct Functions {
        // Releases the Lua registry reference of an object and its cached link-list views.
        void (*releaseLuaReference)(TObjectId object, int32_t reference) = nullptr;
        // Drops the cached script view of a link-list field; field -1 every field of the
        // object, object (-1,-1) every object.
        void (*dropScriptLinkCache)(TObjectId object, int32_t field) = nullptr;
        void (*retainScriptObject)(TEventHandlerInterface* listener) = nullptr;
        void (*releaseScriptObject)(TEventHandlerInterface* listener) = nullptr;
        // Releases the cached script wrapper of a data object.
        void (*releaseScriptWrapper)(void* wrapper) = nullptr;
        // Calls the listener under the script runtime's error trap.
        void (*callScriptListener)(TEventHandlerInterface* listener, int32_t field,
                                   TQuelvarineObject* object) = nullptr;
    };

    static void Install(const Functions& functions);
    // What is installed now, so that one script layer can add its functions to another's.
    static const Functions& GetInstalled();

    static void ReleaseLuaReference(TObjectId object, int32_t reference);
    static void DropScriptLinkCache(TObjectId object, int32_t field);
    static void RetainScriptObject(TEventHandlerInterface* listener);
    static void ReleaseScriptObject(TEventHandlerInterface* listener);
    static void ReleaseScriptWrapper(void* wrapper);
    // Releases the reference that the object's wrapper slot holds and empties the slot. The
    // wrapper holds a handle of the object: the caller keeps the object alive meanwhile.
    static void DropScriptWrapper(TQuelvarineObject& object);
    static void CallScriptListener(TEventHandlerInterface* listener, int32_t field,
                                   TQuelvarineObject* object);
};
