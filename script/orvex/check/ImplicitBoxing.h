// A closure or an address stored where an object is expected is boxed, as "as object" boxes it:
// "as Func<...>" and "as IntPtr" find it again, and an address is never released as an object.
#pragma once

#include <memory>

class INode;
struct bpType;

// Wraps a checked value of a closure or address type in a boxing conversion when `expected` is
// object.
void BoxImplicitly(std::unique_ptr<INode>& value, const bpType* expected);
