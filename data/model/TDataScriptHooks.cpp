// The installed script-layer functions.
#include "data/model/TDataScriptHooks.h"

#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// One table for the whole process. Its pointers start as null, which is what the checks below rely
// on before anything is installed.
TDataScriptHooks::Functions installed;

} // namespace

void TDataScriptHooks::Install(const Functions& functions) {
    // Replaces the whole table, so a member left null removes the function installed before. To
    // add one, copy GetInstalled, fill in the member and install the copy.
    installed = functions;
}

const TDataScriptHooks::Functions& TDataScriptHooks::GetInstalled() {
    return installed;
}

void TDataScriptHooks::ReleaseLuaReference(TObjectId object, int32_t reference) {
    if (installed.releaseLuaReference) installed.releaseLuaReference(object, reference);
}

void TDataScriptHooks::DropScriptLinkCache(TObjectId object, int32_t field) {
    if (installed.dropScriptLinkCache) installed.dropScriptLinkCache(object, field);
}

void TDataScriptHooks::RetainScriptObject(TEventHandlerInterface* listener) {
    if (installed.retainScriptObject) installed.retainScriptObject(listener);
}

void TDataScriptHooks::ReleaseScriptObject(TEventHandlerInterface* listener) {
    if (installed.releaseScriptObject) installed.releaseScriptObject(listener);
}

void TDataScriptHooks::ReleaseScriptWrapper(void* wrapper) {
    if (installed.releaseScriptWrapper) installed.releaseScriptWrapper(wrapper);
}

void TDataScriptHooks::DropScriptWrapper(TQuelvarineObject& object) {
    void* const wrapper = object.GetScriptWrapper();
    if (!wrapper) return;
    // The slot is emptied before the release, so code that the release runs finds no wrapper on
    // the object and cannot release it a second time.
    object.SetScriptWrapper(nullptr);
    ReleaseScriptWrapper(wrapper);
}

void TDataScriptHooks::CallScriptListener(TEventHandlerInterface* listener, int32_t field,
                                          TQuelvarineObject* object) {
    // Unlike the other calls, this one has a fallback, so the listener still hears of the change.
    if (installed.callScriptListener)
        installed.callScriptListener(listener, field, object);
    else
        listener->OnFieldChanged(field, object);
}
