// Whether a function must make its own copies of its string and struct arguments on entry.
#pragma once

class FunctionDef;

// A string or struct argument is the caller's value, and a function works on a copy of its own,
// so that nothing it runs can change or free the value under it. Two kinds of function need none:
// - one whose whole body is one call of a script function, passing on its parameters as they
//   are: the callee copies them on its entry, before anything else runs, and nothing reads them
//   after it;
// - one that reads its parameters only where nothing can have changed memory yet on the way
//   there: before that it reads locals, fields, array elements and parameters, through operators,
//   string comparisons and hash codes, and stores into its own locals only, and the first change
//   may be such a call passing them on, or the store of a string parameter as it is into a field
//   or an element; whatever it does after a store or a call reads no parameter.
// A string or struct result is built in the caller's memory, which may be where an argument came
// from, so a function with one copies.
bool CopiesItsArguments(const FunctionDef& function);
