// Disposal of host records hung on runtime objects.
#include "graphics/skeleton/RendererObject.h"

namespace spine {

HasRendererObject::~HasRendererObject() {
    if (object_ && dispose_) dispose_(object_);
}

void HasRendererObject::setRendererObject(void* object, DisposeRendererObject dispose) {
    if (object_ && object_ != object && dispose_) dispose_(object_);
    object_ = object;
    dispose_ = dispose;
}

} // namespace spine
