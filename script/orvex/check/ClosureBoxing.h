// A closure stored where an object is expected is boxed, as "as object" boxes it, so that
// "as Func<...>" and "is Func<...>" find it again.
#pragma once

#include <memory>

class INode;
struct bpType;

// Wraps a checked value of a closure type in a boxing conversion when `expected` is object.
void BoxClosureForObject(std::unique_ptr<INode>& value, const bpType* expected);
