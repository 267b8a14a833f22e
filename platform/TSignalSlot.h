// TSignal and TSignalSlot: the engine's signal interface. A receiver answers a numbered
// signal by filling the reply record (reply type 0 when it answers nothing).
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class TQuelvarineObject;

struct TSignal {
    int32_t type = 0;
    wxString text;
    wxString path;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    TQuelvarineObject* object = nullptr;
};

class TSignalSlot {
public:
    virtual ~TSignalSlot() = default;
    virtual void OnSignal(const TSignal& signal, TSignal& reply) = 0;
};
