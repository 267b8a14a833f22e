// Runs a piece of work on a thread of its own with a stack of the given size and waits for it:
// for work whose recursion the test sizes, larger or smaller than a thread's usual stack.
#pragma once

#include <pthread.h>

#include <cstdlib>
#include <functional>

inline void RunOnStackOfSize(size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    if (pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)) != 0) std::abort();
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
