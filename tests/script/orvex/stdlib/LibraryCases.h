// Scripts against the standard library, each run on both back ends: Main.Run's result, the
// failure it logs, and no script object left once its statics are dropped.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

// Loads the standard library's units once per process; false when one failed its checks.
bool LoadStandardLibrary();

struct LibraryCase {
    const char* name;
    // Members of class Main: Run() is called; then After() when present (what a failure left)
    // and Drop() when present (releases the statics).
    const char* body;
    int64_t expected;
    const char* failure = nullptr; // a text the log must hold; without it no "fail" may be logged
    int64_t after = 0;
};

// Classes every case may use: Item (a class holding an int), Pair (a struct of two ints with an
// equality and a hash code) and Tagged (a struct holding a string and an Item).
extern const char* const CaseClasses;

void RunLibraryCase(const LibraryCase& c);
void PrintTo(const LibraryCase& c, std::ostream* os);
