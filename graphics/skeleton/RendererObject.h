// Lets the host hang its own drawing record on atlas pages and attachments.
#pragma once

namespace spine {

using DisposeRendererObject = void (*)(void* object);

class HasRendererObject {
public:
    HasRendererObject() = default;
    HasRendererObject(const HasRendererObject&) = delete;
    HasRendererObject& operator=(const HasRendererObject&) = delete;
    virtual ~HasRendererObject();

    void* getRendererObject() const { return object_; }
    // An earlier, different object is disposed first; the new one is disposed with its owner.
    void setRendererObject(void* object, DisposeRendererObject dispose = nullptr);

private:
    void* object_ = nullptr;
    DisposeRendererObject dispose_ = nullptr;
};

} // namespace spine
