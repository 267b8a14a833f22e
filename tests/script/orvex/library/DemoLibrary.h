// The demo game's project, generated and loaded once per test program, with the built-in library
// registered for it; scripts compiled against it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/model/TQelObjRef.h"

class TQuelvarineGame;

class DemoLibrary {
public:
    // Loads and registers on first use.
    static TQuelvarineGame& Game();
    static TQelObjRef Named(const char16_t* name, int32_t table);
};

// Tests that run a script body as `static int Run()` against the demo project, once on machine
// code and once interpreted (the parameter).
class DemoScriptTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { DemoLibrary::Game(); }
    // The body's result; -1 when it does not compile.
    int64_t Run(const std::string& body);
};

std::string DemoScriptModeName(const testing::TestParamInfo<bool>& info);
