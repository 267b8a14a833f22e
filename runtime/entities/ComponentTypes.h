// Process-wide numbering of component types, event types and runtime object classes: each
// type gets the next number of its own counter the first time code asks for it.
#pragma once

#include <cstdint>

int32_t NextComponentTypeNumber();
int32_t NextEventTypeNumber();
int32_t NextObjectKindNumber();

template <class T> int32_t ComponentTypeNumber() {
    static const int32_t number = NextComponentTypeNumber();
    return number;
}

template <class T> int32_t EventTypeNumber() {
    static const int32_t number = NextEventTypeNumber();
    return number;
}

// A class's object-kind number: its receiver row in the event handler tables and its key in
// EComponents.
template <class T> int32_t ObjectKindNumber() {
    static const int32_t number = NextObjectKindNumber();
    return number;
}
