// The three counters behind the type numbers.
#include "runtime/entities/ComponentTypes.h"

#include <atomic>

namespace {
std::atomic<int32_t> componentTypes{0};
std::atomic<int32_t> eventTypes{0};
std::atomic<int32_t> objectKinds{0};
} // namespace

int32_t NextComponentTypeNumber() {
    return componentTypes++;
}
int32_t NextEventTypeNumber() {
    return eventTypes++;
}
int32_t NextObjectKindNumber() {
    return objectKinds++;
}
