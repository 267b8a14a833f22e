// Whether a function must make its own copies of its string and struct arguments on entry.
#pragma once

class FunctionDef;

// A string or struct argument is the caller's value, and a function works on a copy of its own,
// so that nothing it runs can change or free the value under it. Two kinds of function need none,
// since nothing can while they run:
// - one whose whole body is one call of a script function, passing on its parameters as they
//   are: the callee copies them on its entry, before anything else runs, and nothing reads them
//   after it;
// - one that only reads: its locals, fields, array elements and parameters, through operators,
//   string comparisons and hash codes, storing into nothing but its own locals and calling no
//   other function. A string or struct result is built in the caller's memory, which may be where
//   an argument came from, so a function with one copies.
bool CopiesItsArguments(const FunctionDef& function);
