// XmlText: the bytes of an XML document as a reader fills them, in a vector that does not
// clear what it grows by.
#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

// Growing a container of this allocator leaves the new elements as they are, instead of
// clearing them, for bytes that are written over at once.
template <class T> struct UninitializedAllocator : std::allocator<T> {
    UninitializedAllocator() = default;
    template <class U> UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
// The text of a document: a reader fills it straight from a file or a decompressor, and
// clearing it first would cost a pass over the whole text.
using XmlText = std::vector<char, UninitializedAllocator<char>>;
