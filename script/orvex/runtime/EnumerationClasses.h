// The generic classes of the enumeration protocol, Enumerable<T> and Enumerator<T>: scripts derive
// from them, foreach walks them, and the native enumerators fill the same method-table slots
// (1 GetEnumerator; 1 MoveNext, 2 Reset, 3 the getter of Current).
#pragma once

void RegisterEnumerationClasses();
