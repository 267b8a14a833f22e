// The demo game's project, generated and loaded once per test program, with the built-in library
// registered for it; scripts compiled against it.
#pragma once

#include <string>

#include "data/model/TQelObjRef.h"

class TQuelvarineGame;

class DemoLibrary {
public:
    // Loads and registers on first use.
    static TQuelvarineGame& Game();
    static TQelObjRef Named(const char16_t* name, int32_t table);
};
