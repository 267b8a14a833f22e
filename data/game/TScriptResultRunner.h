// TScriptResultRunner: the seam through which the data model runs a Lua text for its single
// result (the Lua entries of conditions). The Lua layer installs its runner at start-up; the
// data layer cannot link upward to it. Without a runner no text runs and no value comes back.
#pragma once

#include <cstdint>

class TScriptResultRunner {
public:
    enum Outcome : int32_t {
        kNoValue = 0,    // the text failed to load or run, or left no single new value
        kBoolean = 1,    // exactly one new value, a boolean
        kOtherValue = 2, // exactly one new value of another type
    };

    virtual ~TScriptResultRunner() = default;
    // Runs the UTF-8 text as a chunk of the name, expecting one result, and takes that result
    // off the stack again. The boolean is stored in value for kBoolean.
    virtual Outcome RunForResult(const char* text, const char* chunkName, bool& value) = 0;

    // The runner stays owned by the caller; null uninstalls.
    static void Install(TScriptResultRunner* runner);
    static TScriptResultRunner* Get();
};
