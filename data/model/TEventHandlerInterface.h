// TEventHandlerInterface: a change listener of project objects.
#pragma once

#include <cstdint>

class TQuelvarineObject;

class TEventHandlerInterface {
public:
    // A native listener receives the object a link field held before the change (null
    // otherwise); a script listener receives the changed object.
    virtual void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) = 0;

protected:
    ~TEventHandlerInterface() = default;
};
