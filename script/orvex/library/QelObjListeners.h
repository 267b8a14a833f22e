// Data-change listeners written in Orvex: QelObj.AddListener hands an object implementing the
// interface QuelvarineListener to the project object as a script listener, which keeps one
// reference of it and, on each notified change, calls its OnEvent (slot 0) under the script
// guard with the field and a QelObjPtr (a plain pointer to the changed object, whose GetObj
// gives its wrapper).
#pragma once

#include "data/model/TDataScriptHooks.h"

class ClassDef;
class CheckContext;

// The interface's one method (the row's members).
void AddQuelvarineListenerMembers(ClassDef& listener);
// The value struct QelObjPtr; after QelObj, whose wrappers GetObj returns.
void DeclareQelObjPtrClass(const ClassDef& qelObj, CheckContext& context);
// AddListener and RemoveListener.
void AddQelObjListenerMembers(ClassDef& qelObj);
// The data model's calls for script listeners: reference counts and the guarded call.
void SetScriptListenerHooks(TDataScriptHooks::Functions& hooks);
